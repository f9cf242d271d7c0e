#!/usr/bin/env python3
"""Runs the real referee program over a table of command lines and checks each one's exit status,
standard output and standard error.

    command_table.py REFEREE TOOLS_JSON

TOOLS_JSON is the build's tools.json, the tools of the registry: the program-wide checks (the
list of subcommands, the help, --version, --help of each) run over every tool it lists. Outputs
that depend on the draws are matched against every value the rules allow.
"""

import json
import re
import subprocess
import sys

# The windows' messages, as patterns.
OVERFLOW = re.escape("A number is too large for this calculation.\n")
FLOAT = re.escape("A calculation gave a result that is not a valid number (for example, one too "
                  "large to hold).\n")
NO_RANGE = re.escape("You must enter a range\n")
NO_YIELD = re.escape("You must enter a yield\n")


def usage(command, error):
    """What a usage error prints: the error, then the subcommand's usage line."""
    return f"referee: {re.escape(error)}\nUsage: referee {re.escape(command)}\n"


def lines(*values):
    return "".join(value + "\n" for value in values)


# The generator window's fields in window order, with what each may show.
NUMBER = r"\d+"
RODAZOD_FIELDS = (
    [(name, NUMBER) for name in ("txtHead", "txtShoulders", "txtArms", "txtHands", "txtLLegs",
                                 "txtULegs", "txtMain", "txtPilots", "txtThruster", "txtShield")]
    + [(f"txtWeapon{slot}", r"[^\n]+") for slot in range(1, 9)] + [("txtWeapon9", "None")]
    + [(f"txtEquipment{slot}", r"[^\n]+") for slot in range(1, 4)]
    + [(name, NUMBER) for name in ("txtSpeed", "txtHtH", "txtStrike", "txtDodge", "txtParry",
                                   "txtRoll")]
    + [("txtShield2", "(Yes|No)")])
VARIANT = "".join(f"{name}: {value}\n" for name, value in RODAZOD_FIELDS)

MISSILES_USAGE = "missiles [OPTIONS] COUNT"
DASH_HINT = "A value that begins with '-' goes after '--', as in: referee missiles -- '-x'."
VERSION = r"referee \d+\.\d+\.\d+\n"
NUCLEAR_USAGE = "nuclear [OPTIONS] YIELD RANGE"

# The tools of the registry, in its order, as tools.json lists them.
with open(sys.argv[2], encoding="utf-8") as registry:
    TOOLS = json.load(registry)
NAMES = [tool["name"] for tool in TOOLS]
SUBCOMMANDS = ", ".join(NAMES + ["session"]) + " or verify."

