# SPDX-License-Identifier: GPL-3.0-or-later
"""A keystroke's work in the web page against a plain page written by hand with five inputs and
fifteen outputs recomputed in JavaScript (plain_page.html beside this file), side by side in one
headless Chromium:
 - the update: input events dispatched to the frequency box, each with the style and layout it
   causes, timed with performance.now() around a run of 400 (the clock is coarse); medians of 9
   runs; for the page also the core's part, its texts alone;
 - real keys typed at 8 keys a second through the browser's input pipeline, with the Event Timing
   API counting keystrokes whose event took 16 ms or more (its least threshold), and the browser's
   own counts and times of style recalculations and layouts per key (CDP Performance metrics),
   for typing and for arrow steps; the page's spoken summary after the pause is counted apart.
The browser's counts and times are also taken for the plain page opened with "?same", which
shows and says for each output what the page does: the price of that content apart from the
page's own.
usage: page_keystroke.py PAGE.html"""

import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from page_test import Browser  # noqa: E402

PLAIN = pathlib.Path(__file__).resolve().parent / "plain_page.html"
METRICS = ["RecalcStyleCount", "LayoutCount", "RecalcStyleDuration", "LayoutDuration", "ScriptDuration"]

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


def metrics(browser):
    got = {m["name"]: m["value"] for m in browser.cdp("Performance.getMetrics")["metrics"]}
    return {name: got.get(name, 0.0) for name in METRICS}


def per_key(browser, keys, settle):
    """The browser's style and layout work per key, keys 125 ms apart, then `settle` seconds."""
    box = browser.focus("fseFrq")
    time.sleep(0.5)
    before = metrics(browser)
    for key in keys:
        box.send_keys(key)
        time.sleep(0.125)
    time.sleep(settle)
    after = metrics(browser)
    return {name: (after[name] - before[name]) / len(keys) for name in METRICS}


def work(browser, url):
    """Per key: typing and erasing (no pause: the summary is not due), arrow steps, and the same
    typing with the pause after it, in which the page says the figures once."""
    browser.cdp("Performance.enable", timeDomain="threadTicks")
    rows = {}
    browser.driver.get(url)
    browser.select_all("fseFrq")
    # Each key changes the number: 7, 7., 7.1, 7.15 and back by Backspace to the empty box.
    rows["typing"] = per_key(browser, "7.15\b\b\b\b" * 5, 0.2)
    rows["arrows"] = per_key(browser, "\ue013\ue015" * 10, 0.2)
    browser.select_all("fseFrq")
    rows["typing, then the pause"] = per_key(browser, "7.15\b\b\b\b" * 5, 2.0)
    browser.cdp("Performance.disable")
    return rows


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
    ours_url, plain_url = pathlib.Path(page).resolve().as_uri(), PLAIN.as_uri()
    with Browser() as browser:
        ours = measure(browser, ours_url, core=True)
        base = measure(browser, plain_url)
        ours_work, base_work = work(browser, ours_url), work(browser, plain_url)
        same_work = work(browser, f"{plain_url}?same")
    for name, (update, texts, slow, seen, typed) in [("page", ours), ("plain page", base)]:
        core = f" (the core's texts alone {texts * 1000:.1f} us)" if texts else ""
        print(f"{name}: an update {update * 1000:.1f} us{core}; typed {typed} keys at 8 a second, "
              f"{seen} input events, {slow} events of 16 ms or more")
    print(f"ratio of an update, page to plain page: {ours[0] / base[0]:.2f}")
    for name, other in [("plain page", base_work), ("plain page with the same content", same_work)]:
        print(f"per key, page / {name}: style recalculations, layouts, their times and the script's")
        for what in ours_work:
            a, b = ours_work[what], other[what]
            work_a = a["RecalcStyleDuration"] + a["LayoutDuration"]
            work_b = b["RecalcStyleDuration"] + b["LayoutDuration"]
            print(f"  {what}: recalc {a['RecalcStyleCount']:.2f} / {b['RecalcStyleCount']:.2f}, "
                  f"layout {a['LayoutCount']:.2f} / {b['LayoutCount']:.2f}, "
                  f"recalc {a['RecalcStyleDuration'] * 1e6:.0f} / {b['RecalcStyleDuration'] * 1e6:.0f} us, "
                  f"layout {a['LayoutDuration'] * 1e6:.0f} / {b['LayoutDuration'] * 1e6:.0f} us, "
                  f"script {a['ScriptDuration'] * 1e6:.0f} / {b['ScriptDuration'] * 1e6:.0f} us; "
                  f"style and layout {work_a / work_b:.2f}x")


if __name__ == "__main__":
    main(sys.argv[1])
