#!/usr/bin/env python3
"""Validates every JSON line that referee writes against its schema, with a real validator
(python3-jsonschema, draft 2020-12): each rolling subcommand's results and each of its errors, in
runs of --times 1000, plain, seeded and in a session. Then checks that seeded runs write the
lines an earlier referee wrote, byte for byte, that a 64-bit seed comes back exactly through jq
and Node and that --seed takes it back as they give it, and runs the README's jq examples.

    json_lines.py REFEREE SCHEMA README
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

TIMES = ["--times", "1000"]

# (arguments, exit status): every line of each run must validate.
RUNS = [
    (["missiles", "12", "--attack", "random", "--jamming", "meridian", "--type", "medium"], 0),
    (["missiles", "40 missiles", "--jamming", "karvsta", "--seed", "9007199254740993"], 0),
    (["nuclear", "20", "1000", "--location", "atmosphere"], 0),
    (["nuclear", "100", "1", "--seed", "18446744073709551615"], 0),
    (["nuclear", "--", "-1", "100"], 0),  # a damage of -0 is written as 0
    (["rodazod"], 0),
    (["missiles", "32768"], 1),                                    # overflow, no draws
    (["missiles", "32767", "--attack", "random"], 1),              # overflow after draws
    (["nuclear", "0", "0"], 1),
    (["nuclear", "0", "100"], 1),
    (["nuclear", "1e39", "100"], 1),
    (["nuclear", "1", "-1e6", "--location", "atmosphere"], 1),
]

# Seeded runs whose lines must come out byte for byte as kept in seeded-lines.jsonl, which an
# earlier referee wrote: the same keys in the same order, the same numbers, the same escapes, and
# text that is not UTF-8 shown with U+FFFD as it was. Options before the --.
HOSTILE = (b'20 \t"\\\x01\x08\x0b\x0c\r\n\x1f\x7f \xc3\xa9 \xf0\x9f\x9a\x80 \xff \xe0\x80 '
           b'\xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf \xe2\x82')
SEEDED = [
    [b"missiles", b"--attack", b"random", b"--jamming", b"meridian", b"--type", b"medium",
     b"--times", b"3", b"--seed", b"1", b"--", b"40"],
    [b"missiles", b"--jamming", b"karvsta", b"--times", b"2", b"--seed", b"18446744073709551615",
     b"--", b"12 missiles"],
    [b"missiles", b"--seed", b"7", b"--", b"32768"],
    [b"nuclear", b"--location", b"atmosphere", b"--times", b"3", b"--seed", b"2", b"--", b"20",
     b"1000"],
    [b"nuclear", b"--seed", b"3", b"--", b"-1", b"100"],
    [b"nuclear", b"--seed", b"4", b"--", HOSTILE, b"1e-7"],
    [b"nuclear", b"--seed", b"5", b"--", b"1e39", b"100"],
    [b"rodazod", b"--times", b"3", b"--seed", b"6"],
]
SEEDED_LINES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeded-lines.jsonl")


def seeded_lines(referee):
    """The lines of the seeded runs, as bytes."""
    return b"".join(subprocess.run([referee, args[0], b"--json", *args[1:]], capture_output=True,
                                   timeout=120).stdout for args in SEEDED)


def run(referee, args, **kwargs):
    return subprocess.run([referee, *args], capture_output=True, text=True, timeout=120, **kwargs)


def with_options(args, options):
    """args with options put before a -- (options may not follow it)."""
    if "--" in args:
        cut = args.index("--")
        return args[:cut] + options + args[cut:]
    return args + options


def main():
    referee, schema_path, readme = sys.argv[1:4]
    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []
    checked = 0

    def validate(tag, out):
        nonlocal checked
        lines = out.splitlines()
        if not lines:
            failures.append(f"{tag}: no lines")
        for number, line in enumerate(lines, 1):
            checked += 1
            errors = list(validator.iter_errors(json.loads(line)))
            if errors:
                failures.append(f"{tag}, line {number}: {errors[0].message} at "
                                f"{list(errors[0].absolute_path)}\n  {line[:300]}")
                return

    for args, status in RUNS:
        full = with_options(args, ["--json", *TIMES])
        result = run(referee, full)
        if result.returncode != status:
            failures.append(f"{full}: exit {result.returncode}, wanted {status}: {result.stderr}")
        validate(" ".join(full), result.stdout)

    written = seeded_lines(referee)
    with open(SEEDED_LINES, "rb") as file:
        kept = file.read().splitlines(keepends=True)
    for number, (line, was) in enumerate(zip(written.splitlines(keepends=True), kept), 1):
        if line != was:
            failures.append(f"seeded line {number} is not as an earlier referee wrote it:\n"
                            f"  now {line[:300]!r}\n  was {was[:300]!r}")
    if len(written.splitlines()) != len(kept):
        failures.append(f"the seeded runs wrote {len(written.splitlines())} lines, not {len(kept)}")
    validate("the seeded runs", written.decode("utf-8"))

    with tempfile.TemporaryDirectory() as folder:
        session = os.path.join(folder, "session")
        for args in (["session", "start", session], ["session", "players", session, "--", "-x"]):
            if run(referee, args).returncode != 0:
                failures.append(f"{args} failed")
        for args, status in RUNS:
            if "--seed" in args:  # a session derives the seeds
                continue
            full = with_options(args, ["--session", session, *TIMES])
            result = run(referee, full)
            if result.returncode != status:
                failures.append(f"{full}: exit {result.returncode}, wanted {status}")
            validate(" ".join(full), result.stdout)
        # A called roll, and a hidden one as the players see it and in full.
        head = run(referee, ["session", "head", session]).stdout.strip()
        for extra in (["--call", f"{head} fire"], ["--hidden"]):
            full = ["rodazod", "--session", session, *extra]
            result = run(referee, full)
            if result.returncode != 0:
                failures.append(f"{full}: exit {result.returncode}: {result.stderr}")
            validate(" ".join(full), result.stdout)
        validate("the session's full lines",
                 run(referee, ["session", "lines", "--referee-copy", session]).stdout)

    # A 64-bit seed comes back exactly through jq and Node, and --seed takes what they give.
    for seed in ("9007199254740993", "18446744073709551615"):
        args = ["nuclear", "20", "1000", "--json", "--seed", seed]
        line = run(referee, args).stdout
        readers = {
            "jq": ["jq", "-r", ".seed"],
            "node": ["node", "-e", "let t='';process.stdin.on('data',d=>t+=d).on('end',()=>"
                                   "console.log(JSON.parse(t).seed))"],
        }
        for reader, command in readers.items():
            if shutil.which(command[0]) is None:
                failures.append(f"{reader} is not installed")
                continue
            back = subprocess.run(command, input=line, capture_output=True, text=True,
                                  timeout=60).stdout.strip()
            again = run(referee, ["nuclear", "20", "1000", "--json", "--seed", back]).stdout
            if back != seed or again != line:
                failures.append(f"seed {seed} through {reader}: {back!r}, same run again: "
                                f"{again == line}")

    # The README's jq examples run as they stand, with referee on the path.
    with open(readme, encoding="utf-8") as file:
        blocks = [block for block in re.findall(r"```sh\n(.*?)```", file.read(), re.DOTALL)
                  if "jq " in block]
    if not blocks:
        failures.append("the README has no jq example")
    environment = dict(os.environ, PATH=os.path.dirname(os.path.abspath(referee)) + os.pathsep
                       + os.environ["PATH"])
    with tempfile.TemporaryDirectory() as folder:
        for block in blocks:
            result = subprocess.run(["bash", "-euo", "pipefail", "-c", block], cwd=folder,
                                    env=environment, capture_output=True, text=True, timeout=120)
            if result.returncode != 0 or not result.stdout.strip():
                failures.append(f"README example failed ({result.returncode}):\n{block}\n"
                                f"  stderr {result.stderr!r}")

    for failure in failures:
        print(failure)
    print(f"{checked} JSON lines checked against the schema, {len(blocks)} README examples run, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
