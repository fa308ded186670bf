# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: the real program under the openbox window manager with the Orca screen
reader of this system speaking through speech-dispatcher, with the system's punctuation settings, to
a silent sound device. What Orca says is read from its log; what the voice received after the
punctuation settings ("K factor colon colon", "semi") from speech-dispatcher's. Each row of the table
presses keys, then waits, up to a deadline, until every phrase it must hear has been said; a row that
must not hear a phrase also listens on through a quiet period longer than the program's pauses, since
only time can show that something is not said. Keys go to the program only where their precondition
holds: the focus where the row needs it, checked through AT-SPI.
Scenarios, each a session of its own:
- window: the program starts after Orca; boxes, where am I, arrow steps and their values heard first
  (how soon is printed), typing a number out of range, the summary on demand, the link, the results
  by keys, flat review of the whole window, copies;
- program-first: the program starts before Orca, at a 16-point font;
- german, french, spanish: in a session of that language, the words in it and the figures with the
  decimal comma, by a voice of the language; reading down the window, each unit heard as a word;
- small-screen: on a Raspberry Pi's 800 x 480 display, Orca started after the program, where the
  window scrolls: every result reached by keys, heard with its meaning and scrolled into view, and
  Exit in sight.
Usage: listen_test.py SCENARIO PROGRAM [TRANSCRIPT]"""

import datetime
import os
import re
import shutil
import sys
import time

import accessible
from accessible import by_name, extents, find, find_application, has_focus, press, press_until, settle, spin_button
from desktop_session import DesktopSession, Failed, clipboard, require, set_clipboard, wait_until, xdotool

HERE = os.path.dirname(os.path.abspath(__file__))
ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
# The words between the quotes, which may hold an apostrophe; after them Orca may log its voice's settings.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?:\[?\{.*)?$")
HEARD = re.compile(r"^\[\w+ \w+ +\d+ (\d\d:\d\d:\d\d) \d+ : (\d+)\] speechd:\s+after: \|(.*)\|$")
# The program speaks the new figures once typing has paused this long, or this long after a box is left.
TYPING_PAUSE = 1.0
LEAVING_PAUSE = 0.5
QUIET = 1.5  # longer than either pause, with time for Orca to speak what the program sent
failures = []
transcript = []


class Orca:
    """Orca and speech-dispatcher in the session, ended with it, and what Orca has said so far."""

    def __init__(self, session, language="en"):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        home = os.path.join(runtime, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        self.speechd_log = os.path.join(runtime, "speech-dispatcher.log")
        # Speech goes to a sound device that swallows it. The system's punctuation settings apply, as
        # they do to a user's speech; speech-dispatcher logs the text as the voice receives it.
        with open("/etc/speech-dispatcher/speechd.conf") as system:
            symbols = [line for line in system if line.startswith("Symbols")]
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(f'LogLevel 5\nLogDir "{runtime}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                       f'DefaultLanguage "{language}"\n' + "".join(symbols))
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

    def said_with_times(self):
        """Everything said so far, in order, with the time Orca said it."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as log:
            return [(match.group(1), match.group(2)) for match in map(SPEECH.match, log) if match]

    def said(self):
        return [utterance for _, utterance in self.said_with_times()]

    def voice_heard(self):
        """What the voice received, after the punctuation settings, in order."""
        if not os.path.exists(self.speechd_log):
            return []
        with open(self.speechd_log, errors="replace") as log:
            return [re.sub(r"<[^>]*>", "", match.group(3)).replace("&lt;", "<").replace("&gt;", ">")
                    .replace("&amp;", "&") for match in map(HEARD.match, log) if match]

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
    """Presses keys `gap` seconds apart, as a user types, well within the program's typing pause.
    One xdotool paces them all: a busy machine delays starting a process far more than it delays
    the end of a sleep."""
    assert gap < TYPING_PAUSE / 2
    return lambda: xdotool("key", "--delay", str(int(gap * 1000)), *names)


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


def seconds_of(clock):
    hours, minutes, seconds = clock.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def half_wavelength(frequency):
    """How a summary begins for a frequency in megahertz."""
    return f"Half wavelength {14989.6229 / float(frequency):.2f} centimetres"


