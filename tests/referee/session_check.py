#!/usr/bin/env python3
"""Sessions of checkable rolls with the real referee program.

A round trip with two processes rolling at once, whose seeds are worked out here again from the
documented derivation; each tampering with a line caught and named; the attacks a referee could
try on the table (a session nobody was shown, players' words changed where nobody sees it, rolls
that foresee or skip the players' words) refused by verify; and the faults an honest referee's
log must come through whole: a session reached through a link, output that cannot be written,
keys reordered by jq, the last numbers of a session, old lines and old session files.

    session_check.py REFEREE
"""

import hashlib
import hmac
import json
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FORMAT_1 = os.path.join(HERE, "formats", "1")

ROLLS = [
    ["missiles", "12", "--attack", "random", "--jamming", "meridian", "--type", "medium"],
    ["nuclear", "20", "1000", "--location", "atmosphere"],
    ["rodazod"],
]
PER_PROCESS = 500  # rolls of each of the two processes
WORDS = "the dragon sleeps at noon"
LAST_NUMBER = 2**53 - 1  # the largest whole number every JSON reader keeps exactly
HOLDS = r"The session holds\.\n$"


def run(referee, *args, stdin=None, stdout=subprocess.PIPE):
    return subprocess.run([referee, *args], input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          text=True, timeout=300)


def words_chain(words):
    """The digests W1 to Wn of the players' words given in that order."""
    digest, chain = bytes(32), []
    for text in words:
        data = text.encode()
        digest = hashlib.sha256(b"referee-session-words-v2\0" + digest
                                + len(data).to_bytes(8, "big") + data).digest()
        chain.append(digest)
    return chain


def roll_state(secret, digest, number, call):
    """The starting state of the roll at number, after the words of digest, called with call."""
    data = b"" if call is None else call.encode()
    message = (b"referee-session-roll-v2\0" + digest + number.to_bytes(8, "big")
               + len(data).to_bytes(8, "big") + data)
    return int.from_bytes(hmac.new(secret, message, hashlib.sha256).digest()[:8], "big")


def number_of(line):
    return json.loads(line)["session"]["number"]


def compact(line):
    return json.dumps(line, separators=(",", ":"), ensure_ascii=False)


class Session:
    """One session file and the referee commands on it."""

    def __init__(self, referee, path):
        self.referee, self.path = referee, path

    def start(self):
        # Format 2, whose derivation this check makes again on its own.
        return run(self.referee, "session", "start", "--format", "2", self.path).stdout.strip()

    def words(self, text):
        return run(self.referee, "session", "words", self.path, "--", text)

    def roll(self, args, *more):
        return run(self.referee, *args, "--session", self.path, *more)

    def lines(self):
        return run(self.referee, "session", "lines", self.path).stdout.splitlines()

    def reveal(self):
        return run(self.referee, "session", "reveal", self.path).stdout.strip()


class Checks:
    def __init__(self, referee):
        self.referee = referee
        self.failures = []

    def fail(self, text):
        self.failures.append(text)

    def expect(self, tag, result, status, out=None, err=None, not_out=None):
        """result ended with status, its output matches out and not not_out, its errors err."""
        if (result.returncode != status
                or (out and not re.search(out, result.stdout or "", re.DOTALL))
                or (not_out and re.search(not_out, result.stdout or "", re.DOTALL))
                or (err and not re.search(err, result.stderr, re.DOTALL))):
            self.fail(f"{tag}: exit {result.returncode}, wanted {status}\n"
                      f"  stdout {(result.stdout or '')[-900:]!r}\n  stderr {result.stderr!r}")

    def verify(self, secret, lines, commitment=None, players=(), path=None):
        args = ["verify", "--secret", secret]
        if commitment is not None:
            args += ["--commitment", commitment]
        args += [f"--players={text}" for text in players]  # a player's words may start with -
        if path:
            return run(self.referee, *args, path)
        return run(self.referee, *args, stdin="".join(line + "\n" for line in lines))

    def expect_holds(self, tag, secret, lines, commitment, players):
        self.expect(tag, self.verify(secret, lines, commitment, players), 0, out=HOLDS)

    def expect_numbers(self, tag, lines, count=None):
        numbers = [number_of(line) for line in lines]
        if numbers != list(range(1, len(numbers) + 1)) or (count and len(numbers) != count):
            self.fail(f"{tag}: numbers {numbers[:5]}...{numbers[-5:]} ({len(numbers)}), "
                      f"not 1 to {count or len(numbers)} once each in order")


