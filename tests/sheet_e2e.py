# SPDX-License-Identifier: GPL-3.0-or-later
"""The cutting sheet's window of the real program, from outside, under openbox on Xvfb:
opened by Ctrl+Shift+K with the keyboard alone, its drawing given to a screen reader through
AT-SPI as an image named by what it shows (the figures a builder cuts by and the choke's band, the
figures the main window shows), the table holding every result, Tab reaching the buttons, Escape
closing it; the window at a desktop font of POINTS in light or dark colours on a screen of SIZE
(1280x1024 unless given), whole on the screen with its drawing, its settings and its buttons, in a
screenshot beside the test's output (or in PENDRAKE_SHEET_SHOTS) to look at.

    sheet_e2e.py PROGRAM POINTS light|dark [WIDTHxHEIGHT]
    sheet_e2e.py PROGRAM listen
The second has the Orca screen reader listen: opening the sheet by its key, Orca says the window's
title and the drawing's text alternative with the figures; Escape brings it back to the main window.
A step whose precondition fails ends the test at once with the reason."""

import os
import pathlib
import re
import subprocess
import sys

from desktop_session import DesktopSession, Failed, require, wait_until, xdotool, xdotool_output
import accessible
from accessible import find_application, settle

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def between(band):
    """The choke's band in the drawing's sentence, from the band as the window's result says it."""
    low, high = band.removesuffix(" megahertz").split(" to ")
    return f"between {low} and {high} megahertz"


def sheet_frame(app):
    return accessible.pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() == accessible.pyatspi.ROLE_FRAME
        and node.name.startswith("Cutting sheet"))


def inside(inner, outer):
    x, y, width, height = inner
    left, top, across, down = outer
    return width > 0 and height > 0 and x >= left and y >= top and x + width <= left + across \
        and y + height <= top + down


def run(program, points, scheme, size="1280x1024"):
    with DesktopSession(screen=f"{size}x24", window_manager=True, font_points=int(points),
                        colour_scheme="darker" if scheme == "dark" else None) as session:
        pyatspi = accessible.connect()
        session.start_program(program, env={"LANGUAGE": "en", "LANG": "C.UTF-8"})
        app = find_application()
        main = accessible.frame(app)
        require(settle(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 30), "the window is not active")
        upper = accessible.text_of(accessible.find(app, "Upper section length, K2ATY formula, centimetres"))
        band = accessible.text_of(accessible.find(app, "Choke self resonance band"))

        xdotool("key", "ctrl+shift+k")
        require(settle(lambda: sheet_frame(app) is not None, 20), "Ctrl+Shift+K opened no cutting sheet")
        sheet = sheet_frame(app)
        require(settle(lambda: sheet.getState().contains(pyatspi.STATE_ACTIVE), 20), "the sheet is not active")
        image = accessible.pyatspi.findDescendant(
            sheet, lambda node: node is not None and node.getRole() == pyatspi.ROLE_IMAGE)
        require(image is not None, "no image in the sheet's window")
        check(settle(lambda: accessible.has_focus(image)), "the drawing does not have the focus")
        name = image.name
        check(upper.replace("cm", "") in name and between(band) in name and name.startswith("A vertical dipole"),
              f"the drawing is named {name!r}; the window shows {upper!r} and {band!r}")
        table = accessible.pyatspi.findDescendant(
            sheet, lambda node: node is not None and node.getRole() == pyatspi.ROLE_TABLE)
        require(table is not None, "no table in the sheet's window")
        cells = table.queryTable()
        check(cells.nRows == 20, f"the table has {cells.nRows} rows")
        values = [cells.getAccessibleAt(row, 1).name for row in range(cells.nRows)]
        check(upper in values and band in values, f"the table's values {values}")

        # Tab runs from the drawing through the sheet's settings to the table.
        for wanted in ("Trimming allowance", "Measured resonance", "Coil form diameter"):
            now = accessible.press(app, "Tab")
            check(now.name == wanted, f"Tab went to {now.name!r}, not to {wanted!r}")
        # A list is read as its choice, labelled by its caption.
        now = accessible.press(app, "Tab")
        check(now.getRole() == pyatspi.ROLE_COMBO_BOX and now.name == "RG-58" and "Coax" in accessible.labelled_by(now),
              f"Tab went to {now.name!r} labelled by {accessible.labelled_by(now)}, not to the cable's list")
        now = accessible.press(app, "Tab")
        # The table, or the cell it is on.
        check(now.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL),
              f"Tab from the settings went to {now.name!r}")
        # The table's current cell may take the focus after the table: Tab until the button.
        accessible.press_until(app, "Tab", accessible.find(sheet, "Print…", pyatspi.ROLE_PUSH_BUTTON), most=3)

        # The whole window on the screen, and in it the drawing, the settings' last list and the
        # buttons; the drawing shown whole in its place until the user zooms it.
        screen = (0, 0, *(int(side) for side in size.split("x")))
        window_area = accessible.extents(sheet)
        check(inside(window_area, screen), f"the sheet's window {window_area} is not whole on the screen {size}")
        for what, node in (("drawing", image), ("cable's list", pyatspi.findDescendant(
                               sheet, lambda node: node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX)),
                           ("Print button", accessible.find(sheet, "Print…", pyatspi.ROLE_PUSH_BUTTON)),
                           ("Close button", accessible.find(sheet, "Close", pyatspi.ROLE_PUSH_BUTTON))):
            area = accessible.extents(node)
            check(inside(area, window_area), f"the {what} {area} is not whole in the window {window_area}")
        image_area = accessible.extents(image)
        scroller = image.parent
        while scroller is not None and scroller.getRole() not in (pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_FRAME):
            scroller = scroller.parent
        check(scroller is not None and inside(image_area, accessible.extents(scroller)),
              f"the drawing {image_area} is larger than its place")

        shots = pathlib.Path(os.environ.get("PENDRAKE_SHEET_SHOTS") or pathlib.Path.cwd() / "screens")
        shots.mkdir(parents=True, exist_ok=True)
        window = xdotool_output("search", "--onlyvisible", "--name", "^Cutting sheet").split()
        require(window, "the sheet's X window is not mapped")
        path = shots / f"sheet-e2e-{points}pt-{scheme}-{size}.png"
        subprocess.run(["import", "-window", window[0], "-frame", str(path)], check=True, timeout=30)
        print(f"screenshot: {path}")

        xdotool("key", "Escape")
        check(settle(lambda: sheet_frame(app) is None
                     or not sheet_frame(app).getState().contains(pyatspi.STATE_SHOWING), 20),
              "Escape did not close the cutting sheet")
        check(settle(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 20),
              "the main window is not active again")
        check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")


SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'(?:\[?\{.*)?$")


def said(log):
    """What Orca has said so far, in order."""
    if not os.path.exists(log):
        return []
    with open(log, errors="replace") as lines:
        return [match.group(1) for match in map(SPEECH.match, lines) if match]


def listen(program):
    with DesktopSession(window_manager=True) as session:
        accessible.connect()
        runtime = os.environ["XDG_RUNTIME_DIR"]
        home = os.path.join(runtime, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        # Speech to a device that swallows it; Orca's log is the record of what it said.
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(f'LogDir "{runtime}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                       'DefaultLanguage "en"\n')
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        session.start(["speech-dispatcher", "--run-single", "--timeout", "0"], env=env)
        require(wait_until(lambda: os.path.exists(os.path.join(runtime, "speech-dispatcher", "speechd.sock")), 30),
                "speech-dispatcher did not start")
        log = os.path.join(runtime, "orca.log")
        here = os.path.dirname(os.path.abspath(__file__))
        session.start(["/usr/bin/python3", os.path.join(here, "orca_speech.py"), log], env=env)
        require(wait_until(lambda: any("Screen reader on" in u for u in said(log)), 60), "Orca did not start")
        xdotool("mousemove", "0", "0")
        session.start_program(program, env={"LANGUAGE": "en", "LANG": "C.UTF-8"})
        app = find_application()
        require(settle(lambda: accessible.has_focus(accessible.find(app, "Exit")), 30), "the window has no focus")
        upper = accessible.text_of(accessible.find(app, "Upper section length, K2ATY formula, centimetres"))
        band = accessible.text_of(accessible.find(app, "Choke self resonance band"))
        require(wait_until(lambda: any("Exit push button" in u for u in said(log)), 30), "Orca never met the window")
        before = len(said(log))

        xdotool("key", "ctrl+shift+k")
        wanted = ["Cutting sheet - Pendrake frame", "A vertical dipole drawn to scale",
                  f"Upper section {upper.replace('cm', ' cm')}", f"self-resonate {between(band)}", "image"]
        heard = lambda: " | ".join(said(log)[before:])  # noqa: E731
        check(wait_until(lambda: all(phrase in heard() for phrase in wanted), 30),
              f"opening the sheet, Orca said {heard()!r}; expected {wanted}")
        print(f"heard: {heard()}")
        before = len(said(log))
        xdotool("key", "Escape")
        check(wait_until(lambda: "Pendrake frame" in heard(), 30), f"after Escape, Orca said {heard()!r}")
        print(f"heard after Escape: {heard()}")


if __name__ == "__main__":
    try:
        if sys.argv[2:3] == ["listen"]:
            listen(sys.argv[1])
        else:
            run(*sys.argv[1:5])
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the test ends here:", failed)
    print(f"{len(failures)} failed")
    sys.exit(1 if failures else 0)