def steps_heard_first(orca, keys_and_values):
    """Arrow steps in the focused box, a user's pause apart: each new value must be Orca's first
    speech after the key, before the figures for it, and no step may go unheard. A loaded machine
    may keep the key from the program, or the program's words from the voice, past the summary's
    pause; the summary for the value before may then come first, and only that one. How soon each
    value is heard is printed, for scripts/bench: a measurement, not a verdict, which a busy
    machine would change without a fault."""
    transcript.append("#### arrow steps in the frequency box")
    previous = None
    for key, value in keys_and_values:
        if previous:  # a user's pause between steps, shorter than the summary's
            time.sleep(max(0.0, 0.6 - (datetime.datetime.now() - previous).total_seconds()))
        start = len(orca.said_with_times())
        pressed = datetime.datetime.now()
        xdotool("key", key)
        gap = (pressed - previous).total_seconds() if previous else 0.0
        previous = pressed
        heard = wait_until(lambda: any(value in said for _, said in orca.said_with_times()[start:]), seconds=5)
        said = orca.said_with_times()[start:]
        orca.heard = len(orca.said_with_times())
        transcript.extend(f"     {utterance}" for _, utterance in said)
        if not heard:
            failures.append(f"{key} to {value}: the value was not heard; heard {[s for _, s in said]}")
            continue
        due = said[0][1].startswith("notification ") and half_wavelength(value) not in said[0][1]
        if due:
            transcript.append(f"     ({gap:.2f} s since the last key: the summary for the value before came first)")
        clock, first = said[1] if due and len(said) > 1 else said[0]
        delay = seconds_of(clock) - seconds_of(pressed.strftime("%H:%M:%S.%f"))
        transcript.append(f"     ({key}: {first!r} heard {delay:.2f} s after the key)")
        print(f"step heard: {delay:.3f} s after {key}")
        if value not in first:
            failures.append(f"{key}: the value {value!r} was not the first thing heard: {[s for _, s in said]}")


SUMMARY_71 = "Half wavelength 2111.21 centimetres. Upper section 1021.2 centimetres. Lower section 994.6 centimetres."
SUMMARY_142 = "Half wavelength 1055.61 centimetres. Upper section 507.5 centimetres. Lower section 494.3 centimetres."
SUMMARY_900 = "Half wavelength 29.98 centimetres. Upper section 14.0 centimetres. Lower section 13.6 centimetres. Frequency 500.000 megahertz used."
# Flat review from the top, line by line, at the desktop's default font: captions, units and formulas in words, each
# group's meaning on the line before its rows, every value on the line of its caption.
LINES = [
    "Frequency 14.200 megahertz",
    "Diameter upper section 8.0 millimetres",
    "Diameter lower section 1.5 millimetres",
    "Isolation factor, upper 1.00",
    "Isolation factor, lower 0.96",
    "Choke self resonance at 13.348 to 13.490 megahertz",
    "Use this link to calculate the coil",
    ADDRESS,
    "Free space, half wavelength 1055.61 centimetres",
    "Free space, quarter wavelength 527.80 centimetres",
    "Upper section K2ATY formula Lower section K2ATY formula",
    "length to diameter ratio 1319.5091 length to diameter ratio 7037.3816",
    "K factor 0.961554126 K factor 0.975615528",
    "Section length 507.5 centimetres Section length 494.3 centimetres",
    "Resulting ratio 7207 Resulting ratio 7020",
    "Upper section LA1IC formula Lower section LA1IC formula",
    "6820 divided by f 6670 divided by f",
    "Section length 480.3 centimetres Section length 469.7 centimetres",
    "Upper section VK1NAM formula Lower section VK1NAM formula",
    "6838 divided by f 6526 divided by f",
    "Section length 481.5 centimetres Section length 459.6 centimetres",
    "Exit",
]
# What a result says when the keys come to it: caption, figure, then group and hint.
RESULTS = [
    ("Choke self resonance at", "13.348 to 13.490 megahertz", None),
    ("Free space, half wavelength", "1055.61 centimetres", "34 feet 7.6 inches"),
    ("Free space, quarter wavelength", "527.80 centimetres", "17 feet 3.8 inches"),
    ("length to diameter ratio", "1319.5091", "Upper section K2ATY formula"),
    ("K factor", "0.961554126", "Upper section K2ATY formula"),
    ("Section length", "507.5 centimetres", "Upper section K2ATY formula, 16 feet 7.8 inches"),
    ("Resulting ratio", "7207", "Upper section K2ATY formula"),
    ("length to diameter ratio", "7037.3816", "Lower section K2ATY formula"),
    ("K factor", "0.975615528", "Lower section K2ATY formula"),
    ("Section length", "494.3 centimetres", "Lower section K2ATY formula, 16 feet 2.6 inches"),
    ("Resulting ratio", "7020", "Lower section K2ATY formula"),
    ("Section length", "480.3 centimetres", "Upper section LA1IC formula, 15 feet 9.1 inches"),
    ("Section length", "469.7 centimetres", "Lower section LA1IC formula, 15 feet 4.9 inches"),
    ("Section length", "481.5 centimetres", "Upper section VK1NAM formula, 15 feet 9.6 inches"),
    ("Section length", "459.6 centimetres", "Lower section VK1NAM formula, 15 feet 0.9 inches"),
]


