# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's cutting sheet in a real headless Chromium. Scenarios, each given the page's build
folder and the tests' build folder as page_test.py is, and where pictures go (the folder named by
PENDRAKE_SHEET_SHOTS, else screens/ in the tests' build folder):
- drawing LANGUAGE: the drawing below the results is well-formed SVG, an image named by what it
  shows (the figures a builder cuts by and the choke's band), its figures and the table's are the
  page's own, and both follow typing;
- print: printed on A4 and on Letter, light and dark, at the initial and the widest inputs and
  at both ends of the frequency, the sheet is one page whose text holds every figure;
- save: "Save SVG" with the network off gives a well-formed SVG file with the figures, in black
  on white, and the page's policy refuses nothing."""

import base64
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from desktop_session import Failed, require, wait_until  # noqa: E402
import page_test  # noqa: E402
from page_test import BOXES, RESULTS, Browser  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
LANGUAGES = {"en": "en-US", "de": "de-DE", "fr": "fr-FR", "es": "es-ES", "it": "it-IT", "ja": "ja-JP"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def shots():
    folder = pathlib.Path(os.environ.get("PENDRAKE_SHEET_SHOTS") or page_test.tests_folder / "screens")
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def typed(browser, values):
    for box, value in zip(BOXES, values):
        browser.select_all(box)
        browser.box(box).send_keys(value, Keys.TAB)
    # Out of sight, the sheet is brought up to date when it comes into sight.
    browser.run("document.getElementById('sheet').scrollIntoView()")
    require(wait_until(lambda: [row[1] for row in table(browser)[5:]] == browser.figures(), 5),
            f"the sheet's table does not follow the figures {browser.figures()}")


def drawing_texts(svg_source):
    """The drawing parsed as XML: its root and the texts of its <text> elements."""
    root = ElementTree.fromstring(svg_source)
    return root, ["".join(t.itertext()) for t in root.iter(SVG + "text")]


def drawn(root):
    """Every element of a drawing with its attributes and words, in order, without its colours and
    the paper that a file's drawing has; the image's own id and name are the page's."""
    colours = {"fill", "stroke", "color", "style"}
    return [(element.tag, tuple(sorted((k, v) for k, v in element.attrib.items()
                                       if k not in colours and not (element is root and k in ("id", "aria-label")))),
             (element.text or "").strip()) for element in root.iter()
            if not (element.tag == SVG + "rect" and "id" not in element.attrib
                    and element.get("x") == "0" and element.get("y") == "0")]


def table(browser, spoken=False):
    """The table's cells as shown, or as a screen reader reads them."""
    return browser.run("""return [...document.querySelectorAll('#sheet-table tbody tr')].map(
        (row) => [...row.children].map((cell) => (cell.querySelector(arguments[0]) || cell).textContent))""",
                       ".spoken" if spoken else "[aria-hidden]")


def drawing(code="en"):
    with Browser(LANGUAGES[code]) as browser:
        browser.driver.get(page_test.single_file())
        for values in [None, ("3,65" if code in ("de", "fr", "es", "it") else "3.65", "2", "75", "0.95", "0.66"),
                       ("500", "0.1", "0.1", "0.001", "0.01"), ("0.01", "75", "75", "1", "1")]:
            if values:
                typed(browser, [v.replace(".", ",") if code in ("de", "fr", "es", "it") else v for v in values])
            # As XML: an HTML serialisation would write a French no-break space as &nbsp;.
            source = browser.run(
                "return new XMLSerializer().serializeToString(document.querySelector('#sheet-drawing svg'))")
            try:
                root, texts = drawing_texts(source)
            except ElementTree.ParseError as error:
                check(False, f"{values}: the drawing is not well-formed XML: {error}")
                continue
            figures = browser.figures()
            by_label = dict(zip(RESULTS, figures))
            for label in ["la1ic-length-upper", "la1ic-length-lower", "vk1nam-length-upper", "vk1nam-length-lower", "choke-band"]:
                check(by_label[label] in texts, f"{code} {values}: {label} {by_label[label]!r} not drawn in {texts}")
            # The sections' exact lengths stand beside the lengths to cut.
            for label in ["length-upper", "length-lower"]:
                check(any(by_label[label] in text for text in texts),
                      f"{code} {values}: {label} {by_label[label]!r} not drawn in {texts}")
            # The builder's notes for a screen reader: what you need, winding the choke, trimming.
            notes = browser.run("return [...document.querySelectorAll('#sheet-notes h3')].map((h) => h.textContent)")
            check(len(notes) == 3 and all(note in texts for note in notes),
                  f"{code} {values}: the notes' headings {notes} are not those drawn")
            # The image inside the scrolling area: its role and name as a screen reader gets them.
            image = browser.run("""
                const svg = document.querySelector('#sheet-drawing svg');
                svg.id = 'sheet-image';
                return svg.getAttribute('aria-label');""")
            svg_role, svg_name, _, _ = browser.accessible("sheet-image")
            check(svg_role in ("img", "image"), f"the drawing is given as {svg_role}")
            # The band is said with a word between its ends, the lengths with their unit in words.
            # A figure's unit stands after a no-break space, which the spoken words do not need.
            def blank(text):
                return text.replace("\u00a0", " ").replace("\u202f", " ")
            band_ends = re.split(r" - |–|～|(?<=\d)-(?=\d)", blank(by_label["choke-band"]).removesuffix(" MHz"))
            check(svg_name == image and all(end in svg_name for end in band_ends)
                  and re.sub(r" ?cm$", "", blank(by_label["length-upper"])) in svg_name, f"the drawing is named {svg_name!r}")
            check(root.find(SVG + "title") is not None and root.find(SVG + "desc").text == svg_name,
                  "the drawing's title and description")
            # Changed in place, key after key, the drawing is the one the core draws anew now.
            fresh = ElementTree.fromstring(browser.run("return Module.UTF8ToString(Module._pd_sheet(1))"))
            check(drawn(root) == drawn(fresh), f"{code} {values}: the drawing changed in place differs from "
                  f"one drawn anew: {sorted(set(drawn(root)) ^ set(drawn(fresh)))[:6]}")
            rows = table(browser)
            check(len(rows) == 20, f"{len(rows)} rows in the sheet's table")
            check([r[1] for r in rows[5:]] == figures, f"{code} {values}: the table {rows} against {figures}")
            check(all(r[1].startswith(v) for r, v in zip(rows, browser.values())),
                  f"the table's inputs {rows[:5]} against the boxes {browser.values()}")
            # A screen reader reads the table's figures in words: units, the band's ends, feet and inches.
            spoken = table(browser, spoken=True)
            symbols = [r for r in spoken if re.search(r"\d ?(cm|mm|MHz)\b|\d - \d|\bft\b", " ".join(r[1:]))]
            check(symbols == [], f"{code} {values}: the table read as {symbols}")
            browser.run("document.querySelectorAll('#sheet-table tbody tr')[6].children[1].id = 'sheet-half'")
            check(browser.accessible("sheet-half")[1] == spoken[6][1],
                  f"{code} {values}: the half wavelength's cell is read as {browser.accessible('sheet-half')[1]!r}")
        check(browser.axe() == [], f"{code}: axe finds {browser.axe()}")
        check(browser.console() == [], f"console: {browser.console()}")


def pdf_text(data, folder, name):
    path = folder / f"{name}.pdf"
    path.write_bytes(data)
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, timeout=60).stdout
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True,
                          timeout=60).stdout
    subprocess.run(["pdftoppm", "-r", "60", "-png", "-singlefile", str(path), str(folder / name)], check=True,
                   timeout=60)
    pages = re.search(r"Pages:\s+(\d+)", info)
    return (int(pages.group(1)) if pages else 0), text


