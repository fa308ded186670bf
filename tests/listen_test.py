# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: the real program under the openbox window manager with the Orca screen
reader of this system speaking to a silent sound device; what Orca says is read from its log. Each
row of the table presses keys, then waits, up to a deadline, until every phrase it must hear has been
said, and fails if a phrase it must not hear was said meanwhile. The rows run in order in one
session; the last starts a second session in which the program starts before Orca.
Usage: listen_test.py PROGRAM [TRANSCRIPT]"""

import os
import re
import shutil
import subprocess
import sys
import time

from desktop_session import DesktopSession, clipboard, set_clipboard, xdotool

HERE = os.path.dirname(os.path.abspath(__file__))
ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'")
failures = []
transcript = []


class Orca:
    """Orca in the session that runs now (its runtime folder is XDG_RUNTIME_DIR, and the session
    ends it with itself), and what it has said so far."""

    def __init__(self):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        home = os.path.join(runtime, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        # Speech goes to a sound device that swallows it; the log is the record.
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(f'LogLevel 1\nLogDir "{runtime}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                       'DefaultLanguage "en"\nTimeout 5\n')
        self.log = os.path.join(runtime, "orca.log")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "orca_speech.py"), self.log], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0

    def keep(self, name):
        """Keeps Orca's whole log beside the transcript, for when a row fails."""
        if len(sys.argv) > 2:
            shutil.copy(self.log, os.path.join(os.path.dirname(os.path.abspath(sys.argv[2])), name))

    def said(self):
        """Everything said so far, in order."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as log:
            return [match.group(2) for match in map(SPEECH.match, log) if match]

    def listen(self, must, must_not=(), seconds=20, settle=1.5):
        """Waits until each phrase of `must` has been said since the last call, in order, then
        `settle` seconds more for anything said late; checks that no phrase of `must_not` was said.
        Returns what was said."""
        end = time.monotonic() + seconds
        while True:
            said = self.said()[self.heard:]
            if heard_in_order(said, must) or time.monotonic() > end:
                break
            time.sleep(0.1)
        time.sleep(settle if heard_in_order(said, must) else 0)
        said = self.said()[self.heard:]
        self.heard += len(said)
        return said


def heard_in_order(said, phrases):
    position = 0
    for phrase in phrases:
        position = next((i + 1 for i in range(position, len(said)) if phrase in said[i]), None)
        if position is None:
            return False
    return True


def row(orca, action, keys, must, must_not=(), seconds=20):
    """One row of the table: does `keys`, then listens."""
    transcript.append(f"#### {action}")
    keys()
    # A row that must not hear something listens on a while after its phrases, for late speech.
    said = orca.listen(must, must_not, seconds, settle=1.5 if must_not else 0.3)
    transcript.extend(f"     {utterance}" for utterance in said)
    if not heard_in_order(said, must):
        missing = [phrase for phrase in must if not any(phrase in utterance for utterance in said)]
        failures.append(f"{action}: not heard {missing or must} in that order; heard {said}")
    for phrase in must_not:
        if any(phrase in utterance for utterance in said):
            failures.append(f"{action}: heard {phrase!r}, which must not be said; heard {said}")
    return said


def keys(*names, delay=120):
    return lambda: xdotool("key", "--delay", str(delay), *names)


def orca_keys(*names):
    """Keys pressed with Orca's modifier, Insert, held."""
    return lambda: xdotool("keydown", "Insert", "key", *names, "keyup", "Insert")


def until(orca, press, phrase, most=30):
    """Presses `press` until `phrase` is said; review commands move one step a press."""
    for _ in range(most):
        press()
        said = orca.listen([""], seconds=5, settle=0.2)  # whatever the step says
        transcript.extend(f"     {utterance}" for utterance in said)
        if any(phrase in utterance for utterance in said):
            return True
    return False


SUMMARY_71 = "Half wavelength 2111.21 cm; upper section 1021.2 cm; lower section 994.6 cm"
SUMMARY_142 = "Half wavelength 1055.61 cm; upper section 507.5 cm; lower section 494.3 cm"
# Flat review from the top, line by line, at the desktop's default font: a group's title on the line
# before its rows, every value on the line of its caption.
LINES = [
    "Frequency: 14.200 MHz",
    "Diameter upper section: 8.0 mm",
    "Diameter lower section: 1.5 mm",
    "Isolation factor, upper: 1.00",
    "Isolation factor, lower: 0.96",
    "Choke self resonance at: 13.348 - 13.490 MHz",
    "Use this link to calculate the coil:",
    ADDRESS,
    "Free space, half wavelength: 1055.61cm",
    "Free space, quarter wavelength: 527.80cm",
    "Upper section K2ATY formula Lower section K2ATY formula",
    "L/D ratio: 1319.5091 L/D ratio: 7037.3816",
    "K factor:: 0.961554126 K factor:: 0.975615528",
    "Section length: 507.5cm Section length: 494.3cm",
    "Resulting ratio: 7207 Resulting ratio: 7020",
    "LA1IC formula LA1IC formula",
    "6820/f 6670/f",
    "Section length: 480.3cm Section length: 469.7cm",
    "VK1NAM formula VK1NAM formula",
    "6838/f 6526/f",
    "Section length: 481.5cm Section length: 459.6cm",
    "Exit",
]


