#!/usr/bin/python3
"""The page's screen-reader checks play a Tab again, once, when Orca's log shows that it passed
over the Tab in silence because Chromium told the caret before the focus; never otherwise. Run
against log lines in Orca's format, with a stand-in for the session."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_check import focus_taken_quietly, run  # noqa: E402

RANGE = '[entry | Range [m]]'

# What Orca logged when Chromium's caret event for the range reached it before the focus.
CARET_FIRST = '''\
06:30:50.121780 - EVENT MANAGER: object:text-caret-moved for [entry | Range [m]] in [application | Chromium] (1, 0, 0)
vvvvv PROCESS OBJECT EVENT object:text-caret-moved vvvvv
06:30:50.132573 - WEB: Setting context and focus to: [entry | Range [m]], 1
06:30:50.133878 - ORCA: Changing locusOfFocus from [entry | Yield in Kilotons] to [entry | Range [m]]. Notify: False
^^^^^ PROCESS OBJECT EVENT object:text-caret-moved ^^^^^
06:30:50.140039 - EVENT MANAGER: object:state-changed:focused for [entry | Range [m]] in [application | Chromium] (1, 0, 0)
vvvvv PROCESS OBJECT EVENT object:state-changed:focused vvvvv
06:30:50.182545 - ORCA: Setting locusOfFocus to existing locusOfFocus
^^^^^ PROCESS OBJECT EVENT object:state-changed:focused ^^^^^
'''.splitlines(keepends=True)

# ... and when the focus had reached it first: the field is spoken.
FOCUS_FIRST = '''\
07:54:51.540108 - EVENT MANAGER: object:text-caret-moved for [entry | Range [m]] in [application | Chromium] (1, 0, 0)
07:54:51.542499 - EVENT MANAGER: object:state-changed:focused for [entry | Range [m]] in [application | Chromium] (1, 0, 0)
vvvvv PROCESS OBJECT EVENT object:text-caret-moved vvvvv
07:54:51.549847 - WEB: Focused text field is not (yet) the locus of focus.
07:54:51.551126 - ORCA: Changing locusOfFocus from [entry | Yield in Kilotons] to [entry | Range [m]]. Notify: True
07:54:51.564714 - SPEECH OUTPUT: 'Range [m] entry 0.'{'established': False}
^^^^^ PROCESS OBJECT EVENT object:text-caret-moved ^^^^^
'''.splitlines(keepends=True)


def speech(text):
    return ["08:00:00.000000 - SPEECH OUTPUT: '%s'{'established': False}\n" % text]


class Session:
    """Answers each key with the log lines queued for it, and waits for nothing."""

    def __init__(self, answers):
        self.answers = list(answers)
        self.lines = []
        self.keys = []

    def log_lines(self):
        return list(self.lines)

    def press(self, keys):
        self.keys += keys
        self.lines += self.answers.pop(0) if self.answers else []

    def quiet(self):
        pass

    @staticmethod
    def wait(ready, seconds):
        return ready()


class FocusTakenQuietly(unittest.TestCase):
    def test_names_the_field_only_when_the_caret_came_first(self):
        self.assertEqual(focus_taken_quietly(CARET_FIRST), RANGE)
        self.assertIsNone(focus_taken_quietly(FOCUS_FIRST))
        # A quiet move whose focus has not arrived (yet) is not the race.
        self.assertIsNone(focus_taken_quietly(CARET_FIRST[:5]))


class Replay(unittest.TestCase):
    script = ['key Tab\n', 'expect Range\n']

    def test_a_tab_lost_to_the_race_is_played_again_once(self):
        session = Session([CARET_FIRST, speech('Yield in Kilotons entry 20.'),
                           speech('Range [m] entry 0.')])
        transcript, failures = run(session, self.script, 0)
        self.assertEqual(failures, [])
        self.assertEqual(session.keys, ['Tab', 'shift+Tab', 'Tab'])
        self.assertIn('  [RACE] Chromium told the caret in %s before its focus; Orca took the '
                      'caret first and moved there without a word' % RANGE, transcript)
        self.assertEqual(transcript[-4:], ['### key shift+Tab (back, to play the step again)',
                                           '  Yield in Kilotons entry 20.',
                                           '### key Tab (played again)', '  Range [m] entry 0.'])

    def test_silence_fails_when_the_race_is_not_in_the_log_or_strikes_again(self):
        for answers, keys in (([[]], ['Tab']),
                              ([CARET_FIRST, [], CARET_FIRST], ['Tab', 'shift+Tab', 'Tab'])):
            session = Session(answers)
            _, failures = run(session, self.script, 0)
            self.assertEqual(session.keys, keys)
            self.assertEqual(len(failures), 1)
            self.assertIn("Orca did not say 'Range'", failures[0])

    def test_other_keys_are_never_played_again(self):
        session = Session([CARET_FIRST])
        _, failures = run(session, ['key Down\n', 'expect Range\n'], 0)
        self.assertEqual((session.keys, len(failures)), (['Down'], 1))


if __name__ == '__main__':
    unittest.main()