# (tag, arguments, exit status, standard output, standard error): outputs are regular
# expressions that must match the whole stream.
TABLE = [
    # missiles: the count is read as the window reads it
    ("count", ["missiles", "12"], 0, lines("12"), ""),
    ("count with words", ["missiles", "12 missiles"], 0, lines("12"), ""),
    ("empty count", ["missiles", ""], 0, lines("0"), ""),
    ("comma reads the whole part", ["missiles", "1,5"], 0, lines("1"), ""),
    ("half rounds to even", ["missiles", "2.5"], 0, lines("2"), ""),
    ("negative count", ["missiles", "-4"], 0, lines("-4"), ""),
    ("count after --", ["missiles", "--", "-x"], 0, lines("0"), ""),
    ("signed count without --", ["missiles", "-4.5"], 0, lines("-4"), ""),
    ("largest count", ["missiles", "32767"], 0, lines("32767"), ""),
    ("times", ["missiles", "3", "--times", "3"], 0, lines("3", "3", "3"), ""),
    ("random attack", ["missiles", "12", "--attack", "random"], 0, r"([0-9]|1[0-2])\n", ""),
    ("names", ["missiles", "12", "--attack", "random", "--jamming", "meridian", "--type",
               "medium"], 0, r"([0-9]|1[0-2])\n", ""),
    ("codes and any case", ["missiles", "5", "--attack=2", "--jamming", "Karvsta", "--type", "4"],
     0, r"[0-5]\n", ""),
    ("every draw jammed away", ["missiles", "0", "--jamming", "6"], 0, lines("0"), ""),
    ("count beyond 16 bits", ["missiles", "32768"], 1, "", OVERFLOW),
    ("largest count in a loop", ["missiles", "32767", "--attack", "random"], 1, "", OVERFLOW),
    ("no count", ["missiles"], 2, "", usage(MISSILES_USAGE, "COUNT is missing.")),
    ("unknown attack", ["missiles", "3", "--attack", "sideways"], 2, "",
     usage(MISSILES_USAGE, "--attack: 'sideways' is not one of normal or random, nor a code from "
                           "0 to 2.")),
    ("jamming code beyond the menu", ["missiles", "3", "--jamming", "7"], 2, "",
     usage(MISSILES_USAGE, "--jamming: '7' is not one of none, halvor, meridian, tessin, "
                           "vorrakai-standard, vorrakai-advanced or karvsta, nor a code from 0 to "
                           "6.")),
    ("type as octal", ["missiles", "3", "--type", "01"], 2, "",
     usage(MISSILES_USAGE, "--type: '01' is not one of short, medium, long or reflex, nor a code "
                           "from 0 to 4.")),
    ("no times", ["missiles", "3", "--times", "0"], 2, "",
     usage(MISSILES_USAGE, "--times: '0' is not a whole number from 1 to 9007199254740991.")),
    ("times beyond what JSON keeps", ["missiles", "3", "--times", "9007199254740992"], 2, "",
     usage(MISSILES_USAGE, "--times: '9007199254740992' is not a whole number from 1 to "
                           "9007199254740991.")),
    ("negative seed", ["missiles", "3", "--seed", "-1"], 2, "",
     usage(MISSILES_USAGE, "--seed: '-1' is not a whole number from 0 to 18446744073709551615.")),
    ("seed beyond 64 bits", ["missiles", "3", "--seed", "18446744073709551616"], 2, "",
     usage(MISSILES_USAGE, "--seed: '18446744073709551616' is not a whole number from 0 to "
                           "18446744073709551615.")),
    ("two counts", ["missiles", "3", "4"], 2, "",
     usage(MISSILES_USAGE, "one value too many: '4'; missiles takes COUNT.")),
    ("an option with an empty value", ["missiles", "--attack=", "3"], 2, "",
     usage(MISSILES_USAGE, "the option '--attack' needs a value.")),
    ("an option twice", ["missiles", "3", "--attack", "random", "--attack", "normal"], 2, "",
     usage(MISSILES_USAGE, "the option '--attack' is given twice; give it once.")),
    ("misspelt option", ["missiles", "3", "--atack", "random"], 2, "",
     usage(MISSILES_USAGE, "unknown option '--atack'; did you mean '--attack'? " + DASH_HINT)),
    ("help with a count", ["missiles", "3", "--help"], 2, "",
     usage(MISSILES_USAGE, "'--help' is only read on its own, as in: referee missiles --help. "
                           + DASH_HINT)),
    ("session with a seed", ["missiles", "3", "--session", "no-such-file", "--seed", "1"], 2, "",
     usage(MISSILES_USAGE, "--seed and --session cannot be used together: a session derives the "
                           "seed of every roll.")),

    # nuclear
    ("space", ["nuclear", "1", "100"], 0, r"(10|20|30|40)\n", ""),
    ("atmosphere with a unit", ["nuclear", "1", "100 m", "--location", "atmosphere"], 0,
     r"(8|17|26|35)\n", ""),
    ("eight digits", ["nuclear", "100", "1", "--location", "0"], 0, r"[1-4]E\+07\n", ""),
    ("seeded", ["nuclear", "20", "1000", "--seed", "7", "--times", "2"], 0, r"([2468]\n){2}", ""),
    ("both zero", ["nuclear", "0", "0"], 1, "", NO_RANGE),
    ("empty range", ["nuclear", "1", ""], 1, "", NO_RANGE),
    ("yield zero", ["nuclear", "0", "100"], 1, "", NO_YIELD),
    ("yield of words", ["nuclear", "lots", "100"], 1, "", NO_YIELD),
    ("yield beyond a single", ["nuclear", "1e39", "100"], 1, "", FLOAT),
    ("exponential overflows", ["nuclear", "1", "-1e6", "--location", "atmosphere"], 1, "", FLOAT),
    ("signed yield without --", ["nuclear", "-.5", "100"], 0, r"(-?[0-9.E+-]+)\n", ""),
    ("no range", ["nuclear", "1"], 2, "", usage(NUCLEAR_USAGE, "RANGE is missing.")),
    ("unknown location", ["nuclear", "1", "100", "--location", "moon"], 2, "",
     usage(NUCLEAR_USAGE, "--location: 'moon' is not one of space or atmosphere, nor a code from 0 "
                          "to 1.")),

    # rodazod
    ("variant", ["rodazod"], 0, VARIANT, ""),
    ("variants apart", ["rodazod", "--times", "2"], 0, VARIANT + "\n" + VARIANT, ""),
    ("no inputs", ["rodazod", "extra"], 2, "",
     usage("rodazod [OPTIONS]", "one value too many: 'extra'; rodazod takes no values.")),

    # the program
    ("nothing", [], 2, "", usage("[SUBCOMMAND]", "a subcommand is required: " + SUBCOMMANDS)),
    ("unknown tool", ["dice"], 2, "",
     usage("[SUBCOMMAND]", "unknown subcommand 'dice'; the subcommands are " + SUBCOMMANDS)),
    ("misspelt tool", ["missile", "3"], 2, "",
     usage("[SUBCOMMAND]", "unknown subcommand 'missile'; did you mean 'missiles'?")),
    ("option before the tool", ["--foo"], 2, "",
     usage("[SUBCOMMAND]", "unknown option '--foo'. Options come after the subcommand: "
                           + SUBCOMMANDS)),
    ("short version", ["-v"], 2, "",
     usage("[SUBCOMMAND]", "unknown option '-v'; did you mean '--version'? Options come after the "
                           "subcommand: " + SUBCOMMANDS)),
    ("version", ["--version"], 0, VERSION, ""),
    # Every tool, in the registry's order, with its summary; then session and verify.
    ("help", ["--help"], 0, r".*Usage: referee SUBCOMMAND ARGUMENTS\.\.\.\n.*\nSubcommands:\n"
     + "".join(rf"  {re.escape(t['name'])} +{re.escape(t['summary'])}\.\n" for t in TOOLS)
     + r"  session .*Exit status: 0 .* 74 .*referee-line\.schema\.json\.\n", ""),
    ("help as a word", ["help", "nuclear"], 0, r"Usage: referee nuclear .*", ""),
    ("verify without its secret", ["verify"], 2, "",
     usage("verify [OPTIONS] [FILE]", "the option '--secret' is missing.")),
    ("a file after --players and --", ["verify", "--secret", "0" * 64, "--players=w", "--", "-x"],
     2, "", usage("verify [OPTIONS] [FILE]", "cannot read -x: No such file or directory.")),
    ("missiles help", ["missiles", "--help"], 0,
     r".*Usage: referee missiles \[OPTIONS\] COUNT\n.*--jamming none\|halvor.*--seed S.*", ""),
    ("nuclear help", ["nuclear", "-h"], 0,
     r".*Usage: referee nuclear \[OPTIONS\] YIELD RANGE\n.*--location space\|atmosphere.*", ""),
    ("rodazod help", ["rodazod", "--help"], 0, r".*Usage: referee rodazod \[OPTIONS\]\n.*--json.*",
     ""),
]

