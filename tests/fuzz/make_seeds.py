#!/usr/bin/env python3
"""Writes the seed corpus of the fuzzers into corpus/<harness>/, one file per case named after
what it holds. The seeds are the cases worth starting from: the limits of the 16-bit range, the
thresholds of the draws, the edges of the single range. Run it again after changing a harness's
input layout; inputs that once broke a harness live beside the seeds as regression-* files and
are never rewritten here.

    make_seeds.py [TOOLS_JSON]

TOOLS_JSON is a build's tools.json (default: build/tools.json), the tools of the registry: each
gets referee's seeds of its typical press and of its help."""

import json
import math
import pathlib
import struct
import sys

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOLS_JSON = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "tools.json"


def write(harness, name, data):
    folder = CORPUS / harness
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def int16(value):
    return struct.pack("<h", value)


def single(value):
    return struct.pack("<f", value)


def bits(pattern):
    return struct.pack("<I", pattern)


def text(value):
    raw = value.encode()
    return bytes([len(raw)]) + raw


def draws(*values):
    """Draws as FuzzRandom reads them: the bit pattern of each single in [0, 1)."""
    return b"".join(single(v) for v in values)


SHIELD_THRESHOLD = 11744051 / 16777216  # 0.7 as a single
HIGHEST_DRAW = 1 - 2**-24

for name, value in {
    "empty": "", "blanks": " \t ", "letters": "abc", "zero": "0", "twelve": "12",
    "half-even-down": "2.5", "half-even-up": "3.5", "negative-half": "-2.5",
    "below-top": "32767.4", "top-rounds-over": "32767.5", "bottom-rounds-in": "-32768.5",
    "bottom-over": "-32768.6", "unit": "100 m", "comma": "2,5", "exponent": "3e2m",
    "e-word": "5em", "point-first": "  +.5e-1x", "double-overflow": "1e309",
    "double-underflow": "-1e-400", "denormal": "4.9e-324", "long-exponent": "1e99999999999999",
}.items():
    write("text_value", name, value.encode())

for name, value in {
    "whole": 1500.0, "negative-whole": -3.0, "zero": 0.0, "negative-zero": -0.0, "tenth": 0.1,
    "eight-digits": 1e7, "largest": 3.4028234663852886e38, "half-above-seven-digits": 9999999.5,
    "smallest-plain": 0.0001, "just-below-plain": 0.0000999999, "infinity": math.inf,
    "negative-infinity": -math.inf, "nan": math.nan,
}.items():
    write("single_text", name, single(value))
write("single_text", "smallest-denormal", bits(1))
write("single_text", "largest-denormal", bits(0x007FFFFF))

NORMAL, RANDOM = 1, 2
for name, (attack, jamming, missile, count, volley_draws) in {
    "normal-no-jamming": (NORMAL, 0, 0, "12", ()),
    "nothing-chosen-negative": (0, 0, 0, "-4", ()),
    "random-meridian-medium": (RANDOM, 2, 2, "12", (0.75, 0.5, 0.25) * 4 + (0.3, 0.25) * 4),
    "tessin-short-on-threshold": (NORMAL, 3, 1, "3", (0.45, 0.4500001, 0.0)),
    "halvor-no-missile-type": (NORMAL, 1, 0, "2.5", (0.05, 0.06)),
    "other-codes": (-7, 300, -1, "5 missiles", (0.2, 0.9, 0.1, 0.5, HIGHEST_DRAW)),
    "largest-random-volley": (RANDOM, 0, 0, "32766", ()),
    "overflowing-random-volley": (RANDOM, 0, 0, "32767", ()),
    "overflowing-jammed-volley": (NORMAL, 6, 4, "32767", ()),
    "count-over": (RANDOM, 1, 1, "32768", ()),
    "count-under": (NORMAL, 0, 0, "-32769", ()),
}.items():
    write("volley", name,
          int16(attack) + int16(jamming) + int16(missile) + text(count) + draws(*volley_draws))

SPACE, ATMOSPHERE = 0, 1
for name, (yield_, range_, factor, location) in {
    "one-kiloton-space": (1.0, 100.0, 1, SPACE),
    "one-kiloton-atmosphere": (1.0, 100.0, 4, ATMOSPHERE),
    "eight-digit-damage": (100.0, 1.0, 1, SPACE),
    "negative-yield": (-20.0, 1000.0, 2, ATMOSPHERE),
    "negative-range-atmosphere": (1.0, -600000.0, 1, 2),
    "exponential-overflow": (1.0, -3e38, 1, ATMOSPHERE),
    "zero-range": (1.0, 0.0, 1, SPACE),
    "denormal-range": (1.0, 1e-45, 1, SPACE),
    "damage-beyond-single": (3e38, 1.0, 4, SPACE),
    "infinite-yield": (math.inf, 100.0, 1, SPACE),
    "nan-range": (1.0, math.nan, 1, ATMOSPHERE),
}.items():
    write("damage_at_range", name,
          single(yield_) + single(range_) + bytes([factor - 1]) + int16(location))

