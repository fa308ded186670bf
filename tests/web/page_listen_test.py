# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears of the web page: Chromium or Firefox ESR, not headless, with its
accessibility on, under openbox with the Orca screen reader of this system speaking through
speech-dispatcher, with the system's punctuation settings, to a silent sound device, as the
window's listening test hears the window. Each row presses keys, then waits, up to a generous deadline, until every phrase it must
hear has been said, in order:
- reading down the page line by line in Orca's browse mode: the boxes with their values, every
  result's caption and then its figure, the link's caption, no result as a status bar and no
  caption's colon read out, the cutting sheet's drawing as one image;
- Tab into the frequency box: a spin button with its value;
- an arrow step: the new value first, then the figures after the pause;
- typing a number: the keys, the value, then the figures after the pause; a number out of range,
  with the value used;
- Ctrl+Shift+S, three times: the figures every time.
With "german" after the browser: a German session, voice and browser; read down, every figure in
German words with the decimal comma; a step, typing 7,1 and Ctrl+Shift+S.
Usage: page_listen_test.py PAGE [TRANSCRIPT [chromium|firefox [german]]]"""

import json
import os
import pathlib
import re
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import listen_test  # noqa: E402
from desktop_session import DesktopSession, Failed, require, xdotool  # noqa: E402
from listen_test import (QUIET, SUMMARY_71, SUMMARY_142, SUMMARY_900, at_pace, check_what_the_voice_heard,  # noqa: E402
                         failures, heard_in_order, keys, row, start_orca, transcript)

# Read down, each result's caption and then its figure in words, in the page's order: the general
# results, then the upper section's groups, then the lower's.
RESULTS = [("Choke self resonance at", "13.348 to 13.490 megahertz"),
           ("Free space, half wavelength", "1055.61 centimetres"), ("Free space, quarter wavelength", "527.80 centimetres"),
           ("length to diameter ratio", "1319.5091"), ("K factor", "0.961554126"), ("Section length", "507.5 centimetres"),
           ("Resulting ratio", "7207"), ("Section length", "480.3 centimetres"), ("Section length", "481.5 centimetres"),
           ("length to diameter ratio", "7037.3816"), ("K factor", "0.975615528"), ("Section length", "494.3 centimetres"),
           ("Resulting ratio", "7020"), ("Section length", "469.7 centimetres"), ("Section length", "459.6 centimetres")]
BOXES = [("Frequency", "14.200"), ("Diameter upper section", "8.0"), ("Diameter lower section", "1.5"),
         ("Isolation factor, upper", "1.00"), ("Isolation factor, lower", "0.96")]


# The same figures in a German page: the decimal comma, the units and the band's "to" in words.
GERMAN_FIGURES = [figure.replace(".", ",").replace("centimetres", "Zentimeter").replace("megahertz", "Megahertz")
                  .replace(" to ", " bis ") for _, figure in RESULTS]
GERMAN_SUMMARY_71 = ("Halbe Wellenlänge 2111,21 Zentimeter. Oberer Abschnitt 1021,2 Zentimeter. "
                     "Unterer Abschnitt 994,6 Zentimeter.")


def lines_down(orca, last):
    """Down, line by line from the top, until the last control is heard: what was said."""
    transcript.append("#### Down, line by line from the top of the page")
    said = []
    for _ in range(80):
        keys("Down")()
        now = orca.listen([""], seconds=4)
        transcript.extend(f"     {utterance}" for utterance in now)
        said += now
        if any(last in utterance for utterance in now):  # below the sheet's drawing
            break
    return said


def read_down(orca):
    said = lines_down(orca, "Save SVG")
    must = [f"{caption} {value} spin button" for caption, value in BOXES]
    # Each group's heading says its section, then its results.
    headings = {3: "Upper section K2ATY formula heading", 7: "Upper section LA1IC formula heading",
                8: "Upper section VK1NAM formula heading", 9: "Lower section K2ATY formula heading",
                13: "Lower section LA1IC formula heading", 14: "Lower section VK1NAM formula heading"}
    for i, result in enumerate(RESULTS):
        must += ([headings[i]] if i in headings else []) + list(result)
    must += ["Use this link to calculate the coil", "Say the figures", "Cutting sheet", "Save SVG"]
    if not heard_in_order(said, must):
        missing, position = [], 0
        for phrase in must:  # the first phrase not heard after the ones before it
            found = next((i + 1 for i in range(position, len(said)) if phrase in said[i]), None)
            if found is None:
                missing.append(phrase)
                break
            position = found
        failures.append(f"reading down: {missing} not heard in order; heard {said}")
    # No status bar, no landmark's name before a figure, no caption's colon read out, and the
    # drawing one image, its words not read out one by one.
    noise = [utterance for utterance in said
             if "status" in utterance.lower() or "::" in utterance or "coil colon" in utterance or "coil:" in utterance
             or "Feed point" in utterance or re.search(r"region \d", utterance)]
    if noise:
        failures.append(f"reading down: heard {noise}")


def browser_command(browser, page, profile):
    """The browser, with a profile of its own, opening the page with its accessibility on."""
    address = pathlib.Path(page).resolve().as_uri()
    if browser == "firefox":
        # Firefox turns its accessibility on when the desktop says a screen reader runs; the
        # profile keeps its first-run pages away.
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in [("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.aboutwelcome.enabled", "false"),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("startup.homepage_welcome_url", '""'), ("intl.accept_languages", '"en-US"'),
                                ("datareporting.policy.firstRunURL", '""'),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("browser.tabs.warnOnClose", "false")]:
                prefs.write(f"user_pref({json.dumps(name)}, {value});\n")
        return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                "--width", "1200", "--height", "1000", address]
    return ["chromium", "--no-sandbox", "--force-renderer-accessibility", f"--user-data-dir={profile}",
            "--no-first-run", "--disable-sync", "--disable-background-networking", "--disable-component-update",
            "--lang=en-US", "--window-size=1200,1000", "--window-position=0,0", address]


def stop_reading_at_the_top(orca):
    """Orca reads a page it has just loaded from the top by itself, after telling what the page
    has; a key stops it. On a busy machine Orca may begin only after that key, so the key is
    pressed again until the top line is the last thing said."""
    transcript.append("#### Ctrl+Home stops reading the whole page")
    for _ in range(6):
        keys("ctrl+Home")()
        said = orca.listen(["Pendrake"], seconds=10, quiet=QUIET)
        transcript.extend(f"     {utterance}" for utterance in said)
        if said and "Pendrake" in said[-1]:
            break


def listen_in_german(page):
    """The page in a German session, browser and voice: every figure heard in German words, with
    the decimal comma, when reading down, after a step, after typing and on Ctrl+Shift+S."""
    profile = tempfile.mkdtemp(prefix="pendrake-listen-german-")
    german = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de_DE"}
    os.environ.update(german)
    try:
        with DesktopSession(window_manager=True) as session:
            orca = start_orca(session, language="de")
            transcript.append("#### Chromium opens the page")
            # The languages the page is asked for, as the browser's settings keep them; Chromium
            # on Linux takes no language from its command line.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
                json.dump({"intl": {"accept_languages": "de-DE,de"}}, preferences)
            command = [argument for argument in browser_command("chromium", page, profile) if argument != "--lang=en-US"]
            session.start(command, env=dict(os.environ, GNOME_ACCESSIBILITY="1"))
            said = orca.listen(["Pendrake"], seconds=90)
            transcript.extend(f"     {utterance}" for utterance in said)
            require(heard_in_order(said, ["Pendrake"]), f"the page was not heard loading: {said}")
            transcript.extend(f"     {utterance}" for utterance in orca.listen([""], seconds=10, quiet=QUIET))
            stop_reading_at_the_top(orca)
            row(orca, "Ctrl+Home: the top of the page", keys("ctrl+Home"), ["Pendrake"])
            said = lines_down(orca, "SVG speichern")
            if not heard_in_order(said, ["Frequenz 14,200"] + GERMAN_FIGURES + ["Werte ansagen", "Zuschnittplan"]):
                failures.append(f"reading down in German: not every figure heard in order; heard {said}")
            row(orca, "Ctrl+Home, then Tab to the frequency box", keys("ctrl+Home", "Tab"), ["Frequenz 14,200"])
            row(orca, "arrow up: the new value first, then the figures", keys("Up"),
                ["15,200", "Halbe Wellenlänge 986,16 Zentimeter."])
            keys("ctrl+a")()
            row(orca, "typing 7,1, then a pause", at_pace("7", "comma", "1"), ["7,1", GERMAN_SUMMARY_71])
            row(orca, "Ctrl+Shift+S", keys("ctrl+shift+s"), [GERMAN_SUMMARY_71])
            heard = [text for text in orca.voice_heard() if "2111" in text]
            transcript.append(f"     (the voice received {heard})")
            if not any(re.search(r"2111 ?,21", text) for text in heard):
                failures.append(f"the German voice did not receive the figure with its comma: {heard}")
            # Units reach the voice as words: a symbol would be spelt out letter by letter.
            spelt = [text for text in orca.voice_heard() if re.search(r"\b(cm|MHz)\b", text)]
            if spelt:
                failures.append(f"the German voice received units as symbols: {spelt}")
            check_what_the_voice_heard(orca)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def listen_to_the_page(page, browser):
    profile = tempfile.mkdtemp(prefix=f"pendrake-listen-{browser}-")
    try:
        with DesktopSession(window_manager=True) as session:
            orca = start_orca(session)
            transcript.append(f"#### {browser.capitalize()} opens the page")
            session.start(browser_command(browser, page, profile),
                          env=dict(os.environ, LANG="C.UTF-8", LANGUAGE="en_US", GNOME_ACCESSIBILITY="1"))
            said = orca.listen(["Finished loading Pendrake"], seconds=90)
            transcript.extend(f"     {utterance}" for utterance in said)
            require(heard_in_order(said, ["Finished loading Pendrake"]), f"the page was not heard loading: {said}")
            transcript.extend(f"     {utterance}" for utterance in orca.listen(["Page has"], seconds=30))
            stop_reading_at_the_top(orca)
            row(orca, "Ctrl+Home: the top of the page", keys("ctrl+Home"), ["Pendrake"])
            read_down(orca)
            row(orca, "Ctrl+Home, then Tab to the frequency box", keys("ctrl+Home", "Tab"),
                ["Frequency 14.200 spin button"])
            row(orca, "arrow up: the new value first, then the figures", keys("Up"),
                ["15.200", "Half wavelength 986.16 centimetres."])
            row(orca, "arrow down", keys("Down"), ["14.200", SUMMARY_142])
            keys("ctrl+a")()
            row(orca, "typing 7.1, then a pause", at_pace("7", "period", "1"), ["7.1", SUMMARY_71])
            for time in ["first", "second", "third"]:
                row(orca, f"Ctrl+Shift+S, the {time} time", keys("ctrl+shift+s"), [SUMMARY_71])
            keys("ctrl+a")()
            row(orca, "typing 900, out of range", at_pace("9", "0", "0"), ["900", SUMMARY_900])
            row(orca, "Tab to the next box", keys("Tab"), ["Diameter upper section 8.0 spin button"])
            check_what_the_voice_heard(orca)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    try:
        if sys.argv[4:] == ["german"]:
            listen_in_german(sys.argv[1])
        else:
            listen_to_the_page(sys.argv[1], sys.argv[3] if len(sys.argv) > 3 else "chromium")
    except Failed as failed:
        failures.append(f"{failed} (the test ends here)")
    print("\n".join(transcript))
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as out:
            out.write("\n".join(transcript) + "\n")
    for failure in failures:
        print("FAIL:", failure)
    print(f"page listen: {len(failures)} failed")
    sys.exit(1 if failures else 0)
