#!/usr/bin/env python3
"""Checks how a window program starts: without a display, and with arguments it must ignore.

    start_check.py BINARY TOOLS_JSON RUN_SCRIPT

BINARY is a tool's window program, TOOLS_JSON the build's list of tools (tools/list_tools.cpp),
which gives its window's title, RUN_SCRIPT the project's tools/run. Checks
that:
  - with neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM set, BINARY prints one line on
    stderr (no display, the variables looked for, and how to run it) and nothing else, and ends
    with status 1; `RUN_SCRIPT <program>` prints the same line and ends with 1 before it builds
    anything;
  - with QT_QPA_PLATFORM=offscreen and no display, BINARY starts and keeps running;
  - on an X server (its own Xvfb), BINARY given the toolkit's own options and other junk
    (-platform bogus, -display, -qwindowtitle, -qwindowgeometry, -stylesheet of a named pipe,
    ...) shows the same window, of the same size, as without arguments, and never opens the
    file it is given; with QT_SCALE_FACTOR=2 the window is twice as wide, arguments or not.
Exits 0 when every check passes, 1 when one fails, 2 on a usage error; a failed start is told
with the program's exit status or signal, its standard error and, when it dumped core, its
backtrace. Needs Xvfb, xdotool and xwininfo (Debian: xvfb, xdotool, x11-utils).
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from own_x_server import XServerTrouble, own_x_server  # noqa: E402
from registered_tools import NoSuchTool, registered_tool  # noqa: E402
from watched_program import WatchedProgram, print_report, status_text  # noqa: E402

INSIDE_MARK = "REFEREE_START_CHECK_INSIDE"
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY")
# What the line must tell, whatever its wording.
LINE_MUST_SAY = ("no display", "DISPLAY", "WAYLAND_DISPLAY", "desktop session", "ssh -X",
                 "QT_QPA_PLATFORM=offscreen", "vnc")
WINDOW_TIMEOUT = 15.0
RUNNING_TIME = 2.0
SETTLE_TIME = 0.5  # the window's size must hold this long before it is taken
SETTLE_TIMEOUT = 10.0


def hostile_arguments(pipe):
    return ["-platform", "bogus", "-display", ":999", "-qwindowtitle", "Hijacked",
            "-qwindowgeometry", "50x40+3+4", "-stylesheet", pipe, "-style", "bogus",
            "-reverse", "-name", "hijacked", "-session", "bogus", "-plugin", "bogus",
            "-platformpluginpath", "/nonexistent", "-platformtheme", "bogus", "-widgetcount",
            "-nograb", "-qmljsdebugger=port:1234", "--help", "--version", "-", "",
            "%s%n%x", "\udcff\udcfe"]


def without_display():
    return {key: value for key, value in os.environ.items()
            if key not in DISPLAY_VARIABLES and not key.startswith("QT_")}


def check_line(what, result, program):
    faults = []
    lines = result.stderr.splitlines()
    if result.returncode != 1:
        faults.append(f"{what} ended with {status_text(result.returncode)}, not exit status 1")
    if result.stdout or len(lines) != 1:
        faults.append(f"{what} printed {len(lines)} lines on stderr and {result.stdout!r} on "
                      f"stdout, not one line on stderr: {result.stderr!r}")
    elif not lines[0].startswith(program + ": ") or not all(
            word in lines[0] for word in LINE_MUST_SAY):
        faults.append(f"{what} said {lines[0]!r}, which lacks the program's name or one of "
                      f"{LINE_MUST_SAY}")
    return faults


def check_no_display(binary, run_script):
    program = os.path.basename(binary)
    environment = without_display()
    alone = subprocess.run([binary, "-platform", "xcb"], env=environment,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
    faults = check_line(program, alone, program)
    with tempfile.TemporaryDirectory() as folder:
        build = os.path.join(folder, "build")
        script = subprocess.run([run_script, program], env=dict(environment,
                                REFEREE_BUILD_DIR=build), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
        faults += check_line("tools/run", script, program)
        if script.stderr != alone.stderr:
            faults.append(f"tools/run said {script.stderr!r}, the program {alone.stderr!r}")
        if os.path.exists(build):
            faults.append("tools/run began a build without a display")
    print(f"without a display: {alone.stderr.strip()}")
    return faults


def still_running(command, environment):
    process = WatchedProgram(command, env=environment)
    try:
        process.wait(timeout=RUNNING_TIME)
        print_report(process.report())
        return f"ended with {status_text(process.returncode)}"
    except subprocess.TimeoutExpired:
        return None
    finally:
        process.close()


def client_size(window):
    """(width, height) of an X window, or None when xwininfo cannot tell (it went away)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                          timeout=10).stdout
    found = [re.search(rf"^\s*{key}:\s*(\d+)", info, re.MULTILINE) for key in ("Width", "Height")]
    return tuple(int(match.group(1)) for match in found) if all(found) else None


