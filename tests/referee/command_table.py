#!/usr/bin/env python3
"""Runs the real referee program over a table of command lines and checks each one's exit status,
standard output and standard error.

    command_table.py REFEREE

Outputs that depend on the draws are matched against every value the rules allow.
"""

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
NUCLEAR_USAGE = "nuclear [OPTIONS] YIELD RANGE"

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
    ("no count", ["missiles"], 2, "", usage(MISSILES_USAGE, "COUNT is required")),
    ("unknown attack", ["missiles", "3", "--attack", "sideways"], 2, "",
     usage(MISSILES_USAGE, "--attack: expects one of normal|random, or a code from 0 to 2")),
    ("jamming code beyond the menu", ["missiles", "3", "--jamming", "7"], 2, "",
     usage(MISSILES_USAGE, "--jamming: expects one of none|halvor|meridian|tessin|"
                           "vorrakai-standard|vorrakai-advanced|karvsta, or a code from 0 to 6")),
    ("type as octal", ["missiles", "3", "--type", "01"], 2, "",
     usage(MISSILES_USAGE, "--type: expects one of short|medium|long|reflex, or a code from 0 to 4")),
    ("no times", ["missiles", "3", "--times", "0"], 2, "",
     usage(MISSILES_USAGE, "--times: expects a whole number from 1 to 18446744073709551615")),
    ("negative seed", ["missiles", "3", "--seed", "-1"], 2, "",
     usage(MISSILES_USAGE, "--seed: expects a whole number from 0 to 18446744073709551615")),
    ("seed beyond 64 bits", ["missiles", "3", "--seed", "18446744073709551616"], 2, "",
     usage(MISSILES_USAGE, "--seed: expects a whole number from 0 to 18446744073709551615")),
    ("two counts", ["missiles", "3", "4"], 2, "",
     usage(MISSILES_USAGE, "The following argument was not expected: 4")),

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
    ("no range", ["nuclear", "1"], 2, "", usage(NUCLEAR_USAGE, "RANGE is required")),
    ("unknown location", ["nuclear", "1", "100", "--location", "moon"], 2, "",
     usage(NUCLEAR_USAGE, "--location: expects one of space|atmosphere, or a code from 0 to 1")),

    # rodazod
    ("variant", ["rodazod"], 0, VARIANT, ""),
    ("variants apart", ["rodazod", "--times", "2"], 0, VARIANT + "\n" + VARIANT, ""),
    ("no inputs", ["rodazod", "extra"], 2, "",
     usage("rodazod [OPTIONS]", "The following argument was not expected: extra")),

    # the program
    ("nothing", [], 2, "", usage("[OPTIONS] SUBCOMMAND", "A subcommand is required")),
    ("unknown tool", ["dice"], 2, "", usage("[OPTIONS] SUBCOMMAND", "A subcommand is required")),
    ("version", ["--version"], 0, r"referee \d+\.\d+\.\d+\n", ""),
    ("help", ["--help"], 0, r".*Usage: referee \[OPTIONS\] SUBCOMMAND\n.*missiles.*nuclear.*", ""),
    ("missiles help", ["missiles", "--help"], 0,
     r".*Usage: referee missiles \[OPTIONS\] COUNT\n.*--jamming none\|halvor.*--seed S.*", ""),
    ("nuclear help", ["nuclear", "-h"], 0,
     r".*Usage: referee nuclear \[OPTIONS\] YIELD RANGE\n.*--location space\|atmosphere.*", ""),
    ("rodazod help", ["rodazod", "--help"], 0, r".*Usage: referee rodazod \[OPTIONS\]\n.*--json.*",
     ""),
]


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

    # A result that cannot be written is a failure, not a success.
    with open("/dev/full", "w") as full:
        result = subprocess.run([referee, "rodazod"], stdout=full, stderr=subprocess.PIPE,
                                text=True, timeout=60)
    if result.returncode != 1 or result.stderr != "referee: cannot write the results\n":
        failures.append(f"full disk: exit {result.returncode}, stderr {result.stderr!r}")

    for failure in failures:
        print(failure)
    print(f"{len(TABLE) + 1 - len(failures)} of {len(TABLE) + 1} command lines as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
