#!/usr/bin/python3
"""The tool read aloud by Orca: korvane-demo with Orca running over speech-dispatcher's dummy
output, walked from its first control with Tab as a user does by ear. Orca's debug log records
each sentence it speaks; every stop of the walk must speak its control's name and role, the
stops that matter are checked against the sentences expected, in reading order, in English and in
Chinese, Space on GAMING MODE is spoken as checked while the wire carries the switch, and the arrow
keys read the keys of the key page (a remapped one with what it does now), the colour slots and
the direction they choose on the lighting pages, and a slider's new value.

Usage (inside a private home, X server and D-Bus session, see run-orca-suite): test_orca.py BIN_DIR
Exits with 77 (skipped) when speech-dispatcher or Orca cannot start here.
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

import pyatspi

from korvane_a11y import WINDOW_TITLE, AtspiDriver, Tool, language_texts, wait_for

BIN_DIR = sys.argv.pop(1)
SKIPPED = 77
# Generous: the tool is an AddressSanitizer build on a shared machine.
START_SECONDS = 90
STEP_SECONDS = 30

SPEECHD_CONF = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
"""
# The dummy output module needs a sound device to open, even one that plays nowhere.
ASOUNDRC = "pcm.!default { type null }\n"
# Orca writes its debug log in blocks unless told otherwise.
ORCA_CUSTOMIZATIONS = "import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n"

# A line of the log: "12:00:00.000000 - SPEECH OUTPUT: 'text'" and maybe the voice used.
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*?)'(\{.*\})?\s*$")
# Orca names an object as [role | name].
FOCUS_CHANGE = re.compile(r"ORCA: Changing locusOfFocus from .* to \[(.*) \| (.*)\]\. Notify: True")
EVENT_DONE = "^^^^^ PROCESS OBJECT EVENT"


# The stops that matter, as Orca reads them in English: (role, control, sentence), in reading
# order. The list of keys reads how many keys it has and the key that the arrow keys walk from.
EXPECTED_EN = [
    ("push button", "SETTINGS", "SETTINGS push button."),
    ("radio button", "KEY", "FUNCTIONS. list. KEY. selected radio button"),
    ("radio button", "MACRO", "MACRO. not selected radio button"),
    ("radio button", "COLOR", "COLOR. not selected radio button"),
    ("radio button", "BACKLIGHTING", "BACKLIGHTING. not selected radio button"),
    ("list", "KEYBOARD KEYS", "KEYBOARD KEYS. List with 104 items. Esc."),
    ("check box", "GAMING MODE", "GAMING MODE check box not checked."),
    ("radio button", "PROFILE P01", "PROFILES. list. PROFILE P01. selected radio button"),
    ("status bar", "KEYBOARD CONNECTED: FIRMWARE 1.05", "KEYBOARD CONNECTED: FIRMWARE 1.05 statusbar."),
]

# In gaming mode the key page's controls join the walk. From Esc the arrow keys walk down the left
# edge to Caps, Enter selects it, the KEY input shows it and takes A; the list then reads from Caps
# with its new function, and so does Caps once walked to again.
EXPECTED_KEYS_EN = [
    ("list", "KEYBOARD KEYS", "KEYBOARD KEYS. List with 104 items. Esc."),
    ("list item", "`", "`"),
    ("list item", "Tab", "Tab."),
    ("list item", "Caps", "Caps."),
    ("text", "KEY", "KEY text. Caps."),
    ("push button", "APPLY", "APPLY push button."),
    ("list", "KEYBOARD KEYS", "KEYBOARD KEYS. List with 104 items. Caps: A."),
    ("list item", "Tab", "Tab."),
    ("list item", "Caps: A", "Caps: A."),
]

