#!/usr/bin/env python3
"""Startup time and peak memory of each program against a minimal Qt Widgets window.

    startup.py BUILD_DIR [REPETITIONS]

Runs on its own Xvfb with openbox (through xvfb-run -a). launch_timer starts each program and
reports, from outside the process, the time from fork until the X server maps its window, the
processor time used by then, and the program's peak resident memory (taken after the window has
been up for SETTLE_MS). Each program is measured in turn with bench/startup/minimal_window of the
same client size, in the same run, so that all see the same machine load; the first start of
each is a discarded warm-up. Prints the medians and the ratios against the targets, which are set
against the minimal window with a menu bar and three controls that show text: the least a window
that shows text has. A third start in each round, the empty minimal window, tells how much any
window that shows text pays for it (the font system).

On a small virtual machine the processor time of one and the same start varies by 10% and more
from start to start, independently between starts, so a median needs many starts to settle: the
timed starts end at the mapping (REPETITIONS of them, 150 by default), and the memory, which
hardly varies, is taken on MEMORY_STARTS further starts that wait SETTLE_MS. Each ratio is printed
with a 95% bootstrap interval, which says how far the run's ratio may be from the machine's.

Exits 1 when a target is missed or a figure is missing or zero. In a plumbing run
(REFEREE_BENCH_PLUMBING=1, bench/figures.sh) one memory start is enough and the targets decide
nothing: only a missing or zero figure fails.
"""

import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

TARGET = 1.10  # for time, processor time and peak memory, against the minimal window with text
SIDES = ("program", "text", "minimal")
SETTLE_MS = 500
MEMORY_STARTS = 5
BOOTSTRAP_SAMPLES = 2000
INSIDE_MARK = "REFEREE_STARTUP_BENCH_INSIDE"
PLUMBING = os.environ.get("REFEREE_BENCH_PLUMBING") == "1"
if PLUMBING:
    MEMORY_STARTS = 1


class MissingFigure(Exception):
    pass


def measure(build, title, command, environment, settle_ms):
    """(milliseconds until mapped, peak resident memory in KiB, private anonymous memory in KiB,
    processor milliseconds used until mapped) of one start that runs settle_ms after the map."""
    timer = os.path.join(build, "bench", "startup", "launch_timer")
    result = subprocess.run([timer, title, str(settle_ms), *command], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, env=environment, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]}: {result.stderr.strip()}")
    fields = dict(pair.split("=", 1) for pair in result.stdout.split() if "=" in pair)
    names = ("map_ms", "maxrss_kb", "anon_kb", "cpu_ms")
    try:
        figures = tuple(float(fields[name]) for name in names)
    except (KeyError, ValueError) as error:
        raise MissingFigure(f"{command[0]}: launch_timer said {result.stdout.strip()!r}, "
                            f"without {error}") from error
    for name, figure in zip(names, figures):
        if not figure > 0:
            raise MissingFigure(f"{command[0]}: {name} is {figure}")
    return figures


def compare(build, program, title, width, height, repetitions, environment):
    binary = os.path.join(build, program, program)
    minimal = [os.path.join(build, "bench", "startup", "minimal_window"), str(width), str(height)]
    sides = (("program", title, [binary]), ("minimal", "Minimal", minimal),
             ("text", "Minimal", [*minimal, "--text"]))
    for _, side_title, command in sides:
        measure(build, side_title, command, environment, 0)

    def rounds(count, settle_ms):
        runs = {side: [] for side, _, _ in sides}
        for repetition in range(count):
            # Rotate the order, so that no side always follows the same other one.
            shift = repetition % len(sides)
            for side, side_title, command in sides[shift:] + sides[:shift]:
                runs[side].append(measure(build, side_title, command, environment, settle_ms))
        return runs

    return rounds(repetitions, 0), rounds(MEMORY_STARTS, SETTLE_MS)


def interval(program_values, text_values, generator):
    """A 95% bootstrap interval of the ratio of the two sides' medians."""
    ratios = sorted(
        statistics.median(generator.choices(program_values, k=len(program_values))) /
        statistics.median(generator.choices(text_values, k=len(text_values)))
        for _ in range(BOOTSTRAP_SAMPLES))
    return ratios[int(0.025 * len(ratios))], ratios[int(0.975 * len(ratios)) - 1]