def printing():
    folder = shots()
    inputs = {"initial": None, "widest": ("0.01", "0.1", "75", "0.001", "1"), "highest": ("500", "75", "0.1", "1", "0.01")}
    papers = {"a4": (8.27, 11.69), "letter": (8.5, 11.0)}
    for points, pixels in [(8, 11), (16, 21)]:
        with Browser() as browser:
            browser.driver.get(page_test.single_file())
            # The reader's text size, as a browser's setting gives it: the root's font.
            browser.run("document.documentElement.style.fontSize = arguments[0] + 'px'", pixels)
            for name, values in inputs.items():
                if values:
                    typed(browser, values)
                figures = browser.figures()
                for scheme in ["light", "dark"]:
                    browser.cdp("Emulation.setEmulatedMedia",
                                features=[{"name": "prefers-color-scheme", "value": scheme}])
                    if name == "initial":
                        shot = browser.cdp("Page.captureScreenshot", captureBeyondViewport=True)
                        (folder / f"page-{points}pt-{scheme}.png").write_bytes(base64.b64decode(shot["data"]))
                    for paper, (width, height) in papers.items():
                        if scheme == "dark" and paper == "letter":
                            continue
                        printed = browser.cdp("Page.printToPDF", paperWidth=width, paperHeight=height,
                                              printBackground=True)
                        label = f"printed-{name}-{paper}-{points}pt-{scheme}"
                        pages, text = pdf_text(base64.b64decode(printed["data"]), folder, label)
                        check(pages == 1, f"{label}: {pages} pages")
                        flat = " ".join(text.split())
                        for figure in figures:
                            check(figure in flat, f"{label}: {figure!r} not in the printed text")
                        check("Frequency" in flat and "Feet and inches" in flat, f"{label}: the table's words")
            check(browser.console() == [], f"console: {browser.console()}")


