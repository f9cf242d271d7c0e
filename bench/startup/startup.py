#!/usr/bin/env python3
"""Startup time and peak memory of the three programs against a minimal Qt Widgets window.

    startup.py BUILD_DIR [REPETITIONS]

Runs on its own Xvfb with openbox (through xvfb-run -a). launch_timer starts each program and
reports, from outside the process, the time from fork until the X server maps its window and
the program's peak resident memory (taken after the window has been up for SETTLE_MS). Each
program is measured in turn with bench/startup/minimal_window of the same client size, in the
same run, so that all see the same machine load; the first run of each is a discarded warm-up.
Prints the medians and the ratios against the targets, which are set against the empty minimal
window. A third run in each round, the minimal window with a menu bar and three controls that
show text, tells how much of the difference any window that shows text pays.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = (  # program, window title, size of the controls area below the menu bar in pixels
    ("missiles", "Jamming", 428, 256),
    ("nuclear", "Nuclear Weapons", 347, 217),
    ("rodazod", "Rodazod", 552, 312),
)
TIME_TARGET = 1.10
MEMORY_TARGET = 1.15
SETTLE_MS = 500
INSIDE_MARK = "REFEREE_STARTUP_BENCH_INSIDE"


def measure(build, title, command, environment):
    """(milliseconds until mapped, peak resident memory in KiB, private anonymous memory in KiB,
    processor milliseconds used until mapped) of one start."""
    timer = os.path.join(build, "bench", "startup", "launch_timer")
    result = subprocess.run([timer, title, str(SETTLE_MS), *command], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, env=environment, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]}: {result.stderr.strip()}")
    fields = dict(pair.split("=") for pair in result.stdout.split())
    return (float(fields["map_ms"]), int(fields["maxrss_kb"]), int(fields["anon_kb"]),
            float(fields["cpu_ms"]))


def compare(build, program, title, width, height, repetitions, environment):
    binary = os.path.join(build, program, program)
    minimal = [os.path.join(build, "bench", "startup", "minimal_window"), str(width), str(height)]
    sides = (("program", title, [binary]), ("minimal", "Minimal", minimal),
             ("text", "Minimal", [*minimal, "--text"]))
    runs = {side: [] for side, _, _ in sides}
    for _, side_title, command in sides:
        measure(build, side_title, command, environment)
    for repetition in range(repetitions):
        # Rotate the order, so that no side always follows the same other one.
        shift = repetition % len(sides)
        for side, side_title, command in sides[shift:] + sides[:shift]:
            runs[side].append(measure(build, side_title, command, environment))
    return runs


def report(program, runs):
    def median(side, field):
        return statistics.median(run[field] for run in runs[side])

    time_program, time_minimal = median("program", 0), median("minimal", 0)
    memory_program, memory_minimal = median("program", 1), median("minimal", 1)
    private_program, private_minimal = median("program", 2), median("minimal", 2)
    time_text, memory_text = median("text", 0), median("text", 1)
    cpu_program, cpu_minimal, cpu_text = (median(side, 3)
                                          for side in ("program", "minimal", "text"))
    time_ratio = time_program / time_minimal
    memory_ratio = memory_program / memory_minimal
    print(f"{program:9} time to mapped window {time_program:7.1f} ms vs {time_minimal:7.1f} ms "
          f"minimal: {time_ratio:.3f}x (target <= {TIME_TARGET:.2f}) "
          f"{'ok' if time_ratio <= TIME_TARGET else 'MISSED'}")
    print(f"{'':9} peak memory            {memory_program / 1024:7.1f} MiB vs "
          f"{memory_minimal / 1024:5.1f} MiB minimal: {memory_ratio:.3f}x "
          f"(target <= {MEMORY_TARGET:.2f}) {'ok' if memory_ratio <= MEMORY_TARGET else 'MISSED'}")
    print(f"{'':9} processor time to map  {cpu_program:7.1f} ms vs {cpu_minimal:7.1f} ms "
          f"minimal: {cpu_program / cpu_minimal:.3f}x (less sensitive to other load)")
    print(f"{'':9} of which private         {private_program / 1024:7.1f} MiB vs "
          f"{private_minimal / 1024:5.1f} MiB minimal (the rest is shared library and font pages)")
    print(f"{'':9} against the minimal window with text ({time_text:.1f} ms, "
          f"{cpu_text:.1f} ms processor, {memory_text / 1024:.1f} MiB): time "
          f"{time_program / time_text:.3f}x, processor {cpu_program / cpu_text:.3f}x, "
          f"memory {memory_program / memory_text:.3f}x")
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