def report(program, timed, memory):
    generator = random.Random(program)  # the same intervals for the same starts

    def values(runs, side, field):
        return [run[field] for run in runs[side]]

    def median(runs, side, field):
        return statistics.median(values(runs, side, field))

    def verdict(runs, field):
        ratio = median(runs, "program", field) / median(runs, "text", field)
        low, high = interval(values(runs, "program", field), values(runs, "text", field),
                             generator)
        state = "ok" if ratio <= TARGET else "MISSED"
        return ratio, f"{ratio:.3f}x [{low:.3f}, {high:.3f}] (target <= {TARGET:.2f}) {state}"

    time_program, time_text, time_empty = (median(timed, side, 0) for side in SIDES)
    memory_program, memory_text, memory_empty = (median(memory, side, 1) for side in SIDES)
    private_program, private_text, _ = (median(memory, side, 2) for side in SIDES)
    cpu_program, cpu_text, cpu_empty = (median(timed, side, 3) for side in SIDES)
    (time_ratio, time_line), (cpu_ratio, cpu_line), (memory_ratio, memory_line) = (
        verdict(timed, 0), verdict(timed, 3), verdict(memory, 1))
    ratios = (time_ratio, cpu_ratio, memory_ratio)
    print(f"{program:9} time to mapped window {time_program:7.1f} ms vs {time_text:7.1f} ms "
          f"with text: {time_line}")
    print(f"{'':9} processor time to map  {cpu_program:7.1f} ms vs {cpu_text:7.1f} ms "
          f"with text: {cpu_line}")
    print(f"{'':9} peak memory            {memory_program / 1024:7.1f} MiB vs "
          f"{memory_text / 1024:5.1f} MiB with text: {memory_line}")
    print(f"{'':9} of which private         {private_program / 1024:7.1f} MiB vs "
          f"{private_text / 1024:5.1f} MiB with text (the rest is shared library and font pages)")
    print(f"{'':9} against the empty window ({time_empty:.1f} ms, {cpu_empty:.1f} ms processor, "
          f"{memory_empty / 1024:.1f} MiB), what any window that shows text pays: time "
          f"{time_program / time_empty:.3f}x, processor {cpu_program / cpu_empty:.3f}x, "
          f"memory {memory_program / memory_empty:.3f}x")
    spread = values(timed, "program", 0)
    print(f"{'':9} time spread of the program: {min(spread):.1f} to {max(spread):.1f} ms, "
          f"{len(spread)} runs")
    return all(ratio <= TARGET for ratio in ratios)


def main(arguments):
    if not 1 <= len(arguments) <= 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(arguments[0])
    repetitions = int(arguments[1]) if len(arguments) == 2 else 150

    if os.environ.get(INSIDE_MARK) != "1":
        # The authority file in a folder of our own: xvfb-run leaves its X server running when
        # its own temporary folder vanishes under it.
        environment = dict(os.environ, **{INSIDE_MARK: "1"})
        with tempfile.TemporaryDirectory(prefix="startup-bench-") as folder:
            return subprocess.run(["xvfb-run", "-a", "-f", os.path.join(folder, "Xauthority"),
                                   "-s", "-screen 0 1280x1024x24", sys.executable,
                                   os.path.abspath(__file__), *arguments],
                                  stdin=subprocess.DEVNULL, env=environment).returncode

    openbox = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)  # let the window manager take the screen before the first start
        with tempfile.TemporaryDirectory() as runtime_dir:
            environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime_dir)
            print(f"{repetitions} alternating starts of each program and of the minimal windows, "
                  f"medians, with 95% intervals of the ratios; memory from {MEMORY_STARTS} more "
                  f"starts, taken {SETTLE_MS} ms after the window is mapped")
            all_met = True
            # Each program of the list of tools (list_tools), with its window's title and the
            # size of its controls below the menu bar.
            with open(os.path.join(build, "tools.json"), encoding="utf-8") as file:
                tools = json.load(file)
            for tool in tools:
                timed, memory = compare(build, tool["name"], tool["title"], tool["width"],
                                        tool["height"], repetitions, environment)
                all_met &= report(tool["name"], timed, memory)
    except MissingFigure as error:
        print(f"startup: no figure: {error}", file=sys.stderr)
        return 1
    finally:
        openbox.terminate()
        openbox.wait()
    return 0 if all_met or PLUMBING else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