def orca_ready(orca):
    """Waits until Orca says it is on; what it says after that belongs to the next row."""
    said = orca.listen(["Screen reader on"], seconds=60, settle=0)
    if not heard_in_order(said, ["Screen reader on"]):
        raise RuntimeError(f"Orca did not start; it said {said}")
    on = next(i for i, utterance in enumerate(said) if "Screen reader on" in utterance) + 1
    orca.heard -= len(said) - on
    transcript.extend(f"     {utterance}" for utterance in said[:on])


def listen_to_the_window(program):
    orcas = []

    def start_orca():
        transcript.append("#### Orca starts")
        orcas.append(Orca())
        orca_ready(orcas[0])
        transcript.append("#### the program starts")

    with DesktopSession(program, window_manager=True, before_program=start_orca):
        orca = orcas[0]
        said = orca.listen(["Pendrake frame", "Exit push button"], seconds=30)
        transcript.extend(f"     {utterance}" for utterance in said)
        if not heard_in_order(said, ["Pendrake frame", "Exit push button"]):
            failures.append(f"the program starts: heard {said}")
        boxes = [("Frequency: 14.200 spin button", "megahertz"),
                 ("Diameter upper section: 8.0 spin button", "millimetres"),
                 ("Diameter lower section: 1.5 spin button", "millimetres"),
                 ("Isolation factor, upper: 1.00 spin button", "Using bare wire, set value to 1.0"),
                 ("Isolation factor, lower: 0.96 spin button", None)]
        for box, description in boxes:
            row(orca, "Tab", keys("Tab"), [box] + ([description] if description else []),
                ["Frequency in megahertz", "Frequency: Frequency:"])
        row(orca, "Tab to the link", keys("Tab"), ["Coil calculator address link", ADDRESS])
        # Orca's keypad commands are given where a key that reached the program would change
        # nothing: on the link.
        row(orca, "Insert+KP_Enter (the window's title)", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Tab to Exit", keys("Tab"), ["Exit push button"])

        row(orca, "Tab to the frequency, Ctrl+A", keys("Tab", "ctrl+a"), ["Frequency: 14.200 spin button"])
        # Typed at a user's pace: nothing about the results until typing pauses, then the new
        # figures once; not those of 7 MHz on the way.
        said = row(orca, "typing 7.1, then a pause", keys("7", "period", "1", delay=250), [SUMMARY_71],
                   ["Half wavelength 2141.37", "Half wavelength 14989.62"])
        if sum(SUMMARY_71 in utterance for utterance in said) != 1:
            failures.append(f"typing 7.1: the figures were not said once: {said}")
        row(orca, "leaving the box, the figures heard already", keys("Tab"), ["Diameter upper section: 8.0 spin button"],
            ["Half wavelength"])
        row(orca, "back, typing 14.2 and leaving at once",
            keys("shift+Tab", "ctrl+a", "1", "4", "period", "2", "Tab", delay=200),
            ["Diameter upper section: 8.0 spin button", SUMMARY_142], ["Half wavelength 1498"])

        transcript.append("#### Tab to the link")
        if not until(orca, keys("Tab"), "Coil calculator address link", most=8):
            failures.append("Tab did not reach the link")
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)

        transcript.append("#### Insert+KP_Home, then KP_Page_Up to the K2ATY section lengths")
        orca_keys("KP_Home")()
        found = until(orca, keys("KP_Page_Up"), "Section length: 507.5cm")
        found = found and until(orca, keys("KP_Right"), "507.5cm", most=5)
        if not found:
            failures.append("flat review did not reach the upper K2ATY section length")
        row(orca, "Insert+KP_Begin on the upper section length", orca_keys("KP_Begin"),
            ["Section length: 507.5cm", "Upper section K2ATY formula, 16 ft 7.8 in"])

        set_clipboard("before")
        row(orca, "Return on the link", keys("Return"), ["Address copied"])
        if clipboard() != ADDRESS:
            failures.append(f"Return on the link copied {clipboard()!r}")
        row(orca, "Ctrl+Shift+C", keys("ctrl+shift+c"), ["Results copied"])
        orca.keep("orca-window.log")


def listen_with_the_program_first(program):
    """Orca starts after the program, at a large desktop font (16 pt): the program is heard, and
    each box's value still sits on the line of its caption."""
    with DesktopSession(program, window_manager=True, font_points=16):
        wait_for_window()
        transcript.append("#### the program started at a 16-point font, then Orca starts")
        orca = Orca()
        orca_ready(orca)
        row(orca, "Orca meets the running program", lambda: None, ["Pendrake frame", "Exit push button"], seconds=30)
        row(orca, "Tab", keys("Tab"), ["Frequency: 14.200 spin button"])
        row(orca, "Shift+Tab twice, back past Exit to the link", keys("shift+Tab", "shift+Tab"),
            ["Exit push button", "Coil calculator address link"])
        row(orca, "Insert+KP_Enter", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:5]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)
        orca.keep("orca-program-first.log")


def wait_for_window():
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pendrake$"], check=True,
                   capture_output=True, timeout=30)


if __name__ == "__main__":
    program = sys.argv[1]
    listen_to_the_window(program)
    listen_with_the_program_first(program)
    print("\n".join(transcript))
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as out:
            out.write("\n".join(transcript) + "\n")
    for failure in failures:
        print("FAIL:", failure)
    print(f"listen: {len(failures)} failed")
    sys.exit(1 if failures else 0)