# What Orca says when it is on, in the session's language.
SCREEN_READER_ON = {"en": "Screen reader on", "de": "Bildschirmleser an", "fr": "Lecteur d’écran activé",
                    "es": "Lector de pantalla activado"}


def start_orca(session, language="en"):
    """Orca, once it says it is on; what it says after that belongs to the next row. The pointer
    waits in a corner, away from the window: a result under it could be selected with the mouse,
    which a reader says."""
    xdotool("mousemove", "0", "0")
    transcript.append("#### Orca starts")
    orca = Orca(session, language)
    on_phrase = SCREEN_READER_ON[language]
    said = orca.listen([on_phrase], seconds=60)
    require(heard_in_order(said, [on_phrase]), f"Orca did not start; it said {said}")
    on = next(i for i, utterance in enumerate(said) if on_phrase in utterance) + 1
    orca.heard -= len(said) - on
    transcript.extend(f"     {utterance}" for utterance in said[:on])
    return orca


def on_the_link(app):
    """Orca's review keys go to the program too; on the link, the keys Orca uses change nothing."""
    require(settle(lambda: has_focus(by_name(app, ADDRESS))),
            "the focus is not on the link, where Orca's keys change nothing")


def program_started(orca, session, program, heard=("Pendrake frame", "Exit push button"), exit_name="Exit"):
    transcript.append("#### the program starts")
    session.start_program(program)
    app = find_application()
    said = orca.listen(list(heard), seconds=30)
    transcript.extend(f"     {utterance}" for utterance in said)
    if not heard_in_order(said, heard):
        failures.append(f"the program starts: heard {said}")
    require(settle(lambda: has_focus(by_name(app, exit_name))), f"the focus is not on {exit_name} at the start")
    return app


def check_what_the_voice_heard(orca):
    """Nothing of the program reaches the voice as stray punctuation, at the system's settings."""
    heard = orca.voice_heard()
    transcript.append("#### what the voice received, after the punctuation settings")
    transcript.extend(f"     {text}" for text in heard)
    for stray in ("semi", "colon colon", "Doppelpunkt"):
        # The address is spelt out with its punctuation, as it must be.
        hits = [text for text in heard if stray in text and "hamwaves" not in text]
        if hits:
            failures.append(f"the voice received {stray!r}: {hits}")


def walk_the_results(orca, app, client=None):
    """From the link, Tab to the results and Down through every one: each heard with its caption,
    figure and meaning, and each in sight of the window's client area `client`."""
    row(orca, "Tab to the results", lambda: press(app, "Tab"), [f"{RESULTS[0][0]} {RESULTS[0][1]}"])
    for index, (caption, figure, meaning) in enumerate(RESULTS[1:], start=1):
        must = [f"{caption} {figure}"] + ([meaning] if meaning else [])
        row(orca, f"Down to result {index + 1}", lambda: press(app, "Down"), must, seconds=8)
        if client:
            now = extents(accessible.focused(app))
            x, y, w, h = client
            if not (now[0] >= x and now[1] >= y and now[0] + now[2] <= x + w and now[1] + now[3] <= y + h):
                failures.append(f"result {index + 1} at {now} is not in sight of the window at {client}")


