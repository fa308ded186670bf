# SPDX-License-Identifier: GPL-3.0-or-later
"""A keystroke's work in the web page against a plain page written by hand with five inputs and
fifteen outputs recomputed in JavaScript (plain_page.html beside this file), side by side in one
headless Chromium:
 - the update: input events dispatched to the frequency box, each with the style and layout it
   causes, timed with performance.now() around a run of 400 (the clock is coarse); medians of 9
   runs; for the page also the core's part, its texts alone; and real keys typed at 8 a second,
   with the Event Timing API counting keystrokes whose event took 16 ms or more (its least
   threshold);
 - per key, as a person types: real keys through the browser's input pipeline at two paces, 125 ms
   and 500 ms apart, typed digits and erasures and arrow steps, until well after the last key, so
   that what follows a pause is counted too (the page draws a cutting sheet out of sight again
   300 ms after the last change, and says the figures after 1 s); the browser's own times of style,
   layout and script per key, in thread time (CDP Performance metrics). Each with the sheet out of
   sight, and with it in sight in a taller window, where the plain page shows a drawing as large,
   whose lines and texts follow every change ("?sheet"). Medians of the repetitions, the pages
   taking turns.
The bounds a key must keep to are printed with each row: at most 1.3 times the plain page's style
and layout time and at most twice its script time. A measurement, not a test: nothing is asserted.
usage: page_keystroke.py PAGE.html [REPETITIONS]"""

import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from page_test import Browser  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PLAIN = pathlib.Path(__file__).resolve().parent / "plain_page.html"
METRICS = ["RecalcStyleDuration", "LayoutDuration", "ScriptDuration"]
# Each key changes the number: 7, 7., 7.1, 7.15 and back by Backspace to the empty box.
KEYS = {"typing": ("7.15" + Keys.BACKSPACE * 4) * 2, "arrows": (Keys.ARROW_UP + Keys.ARROW_DOWN) * 8}
PACES = [0.125, 0.5]  # seconds from one key to the next
SETTLE = 1.6  # seconds after the last key: past the sheet's redraw at 0.3 s and the summary at 1 s
# The window's height for each: the sheet below the results, and in a taller one in sight too.
SIGHTS = {"out of sight": 800, "in sight": 1400}
BOUNDS = {"style and layout": 1.3, "script": 2.0}

UPDATES = """
const box = document.getElementById('frequency');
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
document.getElementById('frequency').addEventListener('input', () => window.seen++);"""

# Whether the sheet, or the plain page's drawing, shows in the window: none where there is none.
IN_SIGHT = """
const sheet = document.getElementById('sheet');
if (!sheet) return null;
const box = sheet.getBoundingClientRect();
return box.top < innerHeight && box.bottom > 0 && box.height > 0;"""


def metrics(browser):
    got = {m["name"]: m["value"] for m in browser.cdp("Performance.getMetrics")["metrics"]}
    return {name: got.get(name, 0.0) for name in METRICS}


def per_key(browser, keys, pace):
    """The browser's work per key, keys `pace` seconds apart, until SETTLE after the last."""
    box = browser.focus("frequency")
    # Typing replaces the box's text; arrows step from a frequency of the form's own.
    box.send_keys(Keys.CONTROL, "a")
    if keys == KEYS["arrows"]:
        box.send_keys("14.2")
    time.sleep(SETTLE)
    before = metrics(browser)
    start = time.monotonic()
    for i, key in enumerate(keys):
        time.sleep(max(0.0, start + i * pace - time.monotonic()))
        box.send_keys(key)
    time.sleep(max(0.0, start + (len(keys) - 1) * pace + SETTLE - time.monotonic()))
    after = metrics(browser)
    return {name: (after[name] - before[name]) / len(keys) for name in METRICS}


def work(browser, url, sight):
    """Per key for each pace and kind of key, on a freshly loaded page, the sheet as `sight` asks."""
    browser.driver.get(url)
    browser.cdp("Performance.enable", timeDomain="threadTicks")
    wanted = sight == "in sight"
    rows = {}
    for pace in PACES:
        for kind, keys in KEYS.items():
            shown = browser.run(IN_SIGHT)
            if shown not in (None, wanted):
                raise SystemExit(f"{url}: the sheet is not {sight} ({shown})")
            rows[pace, kind] = per_key(browser, keys, pace)
    browser.cdp("Performance.disable")
    return rows


def measure(browser, url, core=False):
    browser.driver.get(url)
    browser.run(UPDATES, 200)  # warm up
    update = statistics.median(browser.run(UPDATES, 400) for _ in range(9))
    texts = statistics.median(browser.run(CORE, 2000) for _ in range(9)) if core else None
    browser.run(WATCH)
    box = browser.focus("frequency")
    keys = "7.15" * 10
    for key in keys:
        box.send_keys(key)
        time.sleep(0.125)
    time.sleep(0.5)
    return update, texts, browser.run("return window.slow"), browser.run("return window.seen"), len(keys)


def main(page, repetitions):
    ours_url, plain_url = pathlib.Path(page).resolve().as_uri(), PLAIN.as_uri()
    runs = {}  # (sight, which) -> list of rows per repetition
    with Browser() as browser:
        ours = measure(browser, ours_url, core=True)
        base = measure(browser, plain_url)
        for _ in range(repetitions):
            for sight, height in SIGHTS.items():
                browser.driver.set_window_size(1280, height)
                plain = plain_url + ("?sheet" if sight == "in sight" else "")
                for which, url in [("page", ours_url), ("plain", plain)]:
                    runs.setdefault((sight, which), []).append(work(browser, url, sight))

    for name, (update, texts, slow, seen, typed) in [("page", ours), ("plain page", base)]:
        core = f" (the core's texts alone {texts * 1000:.1f} us)" if texts else ""
        print(f"{name}: an update {update * 1000:.1f} us{core}; typed {typed} keys at 8 a second, "
              f"{seen} input events, {slow} events of 16 ms or more")
    print(f"ratio of an update, page to plain page: {ours[0] / base[0]:.2f}")

    print(f"per key as a person types, page / plain page, us of thread time (medians of {repetitions}); "
          f"bounds: style and layout at most {BOUNDS['style and layout']}x, script at most {BOUNDS['script']}x")
    for sight in SIGHTS:
        for pace in PACES:
            for kind in KEYS:
                got = {which: {name: statistics.median(run[pace, kind][name] for run in runs[sight, which]) * 1e6
                               for name in METRICS} for which in ["page", "plain"]}
                a, b = got["page"], got["plain"]
                work_a = a["RecalcStyleDuration"] + a["LayoutDuration"]
                work_b = b["RecalcStyleDuration"] + b["LayoutDuration"]
                ratios = {"style and layout": work_a / work_b, "script": a["ScriptDuration"] / b["ScriptDuration"]}
                within = all(ratios[bound] <= limit for bound, limit in BOUNDS.items())
                print(f"  sheet {sight:12}  {pace * 1000:3.0f} ms  {kind:6}  "
                      f"style {a['RecalcStyleDuration']:5.0f} / {b['RecalcStyleDuration']:5.0f}  "
                      f"layout {a['LayoutDuration']:5.0f} / {b['LayoutDuration']:5.0f}  "
                      f"script {a['ScriptDuration']:5.0f} / {b['ScriptDuration']:5.0f}  "
                      f"style and layout {ratios['style and layout']:5.2f}x  script {ratios['script']:5.2f}x  "
                      f"{'within the bounds' if within else 'beyond the bounds'}")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3)