# Every subcommand answers --version, and every tool --help and -h with its usage line.
TABLE += [(f"{name} version", [name, "--version"], 0, VERSION, "")
          for name in NAMES + ["session", "verify"]]
TABLE += [(f"{name} help {flag}", [name, flag], 0, rf"(.*\n)?Usage: referee {name} .*", "")
          for name in NAMES for flag in ("--help", "-h")]

# Player text after -- is read as the window reads it, whatever it looks like; each text is given
# as COUNT, as YIELD and as RANGE (with the other nuclear value a plain 1).
PLAYER_TEXTS = {
    "--help": "0", "-h": "0", "-x": "0", "--json": "0", "-.5": "-0.5", "--": "0", "": "0",
    "7" * 100000: None,
}
for text, reading in PLAYER_TEXTS.items():
    tag = f"player text {text[:8]!r}"
    if reading is None:  # a number far beyond 16 bits, and beyond a single
        TABLE.append((tag + " as COUNT", ["missiles", "--", text], 1, "", OVERFLOW))
        TABLE.append((tag + " as YIELD", ["nuclear", "--", text, "1"], 1, "", FLOAT))
        TABLE.append((tag + " as RANGE", ["nuclear", "--", "1", text], 1, "", FLOAT))
        continue
    count = {"-0.5": "0"}.get(reading, reading)  # the window rounds the count, halves to even
    TABLE.append((tag + " as COUNT", ["missiles", "--", text], 0, lines(count), ""))
    if reading == "0":
        TABLE.append((tag + " as YIELD", ["nuclear", "--", text, "1"], 1, "", NO_YIELD))
        TABLE.append((tag + " as RANGE", ["nuclear", "--", "1", text], 1, "", NO_RANGE))
    else:
        TABLE.append((tag + " as YIELD", ["nuclear", "--", text, "100"], 0, r"-?\d+(\.\d+)?\n", ""))
        TABLE.append((tag + " as RANGE", ["nuclear", "--", "1", text], 0, r"-?\d+(\.\d+)?\n", ""))