for name, (location, yield_text, range_text, draw) in {
    "space": (SPACE, "1", "100", 0.5),
    "atmosphere-with-unit": (ATMOSPHERE, "20", "1000 m", 0.25),
    "both-zero": (SPACE, "0", "0", 0.0),
    "no-range": (SPACE, "1", "", 0.75),
    "no-yield": (ATMOSPHERE, "abc", "100", 0.1),
    "yield-beyond-single": (SPACE, "1e39", "100", 0.5),
    "range-too-small": (SPACE, "1", "1e-46", 0.5),
    "damage-beyond-single": (SPACE, "3e38", "1e-5", HIGHEST_DRAW),
    "exponential-overflow": (ATMOSPHERE, "1", "-1e6", 0.9),
    "eight-digit-damage": (SPACE, "100", "1", 0.0),
}.items():
    write("nuclear_press", name,
          int16(location) + text(yield_text) + text(range_text) + draws(draw))

write("rodazod_press", "fallback-only", b"")
write("rodazod_press", "lowest-dice", draws(*[0.0] * 80))
write("rodazod_press", "highest-dice", draws(*[HIGHEST_DRAW] * 80))
write("rodazod_press", "on-thresholds",
      draws(*[1 / 6, 1 / 3, 0.5, 2 / 3, 5 / 6, 0.25, 0.75, SHIELD_THRESHOLD] * 10))
# Sixteen draws make the locations and a count of 6 (two d4 of 3); three cost-2 weapons of two
# draws each use it up; eight bare or re-seeded draws for the head, speed and bonuses; then the
# shield question.
BEFORE_SHIELD = [0.5] * 16 + [0.1] * 6 + [0.0] * 8
write("rodazod_press", "shield-on-threshold",
      draws(*BEFORE_SHIELD + [SHIELD_THRESHOLD] + [0.3, 0.6] * 8))
write("rodazod_press", "shield-just-below",
      draws(*BEFORE_SHIELD + [SHIELD_THRESHOLD - 2**-24] + [0.3, 0.6] * 8))

# Centring sizes, damage inputs, die faces, press location and texts, then the draws.
for name, (sizes, damage, faces, press, press_draws) in {
    "ordinary": ((28800.0, 9000.0), (1.0, 100.0, 4, ATMOSPHERE), 6, (SPACE, "1", "100"),
                 (0.5,) * 40),
    "window-wider-than-screen": ((9000.0, 28801.0), (20.0, 1000.0, 2, SPACE), 4,
                                 (ATMOSPHERE, "20", "1000 m"), (0.0,) * 40),
    "largest-sizes": ((3.4028234663852886e38, -3.4028234663852886e38), (1.0, 0.0, 1, SPACE), 1,
                      (SPACE, "1", "0"), (HIGHEST_DRAW,) * 40),
    "exponential-overflow": ((0.0, 0.0), (1.0, -3e38, 1, ATMOSPHERE), 32767,
                             (ATMOSPHERE, "1", "-1e6"), (0.9,) * 40),
    "no-factor-overflowing-exponential": ((1.0, 2.0), (1.0, -1e6, 0, ATMOSPHERE), 0,
                                          (SPACE, "1e39", "100"), (0.25, 0.75) * 20),
    "damage-beyond-single": ((1e-45, 0.0), (3e38, 1.0, 4, SPACE), -6,
                             (SPACE, "3e38", "1e-5"), (SHIELD_THRESHOLD,) * 40),
    "not-finite": ((math.inf, math.nan), (math.inf, math.nan, 1, ATMOSPHERE), 2,
                   (ATMOSPHERE, "1e400", "-1e400"), ()),
}.items():
    screen, window = sizes
    yield_, range_, factor, location = damage
    press_location, yield_text, range_text = press
    write("float_check", name,
          single(screen) + single(window) + single(yield_) + single(range_) + int16(factor) +
          int16(location) + int16(faces) + int16(press_location) + text(yield_text) +
          text(range_text) + draws(*press_draws))

# The referee program's argument vectors, the arguments apart by NUL bytes.
for name, args in {
    "missiles": ["missiles", "12"],
    "missiles-every-option": ["missiles", "12 missiles", "--attack", "random", "--jamming",
                              "meridian", "--type=medium", "--times", "3", "--json"],
    "missiles-codes": ["missiles", "5", "--attack=2", "--jamming", "6", "--type", "4"],
    "missiles-overflow": ["missiles", "32767", "--attack", "random", "--json"],
    "missiles-after-dashes": ["missiles", "--", "-x"],
    "nuclear": ["nuclear", "1", "100 m", "--location", "atmosphere", "--seed", "7"],
    "nuclear-no-range": ["nuclear", "1", "", "--json"],
    "nuclear-float-error": ["nuclear", "1e39", "1"],
    "rodazod": ["rodazod", "--times", "2", "--json", "--seed", "18446744073709551615"],
    "version": ["--version"],
    "usage": ["nuclear", "1", "--location", "moon", "--times", "0"],
    "nothing": [],
}.items():
    write("referee_args", name, b"\0".join(arg.encode() for arg in args))

# Every tool of the registry: its typical press, as tools.json gives it, and its help.
for tool in json.loads(TOOLS_JSON.read_text(encoding="utf-8")):
    for name, args in {f"{tool['name']}-typical": [tool["name"], *tool["example"]],
                       f"{tool['name']}-help": [tool["name"], "--help"]}.items():
        write("referee_args", name, b"\0".join(arg.encode() for arg in args))
