#!/usr/bin/env python3
"""The table of a session store's cases (store_cases.json) against referee session: each case in a
new session file, each step a command, its number, its words' count, its lines or its refusal as
the table says.

    store_cases.py REFEREE CASES
"""

import json
import os
import re
import subprocess
import sys
import tempfile


def main():
    referee, cases_path = sys.argv[1:]
    with open(cases_path, encoding="utf-8") as file:
        cases = json.load(file)["cases"]
    failures = []

    def run(*args):
        return subprocess.run([referee, *args], capture_output=True, text=True, timeout=60)

    for case in cases:
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "table.session")
            start = run("session", "start", path)
            if start.returncode != 0:
                failures.append(f"{case['tag']}: start gave {start.returncode}: {start.stderr}")
                continue
            secret = None
            for index, step in enumerate(case["steps"], 1):
                where = f"{case['tag']}, step {index} ({step['do']})"
                # What this store gives, where the stores differ or word a refusal their own way.
                expect = {**step, **step.get("cli", {})}
                if isinstance(expect.get("refused"), dict):
                    expect["refused"] = expect["refused"]["cli"]
                if step["do"] == "lines":
                    got = run("session", "lines", path)
                    kinds = ["words" if "words" in json.loads(line) and "tool" not in
                             json.loads(line) else "roll" for line in got.stdout.splitlines()]
                    if got.returncode != 0 or kinds != expect["kinds"]:
                        failures.append(f"{where}: {got.returncode}, {kinds}")
                    continue
                if step["do"] == "words":
                    got = run("session", "words", path, "--", step["text"])
                elif step["do"] == "roll":
                    got = run("rodazod", "--json", "--session", path)
                else:
                    got = run("session", "reveal", path)
                if "refused" in expect:
                    if got.returncode != 2 or not re.search(expect["refused"], got.stderr):
                        failures.append(f"{where}: not refused as {expect['refused']!r}: "
                                        f"{got.returncode}, {got.stderr!r}")
                    continue
                if got.returncode != 0:
                    failures.append(f"{where}: gave {got.returncode}: {got.stderr}")
                    continue
                if step["do"] == "reveal":
                    # The secret, every time it is asked for, is the one committed to.
                    said = got.stdout.strip()
                    if secret is not None and said != secret:
                        failures.append(f"{where}: another secret")
                    secret = said
                    continue
                session = json.loads(got.stdout)["session"]
                if (session["number"], session["words"]) != (expect["number"], expect["count"]):
                    failures.append(f"{where}: number {session['number']}, words "
                                    f"{session['words']}")
    for failure in failures:
        print(failure)
    print(f"{len(cases)} cases: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
