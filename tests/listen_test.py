# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: the real program under the openbox window manager with the Orca screen
reader of this system speaking through speech-dispatcher, with the system's punctuation settings, to
a silent sound device; what Orca says is read from its log. Each row of the table presses keys, then
waits, up to a deadline, until every phrase it must hear has been said; a row that must not hear a
phrase also listens on through a quiet period longer than the program's pauses, since only time can
show that something is not said. Keys go to the program only where their precondition holds: the
focus where the row needs it, checked through AT-SPI. The rows run in order in one session: the
program starts after Orca (window), or before it (program-first).
Usage: listen_test.py window|program-first PROGRAM [TRANSCRIPT]"""

import os
import re
import shutil
import sys
import time

import accessible
from accessible import by_name, find_application, has_focus, press, press_until, settle, spin_button
from desktop_session import DesktopSession, Failed, clipboard, require, set_clipboard, wait_until, xdotool

HERE = os.path.dirname(os.path.abspath(__file__))
ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'")
# The program speaks the new figures once typing has paused this long, or this long after a box is left.
TYPING_PAUSE = 1.0
LEAVING_PAUSE = 0.5
QUIET = 1.5  # longer than either pause, with time for Orca to speak what the program sent
failures = []
transcript = []


class Orca:
    """Orca and speech-dispatcher in the session, ended with it, and what Orca has said so far."""

    def __init__(self, session):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        home = os.path.join(runtime, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        # Speech goes to a sound device that swallows it; Orca's log is the record. The system's
        # punctuation settings apply, as they do to a user's speech.
        with open("/etc/speech-dispatcher/speechd.conf") as system:
            symbols = [line for line in system if line.startswith("Symbols")]
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(f'LogLevel 1\nLogDir "{runtime}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                       'DefaultLanguage "en"\n' + "".join(symbols))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        # Started here in the foreground, so that the session owns it; Orca finds it by its socket.
        session.start(["speech-dispatcher", "--run-single", "--timeout", "0"], env=env)
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        require(wait_until(lambda: os.path.exists(socket), seconds=30), "speech-dispatcher did not start")
        self.log = os.path.join(runtime, "orca.log")
        session.start(["/usr/bin/python3", os.path.join(HERE, "orca_speech.py"), self.log], env=env)
        self.heard = 0

    def keep(self, name):
        """Keeps Orca's whole log beside the transcript, for when a row fails."""
        if len(sys.argv) > 3:
            shutil.copy(self.log, os.path.join(os.path.dirname(os.path.abspath(sys.argv[3])), name))

    def said(self):
        """Everything said so far, in order."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as log:
            return [match.group(2) for match in map(SPEECH.match, log) if match]

    def listen(self, must, seconds=20, quiet=0.0):
        """Waits until each phrase of `must` has been said since the last call, in order, and
        then `quiet` seconds more for anything said late. Returns what was said."""
        wait_until(lambda: heard_in_order(self.said()[self.heard:], must), seconds)
        if heard_in_order(self.said()[self.heard:], must):
            time.sleep(quiet)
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
    """One row of the table: does `keys`, then listens; checks that every phrase of `must` was
    said, in order, and that no phrase of `must_not` was said, which a quiet period follows."""
    transcript.append(f"#### {action}")
    keys()
    said = orca.listen(must, seconds, quiet=QUIET if must_not else 0.0)
    transcript.extend(f"     {utterance}" for utterance in said)
    if not heard_in_order(said, must):
        missing = [phrase for phrase in must if not any(phrase in utterance for utterance in said)]
        failures.append(f"{action}: not heard {missing or must} in that order; heard {said}")
    for phrase in must_not:
        if any(phrase in utterance for utterance in said):
            failures.append(f"{action}: heard {phrase!r}, which must not be said; heard {said}")
    return said


def keys(*names):
    return lambda: xdotool("key", "--delay", "120", *names)


def at_pace(*names, gap=0.2):
    """Presses keys one at a time, `gap` seconds apart, as a user types; the keys must leave the
    test faster than the program's typing pause, or what is heard would not say whether the
    program waits for the pause."""
    def press_keys():
        times = []
        for name in names:
            if times:
                time.sleep(max(0.0, times[-1] + gap - time.monotonic()))
            xdotool("key", name)
            times.append(time.monotonic())
        slowest = max((b - a for a, b in zip(times, times[1:])), default=0.0)
        require(slowest < TYPING_PAUSE * 0.8,
                f"two keys left {slowest:.2f} s apart: the machine is too slow to show the typing pause")
    return press_keys


def orca_keys(*names):
    """Keys pressed with Orca's modifier, Insert, held."""
    return lambda: xdotool("keydown", "Insert", "key", *names, "keyup", "Insert")


