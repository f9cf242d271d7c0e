#!/usr/bin/env python3
"""An honest referee's session comes through what can stop it: a reveal while a long run rolls,
a kill -9 at any instant, and a full disk. Every time, the lines kept verify with the commitment
and the players' words, numbered from 1 with no gap, and what was printed was kept.

    session_faults.py REFEREE [SEED]

SEED fixes the instants of the kills (printed at the start, to run a failure again). The full
disk is a small tmpfs mounted in a namespace of its own (unshare -rm); where neither that nor
root's own namespace can mount one, those checks are skipped with a note.
"""

import errno
import json
import os
import random
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

ROLLS = [
    ["missiles", "12", "--attack", "random", "--jamming", "meridian", "--type", "medium"],
    ["nuclear", "20", "1000", "--location", "atmosphere"],
    ["rodazod"],
]
WORDS = "the dragon sleeps at noon"
SESSIONS, KILLS = 10, 20  # kill -9 of a run, KILLS times in each of SESSIONS sessions
LATEST_KILL = 0.150       # seconds after its start
SKIPPED = 77              # the full-disk checks could not mount a file system


def run(referee, *args, stdin=None):
    """Runs referee with its standard streams in files: through pipes, subprocess feeds 512 bytes
    a write and wakes for each line printed, which took most of this test's time with long
    sessions."""
    with tempfile.TemporaryFile() as source, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err:
        if stdin is not None:
            source.write(stdin.encode())
            source.seek(0)
        result = subprocess.run([referee, *args], stdin=source if stdin is not None else None,
                                stdout=out, stderr=err, timeout=300)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(result.args, result.returncode,
                                           out.read().decode(errors="replace"),
                                           err.read().decode(errors="replace"))


class Checks:
    def __init__(self, referee):
        self.referee = referee
        self.failures = []

    def fail(self, text):
        self.failures.append(text)

    def expect(self, tag, result, status, err=None):
        if result.returncode != status or (err and not re.search(err, result.stderr, re.DOTALL)):
            self.fail(f"{tag}: exit {result.returncode}, wanted {status}\n"
                      f"  stdout {(result.stdout or '')[-600:]!r}\n  stderr {result.stderr!r}")

    def session(self, path, words):
        commitment = run(self.referee, "session", "start", path).stdout.strip()
        for text in words:
            run(self.referee, "session", "words", path, "--", text)
        return commitment

    def lines(self, path):
        result = run(self.referee, "session", "lines", path)
        if result.returncode != 0:
            self.fail(f"session lines {path}: exit {result.returncode}, {result.stderr!r}")
        return result.stdout.splitlines()

    def holds(self, tag, lines, secret, commitment, words, numbered=0):
        """lines are numbered 1 to their count, and verify finds the session holds. The first
        `numbered` lines are known to be numbered already, so only the rest are read."""
        numbers = [json.loads(line)["session"]["number"] for line in lines[numbered:]]
        if numbers != list(range(numbered + 1, len(lines) + 1)):
            self.fail(f"{tag}: the numbers are not 1 to {len(lines)} in order: "
                      f"{[n for i, n in enumerate(numbers, numbered) if n != i + 1][:10]}")
        result = run(self.referee, "verify", "--secret", secret, "--commitment", commitment,
                     *[f"--players={text}" for text in words], "--calls", os.devnull,
                     stdin="".join(line + "\n" for line in lines))
        if result.returncode != 0 or not result.stdout.endswith("\nThe session holds.\n"):
            faults = [line for line in result.stdout.splitlines() if "holds" not in line]
            self.fail(f"{tag}: verify exit {result.returncode}: {faults[:6]} {result.stderr!r}")


def printed_lines(path):
    """The whole lines a killed run printed: its last may have been cut short."""
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    return text[:text.rfind("\n") + 1].splitlines()


def secret_of(path):
    """The secret of a session not yet revealed, read from its file as its owner can."""
    db = sqlite3.connect(path)
    try:
        return db.execute("SELECT secret FROM session").fetchone()[0].hex()
    finally:
        db.close()


