#!/usr/bin/env python3
"""Startup time and peak memory of the three programs against a minimal Qt Widgets window.

    startup.py BUILD_DIR [REPETITIONS]

Runs on its own Xvfb with openbox (through xvfb-run -a). launch_timer starts each program and
reports, from outside the process, the time from fork until the X server maps its window and
the program's peak resident memory (taken after the window has been up for SETTLE_MS). Each
program is measured alternately with bench/startup/minimal_window of the same client size, in the
same run, so that both sides see the same machine load; the first run of each is a discarded
warm-up. Prints the medians and the ratios against the targets.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = (  # program, window title, client size in pixels (controls plus a menu bar)
    ("missiles", "Jamming", 428, 256 + 20),
    ("nuclear", "Nuclear Weapons", 347, 217 + 20),
    ("rodazod", "Rodazod", 552, 312 + 20),
)
TIME_TARGET = 1.10
MEMORY_TARGET = 1.15
SETTLE_MS = 500
INSIDE_MARK = "REFEREE_STARTUP_BENCH_INSIDE"


def measure(build, title, command, environment):
    """(milliseconds until mapped, peak resident memory in KiB, private anonymous memory in KiB)
    of one start."""
    timer = os.path.join(build, "bench", "startup", "launch_timer")
    result = subprocess.run([timer, title, str(SETTLE_MS), *command], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, env=environment, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]}: {result.stderr.strip()}")
    fields = dict(pair.split("=") for pair in result.stdout.split())
    return float(fields["map_ms"]), int(fields["maxrss_kb"]), int(fields["anon_kb"])


def compare(build, program, title, width, height, repetitions, environment):
    binary = os.path.join(build, program, program)
    minimal = [os.path.join(build, "bench", "startup", "minimal_window"), str(width), str(height)]
    runs = {"program": [], "minimal": []}
    measure(build, title, [binary], environment)
    measure(build, "Minimal", minimal, environment)
    for repetition in range(repetitions):
        # Alternate which of the two goes first, so that neither always follows the other.
        order = (("program", title, [binary]), ("minimal", "Minimal", minimal))
        for side, side_title, command in order if repetition % 2 == 0 else reversed(order):
            runs[side].append(measure(build, side_title, command, environment))
    return runs


def report(program, runs):
    def median(side, field):
        return statistics.median(run[field] for run in runs[side])

    time_program, time_minimal = median("program", 0), median("minimal", 0)
    memory_program, memory_minimal = median("program", 1), median("minimal", 1)
    private_program, private_minimal = median("program", 2), median("minimal", 2)
    time_ratio = time_program / time_minimal
    memory_ratio = memory_program / memory_minimal
    print(f"{program:9} time to mapped window {time_program:7.1f} ms vs {time_minimal:7.1f} ms "
          f"minimal: {time_ratio:.3f}x (target <= {TIME_TARGET:.2f}) "
          f"{'ok' if time_ratio <= TIME_TARGET else 'MISSED'}")
    print(f"{'':9} peak memory            {memory_program / 1024:7.1f} MiB vs "
          f"{memory_minimal / 1024:5.1f} MiB minimal: {memory_ratio:.3f}x "
          f"(target <= {MEMORY_TARGET:.2f}) {'ok' if memory_ratio <= MEMORY_TARGET else 'MISSED'}")
    print(f"{'':9} of which private         {private_program / 1024:7.1f} MiB vs "
          f"{private_minimal / 1024:5.1f} MiB minimal (the rest is shared library and font pages)")
    spread = [run[0] for run in runs["program"]]
    print(f"{'':9} time spread of the program: {min(spread):.1f} to {max(spread):.1f} ms, "
          f"{len(spread)} runs")
    return time_ratio <= TIME_TARGET and memory_ratio <= MEMORY_TARGET


def main(arguments):
    if not 1 <= len(arguments) <= 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(arguments[0])
    repetitions = int(arguments[1]) if len(arguments) == 2 else 20

    if os.environ.get(INSIDE_MARK) != "1":
        environment = dict(os.environ, **{INSIDE_MARK: "1"})
        return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               os.path.abspath(__file__), *arguments],
                              stdin=subprocess.DEVNULL, env=environment).returncode

    openbox = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)  # let the window manager take the screen before the first start
        with tempfile.TemporaryDirectory() as runtime_dir:
            environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime_dir)
            print(f"{repetitions} alternating starts of each program and of the minimal window, "
                  f"medians; memory taken {SETTLE_MS} ms after the window is mapped")
            all_met = True
            for program, title, width, height in PROGRAMS:
                runs = compare(build, program, title, width, height, repetitions, environment)
                all_met &= report(program, runs)
    finally:
        openbox.terminate()
        openbox.wait()
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