def until(orca, press_key, phrase, most=30):
    """Presses `press_key` until `phrase` is said; review commands move one step a press."""
    for _ in range(most):
        press_key()
        said = orca.listen([""], seconds=5)  # whatever the step says
        transcript.extend(f"     {utterance}" for utterance in said)
        if any(phrase in utterance for utterance in said):
            return True
    return False


SUMMARY_71 = "Half wavelength 2111.21 cm. Upper section 1021.2 cm. Lower section 994.6 cm."
SUMMARY_142 = "Half wavelength 1055.61 cm. Upper section 507.5 cm. Lower section 494.3 cm."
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


def start_orca(session):
    """Orca, once it says it is on; what it says after that belongs to the next row."""
    transcript.append("#### Orca starts")
    orca = Orca(session)
    said = orca.listen(["Screen reader on"], seconds=60)
    require(heard_in_order(said, ["Screen reader on"]), f"Orca did not start; it said {said}")
    on = next(i for i, utterance in enumerate(said) if "Screen reader on" in utterance) + 1
    orca.heard -= len(said) - on
    transcript.extend(f"     {utterance}" for utterance in said[:on])
    return orca


def on_the_link(app):
    """Orca's review keys go to the program too; on the link, the keys Orca uses change nothing."""
    link = by_name(app, "Coil calculator address")
    require(settle(lambda: has_focus(link)), "the focus is not on the link, where Orca's keys change nothing")