def listen_to_the_window(program):
    with DesktopSession(window_manager=True) as session:
        accessible.connect()
        orca = start_orca(session)
        app = program_started(orca, session, program)
        boxes = [("Frequency 14.200 spin button", "megahertz"),
                 ("Diameter upper section 8.0 spin button", "millimetres"),
                 ("Diameter lower section 1.5 spin button", "millimetres"),
                 ("Isolation factor, upper 1.00 spin button", "Using bare wire, set value to 1.0"),
                 ("Isolation factor, lower 0.96 spin button", None)]
        frequency = spin_button(app, "Frequency")
        row(orca, "Tab", lambda: press(app, "Tab"), [boxes[0][0], boxes[0][1]], ["Frequency in megahertz"])
        # Where am I (KP_Enter) names the box once; the Enter the program sees only rewrites its text.
        row(orca, "KP_Enter (where am I) in the frequency box", keys("KP_Enter"), ["spin button Frequency 14.200"],
            ["Frequency spin button Frequency", "Frequency Frequency"])
        require(has_focus(frequency), "the focus left the frequency box")
        steps_heard_first(orca, [("Up", "15.200"), ("Up", "16.200"), ("Down", "15.200"), ("Down", "14.200"),
                                ("Down", "13.200"), ("Up", "14.200")])
        orca.listen([""], seconds=3, quiet=QUIET)  # the summary of the last step, not this row's
        for box, description in boxes[1:]:
            row(orca, "Tab", lambda: press(app, "Tab"), [box] + ([description] if description else []))
        row(orca, "Tab to the link", lambda: press(app, "Tab"),
            [f"{ADDRESS} link", "Enter or a double click copies the address."])
        on_the_link(app)
        row(orca, "KP_Enter (where am I) on the link", keys("KP_Enter"),
            [f"Use this link to calculate the coil link {ADDRESS}", "Enter or a double click copies the address."],
            ["Coil calculator address"])
        row(orca, "Insert+KP_Enter (the window's title)", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Tab to the results", lambda: press(app, "Tab"), ["Choke self resonance at 13.348 to 13.490 megahertz"])
        row(orca, "Down", lambda: press(app, "Down"), ["Free space, half wavelength 1055.61 centimetres", "34 feet 7.6 inches"])
        row(orca, "End, to the last result", lambda: press(app, "End"),
            ["Lower section VK1NAM formula", "Section length 459.6 centimetres", "Lower section VK1NAM formula, 15 feet 0.9 inches"])
        row(orca, "Up", lambda: press(app, "Up"), ["Section length 481.5 centimetres", "Upper section VK1NAM formula"])
        row(orca, "Up, the right-hand LA1IC length", lambda: press(app, "Up"),
            ["Section length 469.7 centimetres", "Lower section LA1IC formula, 15 feet 4.9 inches"])
        row(orca, "KP_Enter (where am I) on it", keys("KP_Enter"),
            ["Section length 469.7 centimetres Lower section LA1IC formula, 15 feet 4.9 inches"])
        row(orca, "Tab to Exit", lambda: press(app, "Tab"), ["Exit push button"])

        row(orca, "Tab to the frequency, Ctrl+A", lambda: (press(app, "Tab"), xdotool("key", "ctrl+a")),
            ["Frequency 14.200 spin button"])
        require(has_focus(frequency), "the focus is not in the frequency box")
        # Typed at a user's pace: nothing about the results until typing pauses, then the new
        # figures once; not those of 7 MHz on the way.
        said = row(orca, "typing 7.1, then a pause", at_pace("7", "period", "1", gap=0.25), [SUMMARY_71],
                   ["Half wavelength 2141.37", "Half wavelength 14989.62"])
        if sum(SUMMARY_71 in utterance for utterance in said) != 1:
            failures.append(f"typing 7.1: the figures were not said once: {said}")
        row(orca, "Ctrl+Shift+S, the figures again", keys("ctrl+shift+s"), [SUMMARY_71])
        row(orca, "leaving the box, the figures heard already", lambda: press(app, "Tab"),
            ["Diameter upper section 8.0 spin button"], ["Half wavelength"])
        # A number out of range: the figures say which value they use, and the window shows it.
        row(orca, "back, typing 900, then a pause", at_pace("shift+Tab", "ctrl+a", "9", "0", "0"), [SUMMARY_900])
        note = by_name(app, "uses 500.000")
        if not note.getState().contains(accessible.pyatspi.STATE_SHOWING):
            failures.append("the note 'uses 500.000' is not shown beside the box")
        row(orca, "typing 14.2 and leaving at once",
            at_pace("ctrl+a", "1", "4", "period", "2", "Tab"),
            ["Diameter upper section 8.0 spin button", SUMMARY_142], ["Half wavelength 1498"])

        transcript.append("#### Tab to the link")
        press_until(app, "Tab", by_name(app, ADDRESS))
        said = orca.listen([f"{ADDRESS} link"], seconds=10)
        transcript.extend(f"     {utterance}" for utterance in said)
        on_the_link(app)
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)

        transcript.append("#### Insert+KP_Home, then KP_Page_Up to the K2ATY section lengths")
        on_the_link(app)
        orca_keys("KP_Home")()
        found = until(orca, keys("KP_Page_Up"), "Section length 507.5 centimetres")
        found = found and until(orca, keys("KP_Right"), "507.5", most=5)
        if not found:
            failures.append("flat review did not reach the upper K2ATY section length")
        row(orca, "Insert+KP_Begin on the upper section length", orca_keys("KP_Begin"),
            ["Section length 507.5 centimetres", "Upper section K2ATY formula, 16 feet 7.8 inches"])

        on_the_link(app)
        set_clipboard("before")
        row(orca, "Return on the link", keys("Return"), ["Address copied"])
        if not settle(lambda: clipboard() == ADDRESS):
            failures.append(f"Return on the link copied {clipboard()!r}")
        row(orca, "Ctrl+Shift+C", keys("ctrl+shift+c"), ["Results copied"])
        check_what_the_voice_heard(orca)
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
        row(orca, "Tab", lambda: press(app, "Tab"), ["Frequency 14.200 spin button"])
        # One key at a time, each heard before the next: Orca leaves out a stop that the focus has
        # already left when it comes to it, as a loaded machine may make it.
        for stop in ("Exit push button", "Choke self resonance at", f"{ADDRESS} link"):
            row(orca, "Shift+Tab, back past Exit and the results to the link", lambda: press(app, "shift+Tab"), [stop])
        require(has_focus(by_name(app, ADDRESS)), "three Shift+Tabs from the frequency box did not reach the link")
        on_the_link(app)
        row(orca, "Insert+KP_Enter", orca_keys("KP_Enter"), ["Pendrake"])
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [LINES[0]])
        for line in LINES[1:5]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)
        check_what_the_voice_heard(orca)
        orca.keep("orca-program-first.log")


