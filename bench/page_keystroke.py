# SPDX-License-Identifier: GPL-3.0-or-later
"""A keystroke's work in the web page against a page of one input that does nothing, side by side
in one headless Chromium:
 - the update: input events dispatched to the frequency box, each with the style and layout it
   causes, timed with performance.now() around a run of 400 (the clock is coarse); medians of 9
   runs; for the page also the core's part, its texts alone;
 - real keys typed at 8 keys a second through the browser's input pipeline, with the Event Timing
   API counting keystrokes whose event took 16 ms or more (its least threshold).
usage: page_keystroke.py PAGE.html"""

import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from page_test import Browser  # noqa: E402

FLOOR = """<!DOCTYPE html><html lang="en"><title>floor</title>
<label for="fseFrq">Frequency</label> <input id="fseFrq" type="text" value="14.200">
<script>document.getElementById('fseFrq').addEventListener('input', () => {});</script></html>"""

UPDATES = """
const box = document.getElementById('fseFrq');
const texts = ['14.2', '14.25', '7.1', '7.15', '145', '145.5'];
const start = performance.now();
for (let i = 0; i < arguments[0]; i++) {
  box.value = texts[i % texts.length];
  box.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: '5'}));
  document.body.getBoundingClientRect();  // the style and layout the update asks for
}
return (performance.now() - start) / arguments[0];"""

# The core's part of it: the texts of the figures, from the WebAssembly.
CORE = """
const start = performance.now();
for (let i = 0; i < arguments[0]; i++) Module.UTF8ToString(Module._pd_view());
return (performance.now() - start) / arguments[0];"""

WATCH = """
window.slow = 0; window.seen = 0;
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) if (e.name === 'keydown' || e.name === 'input') window.slow++;
}).observe({type: 'event', durationThreshold: 16, buffered: false});
document.getElementById('fseFrq').addEventListener('input', () => window.seen++);"""


def measure(browser, url, core=False):
    browser.driver.get(url)
    browser.run(UPDATES, 200)  # warm up
    update = statistics.median(browser.run(UPDATES, 400) for _ in range(9))
    texts = statistics.median(browser.run(CORE, 2000) for _ in range(9)) if core else None
    browser.run(WATCH)
    box = browser.focus("fseFrq")
    keys = "7.15" * 10
    for key in keys:
        box.send_keys(key)
        time.sleep(0.125)
    time.sleep(0.5)
    return update, texts, browser.run("return window.slow"), browser.run("return window.seen"), len(keys)


def main(page):
    with tempfile.TemporaryDirectory() as folder, Browser() as browser:
        floor = pathlib.Path(folder) / "floor.html"
        floor.write_text(FLOOR)
        ours = measure(browser, pathlib.Path(page).resolve().as_uri(), core=True)
        base = measure(browser, floor.as_uri())
    for name, (update, texts, slow, seen, typed) in [("page", ours), ("one input", base)]:
        core = f" (the core's texts alone {texts * 1000:.1f} us)" if texts else ""
        print(f"{name}: an update {update * 1000:.1f} us{core}; typed {typed} keys at 8 a second, "
              f"{seen} input events, {slow} events of 16 ms or more")
    print(f"ratio, page to one input: {ours[0] / base[0]:.1f}")


if __name__ == "__main__":
    main(sys.argv[1])