# The backlighting page's colour slots, LOOP chosen at first: the arrow keys choose slot 7, then
# 6, each read with its colour; the speed slider, whose steps read their new value; then the
# colour page's direction picker for WAVE, whose arrow keys read the direction they pick.
EXPECTED_LIGHTING_EN = [
    ("panel", "COLOR", "COLOR panel."),
    ("radio button", "COLOR 7", "COLOR 7. selected radio button 255, 255, 255."),
    ("radio button", "COLOR 6", "COLOR 6. selected radio button 255, 0, 255."),
    ("slider", "SPEED", "SPEED slider 4. 4 / 7."),
    ("panel", "DIRECTION", "DIRECTION panel. RIGHT."),
    ("radio button", "UP", "UP. selected radio button"),
    ("radio button", "LEFT", "LEFT. selected radio button"),
]


class CannotStart(Exception):
    pass


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


class Orca:
    """speech-dispatcher with its dummy output and Orca over it, in the private home."""

    def __init__(self, home):
        write(os.path.join(home, ".asoundrc"), ASOUNDRC)
        write(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), SPEECHD_CONF)
        write(os.path.join(home, ".local", "share", "orca", "orca-customizations.py"), ORCA_CUSTOMIZATIONS)
        self.log_path = os.path.join(home, "orca.log")
        # What the two programs print themselves, shown when they do not start.
        self.output = open(os.path.join(home, "output.log"), "w")
        self.processes = []
        try:
            self.start_both()
        except CannotStart:
            self.stop()
            raise

    def start_both(self):
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0"])
        if not wait_for(lambda: os.path.exists(socket) or self.ended(), seconds=START_SECONDS) \
                or self.ended():
            raise CannotStart("speech-dispatcher did not open its socket")
        self.start(["orca", "--replace", "--debug-file", self.log_path])
        if not wait_for(lambda: "Screen reader on." in self.speech() or self.ended(), START_SECONDS) \
                or self.ended():
            raise CannotStart("Orca did not say 'Screen reader on.'; its log ends:\n"
                              + "".join(self.lines()[-20:]))

    def start(self, command):
        if not shutil.which(command[0]):
            raise CannotStart(f"{command[0]} is not installed")
        self.processes.append(subprocess.Popen(command, stdout=self.output, stderr=subprocess.STDOUT))

    def ended(self):
        return any(p.poll() is not None for p in self.processes)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.output.close()

    def lines(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.readlines()
        except FileNotFoundError:
            return []

    def speech(self, since=0):
        return [m.group(1) for m in map(SPEECH.search, self.lines()[since:]) if m]

    def focus_changes(self, since=0):
        """After line `since`: each control Orca moved its focus to and has done with, as (role,
        name, the sentence it spoke for it)."""
        lines = self.lines()[since:]
        changes = []
        for at, line in enumerate(lines):
            change = FOCUS_CHANGE.search(line)
            if not change:
                continue
            done = next((i for i in range(at + 1, len(lines)) if EVENT_DONE in lines[i]), None)
            if done is None:
                break
            spoken = [m.group(1) for m in map(SPEECH.search, lines[at:done]) if m]
            changes.append((change.group(1), change.group(2), " ".join(spoken)))
        return changes

    def focus_spoken(self, since):
        """The first control Orca moved its focus to after line `since`, once done; else None."""
        changes = self.focus_changes(since)
        return changes[0] if changes else None

    def locus(self):
        """The control Orca holds its focus on, as (role, name), once it is done with it."""
        changes = self.focus_changes()
        return changes[-1][:2] if changes else None

    def problems(self, since):
        return [line.strip() for line in self.lines()[since:] if "zombie" in line or "ERROR" in line]


def key(window, name):
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", name], check=True)


class OrcaTest(AtspiDriver, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.orca = ORCA
        cls.tool = Tool(BIN_DIR)
        cls.addClassCleanup(cls.tool.stop)
        cls.window = wait_for(cls.find_window, seconds=START_SECONDS)
        assert cls.window, f"the tool's window did not appear; it is {cls.tool.state()}"
        cls.app = wait_for(cls.find_app, seconds=START_SECONDS)
        assert cls.app, f"the tool did not appear on the accessibility bus; it is {cls.tool.state()}"
        cls.app.set_cache_mask(0)
        # The opening animation ends with the function menu and the first page in place.
        assert wait_for(lambda: cls.shown_named("KEYBOARD KEYS"), START_SECONDS), "the key page did not show"
        subprocess.run(["xdotool", "windowfocus", "--sync", cls.window], check=True)
        # Orca reads the window, then the scene's view that holds the focus in it. Only once it is
        # done with both is the next focus change the answer to a key.
        assert wait_for(lambda: cls.orca.locus() == ("filler", WINDOW_TITLE), STEP_SECONDS), \
            f"Orca did not settle on the window: {cls.orca.speech()}"

    @staticmethod
    def find_window():
        found = subprocess.run(["xdotool", "search", "--name", WINDOW_TITLE], capture_output=True,
                               text=True).stdout.split()
        return found[0] if found else None

    def press(self, name):
        """Presses a key in the window; what Orca then said for the control that took the focus."""
        since = len(self.orca.lines())
        key(self.window, name)
        stop = wait_for(lambda: self.orca.focus_spoken(since), STEP_SECONDS)
        self.assertTrue(stop, f"Orca read no control after {name}: "
                              f"{self.orca.speech(since)} {self.orca.problems(since)}")
        return stop

    def said_after(self, name, expected):
        """Presses a key and waits for a sentence; the sentences Orca spoke meanwhile."""
        since = len(self.orca.lines())
        key(self.window, name)
        wait_for(lambda: any(expected in s for s in self.orca.speech(since)), STEP_SECONDS)
        return self.orca.speech(since)

    def walk(self):
        """Tab from the first control around to it again: each stop as (role, name, sentence)."""
        stops = [self.press("Tab")]
        while len(stops) < 100:
            stop = self.press("Tab")
            if stop[:2] == stops[0][:2]:
                return stops
            stops.append(stop)
        self.fail(f"Tab did not come round to the first control: {stops}")

    def tab_to(self, name, role):
        """Tab until the control of that name and role holds the focus; the stops on the way, as
        (role, name, sentence), that one last."""
        passed = []
        for _ in range(60):
            passed.append(self.press("Tab"))
            if passed[-1][:2] == (role, name):
                return passed
        self.fail(f"Tab did not reach the {role} {name}, only {passed}")

    def shows(self, name, role, description):
        """Waits until the control of that name and role shows that text."""
        return wait_for(lambda: [n for n in self.shown_named(name, role) if n.description == description],
                        STEP_SECONDS)

    def assertReadInOrder(self, stops, expected):
        """Each expected (role, control, sentence) is a stop spoken so, and in this order."""
        print("\n" + "\n".join(" | ".join(stop) for stop in stops))
        # Tab goes round: read from the first expected stop on.
        first = next((i for i, stop in enumerate(stops) if stop[:2] == expected[0][:2]), 0)
        stops = stops[first:] + stops[:first]
        spoken = [stop for stop in stops if stop[:2] in {e[:2] for e in expected}]
        self.assertEqual(spoken, expected)

    def assertEveryStopSpeaksItsNameAndRole(self, stops):
        for role, name, sentence in stops:
            with self.subTest(stop=name):
                self.assertNotEqual(name.strip(), "")
                self.assertIn(name, sentence)
                # Orca says "statusbar" for the role that AT-SPI calls "status bar", and "List with
                # N items" for a list.
                self.assertIn(role.replace(" ", ""), sentence.replace(" ", "").lower())

    def test_1_tabReadsEveryControlWithItsNameAndRoleInReadingOrder(self):
        stops = self.walk()
        self.assertEveryStopSpeaksItsNameAndRole(stops)
        self.assertReadInOrder(stops, EXPECTED_EN)

    def test_2_spaceOnGamingModeIsSpokenAsCheckedAndSwitchesTheKeyboard(self):
        self.tab_to("GAMING MODE", "check box")
        before = len(self.tool.frames())
        spoken = self.said_after("space", "checked")
        self.assertIn("checked", spoken)
        sent = wait_for(lambda: self.tool.new_frames(before, "09"), STEP_SECONDS)
        self.assertEqual([f.split()[1:3] for f in sent], [["09", "01"]])

    def test_3_theArrowKeysReadEachKeyWithWhatItDoesNow(self):
        stops = [self.tab_to("KEYBOARD KEYS", "list")[-1]]
        stops += [self.press("Down") for _ in range(3)]
        key(self.window, "Return")
        self.assertTrue(self.shows("KEY", pyatspi.ROLE_TEXT, "Caps"), "Enter selects the walked key")
        stops += self.tab_to("KEY", "text")
        key(self.window, "a")
        self.assertTrue(self.shows("KEY", pyatspi.ROLE_TEXT, "A"), "the KEY input takes the key typed")
        stops += self.tab_to("KEYBOARD KEYS", "list")
        stops += [self.press("Up"), self.press("Down")]
        self.assertReadInOrder(stops, EXPECTED_KEYS_EN)

    def test_4_theLightingControlsReadWhatTheArrowKeysChoose(self):
        self.tab_to("BACKLIGHTING", "radio button")
        key(self.window, "Return")
        self.assertTrue(wait_for(lambda: self.shown_named("SPEED", pyatspi.ROLE_SLIDER), STEP_SECONDS))
        stops = [self.tab_to("COLOR", "panel")[-1], self.press("Left"), self.press("Left")]
        stops.append(self.tab_to("SPEED", "slider")[-1])
        self.assertIn("3", self.said_after("Left", "3"), "the slider's new value")
        self.act(self.only("COLOR", pyatspi.ROLE_RADIO_BUTTON))
        self.choose("OPTIONS", "EFFECTS")
        self.choose("EFFECTS", "WAVE")
        stops += [self.tab_to("DIRECTION", "panel")[-1], self.press("Up"), self.press("Left")]
        self.assertReadInOrder(stops, EXPECTED_LIGHTING_EN)
        self.tab_to("KEY", "radio button")
        key(self.window, "Return")
        self.assertTrue(wait_for(lambda: self.shown_named("KEYBOARD KEYS", pyatspi.ROLE_LIST), STEP_SECONDS))

    def test_5_theStopsReadInChinese(self):
        strings, scene = language_texts(BIN_DIR, "025044")
        self.act(self.only("SETTINGS", pyatspi.ROLE_PUSH_BUTTON))
        self.choose("LANGUAGE", "CHINESE (CN)")
        self.assertTrue(wait_for(lambda: self.shown_named(strings[29], pyatspi.ROLE_COMBO_BOX)),
                        "the language list is named in Chinese")
        self.act(self.only(scene["settings"], pyatspi.ROLE_PUSH_BUTTON))
        self.assertTrue(wait_for(lambda: self.shown_named(scene["keys"], pyatspi.ROLE_LIST)))
        stops = self.walk()
        self.assertEveryStopSpeaksItsNameAndRole(stops)
        connected = f"{scene['connected']} 1.05"
        self.assertReadInOrder(stops, [
            ("push button", scene["settings"], f"{scene['settings']} push button."),
            ("radio button", strings[74], f"{scene['functions']}. list. {strings[74]}. selected radio button"),
            ("radio button", strings[75], f"{strings[75]}. not selected radio button"),
            ("radio button", strings[76], f"{strings[76]}. not selected radio button"),
            ("radio button", strings[86], f"{strings[86]}. not selected radio button"),
            ("push button", scene["apply"], f"{scene['apply']} push button."),
            ("list", scene["keys"], f"{scene['keys']}. List with 104 items. Caps: A."),
            ("check box", strings[79], f"{strings[79]} check box checked."),
            ("status bar", connected, f"{connected} statusbar."),
        ])


if __name__ == "__main__":
    try:
        ORCA = Orca(os.environ["HOME"])
    except CannotStart as error:
        print(f"skipped: {error}")
        sys.exit(SKIPPED)
    try:
        unittest.main(verbosity=2)
    finally:
        ORCA.stop()