def window_size(process, title):
    """(width, height) of the visible window of the process titled `title`, once it shows."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return f"ended with status {process.returncode} before its window appeared"
        ids = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                              str(process.pid), "--name", f"^{re.escape(title)}$"],
                             capture_output=True, text=True, timeout=10).stdout.split()
        if ids:
            return settled_size(process, ids[0])
        time.sleep(0.05)
    return f"showed no window titled {title!r} within {WINDOW_TIMEOUT:g} s"


def settled_size(process, window):
    """The window's size once it has held still for SETTLE_TIME: the first layout may still
    resize it just after it is mapped, the later the busier the machine."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    last, since = None, time.monotonic()
    while True:
        if process.poll() is not None:
            return f"ended with {status_text(process.returncode)} after its window appeared"
        size = client_size(window)
        if size != last:
            last, since = size, time.monotonic()
        elif size and time.monotonic() - since >= SETTLE_TIME:
            return size
        if time.monotonic() > deadline:
            return size or f"window {window} could not be measured"
        time.sleep(0.05)


def pipe_opened(pipe):
    """True when some process holds the named pipe open for reading."""
    try:
        os.close(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))
        return True
    except OSError:
        return False


def start_window(binary, arguments, title, environment, pipe):
    """The window's size, or a fault message; and whether the pipe was opened meanwhile."""
    process = WatchedProgram([binary, *arguments], env=environment)
    try:
        size = window_size(process, title)
        opened = pipe_opened(pipe)
        process.kill()
        if not isinstance(size, tuple) or process.cores():
            print_report(process.report())
        return size, opened
    finally:
        process.close()


def check_arguments(binary, title):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        pipe = os.path.join(folder, "style.qss")
        os.mkfifo(pipe)
        hostile = hostile_arguments(pipe)
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("QT_")}
        # The roll log goes in the folder too, away from the user's own.
        environment.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder, XDG_STATE_HOME=folder)
        sizes = {}
        for name, arguments, scale in (("no arguments", [], "1"),
                                       ("hostile arguments", hostile, "1"),
                                       ("hostile arguments at scale 2", hostile, "2")):
            size, opened = start_window(binary, arguments, title,
                                        dict(environment, QT_SCALE_FACTOR=scale), pipe)
            print(f"{name}: {size}")
            if not isinstance(size, tuple):
                faults.append(f"with {name} the program {size}")
            sizes[name] = size
            if opened:
                faults.append(f"with {name} the program opened the file it was given")
    normal = sizes["no arguments"]
    if isinstance(normal, tuple):
        if sizes["hostile arguments"] != normal:
            faults.append(f"the window is {sizes['hostile arguments']} with hostile arguments, "
                          f"{normal} without")
        scaled = sizes["hostile arguments at scale 2"]
        if isinstance(scaled, tuple) and scaled[0] != 2 * normal[0]:
            faults.append(f"at QT_SCALE_FACTOR=2 the window is {scaled}, not twice {normal} wide")
    return faults


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, tools_json, run_script = arguments
    try:
        title = registered_tool(tools_json, binary)["title"]
    except (OSError, ValueError, NoSuchTool) as error:
        print(f"start_check.py: {error}", file=sys.stderr)
        return 2
    if os.environ.get(INSIDE_MARK) != "1":
        faults = check_no_display(binary, run_script)
        fault = still_running([binary, "-platform", "xcb"],
                              dict(without_display(), QT_QPA_PLATFORM="offscreen"))
        if fault:
            faults.append(f"offscreen without a display, the program {fault}")
        # The rest on an X server of our own, never the user's display.
        try:
            with own_x_server() as display:
                status = subprocess.run(
                    [sys.executable, os.path.abspath(__file__), *arguments],
                    stdin=subprocess.DEVNULL,
                    env=dict(os.environ, **display, **{INSIDE_MARK: "1"})).returncode
            if status != 0:
                faults.append(f"the checks on the X server failed ({status_text(status)})")
        except XServerTrouble as trouble:
            faults.append(f"no X server for the checks: {trouble}")
    else:
        faults = check_arguments(binary, title)
    for fault in faults:
        print(f"FAIL: {fault}")
    print("start check " + ("failed" if faults else "passed"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