def listen_to_the_window(program):
    with DesktopSession(window_manager=True) as session:
        accessible.connect()
        orca = start_orca(session)
        transcript.append("#### the program starts")
        session.start_program(program)
        app = find_application()
        said = orca.listen(["Pendrake frame", "Exit push button"], seconds=30)
        transcript.extend(f"     {utterance}" for utterance in said)
        if not heard_in_order(said, ["Pendrake frame", "Exit push button"]):
            failures.append(f"the program starts: heard {said}")
        require(settle(lambda: has_focus(by_name(app, "Exit"))), "the focus is not on Exit at the start")
        boxes = [("Frequency: 14.200 spin button", "megahertz"),
                 ("Diameter upper section: 8.0 spin button", "millimetres"),
                 ("Diameter lower section: 1.5 spin button", "millimetres"),
                 ("Isolation factor, upper: 1.00 spin button", "Using bare wire, set value to 1.0"),
                 ("Isolation factor, lower: 0.96 spin button", None)]
        for box, description in boxes:
            row(orca, "Tab", lambda: press(app, "Tab"), [box] + ([description] if description else []),
                ["Frequency in megahertz", "Frequency: Frequency:"])
        row(orca, "Tab to the link", lambda: press(app, "Tab"), ["Coil calculator address link", ADDRESS])
        on_the_link(app)
        row(orca, "Insert+KP_Enter (the window's title)", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Tab to Exit", lambda: press(app, "Tab"), ["Exit push button"])

        frequency = spin_button(app, "Frequency:")
        row(orca, "Tab to the frequency, Ctrl+A", lambda: (press(app, "Tab"), xdotool("key", "ctrl+a")),
            ["Frequency: 14.200 spin button"])
        require(has_focus(frequency), "the focus is not in the frequency box")
        # Typed at a user's pace: nothing about the results until typing pauses, then the new
        # figures once; not those of 7 MHz on the way.
        said = row(orca, "typing 7.1, then a pause", at_pace("7", "period", "1", gap=0.25), [SUMMARY_71],
                   ["Half wavelength 2141.37", "Half wavelength 14989.62"])
        if sum(SUMMARY_71 in utterance for utterance in said) != 1:
            failures.append(f"typing 7.1: the figures were not said once: {said}")
        row(orca, "leaving the box, the figures heard already", lambda: press(app, "Tab"),
            ["Diameter upper section: 8.0 spin button"], ["Half wavelength"])
        row(orca, "back, typing 14.2 and leaving at once",
            at_pace("shift+Tab", "ctrl+a", "1", "4", "period", "2", "Tab"),
            ["Diameter upper section: 8.0 spin button", SUMMARY_142], ["Half wavelength 1498"])

        transcript.append("#### Tab to the link")
        press_until(app, "Tab", by_name(app, "Coil calculator address"))
        said = orca.listen(["Coil calculator address link"], seconds=10)
        transcript.extend(f"     {utterance}" for utterance in said)
        on_the_link(app)
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)

        transcript.append("#### Insert+KP_Home, then KP_Page_Up to the K2ATY section lengths")
        on_the_link(app)
        orca_keys("KP_Home")()
        found = until(orca, keys("KP_Page_Up"), "Section length: 507.5cm")
        found = found and until(orca, keys("KP_Right"), "507.5cm", most=5)
        if not found:
            failures.append("flat review did not reach the upper K2ATY section length")
        row(orca, "Insert+KP_Begin on the upper section length", orca_keys("KP_Begin"),
            ["Section length: 507.5cm", "Upper section K2ATY formula, 16 ft 7.8 in"])

        on_the_link(app)
        set_clipboard("before")
        row(orca, "Return on the link", keys("Return"), ["Address copied"])
        check_clipboard = settle(lambda: clipboard() == ADDRESS)
        if not check_clipboard:
            failures.append(f"Return on the link copied {clipboard()!r}")
        row(orca, "Ctrl+Shift+C", keys("ctrl+shift+c"), ["Results copied"])
        orca.keep("orca-window.log")


def listen_with_the_program_first(program):
    """Orca starts after the program, at a large desktop font (16 pt): the program is heard, and
    each box's value still sits on the line of its caption."""
    with DesktopSession(window_manager=True, font_points=16) as session:
        accessible.connect()
        session.start_program(program)
        app = find_application()
        require(settle(lambda: has_focus(by_name(app, "Exit"))), "the focus is not on Exit at the start")
        transcript.append("#### the program started at a 16-point font, then Orca starts")
        orca = start_orca(session)
        row(orca, "Orca meets the running program", lambda: None, ["Pendrake frame", "Exit push button"], seconds=30)
        row(orca, "Tab", lambda: press(app, "Tab"), ["Frequency: 14.200 spin button"])
        row(orca, "Shift+Tab twice, back past Exit to the link",
            lambda: press_until(app, "shift+Tab", by_name(app, "Coil calculator address")),
            ["Exit push button", "Coil calculator address link"])
        on_the_link(app)
        row(orca, "Insert+KP_Enter", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:5]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)
        orca.keep("orca-program-first.log")


if __name__ == "__main__":
    scenario, program = sys.argv[1:3]
    try:
        {"window": listen_to_the_window, "program-first": listen_with_the_program_first}[scenario](program)
    except Failed as failed:
        failures.append(f"{failed} (the test ends here)")
    print("\n".join(transcript))
    if len(sys.argv) > 3:
        with open(sys.argv[3], "w") as out:
            out.write("\n".join(transcript) + "\n")
    for failure in failures:
        print("FAIL:", failure)
    print(f"listen: {len(failures)} failed")
    sys.exit(1 if failures else 0)
