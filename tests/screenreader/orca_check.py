#!/usr/bin/python3
"""Runs a program under the Orca screen reader on a private X display, plays a script of keys
with xdotool and checks what Orca said. Speech is read from Orca's debug log (orca_run.py), so
no audio device or speech server is needed.

usage: orca_check.py PROGRAM SCRIPT OUTPUT_DIR
       orca_check.py --page SITE ADDRESS [--browser chromium|firefox] SCRIPT OUTPUT_DIR

With --page, the web edition's staged folder SITE is served on 127.0.0.1 and a browser opens the
page at ADDRESS (such as #missiles) in place of a program: Debian's Chromium with its
accessibility tree on (the default), or Debian's Firefox ESR with accessibility on; each on a
fresh profile.

SCRIPT, one command a line ('#' comments and blank lines ignored):
  key KEY...            press keys by their xdotool names; a chord such as shift+Tab or
                        Insert+KP_Home is pressed at human pace (modifiers held 0.15 s: Orca
                        and Qt miss faster chords)
  type TEXT             type TEXT
  expect TEXT           Orca must say TEXT, within one utterance, in answer to the last key
  expect-re REGEX       the same with a regular expression (Python syntax)
  seek LIMIT KEY REGEX  press KEY, up to LIMIT times, until Orca says words that REGEX
                        matches (to move through flat review to a line whatever lies before)
  reject REGEX          Orca must not say words that REGEX matches in answer to the last key
                        (checked once Orca has been quiet for a while)
  sleep SECONDS         wait (a page loading, say)
A command after "firefox:" or "chromium:" is played in that browser only, for the rare step
where the two browsers' speech genuinely needs different keys.

An expectation waits up to 20 s for its words. Only steps are ever repeated, never the check:
seek; making the window active until Orca presents it; and, once, a Tab or Shift+Tab into a text
field that Orca's log shows it passed over in silence because Chromium told the caret there
before the focus (the transcript marks it [RACE]). The verdict comes from one run.
Prints the transcript, step by step, and the failed expectations; when a check fails or cannot
be set up, also how the program ended (exit status or signal, standard error, a backtrace when it
dumped core) and the tail of Orca's log and of the other processes' output. Exits 0 when every
expectation was met, 1 when one was not and 2 when the screen reader could not be set up.
Everything it starts carries a token in its environment, and only processes carrying it are
ended at exit. Needs Xvfb, openbox, dbus-launch, dbus-send, the AT-SPI bus launcher, Orca,
xdotool, xprop.
"""
import fcntl
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from orca_speech import parse  # noqa: E402

sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from watched_program import WatchedProgram, print_report, tail  # noqa: E402

BROWSERS = ('chromium', 'firefox')
# A fresh Firefox profile: no first-run pages or questions, accessibility on whatever the
# platform says, and nothing fetched from the network.
FIREFOX_PREFS = (
    ('accessibility.force_disabled', '-1'),
    ('app.normandy.enabled', 'false'),
    ('app.update.enabled', 'false'),
    ('browser.aboutwelcome.enabled', 'false'),
    ('browser.safebrowsing.downloads.enabled', 'false'),
    ('browser.safebrowsing.malware.enabled', 'false'),
    ('browser.safebrowsing.phishing.enabled', 'false'),
    ('browser.sessionstore.resume_from_crash', 'false'),
    ('browser.shell.checkDefaultBrowser', 'false'),
    ('browser.startup.homepage_override.mstone', '"ignore"'),
    ('browser.startup.upgradeDialog.enabled', 'false'),
    ('browser.tabs.warnOnClose', 'false'),
    ('datareporting.healthreport.uploadEnabled', 'false'),
    ('datareporting.policy.dataSubmissionEnabled', 'false'),
    ('datareporting.policy.firstRunURL', '""'),
    ('extensions.update.enabled', 'false'),
    ('network.captive-portal-service.enabled', 'false'),
    ('network.connectivity-service.enabled', 'false'),
    ('startup.homepage_welcome_url', '""'),
    ('startup.homepage_welcome_url.additional', '""'),
    ('toolkit.telemetry.reportingpolicy.firstRun', 'false'),
)

# Orca is a module of Debian's own Python, whichever interpreter runs this script.
ORCA_PYTHON = '/usr/bin/python3'
EXPECT_SECONDS = 20
SETTLE_SECONDS = 0.8
LOG_TAIL_LINES = 60
OUTPUT_TAIL_LINES = 15
# What the other processes said, each in <name>.out (the program's output is in program/).
OTHER_OUTPUTS = ('orca', 'atspi', 'openbox', 'xvfb', 'server', 'search')


