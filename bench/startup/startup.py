#!/usr/bin/env python3
"""Startup time and peak memory of the three programs against a minimal Qt Widgets window.

    startup.py BUILD_DIR [REPETITIONS]

Runs on its own Xvfb with openbox (through xvfb-run -a). launch_timer starts each program and
reports, from outside the process, the time from fork until the X server maps its window and
the program's peak resident memory (taken after the window has been up for SETTLE_MS). Each
program is measured in turn with bench/startup/minimal_window of the same client size, in the
same run, so that all see the same machine load; the first run of each is a discarded warm-up.
Prints the medians and the ratios against the targets, which are set against the minimal window
with a menu bar and three controls that show text: the least a window that shows text has. A
third run in each round, the empty minimal window, tells how much any window that shows text pays
for it (the font system).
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
TARGET = 1.10  # for time, processor time and peak memory, against the minimal window with text
SIDES = ("program", "text", "minimal")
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

    def verdict(ratio):
        return f"(target <= {TARGET:.2f}) {'ok' if ratio <= TARGET else 'MISSED'}"

    time_program, time_text, time_empty = (median(side, 0) for side in SIDES)
    memory_program, memory_text, memory_empty = (median(side, 1) for side in SIDES)
    private_program, private_text, _ = (median(side, 2) for side in SIDES)
    cpu_program, cpu_text, cpu_empty = (median(side, 3) for side in SIDES)
    ratios = (time_program / time_text, cpu_program / cpu_text, memory_program / memory_text)
    print(f"{program:9} time to mapped window {time_program:7.1f} ms vs {time_text:7.1f} ms "
          f"with text: {ratios[0]:.3f}x {verdict(ratios[0])}")
    print(f"{'':9} processor time to map  {cpu_program:7.1f} ms vs {cpu_text:7.1f} ms "
          f"with text: {ratios[1]:.3f}x {verdict(ratios[1])}")
    print(f"{'':9} peak memory            {memory_program / 1024:7.1f} MiB vs "
          f"{memory_text / 1024:5.1f} MiB with text: {ratios[2]:.3f}x {verdict(ratios[2])}")
    print(f"{'':9} of which private         {private_program / 1024:7.1f} MiB vs "
          f"{private_text / 1024:5.1f} MiB with text (the rest is shared library and font pages)")
    print(f"{'':9} against the empty window ({time_empty:.1f} ms, {cpu_empty:.1f} ms processor, "
          f"{memory_empty / 1024:.1f} MiB), what any window that shows text pays: time "
          f"{time_program / time_empty:.3f}x, processor {cpu_program / cpu_empty:.3f}x, "
          f"memory {memory_program / memory_empty:.3f}x")
    spread = [run[0] for run in runs["program"]]
    print(f"{'':9} time spread of the program: {min(spread):.1f} to {max(spread):.1f} ms, "
          f"{len(spread)} runs")
    return all(ratio <= TARGET for ratio in ratios)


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
