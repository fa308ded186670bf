# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop window and the web page write the same texts. The same random texts are typed into
the five boxes of both, with real key events: into the program on a private X display, read back
through AT-SPI as a screen reader reads it, and into the page in headless Chromium. After every box
typed and after it is left, all fifteen results must read the same in both, and at the end the
blocks that Copy all results puts on the clipboard, read back with xclip and from the browser's
clipboard, must be the same text.
usage: both_faces_test.py PROGRAM PAGE.html [SETS [SEED]]"""

import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE))
import e2e_harness as desktop  # noqa: E402
from accessible import by_name, press, press_until, settle, spin_button, text_of  # noqa: E402
from desktop_session import Failed, clipboard, require, wait_until, xdotool  # noqa: E402
from page_test import BOXES, Browser  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

NAMES = [box[0] for box in desktop.BOXES]  # the boxes' accessible names in the window
RESULT_NAMES = [result[0] for result in desktop.RESULTS]
RANGES = [(0.01, 500), (0.1, 75), (0.1, 75), (0.001, 1), (0.01, 1)]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def typed_text(generator, low, high):
    """What a user might type: a number in the range or beyond it, with up to five decimals."""
    kind = generator.random()
    if kind < 0.1:
        value = high * generator.uniform(1, 3)
    elif kind < 0.2:
        value = low * generator.uniform(0, 1)
    else:
        value = generator.uniform(low, high)
    return f"{value:.{generator.randint(0, 5)}f}"


def main(program, page, sets=8, seed=20261215):
    generator = random.Random(int(seed))
    with desktop.start(program) as session, Browser() as browser:
        app = session.app
        desktop.activate_window(app)
        browser.driver.get(pathlib.Path(page).resolve().as_uri())
        window_boxes = [spin_button(app, name) for name in NAMES]
        window_results = [by_name(app, name) for name in RESULT_NAMES]

        def compare(when):
            require(settle(lambda: all(text_of(r) for r in window_results)), "the window shows no figures")
            # The window gives a screen reader its figures in words; the page shows them.
            ours = [desktop.as_shown(text_of(result)) for result in window_results]
            theirs = browser.figures()
            check(ours == theirs, f"{when}: window {ours}, page {theirs}")

        compare("at start")
        for number in range(int(sets)):
            for i, (low, high) in enumerate(RANGES):
                text = typed_text(generator, low, high)
                press_until(app, "Tab", window_boxes[i])  # entered by Tab, the text is selected
                xdotool("type", "--delay", "20", text)
                require(settle(lambda: text_of(window_boxes[i]) == text),
                        f"the window's box reads {text_of(window_boxes[i])!r} after typing {text!r}")
                browser.select_all(BOXES[i])
                browser.box(BOXES[i]).send_keys(text)
                require(browser.values()[i] == text, f"the page's box reads {browser.values()[i]!r}")
                compare(f"set {number}, {NAMES[i]} typed {text!r}")
                press(app, "Tab")
                browser.box(BOXES[i]).send_keys(Keys.TAB)
                require(settle(lambda: text_of(window_boxes[i]) == browser.values()[i]),
                        f"left, the window's box reads {text_of(window_boxes[i])!r}, "
                        f"the page's {browser.values()[i]!r}")
                compare(f"set {number}, {NAMES[i]} left")
        xdotool("key", "ctrl+shift+c")
        require(wait_until(lambda: clipboard().startswith("Frequency"), 5), "the window copied no block")
        browser.box("copy-all").click()
        require(wait_until(lambda: browser.clipboard().startswith("Frequency"), 5), "the page copied no block")
        check(clipboard() == browser.clipboard(),
              f"copied blocks differ:\n--- window\n{clipboard()}\n--- page\n{browser.clipboard()}")
        print(f"{int(sets)} sets of five typed texts: the same fifteen results in both after each box")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the test ends here:", failed)
    print(f"both faces: {len(failures)} failed")
    sys.exit(1 if failures else 0)