class SetupError(Exception):
    pass


class Session:
    """The display, the buses, Orca and the program, all started with one token."""

    def __init__(self, out):
        self.out = out
        self.token = 'referee-screenreader-' + uuid.uuid4().hex
        self.env = dict(os.environ, REFEREE_SCREENREADER_RUN=self.token)
        for name in ('DBUS_SESSION_BUS_ADDRESS', 'AT_SPI_BUS_ADDRESS', 'QT_QPA_PLATFORM',
                     'WAYLAND_DISPLAY', 'DISPLAY'):
            self.env.pop(name, None)
        # Nothing is kept from an earlier run: its log would tell that Orca is ready before it
        # is, and its runtime folder holds the sockets of buses that are gone.
        for name in ('runtime', 'prefs', 'profile', 'state'):
            shutil.rmtree(os.path.join(out, name), ignore_errors=True)
        for name in ('orca-debug.log', 'transcript.txt'):
            if os.path.exists(os.path.join(out, name)):
                os.remove(os.path.join(out, name))
        for name in OTHER_OUTPUTS:
            open(os.path.join(out, name + '.out'), 'w').close()
        self.env['XDG_RUNTIME_DIR'] = os.path.join(out, 'runtime')
        os.makedirs(self.env['XDG_RUNTIME_DIR'], mode=0o700)
        # The program's roll log, away from the user's own.
        self.env['XDG_STATE_HOME'] = os.path.join(out, 'state')
        self.log = os.path.join(out, 'orca-debug.log')
        # What the program's environment needs besides the session's (a browser's accessibility).
        self.program_env = {}
        self.xvfb = None
        self.program = None

    def start(self, name, args, **kwargs):
        output = open(os.path.join(self.out, name + '.out'), 'a')
        return subprocess.Popen(args, env=self.env, stdout=output, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, **kwargs)

    def page_command(self, site, address, browser):
        """Serves site on a free port of 127.0.0.1 and returns the command that opens the page at
        address in browser, with a fresh profile and nothing that reaches out to the network."""
        with socket.socket() as probe:
            probe.bind(('127.0.0.1', 0))
            port = probe.getsockname()[1]
        self.start('server', [sys.executable, '-m', 'http.server', str(port), '--bind',
                              '127.0.0.1', '--directory', site])
        url = 'http://127.0.0.1:%d/' % port
        if not self.wait(lambda: self.reachable(port), 20):
            raise SetupError('the page could not be served')
        profile = os.path.join(self.out, 'profile')
        if browser == 'firefox':
            os.makedirs(profile)
            with open(os.path.join(profile, 'user.js'), 'w') as prefs:
                prefs.writelines('user_pref("%s", %s);\n' % pref for pref in FIREFOX_PREFS)
            # Firefox joins the accessibility bus only when told to, as a desktop with a screen
            # reader tells it.
            self.program_env = {'GNOME_ACCESSIBILITY': '1', 'MOZ_ENABLE_A11Y': '1',
                                'NO_AT_BRIDGE': '0'}
            return ['/usr/bin/firefox-esr', '--no-remote', '--new-instance', '--profile',
                    profile, url + address]
        return ['/usr/bin/chromium', '--no-sandbox', '--force-renderer-accessibility',
                '--no-first-run', '--password-store=basic', '--disable-gpu', '--disable-quic',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--user-data-dir=' + profile, url + address]

    def accessibility_bus_up(self):
        reply = subprocess.run(['dbus-send', '--session', '--print-reply',
                                '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
                                'org.freedesktop.DBus.NameHasOwner', 'string:org.a11y.Bus'],
                               env=self.env, capture_output=True, text=True, timeout=10)
        return 'boolean true' in reply.stdout

    @staticmethod
    def reachable(port):
        try:
            socket.create_connection(('127.0.0.1', port), timeout=1).close()
            return True
        except OSError:
            return False

    def up(self, program):
        self.start_display()
        launched = subprocess.run(['dbus-launch', '--sh-syntax'], env=self.env,
                                  capture_output=True, text=True, timeout=30)
        found = re.search(r"DBUS_SESSION_BUS_ADDRESS='([^']*)'", launched.stdout)
        if not found:
            raise SetupError('dbus-launch failed: ' + launched.stderr)
        self.env['DBUS_SESSION_BUS_ADDRESS'] = found.group(1)

        # Openbox now and then fails to open a display that has just come up; it is started
        # again then.
        for _ in range(3):
            openbox = self.start('openbox', ['openbox'])
            if self.wait(lambda: openbox.poll() is not None or b'window id' in subprocess.run(
                    ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env,
                    capture_output=True).stdout, 20) and openbox.poll() is None:
                break
            time.sleep(1)
        else:
            raise SetupError('openbox did not start')
        self.start('atspi', ['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'])
        # Orca asks the session bus for the accessibility bus, which the session bus would start
        # a second time were the launcher not on it yet: waited for, however slow the machine.
        if not self.wait(self.accessibility_bus_up, 30):
            raise SetupError('the AT-SPI bus launcher never came up; see atspi.out')

        self.start('orca', [ORCA_PYTHON, os.path.join(HERE, 'orca_run.py'), self.log,
                            os.path.join(self.out, 'prefs')])
        if not self.wait(lambda: "SPEECH OUTPUT: 'Screen reader on" in self.read_log(), 60):
            raise SetupError('Orca did not start; see orca.out')

        before = len(self.log_lines())
        env = dict(self.env, QT_QPA_PLATFORM='xcb', QT_ACCESSIBILITY='1',
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', **self.program_env)
        command = program if isinstance(program, list) else [program]
        # Its output, and its core should it dump one, in a folder of its own.
        self.program = WatchedProgram(command, env=env, folder=os.path.join(self.out, 'program'))
        # Finding the window is a step, and is tried again: the search fails when a window
        # goes while it looks (Chromium opens and closes passing windows as it starts).
        found = []
        deadline = time.monotonic() + 90
        while not found and time.monotonic() < deadline and self.program.poll() is None:
            search = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid',
                                     str(self.program.pid)], env=self.env, capture_output=True,
                                    text=True, timeout=60)
            found = search.stdout.split()
            if not found:
                with open(os.path.join(self.out, 'search.out'), 'a') as searches:
                    searches.write('(window search: %s)\n' % search.stderr.strip())
                time.sleep(0.5)
        if not found:
            raise SetupError('the program showed no window')
        # Orca presents the window once it is active; ask again while it has said nothing.
        for _ in range(6):
            if self.wait(lambda: any(kind == 'speech' for _, kind, _ in
                                     parse(self.log_lines()[before:])), 4):
                break
            for command in ('windowactivate', 'windowfocus'):
                subprocess.run(['xdotool', command, '--sync', found[0]], env=self.env,
                               capture_output=True, timeout=10)
        else:
            raise SetupError('Orca never presented the window')
        self.quiet()
        return before

    def start_display(self):
        """Starts Xvfb on the display REFEREE_SCREENREADER_DISPLAY names, or on the first free
        one from :140. Free means no lock file and no socket, in /tmp or in the abstract
        namespace, which containers may share while /tmp is their own."""
        wanted = os.environ.get('REFEREE_SCREENREADER_DISPLAY')
        candidates = [wanted] if wanted else [':%d' % n for n in range(140, 200)]
        # Checks that start side by side take turns here, so that two never pick one display
        # before either Xvfb has made it its own.
        with open(os.path.join(tempfile.gettempdir(), 'referee-screenreader-display.lock'),
                  'w') as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.start_free_display(candidates)

    def start_free_display(self, candidates):
        for display in candidates:
            number = display.lstrip(':')
            with open('/proc/net/unix') as sockets:
                taken = '@/tmp/.X11-unix/X%s\n' % number in sockets.read()
            if taken or os.path.exists('/tmp/.X%s-lock' % number) or \
                    os.path.exists('/tmp/.X11-unix/X' + number):
                continue
            self.xvfb = self.start('xvfb', ['Xvfb', display, '-screen', '0', '1280x1024x24',
                                            '-nolisten', 'tcp'])
            self.env['DISPLAY'] = display
            if self.wait(lambda: self.xvfb.poll() is not None or subprocess.run(
                    ['xdpyinfo'], env=self.env, capture_output=True).returncode == 0, 30) \
                    and self.xvfb.poll() is None:
                return
            self.xvfb.kill()
            self.xvfb.wait()
        raise SetupError('Xvfb did not start')

    @staticmethod
    def wait(ready, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if ready():
                return True
            time.sleep(0.2)
        return ready()

    def read_log(self):
        try:
            with open(self.log, errors='replace') as log:
                return log.read()
        except FileNotFoundError:
            return ''

    def log_lines(self):
        return self.read_log().splitlines(keepends=True)

    def quiet(self):
        """Waits a moment, then until Orca's log stops growing (at most about 8 s)."""
        time.sleep(SETTLE_SECONDS)
        for _ in range(20):
            size = os.path.getsize(self.log)
            time.sleep(0.4)
            if os.path.getsize(self.log) == size:
                return

    def xdotool(self, *args):
        subprocess.run(['xdotool', *args], env=self.env, check=True, timeout=30)

    def press(self, keys):
        for key in keys:
            parts = key.split('+') if key != '+' else [key]
            for modifier in parts[:-1]:
                self.xdotool('keydown', modifier)
            if len(parts) > 1:
                time.sleep(0.15)
            self.xdotool('key', parts[-1])
            if len(parts) > 1:
                time.sleep(0.15)
            for modifier in reversed(parts[:-1]):
                self.xdotool('keyup', modifier)
            time.sleep(0.1)

    def report(self):
        """How the program ended, and the tail of Orca's log and of every other process's
        output: what a failed run needs to be understood afterwards."""
        lines = self.program.report() if self.program is not None else ['--- no program started']
        lines.append("--- Orca's log, %s (last %d lines):" % (self.log, LOG_TAIL_LINES))
        lines += ['    ' + line for line in tail(self.log, LOG_TAIL_LINES)]
        for name in OTHER_OUTPUTS:
            path = os.path.join(self.out, name + '.out')
            lines.append('--- %s (last %d lines):' % (path, OUTPUT_TAIL_LINES))
            lines += ['    ' + line for line in tail(path, OUTPUT_TAIL_LINES)]
        return lines

    def down(self):
        """Ends every process that carries this session's token, then Xvfb. The program, when
        it still runs, is ended first, so that its report tells it was the check's doing."""
        if self.program is not None:
            self.program.kill()
        pids = []
        for entry in os.listdir('/proc'):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open('/proc/%s/environ' % entry, 'rb') as environ:
                    if ('REFEREE_SCREENREADER_RUN=' + self.token).encode() in \
                            environ.read().split(b'\0'):
                        pids.append(int(entry))
            except OSError:
                pass
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        time.sleep(1)
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        for process in (self.program, self.xvfb):
            if process is not None:
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass


def utterances(lines):
    return [text for _, kind, text in parse(lines) if kind == 'speech']


# The steps played again when Orca passed over their Tab in silence, with the key that goes
# back first.
REPLAYED_TABS = {'key Tab': ('shift+Tab', 'Tab'), 'key shift+Tab': ('Tab', 'shift+Tab')}
CARET_EVENT = 'vvvvv PROCESS OBJECT EVENT object:text-caret-moved vvvvv'
EVENT_DONE = '^^^^^ PROCESS OBJECT EVENT '
QUIET_MOVE = re.compile(r' - ORCA: Changing locusOfFocus from .* to (\[.*\])\. Notify: False$')
FOCUSED = re.compile(r' - EVENT MANAGER: object:state-changed:focused for (\[.*\]) in \[.*\] \(1, ')


def focus_taken_quietly(lines):
    """The object, such as '[entry | Range [m]]', that Orca moved to without a word when
    Chromium, Tab having entered a text field, reported its caret there before its focus, and
    Orca took the caret first: the field was not yet focused, so Orca moved its focus there
    quietly and took the focus that followed for one it already had. None when that did not
    happen in these lines. Chromium reports the two a few milliseconds apart, and a loaded
    machine now and then lets Orca handle the first alone; no page can change their order."""
    in_caret_event = False
    moved_quietly = set()
    for line in lines:
        if CARET_EVENT in line:
            in_caret_event = True
        elif EVENT_DONE in line:
            in_caret_event = False
        elif in_caret_event and (moved := QUIET_MOVE.search(line)):
            moved_quietly.add(moved.group(1))
        elif (focused := FOCUSED.search(line)) and focused.group(1) in moved_quietly:
            return focused.group(1)
    return None


def run(session, script, step_start, browser=None):
    """Plays the script from the window's first words (at log line step_start); returns the
    transcript's lines and the failed expectations. Lines for another browser are passed over."""
    transcript, failures = [], []
    step = '(window shown)'

    def said_since(start):
        return utterances(session.log_lines()[start:])

    def close_step(start):
        lines = session.log_lines()[start:]
        for _, kind, text in parse(lines):
            if kind == 'speech':
                transcript.append('  ' + text)
            elif kind == 'dropped':
                transcript.append('  [DROPPED] ' + text)

    transcript.append('### ' + step)
    for raw in script:
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        only, colon, rest = line.partition(': ')
        if colon and only in BROWSERS:
            if only != browser:
                continue
            line = rest.strip()
        command, _, argument = line.partition(' ')
        if command == 'reject':
            pattern = re.compile(argument)
            time.sleep(2)
            session.quiet()
            if any(pattern.search(t) for t in said_since(step_start)):
                failures.append('%s: Orca said %r' % (step, argument))
            continue
        if command in ('expect', 'expect-re'):
            pattern = re.compile(argument if command == 'expect-re' else re.escape(argument))

            def heard():
                return any(pattern.search(t) for t in said_since(step_start))

            if session.wait(heard, EXPECT_SECONDS):
                continue
            # A Tab into a text field that Orca passed over in silence because Chromium told
            # the caret before the focus is played again, once: back, then the Tab itself.
            field = focus_taken_quietly(session.log_lines()[step_start:])
            if field is not None and step in REPLAYED_TABS:
                close_step(step_start)
                transcript.append('  [RACE] Chromium told the caret in %s before its focus; '
                                  'Orca took the caret first and moved there without a word'
                                  % field)
                back, again = REPLAYED_TABS[step]
                start = len(session.log_lines())
                transcript.append('### key %s (back, to play the step again)' % back)
                session.press([back])
                session.quiet()
                close_step(start)
                step = 'key %s (played again)' % again
                step_start = len(session.log_lines())
                transcript.append('### ' + step)
                session.press([again])
                session.quiet()
                if session.wait(heard, EXPECT_SECONDS):
                    continue
            failures.append('%s: Orca did not say %r' % (step, argument))
            continue
        close_step(step_start)
        step_start = len(session.log_lines())
        step = line
        transcript.append('### ' + step)
        if command == 'key':
            session.press(argument.split())
        elif command == 'type':
            session.xdotool('type', '--delay', '120', '--', argument)
        elif command == 'seek':
            limit, key, wanted = argument.split(' ', 2)
            pattern = re.compile(wanted)
            for _ in range(int(limit)):
                session.press([key])
                session.quiet()
                if any(pattern.search(t) for t in said_since(step_start)):
                    break
            else:
                failures.append('%s: never reached %r' % (step, wanted))
            continue
        elif command == 'sleep':
            time.sleep(float(argument))
        else:
            raise SetupError('unknown step: ' + line)
        session.quiet()
    close_step(step_start)
    return transcript, failures


def main():
    arguments = sys.argv[1:]
    page = None
    browser = None
    if arguments[:1] == ['--page'] and len(arguments) in (5, 7):
        page = arguments[1:3]
        arguments = arguments[3:]
        browser = 'chromium'
        if arguments[0] == '--browser':
            browser = arguments[1]
            arguments = arguments[2:]
        # The address stands in the program's place.
        arguments = [page[1]] + arguments if browser in BROWSERS else []
    if len(arguments) != 3:
        print(__doc__.split('\n\n')[1], file=sys.stderr)
        return 2
    program, script_path, out = arguments
    out = os.path.abspath(out)
    os.makedirs(out, exist_ok=True)
    with open(script_path) as script_file:
        script = script_file.readlines()
    session = Session(out)
    try:
        if page is not None:
            program = session.page_command(os.path.abspath(page[0]), page[1], browser)
        else:
            program = os.path.abspath(program)
        transcript, failures = run(session, script, session.up(program), browser)
    except (SetupError, subprocess.SubprocessError, OSError) as error:
        print('screen reader check could not run: %s (output in %s)' % (error, out))
        print('What Orca said meanwhile:')
        print('\n'.join('  ' + text for text in utterances(session.log_lines())) or '  (nothing)')
        session.down()
        print_report(session.report())
        return 2
    except BaseException:
        session.down()
        raise
    session.down()
    with open(os.path.join(out, 'transcript.txt'), 'w') as saved:
        saved.write('\n'.join(transcript) + '\n')
    print('\n'.join(transcript))
    for failure in failures:
        print('FAILED: ' + failure)
    if failures or session.program.cores():
        print_report(session.report())
    print('(output in %s)' % out)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