def save():
    with Browser() as browser, tempfile.TemporaryDirectory(prefix="pendrake-save-") as downloads:
        browser.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                    uploadThroughput=-1)
        browser.driver.get(page_test.single_file())
        typed(browser, ("7.1", "2", "4", "1", "0.66"))
        figures = browser.figures()
        button = browser.driver.find_element(By.ID, "save-svg")
        check(button.text == "Save SVG", f"the button says {button.text!r}")
        button.send_keys(Keys.ENTER)  # by keyboard, as the button is reached
        # Named by the frequency as its box shows it once left, as the window names it.
        saved = pathlib.Path(downloads) / "Pendrake 7.100 MHz.svg"
        require(wait_until(lambda: saved.exists() and saved.stat().st_size > 0, 20),
                f"nothing saved: {list(pathlib.Path(downloads).iterdir())}")
        data = saved.read_bytes()
        check(data.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n<svg '), f"the file starts {data[:60]!r}")
        try:
            root, texts = drawing_texts(data)
            # The sections' exact lengths beside the lengths to cut.
            check(any(figures[5] in t for t in texts) and any(figures[9] in t for t in texts),
                  f"{figures[5]}, {figures[9]} not in {texts}")
            check(root.find(SVG + "rect").get("fill") == "#ffffff", "the file is not on white")
        except ElementTree.ParseError as error:
            check(False, f"the saved file is not well-formed XML: {error}")
        check(browser.console() == [], f"console: {browser.console()}")


def builder():
    """The builder's settings on the page: the allowance lengthens the lengths to cut, a measured
    resonance says how much to trim and warns when it is far off, a typed cable shows its own
    boxes; each change is drawn in place, in the same elements."""
    with Browser("en-US") as browser:
        browser.driver.get(page_test.single_file())
        browser.run("document.getElementById('sheet').scrollIntoView()")
        image = browser.run("return document.querySelector('#sheet-drawing svg')")

        def drawn():
            return drawing_texts(browser.run(
                "return new XMLSerializer().serializeToString(document.querySelector('#sheet-drawing svg'))"))[1]

        def notes():
            return browser.run("return document.getElementById('sheet-notes').textContent")

        def enter(box, value):
            browser.select_all(box)
            browser.box(box).send_keys(value, Keys.TAB)

        check("Cut to 517.7cm" in drawn() and "507.5cm exact, 2.0\u00a0% to trim" in drawn(), f"at first: {drawn()}")
        enter("allowance", "5")
        check(wait_until(lambda: "Cut to 532.9cm" in drawn(), 5), f"an allowance of 5 %: {drawn()}")
        check("Measure where the cut antenna resonates" in notes(), f"before measuring: {notes()!r}")
        enter("measured", "13.9")
        # Heard in words, drawn with the symbols.
        check(wait_until(lambda: "Measured at 13.900 megahertz, 2.1 percent below 14.200 megahertz" in notes(), 5),
              f"measured at 13.9 MHz: {notes()!r}")
        check("Upper section, cut off 11.3 centimetres" in notes()
              and any(t.startswith("Upper section: cut off 11.3cm") for t in drawn()),
              f"the trim at 13.9 MHz: {notes()!r}, {drawn()}")
        enter("measured", "11")
        check(wait_until(lambda: "something else is wrong" in notes(), 5), f"22.5 % off: {notes()!r}")
        enter("measured", "14.5")
        check(wait_until(lambda: "Upper section, add" in notes(), 5), f"measured above: {notes()!r}")
        # A typed cable: its diameters' boxes come into sight, and the choke is of that cable.
        typed_rows = "return ['braid-diameter-row', 'jacket-diameter-row', 'jacket-row'].map((id) => document.getElementById(id).hidden)"
        check(browser.run(typed_rows) == [True, True, True], "the typed cable's rows show for RG-58")
        # "Other", the last of the cables, chosen by the keyboard as a user chooses it.
        browser.run("document.querySelector('#coax input:checked').focus()")
        browser.driver.switch_to.active_element.send_keys(Keys.ARROW_UP)
        check(wait_until(lambda: browser.run("return document.querySelector('#coax input:checked').value") == "8", 5),
              "arrow up from the first cable did not choose the last")
        check(browser.run(typed_rows) == [False, False, False], "the typed cable's rows hidden for Other")
        enter("braid-diameter", "6")
        enter("jacket-diameter", "5")
        check(wait_until(lambda: "the braid must be thinner" in " ".join(drawn()), 5),
              f"a braid over its jacket: {drawn()}")
        enter("jacket-diameter", "7.3")
        check(wait_until(lambda: "coax with 6.00\u00a0mm braid and 7.30\u00a0mm jacket" in " ".join(drawn()), 5),
              f"a typed cable: {drawn()}")
        check(browser.run("return document.querySelector('#sheet-drawing svg')") == image,
              "the drawing was made anew instead of changed in place")
        check(browser.console() == [], f"console: {browser.console()}")


SCENARIOS = {"drawing": drawing, "print": printing, "save": save, "builder": builder}

if __name__ == "__main__":
    scenario = sys.argv[1]
    page_test.page_folder, page_test.tests_folder = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    try:
        SCENARIOS[scenario](*sys.argv[4:])
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the scenario ends here:", failed)
    failures += page_test.failures
    print(f"{scenario}: {len(failures)} failed")
    sys.exit(1 if failures else 0)