# Without --, a text that begins with '-' is never help: it is a number with a sign, or an option
# that is refused with a message naming --.
for text in ("-h", "--help", "--version"):
    TABLE.append((f"{text} with a count", ["missiles", "3", text], 2, "",
                  usage(MISSILES_USAGE, f"'{text}' is only read on its own, as in: referee "
                                        f"missiles {text}. " + DASH_HINT)))
TABLE.append(("unknown option as a count", ["missiles", "-x"], 2, "",
              usage(MISSILES_USAGE, "unknown option '-x'. " + DASH_HINT)))
TABLE.append(("flag as a count", ["missiles", "--json"], 2, "",
              usage(MISSILES_USAGE, "COUNT is missing. " + DASH_HINT)))


def main():
    referee = sys.argv[1]
    failures = []
    for tag, args, status, out, err in TABLE:
        result = subprocess.run([referee, *args], capture_output=True, text=True, timeout=60)
        if (result.returncode != status or not re.fullmatch(out, result.stdout, re.DOTALL)
                or not re.fullmatch(err, result.stderr, re.DOTALL)):
            failures.append(f"{tag}: referee {args!r}\n  exit {result.returncode}, wanted {status}"
                            f"\n  stdout {result.stdout!r}\n  wanted {out!r}"
                            f"\n  stderr {result.stderr!r}\n  wanted {err!r}")

    # Output that cannot be written has a status of its own and the system's reason, for results,
    # for a failed result's line and for the help.
    checks = len(TABLE)
    for args, what in ((["rodazod"], "results"), (["missiles", "32768", "--json"], "results"),
                       (["--help"], "help")):
        checks += 1
        with open("/dev/full", "w") as full:
            result = subprocess.run([referee, *args], stdout=full, stderr=subprocess.PIPE,
                                    text=True, timeout=60)
        wanted = f"referee: cannot write the {what}: No space left on device\n"
        if result.returncode != 74 or result.stderr != wanted:
            failures.append(f"full disk {args}: exit {result.returncode}, stderr {result.stderr!r}")

    # The help fits 80 columns when it does not go to a terminal.
    for args in [["--help"], ["session", "--help"], ["verify", "--help"]] + [[name, "--help"]
                                                                        for name in NAMES]:
        checks += 1
        out = subprocess.run([referee, *args], capture_output=True, text=True, timeout=60).stdout
        wide = [line for line in out.splitlines() if len(line) > 80]
        if wide:
            failures.append(f"help {args} is wider than 80 columns: {wide[0]!r}")

    for failure in failures:
        print(failure)
    print(f"{checks - len(failures)} of {checks} command lines as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