# A session in another language: its locale, what Orca and the program say in it, and the first
# lines of flat review after 7,1 was typed, each unit in words in the form its figure takes.
SESSIONS = {
    "german": {"code": "de", "locale": "de_DE.UTF-8", "exit": "Beenden", "frequency": "Frequenz 14,200",
               "summary": "Halbe Wellenlänge 2111,21 Zentimeter. Oberer Abschnitt 1021,2 Zentimeter. "
                          "Unterer Abschnitt 994,6 Zentimeter.",
               "link": "Eingabetaste oder Doppelklick kopiert die Adresse.", "centimetres": "Zentimeter",
               "lines": ["Frequenz 7,100 Megahertz", "Durchmesser oberer Abschnitt 8,0 Millimeter",
                         "Durchmesser unterer Abschnitt 1,5 Millimeter"]},
    "french": {"code": "fr", "locale": "fr_FR.UTF-8", "exit": "Quitter", "frequency": "Fréquence 14,200",
               "summary": "Demi-onde 2111,21 centimètres. Section supérieure 1021,2 centimètres. "
                          "Section inférieure 994,6 centimètres.",
               "link": "Entrée ou un double-clic copie l'adresse.", "centimetres": "centimètres",
               "lines": ["Fréquence 7,100 mégahertz", "Diamètre de la section supérieure 8,0 millimètres",
                         "Diamètre de la section inférieure 1,5 millimètre"]},
    "spanish": {"code": "es", "locale": "es_ES.UTF-8", "exit": "Salir", "frequency": "Frecuencia 14,200",
                "summary": "Media onda, 2111,21 centímetros. Sección superior, 1021,2 centímetros. "
                           "Sección inferior, 994,6 centímetros.",
                "link": "Con Intro o un doble clic se copia la dirección.", "centimetres": "centímetros",
                "lines": ["Frecuencia 7,100 megahercios", "Diámetro de la sección superior 8,0 milímetros",
                          "Diámetro de la sección inferior 1,5 milímetros"]},
}


