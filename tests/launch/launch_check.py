#!/usr/bin/env python3
"""Starts a program on a real X server and checks its window from outside the process.

    launch_check.py BINARY TOOLS_JSON

BINARY is a tool's window program; TOOLS_JSON, the build's list of tools (tools/list_tools.cpp),
gives its window's TITLE, its client size WIDTH x HEIGHT (the controls' area below the menu bar, in
pixels), whether it has a menu bar, and its exit button's box in twips (15 twips make one pixel), relative to that area.

Runs itself under its own Xvfb (tests/support/own_x_server.py) with openbox as window manager, starts BINARY with
no arguments and no input, and checks that:
  - a window titled TITLE appears;
  - its X client window is WIDTH wide exactly and HEIGHT plus a plausible menu bar high (HEIGHT
    exactly for a window without menus);
  - its outer frame, title bar included (_NET_FRAME_EXTENTS), is centred on the screen;
  - it carries the program icon at 16 x 16 and 32 x 32 pixels (_NET_WM_ICON);
  - a click on the exit button ends the process, with exit status 0, within a few seconds.
Exits 0 when every check passes, 1 when one fails (each failure printed, then how the program
ended, its standard error and, when it dumped core, its backtrace), 2 on a usage error.
Needs Xvfb, openbox, xdotool, xwininfo and xprop (Debian: xvfb, openbox, xdotool, x11-utils).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from own_x_server import XServerTrouble, own_x_server  # noqa: E402
from registered_tools import NoSuchTool, registered_tool  # noqa: E402
from watched_program import WatchedProgram, print_report, status_text  # noqa: E402

SCREEN = (1280, 1024)
TWIPS_PER_PIXEL = 15
MENU_BAR_HEIGHTS = range(15, 41)  # a menu bar of one line of text, in any usual font
NO_MENU_BAR = range(0, 1)  # a window without menus shows no bar
CENTRE_TOLERANCE = 2  # pixels
WINDOW_TIMEOUT = 15.0  # seconds for the window to appear
SETTLE_TIME = 0.5  # the geometry must hold this long before it is measured
SETTLE_TIMEOUT = 5.0
EXIT_TIMEOUT = 5.0
DISPLAY_ATTEMPTS = 3
DISPLAY_TROUBLE_STATUS = 3
INSIDE_MARK = "REFEREE_LAUNCH_CHECK_INSIDE"
TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop")


class CheckFailed(Exception):
    pass


class DisplayTrouble(Exception):
    """The X server or the window manager could not be used: not the program's fault."""


def run(*command):
    """Runs an X client tool and gives its output; an empty text when it fails."""
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            timeout=10)
    return result.stdout if result.returncode == 0 else ""


def wait_for(what, probe, timeout, interval=0.05):
    """Polls probe() until it gives a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def window_manager_running():
    return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")


def find_window(process, title):
    """The id of the visible window of the process titled exactly `title`, or None."""
    if process.poll() is not None:
        raise CheckFailed(f"the program ended with {status_text(process.returncode)} before its "
                          f"window appeared")
    ids = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid),
              "--name", f"^{re.escape(title)}$").split()
    return ids[0] if ids else None


def geometry(window):
    """(x, y, width, height) of the client window on the screen, and the frame extents
    (left, right, top, bottom), or None while the window manager has not framed it yet."""
    info = run("xwininfo", "-id", window)
    fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", info,
                             re.MULTILINE))
    extents = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)",
                        run("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    if len(fields) < 4 or not extents:
        return None
    client = tuple(int(fields[key]) for key in
                   ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return client, tuple(int(value) for value in extents.groups())


def settled_geometry(window):
    """The window's geometry once it has stopped moving (a program may re-centre itself once
    the window manager has told it the size of its frame)."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    last, since = None, time.monotonic()
    while True:
        now = geometry(window)
        if now != last:
            last, since = now, time.monotonic()
        elif now and time.monotonic() - since >= SETTLE_TIME:
            return now
        if time.monotonic() > deadline:
            if now:
                return now
            raise CheckFailed("the window manager never reported the window's frame extents")
        time.sleep(0.05)


def check_window(client, extents, want_width, want_height, menu_bar_heights):
    """Every size and position fault of the window, as messages."""
    faults = []
    x, y, width, height = client
    left, right, top, bottom = extents
    menu_bar = height - want_height
    if width != want_width:
        faults.append(f"client window is {width} px wide, want {want_width}")
    if menu_bar not in menu_bar_heights:
        faults.append(f"client window is {height} px high: {want_height} px of controls leave "
                      f"{menu_bar} px for the menu bar, want {menu_bar_heights.start}.."
                      f"{menu_bar_heights.stop - 1}")
    outer = (x - left, y - top, width + left + right, height + top + bottom)
    for axis, position, size, screen in (("left", outer[0], outer[2], SCREEN[0]),
                                         ("top", outer[1], outer[3], SCREEN[1])):
        centred = (screen - size) / 2
        if abs(position - centred) > CENTRE_TOLERANCE:
            faults.append(f"outer frame's {axis} edge is at {position} px, centred would be "
                          f"{centred:g} (frame {outer[2]}x{outer[3]}, screen {SCREEN[0]}x"
                          f"{SCREEN[1]})")
    return faults, menu_bar, outer