def reveal_during_run(c, referee, folder):
    """A reveal while a run of 200,000 rolls goes on, after its first block and among its largest
    blocks: the run stops at its next block with the message, no line is stored after the
    reveal, and every line printed was stored."""
    for least in (1, 8_000_000):  # bytes printed before the reveal: one line, or thousands
        tag = f"reveal after {least} bytes of a run"
        path = os.path.join(folder, f"race{least}")
        commitment = c.session(path, [WORDS])
        output = path + ".out"
        with open(output, "w", encoding="utf-8") as out:
            process = subprocess.Popen(
                [referee, *ROLLS[0], "--session", path, "--times", "200000"], stdout=out,
                stderr=subprocess.PIPE, text=True)
        while os.path.getsize(output) < least and process.poll() is None:
            time.sleep(0.005)
        reveal = run(referee, "session", "reveal", path)
        c.expect(tag, reveal, 0)
        kept = c.lines(path)
        _, err = process.communicate(timeout=300)
        c.expect(f"{tag}: the run", subprocess.CompletedProcess(process.args, process.returncode,
                                                               "", err), 2,
                 err=r"is closed: its secret was revealed, so its rolls could be foreseen")
        if c.lines(path) != kept:
            c.fail(f"{tag}: lines were stored after the reveal")
        printed = printed_lines(output)
        if printed != kept[1:]:
            c.fail(f"{tag}: the run printed {len(printed)} lines, the session keeps "
                   f"{len(kept) - 1} rolls")
        c.holds(tag, kept, reveal.stdout.strip(), commitment, [WORDS])


def kills(c, referee, folder, chance):
    """Runs killed at random instants: after each kill the session keeps every line printed, in
    order after the lines it kept before, and holds as a whole."""
    printing, cut = 0, 0  # kills after the run printed a line, and in the middle of one
    for round_ in range(SESSIONS):
        path = os.path.join(folder, f"killed{round_}")
        words = [WORDS]
        commitment = c.session(path, words)
        secret = secret_of(path)
        kept = c.lines(path)
        for kill in range(KILLS):
            if kill % 8 == 7:  # the players give more words now and then
                words.append(f"words {len(words) + 1} of round {round_}")
                run(referee, "session", "words", path, "--", words[-1])
                kept = c.lines(path)
            tag = f"session {round_}, kill {kill + 1}"
            output = os.path.join(folder, "killed.out")
            with open(output, "w", encoding="utf-8") as out:
                process = subprocess.Popen(
                    [referee, *ROLLS[kill % len(ROLLS)], "--session", path, "--times", "200000"],
                    stdout=out, stderr=subprocess.DEVNULL)
            time.sleep(chance.uniform(0, LATEST_KILL))
            process.kill()
            process.wait()
            printed, now = printed_lines(output), c.lines(path)
            printing += bool(printed)
            cut += os.path.getsize(output) > len("".join(line + "\n" for line in printed).encode())
            if now[:len(kept)] != kept:
                c.fail(f"{tag}: lines kept before the kill were lost or changed")
            if now[len(kept):len(kept) + len(printed)] != printed:
                c.fail(f"{tag}: of {len(printed)} lines printed, the session keeps "
                       f"{len(now) - len(kept)}, not the same")
            # The lines kept before are the same as at the last kill, and their numbers were read then.
            c.holds(tag, now, secret, commitment, words,
                    numbered=len(kept) if now[:len(kept)] == kept else 0)
            kept = now
            if len(c.failures) > 20:
                return
    print(f"{SESSIONS * KILLS} kills: {printing} after the run printed lines, {cut} in the middle "
          "of a line")


