"""A program started by a scripted check so that, when the check fails, it can say why.

The launch, start and screen-reader checks start the real programs through WatchedProgram. Each
start gets a folder of its own as working folder, where its standard output and error are kept
and where the kernel writes its core (the core limit is raised for it). When the check fails,
report() tells the program's exit status or the signal that ended it, the tail of its standard
error, and, when it dumped core, a backtrace of every thread taken by gdb from the core.

Only Python's standard library; gdb (Debian: gdb) is optional: without it the core is named and
not read.
"""

import os
import resource
import shutil
import signal
import subprocess
import tempfile

STDERR_LINES = 40
BACKTRACE_SECONDS = 120
CORE_PATTERN = "/proc/sys/kernel/core_pattern"


def _raise_core_limit():
    """In the child, before exec: lets it dump a core of any size."""
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def status_text(status):
    """What a Popen return code says, in words: 'exit status 1', 'signal 6 (SIGABRT)'."""
    if status is None:
        return "still running"
    if status < 0:
        try:
            name = signal.Signals(-status).name
        except ValueError:
            name = "unknown"
        return f"signal {-status} ({name})"
    return f"exit status {status}"


def tail(path, lines):
    """The last `lines` lines of a text file, or a note that it is empty or missing."""
    try:
        with open(path, errors="replace") as text:
            content = text.read().splitlines()
    except OSError as error:
        return [f"(cannot read {path}: {error.strerror})"]
    if not content:
        return ["(empty)"]
    skipped = len(content) - lines
    return ([f"(... {skipped} earlier lines)"] if skipped > 0 else []) + content[-lines:]


class WatchedProgram:
    """Starts `command` with its output kept in a private folder and its core limit raised.

    Popen-like: pid, poll(), wait(), kill(). `ended_by_check` is set when kill() ends a program
    that was still running, so that the report does not blame the program for the signal.
    """

    def __init__(self, command, env=None, folder=None):
        """folder: where the output and any core are kept (emptied first, left in place by
        close()); by default a temporary folder that close() removes."""
        self.command = list(command)
        if os.sep in self.command[0]:  # it runs in its own folder
            self.command[0] = os.path.abspath(self.command[0])
        self.name = os.path.basename(self.command[0])
        self.own_folder = folder is None
        if folder is None:
            self.folder = tempfile.mkdtemp(prefix=f"watched-{self.name}-")
        else:
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            self.folder = folder
        self.stdout_path = os.path.join(self.folder, "stdout")
        self.stderr_path = os.path.join(self.folder, "stderr")
        self.ended_by_check = False
        with open(self.stdout_path, "w") as stdout, open(self.stderr_path, "w") as stderr:
            self.process = subprocess.Popen(
                self.command, env=env, cwd=self.folder, stdin=subprocess.DEVNULL,
                stdout=stdout, stderr=stderr,
                preexec_fn=_raise_core_limit)
        self.pid = self.process.pid

    @property
    def returncode(self):
        return self.process.returncode

    def poll(self):
        return self.process.poll()

    def wait(self, timeout=None):
        return self.process.wait(timeout=timeout)

    def kill(self):
        """Ends the program if it still runs (SIGKILL, which dumps no core) and reaps it."""
        if self.process.poll() is None:
            self.ended_by_check = True
            self.process.kill()
        self.process.wait()

    def stderr(self):
        with open(self.stderr_path, errors="replace") as text:
            return text.read()

    def cores(self):
        """Core files the kernel wrote into the working folder ('core' or 'core.<pid>')."""
        return sorted(os.path.join(self.folder, name) for name in os.listdir(self.folder)
                      if name == "core" or name.startswith("core."))

    def report(self):
        """Lines that say how the program ended, what it said on stderr, and where it stood when
        it dumped core."""
        status = self.process.poll()
        if status is None:
            how = "is still running"
        elif self.ended_by_check:
            how = "was still running when the check ended it"
        else:
            how = "ended with " + status_text(status)
        lines = [f"--- {self.name} (pid {self.pid}) {how}",
                 f"    command: {' '.join(self.command)}",
                 f"--- its standard error (last {STDERR_LINES} lines):"]
        lines += ["    " + line for line in tail(self.stderr_path, STDERR_LINES)]
        cores = self.cores()
        for core in cores:
            lines.append(f"--- backtrace from its core ({os.path.getsize(core)} bytes):")
            lines += ["    " + line for line in backtrace(self.command[0], core)]
        if status is not None and status < 0 and -status in _CORE_SIGNALS and not cores:
            lines.append("--- no core file in its working folder: " + _core_hint())
        return lines

    def close(self):
        """Kills the program if need be and removes its temporary folder (output and cores)."""
        self.kill()
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)


_CORE_SIGNALS = {signal.SIGABRT, signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL,
                 signal.SIGQUIT, signal.SIGTRAP, signal.SIGSYS}


def _core_hint():
    try:
        with open(CORE_PATTERN) as pattern:
            where = pattern.read().strip()
    except OSError:
        return "the kernel's core pattern cannot be read"
    if where.startswith("|"):
        return f"the kernel hands cores to {where.split()[0][1:]} (core_pattern {where!r})"
    return f"the kernel's core pattern is {where!r}"


def backtrace(binary, core):
    """Every thread's stack from a core, by gdb in batch mode; a note when gdb is missing."""
    gdb = shutil.which("gdb")
    if not gdb:
        return [f"(gdb is not installed; the core was {core})"]
    command = [gdb, "-nx", "-batch", "-ex", "set debuginfod enabled off",
               "-ex", "set pagination off", "-ex", "thread apply all bt 40", binary, core]
    try:
        result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, errors="replace", timeout=BACKTRACE_SECONDS,
                                env=dict(os.environ, DEBUGINFOD_URLS=""))
    except subprocess.TimeoutExpired:
        return [f"(gdb took more than {BACKTRACE_SECONDS} s)"]
    keep = [line for line in result.stdout.splitlines()
            if line.startswith(("#", "Thread", "Program terminated", "Core was generated"))]
    return keep or result.stdout.splitlines()[-40:] + result.stderr.splitlines()[-10:]


def print_report(lines, out=None):
    """Prints report lines (flushed, so they keep their place among a check's other output)."""
    for line in lines:
        print(line, file=out, flush=True)
