#!/usr/bin/env python3
"""Sessions of checkable rolls with the real referee program: a round trip with two processes
rolling at once, each kind of tampering caught by verify and named, and bad input refused with
status 2 and a clear message.

    session_check.py REFEREE
"""

import hashlib
import hmac
import json
import os
import re
import subprocess
import sys
import tempfile

ROLLS = [
    ["missiles", "12", "--attack", "random", "--jamming", "meridian", "--type", "medium"],
    ["nuclear", "20", "1000", "--location", "atmosphere"],
    ["rodazod"],
]
PER_PROCESS = 500  # rolls of each of the two processes


def run(referee, *args, stdin=None):
    return subprocess.run([referee, *args], input=stdin, capture_output=True, text=True,
                          timeout=300)


def roller(referee, session, times):
    """A shell loop that rolls every tool in turn, times rolls in all, one process per roll."""
    script = (f'for i in $(seq {times // len(ROLLS) + 1}); do '
              + "; ".join(f'"$0" {" ".join(args)} --session "$1"' for args in ROLLS)
              + "; done")
    return subprocess.Popen(["bash", "-c", script, referee, session], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def main():
    referee = sys.argv[1]
    failures = []

    def expect(tag, result, status, out=None, err=None):
        if (result.returncode != status or (out and not re.search(out, result.stdout, re.DOTALL))
                or (err and not re.search(err, result.stderr, re.DOTALL))):
            failures.append(f"{tag}: exit {result.returncode}, wanted {status}\n"
                            f"  stdout {result.stdout[-600:]!r}\n  stderr {result.stderr!r}")

    with tempfile.TemporaryDirectory() as folder:
        session = os.path.join(folder, "session")
        commitment = run(referee, "session", "start", session).stdout.strip()
        if not re.fullmatch(r"[0-9a-f]{64}", commitment):
            failures.append(f"commitment {commitment!r}")
        if os.stat(session).st_mode & 0o077:
            failures.append("the session file can be read by others")
        expect("rolling before the players' text", run(referee, "rodazod", "--session", session),
               2, err=r"has no players' text yet")
        expect("players' text", run(referee, "session", "players", session, "--", "--help"), 0)
        expect("players' text twice", run(referee, "session", "players", session, "--", "x"), 2,
               err=r"has its players' text already")

        # Two processes roll at once: every roll number is used once.
        processes = [roller(referee, session, PER_PROCESS) for _ in range(2)]
        outputs = [process.communicate(timeout=600) for process in processes]
        lines = sorted("".join(out for out, _ in outputs).splitlines(),
                       key=lambda line: json.loads(line)["session"]["roll"])
        numbers = [json.loads(line)["session"]["roll"] for line in lines]
        if numbers != list(range(1, len(lines) + 1)) or len(lines) < 2 * PER_PROCESS:
            failures.append(f"{len(lines)} rolls, numbers not 1 to {len(lines)} once each")
        if any(err for _, err in outputs):
            failures.append(f"rolling said {outputs[0][1]!r} {outputs[1][1]!r}")

        # A failed result gives back the numbers it did not use.
        failed = run(referee, "missiles", "32768", "--session", session, "--times", "5")
        expect("failed result in a session", failed, 1)
        lines += failed.stdout.splitlines()
        lines += run(referee, "missiles", "3", "--session", session).stdout.splitlines()
        secret = run(referee, "session", "reveal", session).stdout.strip()
        expect("rolling on a closed session", run(referee, "rodazod", "--session", session), 2,
               err=r"is closed: its secret was revealed")
        text = "\n".join(lines) + "\n"
        lines = text.splitlines()

        # The seed of every line follows the documented encoding, worked out here independently.
        key = bytes.fromhex(secret)
        if hashlib.sha256(key).hexdigest() != commitment:
            failures.append("the secret does not hash to the commitment")
        for line in map(json.loads, lines):
            players = line["session"]["players"].encode()
            message = (b"referee-session-roll-v1\0" + len(players).to_bytes(8, "big") + players
                       + line["session"]["roll"].to_bytes(8, "big"))
            state = int.from_bytes(hmac.new(key, message, hashlib.sha256).digest()[:8], "big")
            if line["seed"] != str(state):
                failures.append(f"roll {line['session']['roll']}: seed {line['seed']}, the "
                                f"documented encoding gives {state}")
                break

        expect("round trip", run(referee, "verify", "--secret", secret, stdin=text), 0,
               out=rf"\n{len(lines)} lines: {len(lines)} hold, 0 do not hold, 0 are not session "
                   r"rolls\.\nThe session holds\.\n$")
        path = os.path.join(folder, "lines")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        expect("round trip from a file", run(referee, "verify", "--secret", secret, path), 0)

        # Each tampering is caught and named.
        def changed(index, change):
            line = json.loads(lines[index])
            change(line)
            return lines[:index] + [json.dumps(line, separators=(",", ":"))] + lines[index + 1:]

        def set_draw(line):
            line["draws"][0]["value"] = 0.5 if line["draws"][0]["value"] != 0.5 else 0.25

        first = json.loads(lines[0])  # roll 1: the first roll of either process, missiles
        tamperings = {
            "result": (changed(0, lambda l: l.update(result=str(int(l["result"]) + 1))),
                       r"roll 1: does not hold: result: "),
            "draw": (changed(0, set_draw), r"roll 1: does not hold: draws: draw 1 is [^\n]*\"value\":0\.5"),
            "input": (changed(0, lambda l: l["inputs"].update(count="9")),
                      r"roll 1: does not hold: (result|draws|steps): "),
            "roll number": (changed(0, lambda l: l["session"].update(roll=2)),
                            r"roll 2: does not hold: seed: .*the roll number.*\nrepeated roll 2"),
            "commitment": (changed(0, lambda l: l["session"].update(commitment="0" * 64)),
                           r"roll 1: does not hold: commitment: "),
            "players' text": (changed(0, lambda l: l["session"].update(players="other")),
                              r"roll 1: does not hold: players: .*seed: "),
            "line removed": (lines[1:], r"missing roll 1\.\n"),
            "line duplicated": (lines + lines[:1], r"repeated roll 1\.\n"),
        }
        if not first["draws"]:
            failures.append("the first roll has no draws to tamper with")
        for tag, (tampered, named) in tamperings.items():
            result = run(referee, "verify", "--secret", secret, stdin="\n".join(tampered) + "\n")
            expect(f"tampered {tag}", result, 1, out=named + r".*The session does not hold")
        wrong = ("0" if secret[0] != "0" else "1") + secret[1:]
        expect("wrong secret", run(referee, "verify", "--secret", wrong, stdin=text), 1,
               out=r"wrong secret: it matches the commitment of no line")

        # Bad input: status 2 and a clear message.
        expect("malformed line", run(referee, "verify", "--secret", secret,
                                     stdin=text + "{\"tool\": \n"), 2,
               out=rf"line {len(lines) + 1}: not a session roll: it is not JSON\.",
               err=r"1 line is not a session roll")
        expect("line without a session", run(referee, "verify", "--secret", secret,
                                              stdin=run(referee, "rodazod", "--json").stdout), 2,
               out=r"not a session roll: it was not rolled in a session")
        expect("short secret", run(referee, "verify", "--secret", secret[:-2], stdin=text), 2,
               err=r"--secret must be 64 hexadecimal digits .* this one has 62 characters")
        expect("unreadable lines", run(referee, "verify", "--secret", secret,
                                       os.path.join(folder, "nothing")), 2,
               err=r"cannot read .*nothing: No such file or directory")
        expect("unreadable session", run(referee, "rodazod", "--session",
                                         os.path.join(folder, "nothing")), 2,
               err=r"cannot open the session file .*: No such file or directory")
        expect("starting over a file", run(referee, "session", "start", session), 2,
               err=r"cannot make the session file .*: File exists")
        other = os.path.join(folder, "other")
        run(referee, "session", "start", other)
        os.chmod(other, 0o644)
        expect("session readable by others", run(referee, "session", "reveal", other), 2,
               err=r"can be read or changed by others \(mode 0644\).*chmod 600")
        with open(other, "w", encoding="utf-8") as file:
            file.write("not a session")
        os.chmod(other, 0o600)
        expect("damaged session", run(referee, "session", "reveal", other), 2,
               err=r"is not a session file of referee, or it is damaged")
        expect("unknown action", run(referee, "session", "restart", session), 2,
               err=r"'restart' is not a session action")

    for failure in failures:
        print(failure)
    print(f"session checks: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