def full_disk_inside(referee, disk):
    """The checks on a full disk, run in a mount namespace of their own: gives the failures."""
    try:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m,mode=0700", "tmpfs", disk],
                       check=True, capture_output=True, timeout=60)
    except (OSError, subprocess.SubprocessError) as error:
        print(f"full disk: cannot mount a tmpfs ({error}); its checks are skipped")
        sys.exit(SKIPPED)
    c = Checks(referee)

    def fill(name):
        """Writes a file until the disk is full."""
        with open(os.path.join(disk, name), "wb", buffering=0) as file:
            try:
                while True:
                    file.write(bytes(4096))
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise

    # A session started on a full disk is not made, and nothing of it is left.
    fill("filler")
    c.expect("session start on a full disk", run(referee, "session", "start",
                                                 os.path.join(disk, "none")), 74,
             err=r"cannot make the session file .*none: .*; nothing was made\.")
    if os.listdir(disk) != ["filler"]:
        c.fail(f"a failed start left {sorted(os.listdir(disk))}")
    os.remove(os.path.join(disk, "filler"))

    # On a full disk, a session takes no words, no roll and no reveal, and is left as it was.
    path = os.path.join(disk, "session")
    commitment = c.session(path, [WORDS])
    kept = c.lines(path) + run(referee, *ROLLS[2], "--session", path).stdout.splitlines()
    fill("filler")
    for tag, args in [("words", ["session", "words", path, "--", "more"]),
                      ("a roll", [*ROLLS[2], "--session", path]),
                      ("reveal", ["session", "reveal", path])]:
        c.expect(f"{tag} on a full disk", run(referee, *args), 74,
                 err=r"cannot [a-z ]+ the session (file )?.*session: .*(full|No space left)")
    os.remove(os.path.join(disk, "filler"))
    if c.lines(path) != kept:
        c.fail("a full disk changed the session")

    # A run fills the disk: the block that cannot be stored is neither stored nor printed, and
    # what was printed is what the session keeps.
    with open(os.path.join(disk, "reserve"), "wb") as file:
        file.write(bytes(256 * 1024))
    output = os.path.join(os.path.dirname(disk), "full.out")
    with open(output, "w", encoding="utf-8") as out:
        result = subprocess.run([referee, *ROLLS[1], "--session", path, "--times", "100000"],
                                stdout=out, stderr=subprocess.PIPE, text=True, timeout=300)
    c.expect("a run that fills the disk", result, 74,
             err=r"cannot (roll in|open) the session .*session: .*(full|No space left)")
    printed = printed_lines(output)

    # With room again, the session goes on where it stopped, and holds.
    os.remove(os.path.join(disk, "reserve"))
    now = c.lines(path)
    if now[:len(kept)] != kept or now[len(kept):] != printed or not printed:
        c.fail(f"a run on a full disk: {len(printed)} lines printed, "
               f"{len(now) - len(kept)} rolls kept")
    after = run(referee, *ROLLS[2], "--session", path).stdout.splitlines()
    secret = run(referee, "session", "reveal", path).stdout.strip()
    c.holds("a session that filled the disk", now + after, secret, commitment, [WORDS])
    for failure in c.failures:
        print(failure)
    return 1 if c.failures else 0


def full_disk(c, referee, folder):
    """Runs the full-disk checks in a mount namespace: a user's own where the system allows it,
    else root's."""
    disk = os.path.join(folder, "disk")
    os.mkdir(disk)
    for unshare in (["unshare", "-rm"], ["unshare", "-m"]):
        try:
            result = subprocess.run([*unshare, sys.executable, os.path.abspath(__file__),
                                     "--full-disk", referee, disk], capture_output=True,
                                    text=True, timeout=300)
        except OSError as error:
            result = subprocess.CompletedProcess(unshare, SKIPPED, "", str(error))
        if result.returncode != SKIPPED and "unshare failed" not in result.stderr:
            if result.returncode != 0:
                c.fail(f"full disk: {result.stdout}{result.stderr}")
            return
    print(f"full disk: no mount namespace to mount a tmpfs in ({result.stderr.strip()}); its "
          "checks are skipped")


def main():
    if sys.argv[1] == "--full-disk":
        return full_disk_inside(os.path.abspath(sys.argv[2]), sys.argv[3])
    referee = os.path.abspath(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else random.randrange(2**32)
    print(f"kill instants from seed {seed}")
    c = Checks(referee)
    with tempfile.TemporaryDirectory() as folder:
        for check in (reveal_during_run, full_disk):
            check(c, referee, folder)
        kills(c, referee, folder, random.Random(seed))

    for failure in c.failures:
        print(failure)
    print(f"session faults: {len(c.failures)} failures")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
