# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in a real headless Chromium, driven through ChromeDriver with real key events.
Scenarios, each given the page's build folder (with pendrake.html and site/) and the tests' build
folder (with the core's pendrake_figures.js, the reference for every figure):
- first-paint: the worked example's figures are in the first frame the browser paints, with every
  caption, and no message in the console (a refused script or style would leave one);
- typing LANGUAGE: the browser's language sets the separator; digits, the full stop and the comma
  typed, letters refused, Eastern Arabic digits, the figures after every key, the text rewritten
  on leaving;
- stepping: arrows and Page keys, numbers out of range clamped and the value used said beside the
  box, rewriting on leaving;
- copying: Copy all results, Ctrl+Shift+C, the address by Enter and by a double click, each read
  back from the clipboard, and what the live region says, after a pause in typing too;
- screens: phone, tablet, desktops and 400 % zoom, light and dark: no scrolling across, every
  figure whole and on screen, the sections in columns or one after the other, axe-core finding
  nothing, screenshots in screens/ beside this test's output;
- language CODE: the page in the browser's language (de, fr, es, it, ja): its words, its figures
  unchanged, the copied block, a phone's screen and 400 % zoom whole, axe-core;
- pasting: pastes of any length read whole or refused whole, an infinity and NaN;
- odd-language TAG: a browser language that is no language tag gives an English page that works;
- light: a change of the figures styled and laid out once, touching only the text nodes that changed;
- narrow: 320, 360 and 375 px in every language, and 360 px at twice the text size, whole;
- offline: the single file opened from disk with the network off, and the site from a server on
  127.0.0.1 installed and opened again with the server gone; no request to any other place.
A step whose precondition fails ends the scenario at once with the reason."""

import base64
import json
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import own_desktop  # noqa: E402
from case_tables import reading_cases, worked_example_block  # noqa: E402
from desktop_session import Failed, require, wait_until  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
AXE = HERE / "node_modules" / "axe-core" / "axe.min.js"
ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
INITIAL = (14.2, 8, 1.5, 1, 0.96)
BOXES = ["frequency", "diameter-upper", "diameter-lower", "isolation-upper", "isolation-lower"]
# The results in the order the core writes them, by the names of their controls.
RESULTS = ["choke-band", "half-wavelength", "quarter-wavelength", "ld-upper", "k-upper", "length-upper", "ratio-upper", "ld-lower",
           "k-lower", "length-lower", "ratio-lower", "la1ic-length-upper", "la1ic-length-lower", "vk1nam-length-upper", "vk1nam-length-lower"]
failures = []
page_folder = tests_folder = None


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def reference(separator, inputs, language="en"):
    """The core's fifteen texts for these inputs, in the language of a browser's tag (a band's range
    mark is the language's), from the tests' build of it."""
    out = subprocess.run(["node", str(tests_folder / "pendrake_figures.js"), "texts", separator,
                          *map(repr, map(float, inputs)), language], capture_output=True, text=True, check=True,
                         timeout=60)
    return out.stdout.splitlines()


class Browser:
    """Chromium with its own profile, ended by its own id when the scenario ends."""

    def __init__(self, language="en-US", width=1280, height=800, font_size=16):
        own_desktop.require()
        self.profile = tempfile.mkdtemp(prefix="pendrake-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", f"--lang={language}", f"--window-size={width},{height}",
                         f"--user-data-dir={self.profile}", "--no-first-run", "--disable-sync",
                         "--disable-background-networking", "--disable-component-update"]:
            options.add_argument(argument)
        # A font size the user chose in the browser's settings, as for large text.
        options.add_experimental_option("prefs", {"intl.accept_languages": language,
                                                  "webkit.webprefs.default_font_size": font_size})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Network.enable")

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def run(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def box(self, name):
        return self.driver.find_element(By.ID, name)

    def values(self):
        return self.run("return arguments[0].map((id) => document.getElementById(id).value)", BOXES)

    def figures(self):
        return self.run("return arguments[0].map((id) => document.getElementById(id).textContent)", RESULTS)

    def text(self, element_id):
        return self.run("return document.getElementById(arguments[0]).textContent", element_id)

    def focused(self):
        return self.run("return document.activeElement && document.activeElement.id")

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def requests(self):
        """Every address the page asked for since the last call."""
        asked = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                asked.append(message["params"]["request"]["url"])
        return asked

    def focus(self, name):
        element = self.box(name)
        element.click()
        require(wait_until(lambda: self.focused() == name, 5), f"{name} did not take the focus")
        return element

    def select_all(self, name):
        self.focus(name).send_keys(Keys.CONTROL, "a")

    def clipboard(self):
        self.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        return self.driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('failed: ' + e))")

    def set_clipboard(self, words):
        self.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.driver.execute_async_script("navigator.clipboard.writeText(arguments[0]).then(arguments[1])", words)

    def accessible(self, element_id):
        """Role, name, description and properties of an element as the browser gives them to a
        screen reader."""
        root = self.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", nodeId=root, selector=f"#{element_id}")["nodeId"]
        ax = self.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"][0]
        value = lambda key: (ax.get(key) or {}).get("value", "")  # noqa: E731
        properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return value("role"), value("name"), value("description"), properties

    def spin_button(self, element_id):
        """A box's value and text with its unit as a spin button reports them."""
        return self.run("const b = document.getElementById(arguments[0]); "
                        "return [b.getAttribute('aria-valuenow'), b.getAttribute('aria-valuetext')]", element_id)

    def heard(self):
        """The page's text as a screen reader reads it down, one piece of text after another."""
        nodes = {n["nodeId"]: n for n in self.cdp("Accessibility.getFullAXTree")["nodes"]}
        heard, stack = [], [n for n in nodes.values() if "parentId" not in n]
        while stack:  # depth first, in the order of the children: the reading order
            node = stack.pop()
            if not node.get("ignored") and node.get("role", {}).get("value") == "StaticText":
                heard.append(node["name"]["value"])
            stack += [nodes[child] for child in reversed(node.get("childIds", [])) if child in nodes]
        return heard

    def axe(self):
        """The violations axe-core finds on the page as it is now."""
        self.run(AXE.read_text())
        found = self.driver.execute_async_script(
            "axe.run(document, {resultTypes: ['violations']}).then((r) => arguments[0](r.violations))")
        return [f"{v['id']}: {[n['target'] for n in v['nodes']]}" for v in found]


def single_file():
    return (page_folder / "pendrake.html").as_uri()


def first_paint():
    with Browser() as browser:
        # Runs before the page's own scripts: notes when the last result gets its figure, which the
        # browser's own paint timing must come after.
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
            new MutationObserver((changes, observer) => {
              const last = document.getElementById('vk1nam-length-lower');
              if (last && last.textContent) { window.figuresAt = performance.now(); observer.disconnect(); }
            }).observe(document, {subtree: true, childList: true, characterData: true});""")
        browser.driver.get(single_file())
        painted = lambda: browser.run(  # noqa: E731
            "const p = performance.getEntriesByName('first-paint')[0]; return p ? p.startTime : null")
        require(wait_until(lambda: painted() is not None, 10), "no first paint")
        figures_at = browser.run("return window.figuresAt")
        check(figures_at is not None and figures_at < painted(),
              f"the figures came at {figures_at} ms, the first paint at {painted()} ms")
        expected = reference(".", INITIAL)
        check(browser.figures() == expected, f"figures {browser.figures()}, expected {expected}")
        check(browser.values() == ["14.200", "8.0", "1.5", "1.00", "0.96"], f"boxes {browser.values()}")
        captions = browser.run("return [...document.querySelectorAll('label, .caption')]"
                               ".map((l) => (l.querySelector('[aria-hidden]') || l).textContent)")
        for caption in ["Frequency:", "Diameter upper section:", "Diameter lower section:", "Isolation factor, upper:",
                        "Isolation factor, lower:", "Choke self resonance at:", "Free space, half wavelength:",
                        "Free space, quarter wavelength:", "L/D ratio:", "K factor::", "Section length:",
                        "Resulting ratio:"]:
            check(caption in captions, f"caption {caption!r} missing from {captions}")
        headings = browser.run("return [...document.querySelectorAll('h2')]"
                               ".map((h) => (h.querySelector('[aria-hidden]') || h).textContent)")
        check(headings == ["Upper section K2ATY formula", "LA1IC formula", "VK1NAM formula",
                           "Lower section K2ATY formula", "LA1IC formula", "VK1NAM formula", "Cutting sheet"],
              f"groups {headings}")
        check(browser.text("link") == ADDRESS, f"link {browser.text('link')!r}")
        check(browser.text("copy-all") == "Copy all results", f"copy button {browser.text('copy-all')!r}")
        check(browser.driver.title == "Pendrake", f"title {browser.driver.title!r}")
        check(not browser.run("return document.querySelector('#Button1, button[id=exit]')"), "an Exit button")
        # What a screen reader is given: boxes as spin buttons named by their captions, with their
        # range, value and text with the unit; the link by its address; the buttons with their keys;
        # the groups by headings that say their section, and no landmark of their own; one polite
        # live region.
        for element_id, role, name, description, properties in [
                ("frequency", "spinbutton", "Frequency", "", {"valuemin": 0.01, "valuemax": 500}),
                ("isolation-upper", "spinbutton", "Isolation factor, upper", "Using bare wire, set value to 1.0",
                 {"valuemin": 0.001, "valuemax": 1}),
                ("link", "button", ADDRESS, "Enter or a double click copies the address.", {}),
                ("copy-all", "button", "Copy all results", "", {"keyshortcuts": "Control+Shift+C"}),
                ("say", "button", "Say the figures", "", {"keyshortcuts": "Control+Shift+S"}),
                ("la1ic-upper-heading", "heading", "Upper section LA1IC formula", "", {"level": 2}),
                ("announcer", "generic", "", "", {"live": "polite"})]:
            got = browser.accessible(element_id)
            check(got[:3] == (role, name, description), f"{element_id} is given as {got[:3]}")
            for key, value in properties.items():  # numbers reach the tree as single precision
                same = got[3].get(key) == value or (isinstance(value, float) and abs(got[3].get(key, 0) - value) < 1e-6)
                check(same, f"{element_id}: {key} is {got[3].get(key)!r}, not {value!r}")
        check(browser.spin_button("frequency") == ["14.2", "14.200 megahertz"], f"frequency: {browser.spin_button('frequency')}")
        check(browser.spin_button("isolation-upper") == ["1", "1.00"], f"isolation-upper: {browser.spin_button('isolation-upper')}")
        # Read down, every result is heard: its caption without the colons that close it, then its
        # figure, once, and nothing of it is a status or a live region of its own.
        heard = browser.heard()
        lines = browser.run("return [...document.querySelectorAll('.result')].map((r) => ["
                            "(r.querySelector('.caption .spoken') || r.querySelector('.caption')).textContent,"
                            "r.querySelector('.values .spoken').textContent, r.querySelector('.figure').textContent])")
        check(sorted(figure for _, _, figure in lines) == sorted(expected), f"result lines {lines}")
        # What is heard of a figure is the figure in words: its unit and the band's dash said.
        for _, said, figure in lines:
            check(said.startswith(figure.split(" - ")[0].removesuffix("cm")) and "cm" not in said.split()
                  and "MHz" not in said and " - " not in said, f"{figure!r} is heard as {said!r}")
        lines = [(meaning, said) for meaning, said, _ in lines]
        at = 0
        for meaning, figure in lines:
            try:
                at = heard.index(meaning, at)
                check(heard[at + 1] == figure, f"after {meaning!r} is heard {heard[at + 1]!r}, not {figure!r}")
                at += 2
            except ValueError:
                check(False, f"{meaning!r} is not heard in order in {heard}")
        check("K factor::" not in heard, "a caption's colons are heard")
        regions = browser.run("return [...document.querySelectorAll('.group')].map((g) => g.id)")
        check(all(browser.accessible(group)[0] not in ("region", "group") for group in regions),
              f"groups are landmarks: {[browser.accessible(group)[:2] for group in regions]}")
        check(browser.run("return document.querySelectorAll('output, [role=status], .result [aria-live]').length")
              == 0, "results are statuses or live regions")
        check(browser.console() == [], f"console: {browser.console()}")


def number(text, separator):
    """The value a box's text says, for the texts this test types; None for no number."""
    try:
        return float(text.replace(separator, "."))
    except ValueError:
        return None


def typing(language):
    separator = "." if language == "en-US" else ","
    with Browser(language) as browser:
        browser.driver.get(single_file())
        check(browser.values()[0] == f"14{separator}200", f"frequency at start {browser.values()[0]!r}")
        check(browser.figures() == reference(separator, INITIAL, language), f"figures at start {browser.figures()}")
        inputs = list(INITIAL)

        def type_keys(keys, expected_text):
            browser.select_all("frequency")
            for key in keys:
                browser.box("frequency").send_keys(key)
                shown = browser.values()[0]
                value = number(shown, separator)
                if value is not None:
                    inputs[0] = min(max(value, 0.01), 500)
                check(browser.figures() == reference(separator, inputs, language),
                      f"{language}: after {key!r} the box reads {shown!r} and the figures are {browser.figures()}")
            check(browser.values()[0] == expected_text,
                  f"{language}: typed {keys}, the box reads {browser.values()[0]!r}, expected {expected_text!r}")

        type_keys(["7", ",", "1"], f"7{separator}1")  # the comma key enters the separator
        type_keys(["2", "a", "1", "x", ".", "5"], f"21{separator}5")  # letters refused
        type_keys(["\u0661", "\u0664", ".", "\u0662"], f"14{separator}2")  # Eastern Arabic digits
        # The Arabic decimal separator, whatever the region writes.
        type_keys(["\u0663", "\u066b", "\u0665"], f"3{separator}5")
        check(browser.figures() == reference(separator, (3.5, *INITIAL[1:]), language), f"{language}: figures at 3.5 MHz")
        if language == "ar-EG":
            type_keys(["\u0667", "\u066b", "\u0661"], "7,1")
        browser.box("frequency").send_keys(Keys.TAB)
        require(wait_until(lambda: browser.focused() == "diameter-upper", 5), "Tab did not leave the frequency box")
        expected = "7,100" if language == "ar-EG" else f"3{separator}500"
        check(browser.values()[0] == expected, f"{language}: after leaving, the box reads {browser.values()[0]!r}")
        check(browser.console() == [], f"console: {browser.console()}")


def stepping():
    with Browser() as browser:
        browser.driver.get(single_file())
        box = browser.focus("frequency")
        for key, text, value in [(Keys.ARROW_UP, "15.200", 15.2), (Keys.ARROW_DOWN, "14.200", 14.2),
                                 (Keys.ARROW_DOWN, "13.200", 13.2), (Keys.PAGE_UP, "23.200", 23.2),
                                 (Keys.PAGE_DOWN, "13.200", 13.2)]:
            box.send_keys(key)
            check(browser.values()[0] == text, f"after {key!r} the box reads {browser.values()[0]!r}, expected {text}")
            told = browser.spin_button("frequency")
            check(told == [str(value), f"{text} megahertz"], f"after {key!r} the spin button tells {told}")
            check(browser.figures() == reference(".", (value, 8, 1.5, 1, 0.96)), f"figures at {text}")
        check(browser.run("const b = document.activeElement; return b.selectionStart === 0 && "
                          "b.selectionEnd === b.value.length"), "a step leaves the text unselected")
        # Out of range: the bound is used and said beside the box, until the box is left.
        browser.select_all("frequency")
        browser.box("frequency").send_keys("900")
        check(browser.text("frequency-note") == "uses 500.000", f"note at 900: {browser.text('frequency-note')!r}")
        told = browser.spin_button("frequency")
        check(told == ["500", "900 megahertz, uses 500.000"], f"at 900 the spin button tells {told}")
        check(browser.figures() == reference(".", (500, 8, 1.5, 1, 0.96)), "figures at 900 MHz typed")
        browser.box("frequency").send_keys(Keys.TAB)
        check(browser.values()[0] == "500.000" and browser.text("frequency-note") == "",
              f"after leaving 900: {browser.values()[0]!r}, note {browser.text('frequency-note')!r}")
        # The upper isolation factor's minimum shows as 0.00 and is said beside the box.
        browser.select_all("isolation-upper")
        browser.box("isolation-upper").send_keys("0", Keys.TAB)
        check(browser.values()[3] == "0.00" and browser.text("isolation-upper-note") == "uses 0.001",
              f"isolation 0: {browser.values()[3]!r}, note {browser.text('isolation-upper-note')!r}")
        check(browser.figures() == reference(".", (500, 8, 1.5, 0.001, 0.96)), "figures at the least isolation")
        # At the top, the up arrow does nothing; the box keeps its text.
        browser.select_all("isolation-lower")
        browser.box("isolation-lower").send_keys("1", Keys.ENTER)
        check(browser.values()[4] == "1.00", f"Enter rewrites: {browser.values()[4]!r}")
        browser.box("isolation-lower").send_keys(Keys.ARROW_UP)
        check(browser.values()[4] == "1.00", f"up at the top: {browser.values()[4]!r}")
        check(browser.console() == [], f"console: {browser.console()}")


def copying():
    with Browser() as browser:
        browser.driver.get(single_file())
        spoken = lambda: browser.text("announcer").strip()  # noqa: E731 (a no-break space may end it)
        browser.set_clipboard("nothing yet")
        browser.box("copy-all").click()
        require(wait_until(lambda: browser.clipboard() != "nothing yet", 5), "Copy all results copied nothing")
        block = browser.clipboard()
        check(block == worked_example_block(), f"copied block {block!r}")
        check(wait_until(lambda: spoken() == "Results copied", 3), f"after copying, said {spoken()!r}")

        browser.set_clipboard("nothing yet")
        browser.focus("diameter-lower").send_keys(Keys.CONTROL, Keys.SHIFT, "c")
        check(wait_until(lambda: browser.clipboard() == block, 5), f"Ctrl+Shift+C copied {browser.clipboard()!r}")

        for how in ["Enter", "double click"]:
            browser.set_clipboard("nothing yet")
            link = browser.box("link")
            if how == "Enter":
                browser.run("document.getElementById('link').focus()")
                link.send_keys(Keys.ENTER)
            else:
                ActionChains(browser.driver).double_click(link).perform()
            check(wait_until(lambda: browser.clipboard() == ADDRESS, 5), f"{how} on the link copied {browser.clipboard()!r}")
            check(wait_until(lambda: spoken() == "Address copied", 3), f"after {how}, said {spoken()!r}")

        # Every function is on the keyboard's path: the boxes, the address, Copy all results.
        browser.focus("frequency")
        path = []
        for _ in range(len(BOXES) + 1):
            browser.driver.switch_to.active_element.send_keys(Keys.TAB)
            path.append(browser.focused())
        check(path == BOXES[1:] + ["link", "copy-all"], f"Tab goes {path}")

        # The figures a builder cuts by, said once typing pauses, and again on demand.
        browser.select_all("frequency")
        browser.box("frequency").send_keys("7.1")
        check(spoken() == "Address copied", f"said at once while typing: {spoken()!r}")
        summary = "Half wavelength 2111.21 centimetres. Upper section 1021.2 centimetres. Lower section 994.6 centimetres."
        check(wait_until(lambda: spoken() == summary, 3), f"after the pause, said {spoken()!r}")
        browser.run("document.getElementById('announcer').textContent = ''")
        browser.box("frequency").send_keys(Keys.CONTROL, Keys.SHIFT, "s")
        check(wait_until(lambda: spoken() == summary, 3), f"Ctrl+Shift+S said {spoken()!r}")
        # Said again, the same words are new text in the region: a new line replaces the old one.
        browser.run("window.lastLine = document.querySelector('#announcer > *')")
        browser.box("frequency").send_keys(Keys.CONTROL, Keys.SHIFT, "s")
        check(wait_until(lambda: browser.run("const l = document.querySelector('#announcer > *'); "
                                             "return l !== window.lastLine && l.textContent.trim()") == summary, 3),
              "Ctrl+Shift+S again put no new line in the live region")
        browser.run("document.getElementById('announcer').textContent = ''")
        browser.box("say").click()
        check(wait_until(lambda: spoken() == summary, 3), f"Say the figures said {spoken()!r}")
        check(browser.run("return document.querySelectorAll('#announcer > *').length") == 1,
              "the live region keeps more than one line")
        check(browser.console() == [], f"console: {browser.console()}")


# name, CSS width and height, device pixel ratio, a phone's touch screen
SCREENS = [("phone-360x640", 360, 640, 2, True), ("tablet-768x1024", 768, 1024, 1, True),
           ("desktop-1280x800", 1280, 800, 1, False), ("desktop-1920x1080", 1920, 1080, 1, False),
           ("zoom-400", 320, 200, 4, False)]
# Where every figure is widest: the lowest frequency and the thinnest wire, the largest factors.
WIDEST = ["0.01", "0.1", "0.1", "1", "1"]


FOCUS_CONTRAST = """
    const rgb = (c) => c.match(/[\\d.]+/g).slice(0, 3).map(Number);
    const lum = ([r, g, b]) => [r, g, b].map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92
        : ((v + 0.055) / 1.055) ** 2.4; }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const e = document.activeElement, style = getComputedStyle(e);
    if (style.outlineStyle === 'none' || parseFloat(style.outlineWidth) < 2) return [e.id, 0];
    let around = e.parentElement;
    while (around && getComputedStyle(around).backgroundColor === 'rgba(0, 0, 0, 0)') around = around.parentElement;
    const [a, b] = [lum(rgb(style.outlineColor)), lum(rgb(getComputedStyle(around || document.body).backgroundColor))];
    return [e.id, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];"""


def pasting():
    """A paste is read whole or refused whole, whatever its length; an infinity is the largest
    number and gives the maximum, NaN is no number and leaves the value, as in the window."""
    with Browser() as browser:
        browser.driver.get(single_file())
        cases = [("7" + " " * 5000 + "9", None), ("7 9", None), (" " * 6000 + "7.5" + " " * 6000, 7.5),
                 ("1" + "0" * 9000 + "e-9000", 1.0), ("Infinity", 500), ("-inf", 0.01), ("NaN", None),
                 ("\u0663\u066b\u0665", 3.5), ("12" + "\u00a0" * 4100 + "x", None)]
        for words, value in cases:
            browser.select_all("frequency")
            browser.box("frequency").send_keys("14.2")
            browser.set_clipboard(words)
            browser.select_all("frequency")
            browser.box("frequency").send_keys(Keys.CONTROL, "v")
            what = repr(words if len(words) < 20 else f"{words[:8]}...({len(words)})")
            require(wait_until(lambda: browser.values()[0] == words, 5), f"{what} was not pasted")
            used = 14.2 if value is None else value
            check(browser.figures() == reference(".", (used, *INITIAL[1:])),
                  f"pasted {what}: figures {browser.figures()[:2]}, expected those at {used} MHz")
        check(browser.console() == [], f"console: {browser.console()}")


def reading():
    """The shared reading cases, pasted into the frequency box of a page whose language writes
    numbers in the case's format: the value taken, or the one before where the text is no number."""
    pages = {("en-US", ".", ","), ("de-DE", ",", "."), ("fr-FR", ",", "\u202f"), ("ar-EG", "\u066b", "\u066c")}
    cases = reading_cases()
    for language, decimal, group in sorted(pages):
        separator = "." if decimal == "." else ","
        with Browser(language) as browser:
            browser.driver.get(single_file())
            for name, _, _, text, value in (c for c in cases if c[1:3] == (decimal, group)):
                browser.select_all("frequency")
                browser.box("frequency").send_keys(f"14{separator}2")
                browser.select_all("frequency")
                if text:
                    browser.set_clipboard(text)
                    browser.box("frequency").send_keys(Keys.CONTROL, "v")
                else:
                    browser.box("frequency").send_keys(Keys.DELETE)
                require(wait_until(lambda: browser.values()[0] == text, 5), f"{language} {name}: {text!r} not entered")
                used = 14.2 if value is None else value
                check(browser.figures() == reference(separator, (used, *INITIAL[1:]), language),
                      f"{language} {name}: {text!r} gives the figures {browser.figures()[:2]}, expected those at {used}")
            check(browser.console() == [], f"{language}: console: {browser.console()}")
    covered = {c[0] for c in cases if (c[1], c[2]) in {(d, g) for _, d, g in pages}}
    check(covered == {c[0] for c in cases}, f"cases no page reads: {sorted({c[0] for c in cases} - covered)}")


def light():
    """A change of the figures is styled and laid out once, in the frame after it, and touches only
    the text nodes whose words changed: the browser's own counts, which do not depend on speed."""
    with Browser() as browser:
        browser.driver.get(single_file())
        browser.focus("frequency")
        browser.cdp("Performance.enable")
        count = lambda: {m["name"]: m["value"] for m in browser.cdp("Performance.getMetrics")["metrics"]}  # noqa: E731
        before = count()
        changes = browser.driver.execute_async_script("""
            const done = arguments[0], box = document.getElementById('frequency');
            const changes = [];
            const observer = new MutationObserver((records) => {
              for (const r of records) {
                const element = r.target.nodeType === Node.ELEMENT_NODE ? r.target : r.target.parentNode;
                // The live region and the cutting sheet, which is drawn anew, are not the figures.
                if (!element.closest('#announcer') && !element.closest('#sheet'))
                  changes.push(r.type === 'characterData' ? 'text' : r.type + ':' + (r.attributeName || ''));
              }
            });
            observer.observe(document.body, {subtree: true, childList: true, characterData: true, attributes: true});
            const texts = ['15.2', '16.2', '7.1', '7.15', '145', '14.2', '3.5', '28', '21', '14.2'];
            let i = 0;
            function next() {
              if (i === texts.length) { observer.disconnect(); return done(changes); }
              box.value = texts[i++];
              box.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText'}));
              requestAnimationFrame(() => requestAnimationFrame(next));
            }
            next();""")
        after = count()
        recalcs = after["RecalcStyleCount"] - before["RecalcStyleCount"]
        layouts = after["LayoutCount"] - before["LayoutCount"]
        check(recalcs <= 10 and layouts <= 10,
              f"ten changes of the figures: {recalcs} style recalculations, {layouts} layouts")
        kinds = sorted(set(changes))
        check(kinds == ["attributes:aria-valuenow", "attributes:aria-valuetext", "text"],
              f"a change of the figures touches {kinds}")
        # Each change alters at most the fifteen figures as shown and in words, their feet and inches
        # and the box's note.
        check(changes.count("text") <= 10 * (3 * len(RESULTS) + 1), f"{changes.count('text')} text nodes changed")
        check(browser.console() == [], f"console: {browser.console()}")


def odd_language(tag):
    """A browser language that is no language tag: the page in English, working."""
    with Browser() as browser:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=f"""
            Object.defineProperty(Navigator.prototype, 'language', {{get: () => {json.dumps(tag)}}});
            Object.defineProperty(Navigator.prototype, 'languages', {{get: () => [{json.dumps(tag)}]}});""")
        browser.driver.get(single_file())
        require(browser.run("return navigator.language") == tag, "the language was not set")
        check(browser.run("return document.documentElement.lang") == "en", "the page is not in English")
        check(browser.figures() == reference(".", INITIAL), f"{tag}: figures {browser.figures()}")
        browser.select_all("frequency")
        browser.box("frequency").send_keys("7,1")
        check(browser.values()[0] == "7.1", f"{tag}: typed 7,1 reads {browser.values()[0]!r}")
        check(browser.figures() == reference(".", (7.1, *INITIAL[1:])), f"{tag}: figures at 7.1 MHz")
        browser.box("frequency").send_keys(Keys.ARROW_UP)
        check(browser.values()[0] == "8.100", f"{tag}: stepped to {browser.values()[0]!r}")
        check(browser.console() == [], f"{tag}: console: {browser.console()}")


def narrow():
    """On the narrowest phones in every language, and at 360 px with the browser's text at twice
    its size, nothing is cut and nothing scrolls sideways, at the widest figures too."""
    shots = tests_folder / "screens"
    shots.mkdir(exist_ok=True)
    for code, tag in [("en", "en-US")] + [(code, row[0]) for code, row in LANGUAGES.items()]:
        for font_size, widths in [(16, [320, 360, 375]), (32, [360])]:
            with Browser(tag, font_size=font_size) as browser:
                browser.driver.get(single_file())
                for width in widths:
                    browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=740, deviceScaleFactor=2,
                                mobile=True)
                    name = f"{code}-{width}px-{font_size * 100 // 16}%"
                    faults = layout_faults(browser)
                    check(faults == [], f"{name} initial: {faults}")
                    type_widest(browser)
                    faults = layout_faults(browser)
                    check(faults == [], f"{name} widest: {faults}")
                    size = browser.run("return [window.innerWidth, document.documentElement.scrollHeight]")
                    shot = browser.cdp("Page.captureScreenshot", captureBeyondViewport=True,
                                       clip={"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 1})
                    (shots / f"narrow-{name}.png").write_bytes(base64.b64decode(shot["data"]))
                    browser.driver.get(single_file())


# The text an element shows, without what only a screen reader is given.
SHOWN = ("const e = document.getElementById(arguments[0]); "
         "return (e.querySelector('[aria-hidden]') || e).textContent")

# What is cut or off screen, and whether the page scrolls across; a function body returning a list.
LAYOUT_FAULTS = """
        const faults = [];
        const width = document.documentElement.clientWidth;
        if (document.documentElement.scrollWidth > width) faults.push('scrolls across: ' +
            document.documentElement.scrollWidth + ' > ' + width);
        const shown = '.figure, .room, .caption, input, label, button, kbd, h1, h2, .hint, .note, .unit';
        for (const e of document.querySelectorAll(shown)) {
          const r = e.getBoundingClientRect();
          if (r.width === 0) continue;
          if (r.left < -0.5 || r.right > width + 0.5) faults.push(e.id + ' ' + e.textContent + ' off screen');
          // An inline box clips nothing and has no width of its own to compare with.
          if (e.scrollWidth > e.clientWidth + 1 && e.tagName !== 'BUTTON' && getComputedStyle(e).display !== 'inline')
            faults.push(e.id + ' cut: ' + (e.value || e.textContent));
        }
        return faults;"""


def layout_faults(browser):
    return browser.run(LAYOUT_FAULTS)


def type_widest(browser):
    for box, value in zip(BOXES, WIDEST):
        browser.select_all(box)
        browser.box(box).send_keys(value, Keys.TAB)


def check_whole(browser, what, picture):
    """Everything on screen and whole, axe-core content, and the whole page in a picture."""
    faults = layout_faults(browser)
    check(faults == [], f"{what}: {faults}")
    violations = browser.axe()
    check(violations == [], f"{what}: axe finds {violations}")
    # Captured whole, the page is laid out without its scroll bar: as wide as the window.
    size = browser.run("return [window.innerWidth, document.documentElement.scrollHeight]")
    shot = browser.cdp("Page.captureScreenshot", captureBeyondViewport=True,
                       clip={"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 1})
    picture.write_bytes(base64.b64decode(shot["data"]))


def screens():
    shots = tests_folder / "screens"
    shots.mkdir(exist_ok=True)
    with Browser() as browser:
        browser.driver.get(single_file())
        for name, width, height, scale, mobile in SCREENS:
            browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                        mobile=mobile)
            for scheme in ["light", "dark"]:
                browser.cdp("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": scheme}])
                check_whole(browser, f"{name} {scheme} initial", shots / f"{name}-{scheme}-initial.png")
                type_widest(browser)
                check_whole(browser, f"{name} {scheme} widest", shots / f"{name}-{scheme}-widest.png")
                browser.driver.get(single_file())  # back to the initial inputs
                # The focus ring against what is around it, on every stop of the keyboard's path.
                browser.focus("frequency")
                for _ in range(len(BOXES) + 2):
                    element_id, contrast = browser.run(FOCUS_CONTRAST)
                    check(contrast >= 3, f"{name} {scheme}: the focus ring on {element_id} has contrast {contrast:.2f}")
                    browser.driver.switch_to.active_element.send_keys(Keys.TAB)
                columns = browser.run("""
                    const x = (id) => Math.round(document.getElementById(id).getBoundingClientRect().left);
                    const y = (id) => Math.round(document.getElementById(id).getBoundingClientRect().top);
                    return [x('k2aty-upper'), x('k2aty-lower'), y('vk1nam-upper'), y('k2aty-lower')];""")
                if width >= 768:
                    check(columns[1] > columns[0], f"{name}: the lower section is not right of the upper {columns}")
                else:
                    check(columns[0] == columns[1] and columns[3] > columns[2],
                          f"{name}: the lower section does not follow the whole upper one {columns}")
        check(browser.console() == [], f"console: {browser.console()}")


# Per language: the browser's language tag, the separator, the frequency's caption, the copy
# button, and what the live region says after copying.
LANGUAGES = {
    "de": ("de-DE", ",", "Frequenz:", "Alle Ergebnisse kopieren", "Ergebnisse kopiert"),
    "fr": ("fr-FR", ",", "Fréquence\u00a0:", "Copier tous les résultats", "Résultats copiés"),
    "es": ("es-ES", ",", "Frecuencia:", "Copiar todos los resultados", "Resultados copiados"),
    "it": ("it-IT", ",", "Frequenza:", "Copia tutti i risultati", "Risultati copiati"),
    "ja": ("ja-JP", ".", "周波数：", "すべての結果をコピー", "結果をコピーしました"),
}


def language(code):
    """The page in the browser's language: its words translated, its figures unchanged, the copied
    block in the language, everything whole on a phone and at 400 % zoom, axe-core content."""
    tag, separator, caption, copy_all, copied = LANGUAGES[code]
    shots = tests_folder / "screens"
    shots.mkdir(exist_ok=True)
    with Browser(tag) as browser:
        browser.driver.get(single_file())
        check(browser.run("return document.documentElement.lang") == code, "the page's language")
        check(browser.run(SHOWN, "frequency-caption") == caption, f"{code}: caption {browser.run(SHOWN, 'frequency-caption')!r}")
        check(browser.text("copy-all") == copy_all, f"{code}: button {browser.text('copy-all')!r}")
        check(browser.figures() == reference(separator, INITIAL, tag), f"{code}: figures {browser.figures()}")
        browser.set_clipboard("nothing yet")
        browser.box("copy-all").click()
        require(wait_until(lambda: browser.clipboard() != "nothing yet", 5), "nothing copied")
        first = browser.clipboard().split("\n")[0]
        # A full-width colon takes no blank after it.
        blank = "" if caption.endswith("\uff1a") else " "
        # The unit after a no-break space in every language but English.
        space = " " if code == "en" else "\u00a0"
        check(first == f"{caption}{blank}14{separator}200{space}MHz", f"{code}: the copied block begins {first!r}")
        check(wait_until(lambda: browser.text("announcer").strip() == copied, 3),
              f"{code}: said {browser.text('announcer')!r}")
        for name, width, height, scale in [("phone-360x640", 360, 640, 2), ("zoom-400", 320, 200, 4)]:
            browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                        mobile=width == 360)
            type_widest(browser)
            check_whole(browser, f"{code} {name}", shots / f"{code}-{name}.png")
        check(browser.console() == [], f"console: {browser.console()}")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def offline():
    with Browser() as browser:
        browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                    uploadThroughput=-1)
        browser.requests()  # what the browser asked for before the page
        browser.driver.get(single_file())
        check(browser.figures() == reference(".", INITIAL), f"single file offline: {browser.figures()}")
        asked = browser.requests()
        check(all(url.startswith(("file://", "data:")) for url in asked), f"the single file asked for {asked}")
        check(browser.console() == [], f"console: {browser.console()}")

    site = page_folder / "site"
    port = free_port()
    origin = f"http://127.0.0.1:{port}"
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port)], cwd=site,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        with Browser() as browser:
            require(wait_until(lambda: _serving(port), 10), "the local server did not start")
            browser.requests()
            browser.driver.get(origin + "/")
            check(browser.figures() == reference(".", INITIAL), f"site: {browser.figures()}")
            require(browser.driver.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0](true), () => arguments[0](false))"),
                "the service worker did not become ready")
            manifest = browser.cdp("Page.getAppManifest")
            check(manifest.get("errors") == [], f"manifest errors {manifest.get('errors')}")
            errors = browser.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
            check(errors == [], f"cannot be installed: {errors}")
            asked = browser.requests()
            check(all(url.startswith((origin, "data:")) for url in asked), f"the site asked for {asked}")
            server.terminate()
            server.wait(10)
            browser.driver.refresh()
            check(wait_until(lambda: browser.figures() == reference(".", INITIAL), 10),
                  f"site with the server gone: {browser.figures()}")
            check(browser.run("return navigator.serviceWorker.controller !== null"),
                  "the page opened again without its service worker")
            check(browser.console() == [], f"console: {browser.console()}")
    finally:
        if server.poll() is None:
            server.terminate()
            server.wait(10)


def _serving(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


SCENARIOS = {"first-paint": first_paint, "typing": typing, "stepping": stepping, "copying": copying,
             "reading": reading, "screens": screens, "offline": offline, "language": language, "pasting": pasting,
             "odd-language": odd_language, "narrow": narrow, "light": light}

if __name__ == "__main__":
    scenario, page_folder, tests_folder = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    try:
        SCENARIOS[scenario](*sys.argv[4:])
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the scenario ends here:", failed)
    print(f"{scenario}: {len(failures)} failed")
    sys.exit(1 if failures else 0)
