"""An X server of a check's own: Xvfb on a display number that it finds free itself.

xvfb-run -a picks the number from the lock files in /tmp. Under load the X server of the check
before may still be going away: its lock file gone, but its socket in the abstract namespace still
open, so the new client connects to the dying server and fails ("could not connect to display").
With -displayfd, Xvfb takes the first number whose sockets it can bind and says which once it
accepts connections; -noreset keeps it from resetting between the programs a check starts in
turn. At the end it is stopped and waited for, so the next check never meets it.
"""

import contextlib
import os
import select
import subprocess
import tempfile
import time


class XServerTrouble(Exception):
    """Xvfb did not start, or did not name its display in time."""


@contextlib.contextmanager
def own_x_server(screen="1280x1024x24", timeout=60.0):
    """Yields the variables that point a client at a fresh Xvfb: {"DISPLAY": ":N"}."""
    read_end, write_end = os.pipe()
    with tempfile.TemporaryFile() as log:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        os.close(write_end)
        try:
            said = b""
            deadline = time.monotonic() + timeout
            while not said.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise XServerTrouble(f"Xvfb named no display within {timeout:g} s")
                chunk = os.read(read_end, 64)
                if not chunk:
                    log.seek(0)
                    raise XServerTrouble("Xvfb ended before it named a display: "
                                         + log.read().decode(errors="replace").strip())
                said += chunk
            yield {"DISPLAY": ":" + said.decode().strip()}
        finally:
            os.close(read_end)
            server.terminate()
            try:
                server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
