#!/usr/bin/env python3
"""Every format of line that referee ever wrote stays readable: for each folder of
tests/referee/formats/ (a session's lines as that version posted them, its secret, its commitment,
the players' words a line each, a roll made outside a session and the session file itself), the
lines hold with what the players kept, every line matches the JSON schema, and the session file
is either read again line for line (this format) or refused with what to do (earlier ones).

    kept_formats.py REFEREE SCHEMA
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "formats")
CURRENT = 2  # the format this referee writes


def main():
    referee, schema_path = sys.argv[1:]
    with open(schema_path, encoding="utf-8") as file:
        validator = jsonschema.Draft202012Validator(json.load(file))
    failures = []
    formats = sorted(int(name) for name in os.listdir(HERE) if name.isdigit())
    if formats[-1] != CURRENT:
        failures.append(f"the corpus has formats {formats}, without this referee's {CURRENT}")
    for version in formats:
        folder = os.path.join(HERE, str(version))
        read = lambda name: open(os.path.join(folder, name), encoding="utf-8").read()
        players = read("players.txt").splitlines()
        args = [referee, "verify", "--secret", read("secret.txt").strip(),
                "--commitment", read("commitment.txt").strip()]
        for words in players:
            args += ["--players", words]
        run = subprocess.run(args + [os.path.join(folder, "lines.jsonl")], capture_output=True,
                             text=True, timeout=120)
        if run.returncode != 0 or not run.stdout.endswith("The session holds.\n"):
            failures.append(f"format {version}: verify gave {run.returncode}:\n{run.stdout}"
                            f"{run.stderr}")
        for name in ("lines.jsonl", "plain.jsonl"):
            for number, line in enumerate(read(name).splitlines(), 1):
                for error in validator.iter_errors(json.loads(line)):
                    failures.append(f"format {version}, {name} line {number}: {error.message}")

        # The session file, private as referee keeps it (git keeps no modes).
        with tempfile.TemporaryDirectory() as scratch:
            session = os.path.join(scratch, "table.session")
            shutil.copy(os.path.join(folder, "table.session"), session)
            os.chmod(session, 0o600)
            lines = subprocess.run([referee, "session", "lines", session], capture_output=True,
                                   text=True, timeout=60)
            if version == CURRENT:
                if lines.returncode != 0 or lines.stdout != read("lines.jsonl"):
                    failures.append(f"format {version}: session lines gave {lines.returncode}, "
                                    f"{lines.stderr!r}, not the lines as posted")
            elif lines.returncode != 2 or not re.search(
                    r"a session of an earlier referee \(format 1\).*jq -r \.secret", lines.stderr):
                failures.append(f"format {version}: the old session file gave "
                                f"{lines.returncode}, {lines.stderr!r}")

    for failure in failures:
        print(failure)
    print(f"formats {formats}: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