def check_icon(window):
    """A fault message when the window lacks the icon sizes a window manager needs, else None."""
    icons = run("xprop", "-id", window, "_NET_WM_ICON")
    sizes = set(re.findall(r"Icon \((\d+) x (\d+)\)", icons))
    missing = [f"{size}x{size}" for size in ("16", "32") if (size, size) not in sizes]
    if missing:
        return f"the window's icon (_NET_WM_ICON) lacks {' and '.join(missing)}"
    return None


def click_exit_button(window, button_twips, menu_bar):
    left, top, width, height = button_twips
    x = round((left + width / 2) / TWIPS_PER_PIXEL)
    y = round((top + height / 2) / TWIPS_PER_PIXEL) + menu_bar
    print(f"clicking the exit button at ({x}, {y}) in the client window")
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                   stdin=subprocess.DEVNULL, check=True, timeout=10)


def check_program(binary, title, want_width, want_height, menu_bar_heights, button_twips,
                  runtime_dir, started):
    """The faults found; the program started is appended to `started`, for its report."""
    openbox = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    program = None
    try:
        try:
            wait_for("the window manager", window_manager_running, 10)
        except CheckFailed as error:
            if openbox.poll() is not None:
                raise DisplayTrouble(f"openbox ended with status {openbox.returncode}: "
                                     f"{openbox.stdout.read().strip()}") from error
            raise DisplayTrouble(str(error)) from error
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("QT_SCALE", "QT_SCREEN_SCALE", "QT_AUTO_SCREEN",
                                              "QT_FONT_DPI", "QT_QPA_"))}
        environment["QT_QPA_PLATFORM"] = "xcb"
        environment.setdefault("XDG_RUNTIME_DIR", runtime_dir)
        environment["XDG_STATE_HOME"] = runtime_dir  # the roll log, away from the user's own
        program = WatchedProgram([binary], env=environment)
        started.append(program)
        window = wait_for(f'a window titled "{title}"', lambda: find_window(program, title),
                          WINDOW_TIMEOUT)
        client, extents = settled_geometry(window)
        faults, menu_bar, outer = check_window(client, extents, want_width, want_height,
                                               menu_bar_heights)
        print(f'window "{title}": client {client[2]}x{client[3]} at ({client[0]}, {client[1]}), '
              f"menu bar {menu_bar} px, frame extents {extents}, outer frame {outer[2]}x"
              f"{outer[3]} at ({outer[0]}, {outer[1]})")
        icon_fault = check_icon(window)
        if icon_fault:
            faults.append(icon_fault)
        click_exit_button(window, button_twips, menu_bar)
        try:
            status = program.wait(timeout=EXIT_TIMEOUT)
            if status != 0:
                faults.append(f"the program ended with {status_text(status)} after the exit "
                              f"button")
        except subprocess.TimeoutExpired:
            faults.append(f"the program still runs {EXIT_TIMEOUT:g} s after the exit button")
        return faults
    finally:
        if program:
            program.kill()
        if openbox.poll() is None:
            openbox.kill()
            openbox.wait()


def main(arguments):
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary = arguments[0]
    try:
        tool = registered_tool(arguments[1], binary)
    except (OSError, ValueError, NoSuchTool) as error:
        print(f"launch_check.py: {error}", file=sys.stderr)
        return 2
    title = tool["title"]
    numbers = [tool["width"], tool["height"], *tool["exitButton"]]
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"launch_check.py: missing {', '.join(missing)}; install the packages of "
              f"tools/debian-packages.txt", file=sys.stderr)
        return 1

    if os.environ.get(INSIDE_MARK) != "1":
        # Our own X server, never the user's display: the checks move the pointer and click.
        # Trouble with the X server or its window manager is retried on a fresh server.
        for attempt in range(1, DISPLAY_ATTEMPTS + 1):
            try:
                with own_x_server(f"{SCREEN[0]}x{SCREEN[1]}x24") as display:
                    status = subprocess.run(
                        [sys.executable, os.path.abspath(__file__), *arguments],
                        stdin=subprocess.DEVNULL,
                        env=dict(os.environ, **display, **{INSIDE_MARK: "1"})).returncode
            except XServerTrouble as trouble:
                print(f"no X server: {trouble}")
                status = DISPLAY_TROUBLE_STATUS
            if status != DISPLAY_TROUBLE_STATUS:
                return status
            print(f"X server trouble in attempt {attempt} of {DISPLAY_ATTEMPTS}")
        return 1

    started = []
    try:
        with tempfile.TemporaryDirectory() as runtime_dir:
            faults = check_program(binary, title, numbers[0], numbers[1],
                                   MENU_BAR_HEIGHTS if tool["menus"] else NO_MENU_BAR,
                                   numbers[2:], runtime_dir, started)
    except DisplayTrouble as error:
        print(f"no usable X server: {error}")
        faults = None
    except (CheckFailed, OSError, subprocess.SubprocessError) as error:
        faults = [str(error)]
    for fault in faults or []:
        print(f"FAIL: {fault}")
    for program in started:
        if faults or program.cores():
            print_report(program.report())
        program.close()
    if faults is None:
        return DISPLAY_TROUBLE_STATUS
    print("launch check " + ("failed" if faults else "passed"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