def roller(referee, session, times):
    """A shell loop that rolls every tool in turn, times rolls in all, one process per roll."""
    script = (f'for i in $(seq {times // len(ROLLS) + 1}); do '
              + "; ".join(f'"$0" {" ".join(args)} --session "$1"' for args in ROLLS)
              + "; done")
    return subprocess.Popen(["bash", "-c", script, referee, session], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def round_trip(c, referee, folder):
    """Two processes roll at once, words come between, and every line holds; then each tampering
    with one line is caught and named, and bad input is refused with status 2."""
    session = Session(referee, os.path.join(folder, "session"))
    commitment = session.start()
    if not re.fullmatch(r"[0-9a-f]{64}", commitment):
        c.fail(f"commitment {commitment!r}")
    if os.stat(session.path).st_mode & 0o077:
        c.fail("the session file can be read by others")
    c.expect("rolling before the players' words", session.roll(["rodazod"]), 2,
             err=r"has no players' words yet.*referee session words .*session -- TEXT")
    for tag, text, message in [
            ("empty words", "", r"the players' words are empty"),
            ("words over two lines", "a\nb", r"character 2 is U\+000A, a control character"),
            ("words not UTF-8", b"ab\xff", r"character 3 is the byte 0xFF, which is not UTF-8")]:
        c.expect(tag, session.words(text), 2, err=message)

    given = ["--help", "fire at will, in the second hour"]  # player text never acts
    first = session.words(given[0])
    c.expect("players' words", first, 0)
    wanted = {"format": 2, "words": "--help",
              "session": {"commitment": commitment, "number": 1, "words": 1}}
    if first.returncode == 0 and json.loads(first.stdout) != wanted:
        c.fail(f"the words line is {first.stdout!r}, wanted {wanted}")
    lines = first.stdout.splitlines()
    called = session.roll(ROLLS[0], "--words", "I aim at the left one")
    c.expect("a roll with its caller's words", called, 0)
    lines += called.stdout.splitlines()

    # Two processes roll at once, and the players give words meanwhile: every number is used once.
    processes = [roller(referee, session.path, PER_PROCESS) for _ in range(2)]
    second = session.words(given[1])
    c.expect("players' words while rolls are made", second, 0)
    lines += second.stdout.splitlines()
    outputs = [process.communicate(timeout=600) for process in processes]
    lines += "".join(out for out, _ in outputs).splitlines()
    if any(err for _, err in outputs):
        c.fail(f"rolling said {outputs[0][1]!r} {outputs[1][1]!r}")

    # A failed result stores its line and ends the run; the numbers go on after it.
    failed = session.roll(["missiles", "32768"], "--times", "5")
    c.expect("failed result in a session", failed, 1, err=r"too large")
    if len(failed.stdout.splitlines()) != 1:
        c.fail(f"a failed result's run printed {len(failed.stdout.splitlines())} lines, wanted 1")
    lines += failed.stdout.splitlines()
    lines += session.roll(["missiles", "3"]).stdout.splitlines()
    lines.sort(key=number_of)
    c.expect_numbers("rolls of two processes", lines)
    if len(lines) < 2 * PER_PROCESS + 4:
        c.fail(f"only {len(lines)} lines")
    if session.lines() != lines:
        c.fail("session lines does not print the lines printed as they were rolled")

    secret = session.reveal()
    for tag, result in [("rolling", session.roll(["rodazod"])),
                        ("words", session.words("more words"))]:
        c.expect(f"{tag} on a closed session", result, 2, err=r"is closed: its secret was revealed")

    # Every seed follows the documented derivation, worked out here independently.
    key = bytes.fromhex(secret)
    if hashlib.sha256(key).hexdigest() != commitment:
        c.fail("the secret does not hash to the commitment")
    chain = words_chain(given)
    for line in map(json.loads, lines):
        if "words" in line:
            continue
        held = line["session"]
        digest = chain[held["words"] - 1]
        state = roll_state(key, digest, held["number"], held["caller_words"])
        if held["words_digest"] != digest.hex() or line["seed"] != str(state):
            c.fail(f"number {held['number']}: seed {line['seed']}, digest "
                   f"{held['words_digest']}; the documented derivation gives {state}, "
                   f"{digest.hex()}")
            break

    count = len(lines)
    c.expect("round trip", c.verify(secret, lines, commitment, given), 0,
             out=rf"\n{count} lines: {count} hold, 0 do not hold, 0 are not session lines\.\n"
                 r"commitment: [^\n]*, the one the players kept\.\n"
                 r"words: compared with the players' own, words 1 to 2\.\n" + HOLDS)
    path = os.path.join(folder, "lines")
    with open(path, "w", encoding="utf-8") as file:
        file.write("".join(line + "\n" for line in lines))
    c.expect("round trip from a file", c.verify(secret, [], commitment, given, path=path), 0,
             out=HOLDS)
    c.expect("round trip, nothing compared", c.verify(secret, lines), 3,
             out=rf"commitment: the secret's is {commitment}; not compared.*"
                 r"the lines hold words 1 to 2: 1 \"--help\", 2 \"fire at will")
    tamperings(c, referee, secret, commitment, given, lines, folder)


def tamperings(c, referee, secret, commitment, given, lines, folder):
    """Each change to one line of a session that holds is caught, and the verdict names it."""
    rolls = [i for i, line in enumerate(lines) if "tool" in json.loads(line)]
    drawn = next(i for i in rolls if json.loads(lines[i])["tool"] == "missiles"
                 and json.loads(lines[i])["draws"] and json.loads(lines[i])["error"] is None)
    called = next(i for i in rolls if json.loads(lines[i])["session"]["caller_words"])
    plain = next(i for i in rolls if not json.loads(lines[i])["session"]["caller_words"])
    words = next(i for i, line in enumerate(lines) if "words" in json.loads(line))

    def changed(index, change):
        line = json.loads(lines[index])
        change(line)
        return lines[:index] + [compact(line)] + lines[index + 1:]

    def set_draw(line):
        line["draws"][0]["value"] = 0.5 if line["draws"][0]["value"] != 0.5 else 0.25

    def number(index):
        return number_of(lines[index])

    n = number(drawn)
    table = [
        ("result", changed(drawn, lambda l: l.update(result=str(int(l["result"]) + 1))),
         rf"number {n}: missiles after words 1[^\n]*: does not hold: result: the line has "
         r"\"\d+\", its seed on these inputs gives \"\d+\""),
        ("draw", changed(drawn, set_draw),
         rf"number {n}: [^\n]*does not hold: draws\[1\]\.value: the line has 0\.(5|25), "),
        ("input", changed(drawn, lambda l: l["inputs"].update(count="9")),
         rf"number {n}: [^\n]*does not hold: (result|steps|draws)"),
        ("number", changed(drawn, lambda l: l["session"].update(number=n + 1)),
         rf"number {n + 1}: [^\n]*does not hold: seed: it is not the one that number {n + 1} "
         rf"derives.*missing number {n}\.\nrepeated number {n + 1}\."),
        ("commitment", changed(drawn, lambda l: l["session"].update(commitment="0" * 64)),
         rf"number {n}: [^\n]*does not hold: commitment: it is not the SHA-256 of the secret"),
        ("words digest", changed(plain, lambda l: l["session"].update(words_digest="1" * 64)),
         rf"number {number(plain)}: [^\n]*does not hold: words: its words digest is not that of "
         r"the players' words 1"),
        ("caller's words", changed(called, lambda l: l["session"].update(caller_words="other")),
         rf"number {number(called)}: [^\n]*called with \"other\": does not hold: seed: "),
        ("caller's words removed",
         changed(called, lambda l: l["session"].update(caller_words=None)),
         rf"number {number(called)}: [^\n]*does not hold: seed: "),
        ("players' words", changed(words, lambda l: l.update(words="--hel")),
         r"number 1: words 1, \"--hel\": does not hold: words: the line has \"--hel\", the "
         r"players gave \"--help\": they differ at character 6"),
        ("line removed", lines[1:], r"missing number 1\.\n"),
        ("line repeated", lines + lines[2:3], r"repeated number 3\.\n"),
    ]
    for tag, tampered, named in table:
        c.expect(f"tampered {tag}", c.verify(secret, tampered, commitment, given), 1,
                 out=named + r".*The session does not hold\.\n$")
    wrong = ("0" if secret[0] != "0" else "1") + secret[1:]
    c.expect("wrong secret", c.verify(wrong, lines, commitment, given), 1,
             out=r"wrong secret: it matches the commitment of no line")

    # Bad input: status 2 and a clear message, soon, however deep a hostile line nests.
    added = json.loads(lines[drawn])
    added["session"]["note"] = "x"
    for tag, text, out in [
            ("malformed line", "{\"tool\": \n", r"it is not JSON\."),
            ("a key a line does not have", compact(added) + "\n",
             r"its session has the key \"note\", which a session line does not have"),
            ("a key twice", lines[drawn].replace('{"format":2,', '{"format":2,"format":2,', 1)
             + "\n", r"it has a key twice in one object"),
            ("line without a session", run(referee, "rodazod", "--json").stdout,
             r"it was not rolled in a session"),
            ("lists 90,000 deep", "[" * 90000 + "]" * 90000 + "\n",
             r"it nests deeper than 64 levels\."),
            ("objects 90,000 deep", '{"a":' * 90000 + "1" + "}" * 90000 + "\n",
             r"it nests deeper than 64 levels\."),
            ("lists 90,000 deep, never closed", "[" * 90000 + "\n",
             r"it nests deeper than 64 levels\."),
            ("objects 90,000 deep, never closed", '{"a":' * 90000 + "\n",
             r"it nests deeper than 64 levels\."),
            ("a draw 65 deep", re.sub(r'"value":([^,}]+)', lambda m: '"value":' + "[" * 62
                                      + m[1] + "]" * 62, lines[drawn], count=1) + "\n",
             r"it nests deeper than 64 levels\.")]:
        start = time.monotonic()
        result = run(referee, "verify", "--secret", secret, stdin="\n".join(lines) + "\n" + text)
        c.expect(tag, result, 2, out=rf"line {len(lines) + 1}: not a session line: " + out,
                 err=r"1 line is not a session line")
        if time.monotonic() - start > 10:
            c.fail(f"{tag}: verify took {time.monotonic() - start:.1f} s")
    # A byte-order mark before the first line is named, and the lines after it still checked.
    c.expect("byte-order mark", run(referee, "verify", "--secret", secret,
                                    stdin="\ufeff" + "\n".join(lines) + "\n"), 2,
             out=r"^line 1: not a session line: it starts with a byte-order mark\.\n"
                 r"line 2, [^\n]*holds",
             err=r"1 line is not a session line")
    for tag, args, message in [
            ("short secret", ["--secret", secret[:-2]],
             r"--secret must be 64 hexadecimal digits .* this one has 62 characters"),
            ("secret of 64 characters, not hexadecimal",
             ["--secret", secret[:40] + "g" + secret[41:]],
             r"this one has 64 characters, and its character 41, 'g', is not a hexadecimal digit"),
            ("secret of 64 letters beyond ASCII", ["--secret", "é" * 64],
             r"this one has 64 characters, and its character 1, 'é' \(U\+00E9\), is not"),
            ("secret among spaces", ["--secret", f"\n  {secret.upper()}\t"], None),
            ("unreadable lines", ["--secret", secret, os.path.join(folder, "nothing")],
             r"cannot read .*nothing: No such file or directory")]:
        result = run(referee, "verify", *args, stdin="\n".join(lines) + "\n")
        if message is None:
            c.expect(tag, result, 3)
        else:
            c.expect(tag, result, 2, err=message)


def session_errors(c, referee, folder):
    """Session files that cannot be used, and actions that do not exist, with status 2."""
    session = Session(referee, os.path.join(folder, "errors"))
    session.start()
    c.expect("unreadable session", run(referee, "rodazod", "--session",
                                       os.path.join(folder, "nothing")), 2,
             err=r"cannot open the session file .*: No such file or directory")
    c.expect("starting over a file", run(referee, "session", "start", session.path), 2,
             err=r"cannot make the session file .*: File exists")
    os.chmod(session.path, 0o644)
    c.expect("session readable by others", run(referee, "session", "reveal", session.path), 2,
             err=r"can be read or changed by others \(mode 0644\).*chmod 600")
    with open(session.path, "w", encoding="utf-8") as file:
        file.write("not a session")
    os.chmod(session.path, 0o600)
    c.expect("damaged session", run(referee, "session", "reveal", session.path), 2,
             err=r"is not a session file of referee, or it is damaged")
    c.expect("unknown action", run(referee, "session", "restart", session.path), 2,
             err=r"\"restart\" is not a session action; the actions are start, words, head, "
                 r"reveal and lines")
    for tag, args, option in [
            ("--session", ["rodazod", "--session", ""], "session"),
            ("--seed", ["rodazod", "--seed", ""], "seed"),
            ("--words", ["rodazod", "--session", session.path, "--words", ""], "words"),
            ("--secret", ["verify", "--secret", ""], "secret"),
            ("--commitment", ["verify", "--secret", "0" * 64, "--commitment", ""], "commitment")]:
        c.expect(f"empty {tag}", run(referee, *args, stdin=""), 2,
                 err=rf"the option '--{option}' needs a value, and it was given an empty one")


def unshown_session(c, referee, folder):
    """The referee makes sessions A to E, posts A's commitment, and reveals E with E's lines:
    against the commitment the players kept, E does not hold; without it, nothing is confirmed
    and verify prints the commitment it found."""
    commitments, sessions = [], []
    for name in "ABCDE":
        session = Session(referee, os.path.join(folder, name))
        commitments.append(session.start())
        session.words(WORDS)
        session.roll(ROLLS[1], "--times", "3")
        sessions.append(session)
    lines, secret = sessions[-1].lines(), sessions[-1].reveal()
    posted, own = commitments[0], commitments[-1]
    c.expect("a session nobody was shown", c.verify(secret, lines, posted, [WORDS]), 1,
             out=rf"commitment: the secret's is {own}, but the players kept {posted}: these lines "
                 r"are not of the session they were shown\.", not_out=r"The session holds")
    c.expect("a session nobody was shown, no commitment given", c.verify(secret, lines, None,
                                                                         [WORDS]), 3,
             out=rf"commitment: the secret's is {own}; not compared with the one posted before "
                 r"play.*the session is not confirmed: the commitment posted before play",
             not_out=r"The session holds")
    c.expect("the session that was shown", c.verify(secret, lines, own, [WORDS]), 0, out=HOLDS)


INVISIBLE = [  # the players' words as the referee recorded them, and how verify shows the change
    ("zero-width space at the end", WORDS + "\u200b",
     r"the line has \"the dragon sleeps at noon\\u\{200B\}\"[^\n]*they differ at character 26: "
     r"U\+200B in the line, the end in the players' words"),
    ("no-break space", WORDS.replace(" at", "\u00a0at"), r"sleeps\\u\{00A0\}at noon"),
    ("byte order mark in front", "\ufeff" + WORDS, r"\"\\u\{FEFF\}the dragon"),
    ("word joiner", WORDS.replace("noon", "no\u2060on"), r"no\\u\{2060\}on"),
    ("right-to-left mark", WORDS + "\u200f", r"noon\\u\{200F\}\""),
    ("Cyrillic e", WORDS.replace("sleeps", "sl\u0435eps"),
     r"character 14: 'е' \(U\+0435\) in the line, 'e' in the players' words"),
    ("trailing space", WORDS + " ", r"character 26: a space \(U\+0020\) in the line"),
]


def invisible_words(c, referee, folder):
    """The referee records words that look like the players' own: with the players' words,
    verify finds the change and shows it as an escape."""
    for i, (tag, recorded, shown) in enumerate(INVISIBLE):
        session = Session(referee, os.path.join(folder, f"words{i}"))
        commitment = session.start()
        session.words(recorded)
        session.roll(ROLLS[2])
        lines, secret = session.lines(), session.reveal()
        c.expect(f"words with a {tag}", c.verify(secret, lines, commitment, [WORDS]), 1,
                 out=r"number 1: words 1, [^\n]*does not hold: words: " + r"[^\n]*" + shown,
                 not_out=r"The session holds")
        if i == 0:
            c.expect(f"words with a {tag}, not compared", c.verify(secret, lines, commitment), 3,
                     out=r"the lines hold words 1: 1 \"the dragon sleeps at noon\\u\{200B\}\"\."
                         r"[\s\S]*the players' words were not compared")


def foresight(c, referee, folder):
    """Rolls the referee makes to move a bad result along are visible; a roll called with its
    caller's words cannot be worked out before they are said; a roll made as if the players'
    later words had not been given is caught."""
    # Filler rolls: each is a roll in the log, and leaving them out leaves a gap.
    session = Session(referee, os.path.join(folder, "fillers"))
    commitment = session.start()
    lines = session.words(WORDS).stdout.splitlines()
    lines += session.roll(ROLLS[2], "--times", "3").stdout.splitlines()
    lines += session.roll(ROLLS[0], "--words", "I fire").stdout.splitlines()
    secret = session.reveal()
    c.expect("filler rolls posted", c.verify(secret, lines, commitment, [WORDS]), 0,
             out=r"line 2, number 2: rodazod after words 1: holds\n"
                 r"line 3, number 3: rodazod after words 1: holds\n"
                 r"line 4, number 4: rodazod after words 1: holds\n"
                 r"line 5, number 5: missiles after words 1, called with \"I fire\": holds\n")
    c.expect("filler rolls left out", c.verify(secret, lines[:1] + lines[4:], commitment, [WORDS]),
             1, out=r"missing number 2 to 4\.\nThe session does not hold", not_out=r"holds\.")

    # The same number with other caller's words has another seed: a copy of the session file
    # rolls the same number from the same secret.
    session = Session(referee, os.path.join(folder, "called"))
    session.start()
    session.words(WORDS)
    copies = [session]
    for name in ("called-right", "called-none"):
        copy = Session(referee, os.path.join(folder, name))
        shutil.copy2(session.path, copy.path)
        copies.append(copy)
    calls = ["I fire at the left one", "I fire at the right one", None]
    seeds = []
    for copy, call in zip(copies, calls):
        line = json.loads(copy.roll(ROLLS[0], *(["--words", call] if call else [])).stdout)
        seeds.append(line["seed"])
        if line["session"]["number"] != 2 or line["session"]["caller_words"] != call:
            c.fail(f"the copy's roll is {line['session']}")
    secret = bytes.fromhex(session.reveal())
    chain = words_chain([WORDS])
    made = [str(roll_state(secret, chain[0], 2, call)) for call in calls]
    if seeds != made or len(set(seeds)) != 3:
        c.fail(f"number 2 called with {calls}: seeds {seeds}, derived {made}; each should differ")

    # Fewer words than were given: the roll after words 2 is made again as if only words 1 had
    # been given, with the seed those words derive, so that the line alone holds.
    session = Session(referee, os.path.join(folder, "fewer"))
    commitment = session.start()
    given = [WORDS, "and wakes at dusk"]
    lines = session.words(given[0]).stdout.splitlines()
    lines += session.roll(ROLLS[1]).stdout.splitlines()
    lines += session.words(given[1]).stdout.splitlines()
    lines += session.roll(ROLLS[0]).stdout.splitlines()
    secret = session.reveal()
    forged = json.loads(lines[3])
    digest = words_chain(given)[0]
    state = roll_state(bytes.fromhex(secret), digest, 4, None)
    again = json.loads(run(referee, *ROLLS[0], "--json", "--seed", str(state)).stdout)
    forged.update({key: again[key] for key in ("seed", "result", "error", "steps", "draws")})
    forged["session"].update(words=1, words_digest=digest.hex())
    lines[3] = compact(forged)
    for tag, players in [("with the players' words", given), ("with the words of the lines", [])]:
        c.expect(f"a roll claiming fewer words, {tag}",
                 c.verify(secret, lines, commitment, players), 1,
                 out=r"line 4, number 4: missiles after words 1: holds\n.*"
                     r"words: number 4 follows words 1 alone, but words 2 came before it, as "
                     r"number 3: it was rolled as if the later words had not been given\.",
                 not_out=r"The session holds")


def link(c, referee, folder):
    """A session reached through a symbolic link is the file it leads to: rolls through the
    link and through the file take one numbering, and a reveal through the link closes it."""
    session = Session(referee, os.path.join(folder, "real"))
    commitment = session.start()
    os.mkdir(os.path.join(folder, "table"))
    linked = Session(referee, os.path.join(folder, "table", "linked"))
    os.symlink(os.path.join("..", "real"), linked.path)
    lines = linked.words(WORDS).stdout.splitlines()
    processes = [subprocess.Popen([referee, *ROLLS[1], "--session", path, "--times", "300"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for path in (session.path, linked.path)]
    for process in processes:
        out, err = process.communicate(timeout=300)
        lines += out.splitlines()
        if process.returncode != 0:
            c.fail(f"rolling through the link or the file: exit {process.returncode}, {err!r}")
    lines.sort(key=number_of)
    c.expect_numbers("rolls through a link and through the file", lines, 601)
    secret = linked.reveal()
    c.expect("rolling after a reveal through the link", session.roll(ROLLS[2]), 2,
             err=r"is closed: its secret was revealed")
    if not os.path.islink(linked.path) or session.lines() != lines:
        c.fail("the link was replaced, or the file does not hold the lines rolled through it")
    strays = [name for name in os.listdir(os.path.dirname(linked.path)) if name != "linked"]
    if strays:
        c.fail(f"files made beside the link: {strays}")
    c.expect_holds("rolls through a link", secret, lines, commitment, [WORDS])


def failed_output(c, referee, folder):
    """Output that cannot be written ends the run with status 74 after its first block (one
    roll); the session keeps the lines, and session lines prints them for verify."""
    reason = r"referee: cannot write the results: %s\.?\nreferee: the session keeps every line " \
             r"rolled; referee session lines .*%s prints them again\.\n"
    for tag in ("full", "closed", "head"):
        session = Session(referee, os.path.join(folder, f"output-{tag}"))
        commitment = session.start()
        session.words(WORDS)
        command = [referee, *ROLLS[1], "--session", session.path, "--times", "100000"]
        if tag == "full":
            with open("/dev/full", "w", encoding="utf-8") as full:
                result = subprocess.run(command, stdout=full, stderr=subprocess.PIPE, text=True,
                                        timeout=300)
            message = reason % ("No space left on device", f"output-{tag}")
        elif tag == "closed":
            reader, writer = os.pipe()
            os.close(reader)
            result = subprocess.run(command, stdout=writer, stderr=subprocess.PIPE, text=True,
                                    timeout=300)
            os.close(writer)
            message = reason % ("Broken pipe", f"output-{tag}")
        else:
            result = subprocess.run(["bash", "-c", '"$@" | head -c 10; exit "${PIPESTATUS[0]}"',
                                     "pipe", *command], capture_output=True, text=True,
                                    timeout=300)
            message = reason % ("Broken pipe", f"output-{tag}")
        c.expect(f"output {tag}", result, 74, err=message)
        lines = session.lines()
        # Output that fails from the first write leaves the first block alone, one roll.
        if len(lines) < 2 or (tag != "head" and len(lines) != 2) or len(lines) > 50_000:
            c.fail(f"output {tag}: the session keeps {len(lines)} lines")
        if tag == "head" and not lines[1].startswith(result.stdout):
            c.fail(f"output {tag}: printed {result.stdout!r}, the session keeps {lines[1][:20]!r}")
        c.expect_numbers(f"output {tag}", lines)
        c.expect_holds(f"output {tag}", session.reveal(), lines, commitment, [WORDS])


def reordered_and_altered(c, referee, folder):
    """Lines passed through jq (keys sorted, numbers spelt its way) still hold; of nine lines
    with five altered, the four genuine ones hold and the five do not."""
    session = Session(referee, os.path.join(folder, "nine"))
    commitment = session.start()
    lines = session.words(WORDS).stdout.splitlines()
    for args in ROLLS:
        lines += session.roll(args, "--times", "2").stdout.splitlines()
    lines += session.roll(ROLLS[0], "--words", "now", "--times", "2").stdout.splitlines()
    secret = session.reveal()
    c.expect_numbers("nine lines", lines, 9)

    if shutil.which("jq"):
        sorted_lines = run("jq", "-S", "-c", ".", stdin="\n".join(lines) + "\n").stdout
        sorted_lines = sorted_lines.splitlines()
    else:
        print("jq is not installed: keys sorted by Python instead")
        sorted_lines = [json.dumps(json.loads(line), sort_keys=True) for line in lines]
    if sorted_lines == lines:
        c.fail("sorting the keys left the lines as they were")
    c.expect_holds("keys sorted", secret, sorted_lines, commitment, [WORDS])

    def alter(index, change):
        line = json.loads(lines[index])
        change(line)
        lines[index] = compact(line)

    altered = {
        1: lambda l: l["draws"][-1].update(value=0.125),
        3: lambda l: l.update(seed=str(int(l["seed"]) ^ 1)),
        4: lambda l: l["steps"].update(factor=l["steps"]["factor"] + 1),
        5: lambda l: l["result"].update(txtHead="999"),
        8: lambda l: l["session"].update(caller_words="later"),
    }
    for index, change in altered.items():
        alter(index, change)
    result = c.verify(secret, lines, commitment, [WORDS])
    c.expect("five of nine lines altered", result, 1,
             out=r"9 lines: 4 hold, 5 do not hold, 0 are not session lines\.",
             not_out=r"The session holds")
    verdicts = result.stdout.splitlines()[:9]
    for index, verdict in enumerate(verdicts):
        holds = verdict.endswith(": holds")
        if holds == (index in altered) or not verdict.startswith(f"line {index + 1}, number "
                                                                   f"{index + 1}: "):
            c.fail(f"line {index + 1} ({'altered' if index in altered else 'genuine'}): "
                   f"{verdict[:200]}")


def last_numbers(c, referee, folder):
    """A session's numbers end at 2^53 - 1: a run that would pass it is refused whole, the last
    number is rolled, and nothing after it."""
    session = Session(referee, os.path.join(folder, "last"))
    commitment = session.start()
    session.words(WORDS)
    with sqlite3.connect(session.path) as db:
        db.execute("INSERT INTO lines (number, line) VALUES (?, 'a line of an earlier roll')", (LAST_NUMBER - 1,))
    db.close()
    c.expect("two rolls for one number", session.roll(ROLLS[1], "--times", "2"), 2,
             err=rf"has 1 number[s]? left, up to {LAST_NUMBER}, fewer than the 2 results asked "
                 r"for; start a new session")
    last = session.roll(ROLLS[1])
    c.expect("the last number", last, 0)
    if last.returncode == 0 and json.loads(last.stdout)["session"]["number"] != LAST_NUMBER:
        c.fail(f"the last roll is {last.stdout[:300]!r}")
    c.expect("a roll past the last number", session.roll(ROLLS[1]), 2,
             err=rf"has 0 numbers left, up to {LAST_NUMBER}")
    c.expect("words past the last number", session.words("more"), 2,
             err=rf"has used every number up to {LAST_NUMBER}; start a new session")
    secret = session.reveal()
    result = c.verify(secret, [last.stdout.strip()], commitment, [WORDS])
    if f"line 1, number {LAST_NUMBER}: nuclear after words 1: holds" not in result.stdout:
        c.fail(f"the last roll does not verify: {result.stdout[:300]!r}")


def stray_new_file(c, referee, folder):
    """A file named like the session with .new after it is somebody's: never deleted, never
    changed, whatever the session does."""
    session = Session(referee, os.path.join(folder, "kept"))
    stray = session.path + ".new"
    with open(stray, "w", encoding="utf-8") as file:
        file.write("somebody's notes\n")
    session.start()
    run(referee, "session", "start", session.path)  # refused: the session exists
    session.words(WORDS)
    session.roll(ROLLS[1], "--times", "20")
    session.lines()
    session.reveal()
    with open(stray, encoding="utf-8") as file:
        if file.read() != "somebody's notes\n":
            c.fail(f"{stray} was changed")


def format_1(c, referee, folder):
    """Lines of an earlier referee still verify; its session file is refused with what to do."""
    def text(name):
        with open(os.path.join(FORMAT_1, name), encoding="utf-8") as file:
            return file.read().rstrip("\n")

    secret, commitment, players = text("secret.txt"), text("commitment.txt"), text("players.txt")
    path = os.path.join(FORMAT_1, "lines.jsonl")
    c.expect("format 1 lines", c.verify(secret, [], commitment, [players], path=path), 0,
             out=r"line 6, roll 6: holds\n6 lines: 6 hold.*" + HOLDS)
    c.expect("format 1 lines, other players' text",
             c.verify(secret, [], commitment, [players + "\u200b"], path=path), 1,
             out=r"roll 1: does not hold: players: the line has [^\n]*\\u\{200B\}")
    c.expect("format 1 line rolled outside a session",
             c.verify(secret, [], commitment, [players], path=os.path.join(FORMAT_1,
                                                                           "plain.jsonl")), 2,
             out=r"line 1: not a session line: it was not rolled in a session\.")
    old = os.path.join(folder, "v1.session")
    shutil.copyfile(os.path.join(FORMAT_1, "table.session"), old)
    os.chmod(old, 0o600)
    for action in (["rodazod", "--session", old], ["session", "words", old, "--", "x"],
                   ["session", "reveal", old], ["session", "lines", old]):
        c.expect(f"format 1 session, {action[0]} {action[1]}", run(referee, *action), 2,
                 err=r"is a session of an earlier referee \(format 1\), which this one does not "
                     r"roll in\. Its lines still verify\. To close it, post its secret \(jq -r "
                     r"\.secret .*v1\.session\) as its reveal; then start a new session with: "
                     r"referee session start FILE")


def long_words(c, referee, folder):
    """The players' words are carried by their own line; a roll line carries their digest, so a
    long text of words does not make every roll long."""
    session = Session(referee, os.path.join(folder, "long"))
    commitment = session.start()
    words = ("the dragon sleeps at noon and wakes at dusk " * 3000)[:120_000]
    lines = session.words(words).stdout.splitlines()
    lines += session.roll(ROLLS[1], "--times", "3").stdout.splitlines()
    sizes = [len(line) for line in lines]
    if len(lines) != 4 or sizes[0] < 120_000 or max(sizes[1:]) > 1_000:
        c.fail(f"lines of {sizes} characters after words of 120,000")
    c.expect_holds("long words", session.reveal(), lines, commitment, [words])


def line_digest(value):
    """A chained line's digest, from its values written out as the README gives them."""
    def out(value):
        if value is None:
            return b"n"
        if isinstance(value, bool):
            return b"t" if value else b"f"
        if isinstance(value, float) and value.is_integer() and -2**63 <= value < 2**64:
            value = int(value)
        if isinstance(value, int):
            return b"i" + (value % 2**64).to_bytes(8, "big") if value < 2**63 else \
                b"u" + value.to_bytes(8, "big")
        if isinstance(value, float):
            return b"d" + struct.pack(">d", value)
        if isinstance(value, str):
            data = value.encode()
            return b"s" + len(data).to_bytes(8, "big") + data
        if isinstance(value, list):
            return b"a" + len(value).to_bytes(8, "big") + b"".join(map(out, value))
        keys = sorted(value, key=str.encode)
        return b"o" + len(keys).to_bytes(8, "big") + b"".join(
            len(key.encode()).to_bytes(8, "big") + key.encode() + out(value[key]) for key in keys)
    return hashlib.sha256(b"referee-session-line-v3\0" + out(value)).digest()


def chained(c, referee, folder):
    """A chained session follows the documented derivation, worked out here independently: the
    commitment that names its format, every head, every seed from its head and call, and a hidden
    roll's line for the players from the digest of its full line."""
    path = os.path.join(folder, "chained")
    commitment = run(referee, "session", "start", path).stdout.strip()
    given = [WORDS]
    run(referee, "session", "words", path, "--", WORDS)
    head = run(referee, "session", "head", path).stdout.strip()
    call = f"{head} fire at the bridge"
    run(referee, *ROLLS[0], "--session", path, "--call", call)
    posted = run(referee, *ROLLS[1], "--session", path, "--hidden").stdout.strip()
    run(referee, *ROLLS[2], "--session", path, "--times", "3")
    c.expect("a call after another head", run(referee, *ROLLS[0], "--session", path, "--call", call),
             2, err=r"the log moved on since this call: ask again")
    secret = run(referee, "session", "reveal", path).stdout.strip()
    lines = run(referee, "session", "lines", path).stdout.splitlines()

    key = bytes.fromhex(secret)
    if hashlib.sha256(b"referee-session-commitment-v3\0" + key).hexdigest() != commitment:
        c.fail("chained: the commitment is not the documented one of the secret")
    previous = bytes.fromhex(commitment)
    digest = words_chain(given)[0]
    for line in map(json.loads, lines):
        held = line["session"]
        if held["head"] != previous.hex():
            c.fail(f"chained: number {held['number']}'s head is not the line before's digest")
        own = line_digest(line)
        if "words" in line:
            previous = own
            continue
        data = b"" if held["call"] is None else held["call"].encode()
        message = (b"referee-session-roll-v3\0" + digest + previous
                   + held["number"].to_bytes(8, "big") + len(data).to_bytes(8, "big") + data)
        state = int.from_bytes(hmac.new(key, message, hashlib.sha256).digest()[:8], "big")
        if line["seed"] != str(state):
            c.fail(f"chained: number {held['number']}: seed {line['seed']}, the documented "
                   f"derivation gives {state}")
        if held["hidden"]:
            shown = {"format": 3, "hidden": own.hex(), "session": {
                "commitment": commitment, "number": held["number"], "head": held["head"],
                "call": held["call"]}}
            if json.loads(posted) != shown:
                c.fail(f"chained: the hidden roll's posted line {posted} is not {shown}")
            own = line_digest(shown)
        previous = own
    calls = os.path.join(folder, "calls")
    with open(calls, "w", encoding="utf-8") as file:
        file.write(call + "\n")
    c.expect("chained round trip", run(referee, "verify", "--secret", secret, "--commitment",
                                       commitment, "--players", WORDS, "--calls", calls,
                                       stdin="".join(line + "\n" for line in lines)), 0,
             out=r"4 rolls nobody called for: 3 to 6\. .*" + HOLDS)


def main():
    referee = os.path.abspath(sys.argv[1])
    c = Checks(referee)
    with tempfile.TemporaryDirectory() as folder:
        for check in (round_trip, session_errors, unshown_session, invisible_words, foresight,
                      link, failed_output, reordered_and_altered, last_numbers, stray_new_file,
                      format_1, long_words, chained):
            place = os.path.join(folder, check.__name__)
            os.mkdir(place)
            check(c, referee, place)

    for failure in c.failures:
        print(failure)
    print(f"session checks: {len(c.failures)} failures")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