def listen_in(program, session_name):
    """A session in another language: the program's words are the language's, and the figures are
    written and heard with the decimal comma, all by a voice of the language; reading down the
    window, each unit beside a box is heard as a word."""
    words = SESSIONS[session_name]
    os.environ.update({"LANG": words["locale"], "LC_ALL": words["locale"]})
    with DesktopSession(window_manager=True) as session:
        accessible.connect()
        orca = start_orca(session, language=words["code"])
        app = program_started(orca, session, program, heard=("Pendrake", words["exit"]), exit_name=words["exit"])
        row(orca, "Tab", lambda: press(app, "Tab"), [words["frequency"]])
        xdotool("key", "ctrl+a")
        row(orca, "typing 7,1, then a pause", at_pace("7", "comma", "1"), [words["summary"]])
        row(orca, "Tab past the other boxes to the link", lambda: press_until(app, "Tab", by_name(app, ADDRESS)),
            [ADDRESS, words["link"]])
        on_the_link(app)
        row(orca, "Insert+KP_Home (flat review, top)", orca_keys("KP_Home"), [words["lines"][0]])
        for line in words["lines"][1:]:
            row(orca, "KP_Page_Up (next line)", keys("KP_Page_Up"), [line], seconds=8)
        heard = [text for text in orca.voice_heard() if "2111" in text]
        transcript.append(f"     (the voice received {heard})")
        if not any(re.search(r"2111 ?,21", text) for text in heard):
            failures.append(f"the voice did not receive the figure with its comma: {heard}")
        # Units reach the voice as words: a symbol would be spelt out letter by letter.
        spelt = [text for text in orca.voice_heard() if re.search(r"\b(cm|MHz|mm)\b", text)]
        if spelt or not any(words["centimetres"] in text for text in heard):
            failures.append(f"the voice did not receive the units in words: {spelt or heard}")
        check_what_the_voice_heard(orca)
        orca.keep(f"orca-{session_name}.log")


def listen_on_a_small_screen(program):
    """On an 800 x 480 display the window scrolls: Exit stays in sight, and the keys reach every
    result, each heard with its meaning and scrolled into view."""
    with DesktopSession(screen="800x480x24", window_manager=True, font_points=8) as session:
        accessible.connect()
        # The program first: how the program is heard when it starts under a running reader is the
        # window scenario's; here Orca meets it running, as a reader started later does.
        session.start_program(program)
        app = find_application()
        require(settle(lambda: has_focus(by_name(app, "Exit"))), "the focus is not on Exit at the start")
        orca = start_orca(session)
        row(orca, "Orca meets the running program", lambda: None, ["Pendrake frame", "Exit push button"], seconds=30)
        window = find(app, "Pendrake", accessible.pyatspi.ROLE_FRAME)
        client = extents(window)
        exit_button = extents(by_name(app, "Exit"))
        if not (exit_button[1] >= client[1] and exit_button[1] + exit_button[3] <= client[1] + client[3]):
            failures.append(f"Exit at {exit_button} is not in sight of the window at {client}")
        press_until(app, "Tab", by_name(app, ADDRESS))
        orca.listen([f"{ADDRESS} link"], seconds=10)
        # Flat review reads what is in sight, down to Exit, and nothing of the scroll bar.
        on_the_link(app)
        transcript.append("#### Insert+KP_Home, then KP_Page_Up down to Exit")
        orca_keys("KP_Home")()
        start = len(transcript)
        if not until(orca, keys("KP_Page_Up"), "Exit", most=25):
            failures.append("flat review did not reach Exit")
        stray = [line for line in transcript[start:] if "scroll bar" in line]
        if stray:
            failures.append(f"flat review read the scroll bar: {stray}")
        walk_the_results(orca, app, client)
        row(orca, "Tab to Exit", lambda: press(app, "Tab"), ["Exit push button"])
        check_what_the_voice_heard(orca)
        orca.keep("orca-small-screen.log")


if __name__ == "__main__":
    scenario, program = sys.argv[1:3]
    try:
        {"window": listen_to_the_window, "program-first": listen_with_the_program_first,
         "small-screen": listen_on_a_small_screen,
         **{name: lambda program, name=name: listen_in(program, name) for name in SESSIONS}}[scenario](program)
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
