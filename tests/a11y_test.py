# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a private X display and accessibility bus, read from outside through AT-SPI
as a screen reader reads it. Scenarios:
- screen-reader: every box's name, text and value, every result's name and text, the change
  events after typing, the captions' labelled-by relations, the link's text, and the address
  copied with the keyboard alone;
- large-font: at a font of 1.5 times the usual size, 145.5 MHz typed and left shows whole;
- arabic: under an Arabic locale, the frequency typed with the Arabic decimal separator;
- mouse: a result selected and copied with the mouse, the address copied with a double click
  and not with single clicks, and the Exit button clicked, each read back through the clipboard
  or the exit status;
- screen WIDTHxHEIGHT POINTS: under the openbox window manager, on a screen of that size, at the
  desktop font of that size set through qt6ct: the window with its frame inside the screen, each
  control the Tab key reaches on the screen, and where the window scrolls, the last results
  brought on screen by the wheel over a caption.
Places come from the accessibility tree, so they follow the layout."""

import importlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from gi.repository import GLib

from desktop_session import DesktopSession, clipboard, frame_extents, set_clipboard, xdotool, xdotool_output

pyatspi = None  # imported once the session's accessibility bus is up

ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def settle(predicate, seconds=10):
    """Waits, pumping events, until `predicate` holds; a loaded machine may take its time."""
    end = time.monotonic() + seconds
    while not predicate():
        if time.monotonic() > end:
            return False
        pump(0.05)
    return True


def find_application():
    """The program's accessible application, once it has registered; the desktop's list of
    applications follows registrations only while events are pumped."""
    desktop = pyatspi.Registry.getDesktop(0)

    def registered():
        return next((app for app in desktop
                     if app is not None and app.name.lower() == "pendrake" and app.childCount > 0), None)

    if not settle(lambda: registered() is not None, seconds=30):
        seen = [(app.name, app.childCount) for app in desktop if app is not None]
        raise RuntimeError(f"the program never appeared on the accessibility bus; there are {seen}")
    return registered()


def by_name(root, name):
    found = pyatspi.findDescendant(root, lambda node: node is not None and node.name == name)
    if found is None:
        raise RuntimeError(f"no accessible named {name!r}")
    return found


def spin_button(root, name):
    found = pyatspi.findDescendant(root, lambda node: node is not None and node.name == name
                                   and node.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    if found is None:
        raise RuntimeError(f"no spin button named {name!r}")
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


BOXES = [  # name (the caption, which labels it too), description (the unit or the hint), text, value
    ("Frequency:", "megahertz", "14.200", 14.2),
    ("Diameter upper section:", "millimetres", "8.0", 8.0),
    ("Diameter lower section:", "millimetres", "1.5", 1.5),
    ("Isolation factor, upper:", "Using bare wire, set value to 1.0", "1.00", 1.0),
    ("Isolation factor, lower:", "", "0.96", 0.96),
]

RESULTS = [  # name, caption, text at 14.2 MHz, text at 7.1 MHz
    ("Choke self resonance band", "Choke self resonance at:", "13.348 - 13.490 MHz", "6.674 - 6.745 MHz"),
    ("Free space half wavelength, centimetres", "Free space, half wavelength:", "1055.61cm", "2111.21cm"),
    ("Free space quarter wavelength, centimetres", "Free space, quarter wavelength:", "527.80cm", "1055.61cm"),
    ("Upper section L/D ratio, K2ATY formula", "L/D ratio:", "1319.5091", "2639.0181"),
    ("Upper section K factor, K2ATY formula", "K factor::", "0.961554126", "0.967376562"),
    ("Upper section length, K2ATY formula, centimetres", "Section length:", "507.5cm", "1021.2cm"),
    ("Upper section resulting ratio, K2ATY formula, megahertz centimetres", "Resulting ratio:", "7207", "7250"),
    ("Lower section L/D ratio, K2ATY formula", "L/D ratio:", "7037.3816", "14074.7633"),
    ("Lower section K factor, K2ATY formula", "K factor::", "0.975615528", "0.981437965"),
    ("Lower section length, K2ATY formula, centimetres", "Section length:", "494.3cm", "994.6cm"),
    ("Lower section resulting ratio, K2ATY formula, megahertz centimetres", "Resulting ratio:", "7020", "7061"),
    ("Upper section length, LA1IC formula, centimetres", "Section length:", "480.3cm", "960.6cm"),
    ("Lower section length, LA1IC formula, centimetres", "Section length:", "469.7cm", "939.4cm"),
    ("Upper section length, VK1NAM formula, centimetres", "Section length:", "481.5cm", "963.1cm"),
    ("Lower section length, VK1NAM formula, centimetres", "Section length:", "459.6cm", "919.2cm"),
]


def action_names(node):
    actions = node.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def do_action(node, name):
    names = action_names(node)
    return name in names and node.queryAction().doAction(names.index(name))


def check_copied_block(app):
    """The copied block names every input and result with the text that AT-SPI reads from it."""
    lines = clipboard().split("\n")
    check(lines[-1] == "" and all(line == line.strip() for line in lines), f"blanks or no line end: {lines}")
    for name, *_ in BOXES:
        check(any(line.startswith(f"{name} {text_of(spin_button(app, name))}") for line in lines),
              f"{name} {text_of(spin_button(app, name))} not in the block {lines}")
    rows = iter(lines)
    for name, caption, *_ in RESULTS:  # in the window's order
        figure = f"{caption} {text_of(by_name(app, name))}"
        check(any(line.startswith(figure) for line in rows), f"{figure!r} not in order in the block {lines}")
    check(lines[-2] == f"Use this link to calculate the coil: {ADDRESS}", f"the block ends {lines[-2]!r}")


def focus_window():
    xdotool("search", "--sync", "--onlyvisible", "--name", "^Pendrake$", "windowfocus", "--sync")


def start(program, env=None, before_program_env=None, **session):
    def connect():
        # Asking for the desktop starts the accessibility registry, which the program must find
        # running when it starts: on a loaded machine a registry still starting never heard of it.
        global pyatspi
        pyatspi = importlib.import_module("pyatspi")
        pyatspi.Registry.getDesktop(0).childCount
        return before_program_env({}) if before_program_env else None

    return DesktopSession(program, env, before_program=connect, **session)


def screen_reader(program):
    with start(program) as session:
        app = find_application()
        window = pyatspi.findDescendant(app, lambda node: node is not None and node.name == "Pendrake")
        check(window is not None and window.getRole() == pyatspi.ROLE_FRAME,
              f"the window Pendrake is a {window.getRoleName() if window else None}, not a frame")

        for name, description, text, value in BOXES:
            box = spin_button(app, name)
            check(box.description == description, f"{name}: description {box.description!r}")
            check(text_of(box) == text, f"{name}: text {text_of(box)!r}, expected {text!r}")
            check(abs(box.queryValue().currentValue - value) < 1e-9,
                  f"{name}: value {box.queryValue().currentValue}, expected {value}")
            check(name in labelled_by(box), f"{name}: labelled by {labelled_by(box)}")

        for name, caption, text, _ in RESULTS:
            result = by_name(app, name)
            check(text_of(result) == text, f"{name}: text {text_of(result)!r}, expected {text!r}")
            check(caption in labelled_by(result), f"{name}: labelled by {labelled_by(result)}")
        length = by_name(app, RESULTS[5][0])
        check(length.description == "Upper section K2ATY formula, 16 ft 7.8 in",
              f"group and hint as description: {length.description!r}")

        link = by_name(app, "Coil calculator address")
        check(text_of(link) == ADDRESS, f"link text {text_of(link)!r}")
        # A reader that finds the link in its list of objects presses it without moving the focus.
        set_clipboard("before")
        check(do_action(link, "Press"), f"the link offers {action_names(link)}")
        check(settle(lambda: clipboard() == ADDRESS), f"the link's Press copied {clipboard()!r}")

        # Copy all results, by the window's action and by Ctrl+Shift+C: every figure as the labels show it.
        set_clipboard("before")
        check(do_action(window, "Copy all results"), f"the window offers {action_names(window)}")
        check(settle(lambda: clipboard().startswith("Frequency: 14.200 MHz\n")),
              f"the window's Copy all results copied {clipboard()!r}")
        check_copied_block(app)
        check(link.getRole() == pyatspi.ROLE_LINK, f"link role {link.getRoleName()}")
        check("Use this link to calculate the coil:" in labelled_by(link), f"link labelled by {labelled_by(link)}")

        # Type a frequency with the keyboard alone and listen for what changes.
        changed = {}

        def on_text_changed(event):
            if event.type.endswith("insert"):
                changed[event.source.name] = event.any_data

        pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")
        pump(0.3)
        focus_window()
        xdotool("key", "Tab", "ctrl+a")
        xdotool("type", "--delay", "40", "7.1")
        settle(lambda: text_of(by_name(app, RESULTS[-1][0])) == RESULTS[-1][3])
        settle(lambda: changed.get("Free space half wavelength, centimetres") == "2111.21cm", seconds=3)
        for name, _, _, text in RESULTS:
            result = by_name(app, name)
            check(text_of(result) == text, f"after typing 7.1: {name} reads {text_of(result)!r}, expected {text!r}")
        for name in ("Free space half wavelength, centimetres", "Lower section K factor, K2ATY formula"):
            check(name in changed, f"no text-changed event for {name}")
        if "Free space half wavelength, centimetres" in changed:
            check(changed["Free space half wavelength, centimetres"] == "2111.21cm",
                  f"event said {changed['Free space half wavelength, centimetres']!r}")

        set_clipboard("before")
        xdotool("key", "ctrl+shift+c")  # the focus is in the frequency box
        check(settle(lambda: clipboard() != "before"), "Ctrl+Shift+C copied nothing")
        check_copied_block(app)

        # Tab on from the frequency box through the other four to the link, and copy the address
        # with Enter, Space and Ctrl+C; then Tab round through Exit and the boxes to it again.
        for key, tabs in (("Return", 5), ("space", 7), ("ctrl+c", 7)):
            set_clipboard("before")
            xdotool("key", "--delay", "30", *["Tab"] * tabs)
            check(settle(lambda: link.getState().contains(pyatspi.STATE_FOCUSED)), f"{tabs} Tabs did not reach the link")
            xdotool("key", key)
            check(settle(lambda: clipboard() == ADDRESS), f"{key} on the link copied {clipboard()!r}")
        check(session.program.poll() is None, "the program ended early")

        # From the link Tab wraps to Exit, and Enter on it ends the program.
        xdotool("key", "--delay", "30", "Tab", "Return")
        check(wait_for_exit(session.program) == 0, f"Enter on Exit: exit status {session.program.poll()}")


def inside(inner, outer):
    """Whether the box (x, y, width, height) `inner` lies within `outer`."""
    x, y, width, height = inner
    return (x >= outer.x and y >= outer.y and x + width <= outer.x + outer.width
            and y + height <= outer.y + outer.height)


def large_font(program):
    # The font in pixels at 144 dpi: what a desktop set to large text gives.
    with start(program, env={"QT_FONT_DPI": "144"}):
        app = find_application()
        box = spin_button(app, "Frequency:")
        focus_window()
        xdotool("key", "Tab", "ctrl+a")
        xdotool("type", "--delay", "40", "145.5")
        xdotool("key", "Tab")
        settle(lambda: text_of(box) == "145.500")
        text = box.queryText()
        check(text_of(box) == "145.500", f"the box reads {text_of(box)!r}")
        area = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for offset in range(text.characterCount):
            extents = tuple(text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))
            check(extents[2] > 0 and inside(extents, area),
                  f"character {offset} of {text_of(box)!r} at {tuple(extents)} outside the box at {area}")
        length = by_name(app, "Upper section L/D ratio, K2ATY formula")
        check(text_of(length) == "128.7768", f"L/D ratio at 145.5 MHz: {text_of(length)!r}")


def arabic(program):
    with start(program, env={"LANG": "ar_EG.UTF-8", "LC_ALL": "ar_EG.UTF-8"}):
        app = find_application()
        half = by_name(app, "Free space half wavelength, centimetres")
        check(text_of(half) == "1055,61cm", f"half wavelength at start {text_of(half)!r}")
        focus_window()
        xdotool("key", "Tab", "ctrl+a")
        xdotool("type", "--delay", "60", "7\u066b1")
        box = spin_button(app, "Frequency:")
        settle(lambda: text_of(half) == "2111,21cm")
        check(text_of(box) == "7,1", f"the box reads {text_of(box)!r} after typing 7\u066b1")
        check(text_of(half) == "2111,21cm", f"half wavelength after typing 7\u066b1: {text_of(half)!r}")
        xdotool("key", "Tab")
        settle(lambda: text_of(box) == "7,100")
        check(text_of(box) == "7,100", f"the box reads {text_of(box)!r} after leaving it")


def centre_left(node, inset=3):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + inset, y + height // 2, x + width, y + height // 2


def hover_hint(app):
    """The text of the tool tip window shown now, if any."""
    for window in app:
        if window is not None and window.getRole() == pyatspi.ROLE_TOOL_TIP \
                and window.getState().contains(pyatspi.STATE_SHOWING):
            return window.name
    return None


def wait_for_exit(process):
    settle(lambda: process.poll() is not None)
    return process.poll()


def mouse(program):
    with start(program) as session:
        app = find_application()
        focus_window()
        xdotool("key", "Tab", "ctrl+a")
        xdotool("type", "--delay", "40", "7.1")
        xdotool("key", "Tab")
        half = by_name(app, "Free space half wavelength, centimetres")
        settle(lambda: text_of(half) == "2111.21cm")

        left, y, right, _ = centre_left(by_name(app, "Free space half wavelength, centimetres"), inset=1)
        xdotool("mousemove", str(left), str(y), "mousedown", "1", "mousemove", str(right + 20), str(y), "mouseup", "1")
        xdotool("key", "ctrl+c")
        check(settle(lambda: clipboard() == "2111.21cm"), f"the selected half wavelength copies as {clipboard()!r}")

        # The hover hint of the half wavelength, read from its tool tip window, follows the figure
        # when the frequency changes under it (here through the box's value, as a screen reader or an
        # arrow click changes it); typing, which closes tool tips, leaves no stale hint either.
        x, y, _, _ = centre_left(half, inset=10)
        xdotool("mousemove", str(x), str(y))
        check(settle(lambda: hover_hint(app) == "69 ft 3.2 in"), f"the hover hint reads {hover_hint(app)!r}")
        box = spin_button(app, "Frequency:")
        box.queryValue().currentValue = 14.2
        check(settle(lambda: text_of(half) == "1055.61cm"), f"the half wavelength reads {text_of(half)!r}")
        check(settle(lambda: hover_hint(app) == "34 ft 7.6 in"), f"the hover hint still reads {hover_hint(app)!r}")
        focus_window()
        box.queryComponent().grabFocus()
        settle(lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "40", "7.1")
        check(settle(lambda: text_of(half) == "2111.21cm"), f"the half wavelength reads {text_of(half)!r}")
        check(hover_hint(app) in (None, "69 ft 3.2 in"), f"after typing, the hover hint reads {hover_hint(app)!r}")
        xdotool("key", "Tab")

        set_clipboard("something else")
        x, y, _, _ = centre_left(by_name(app, "Coil calculator address"), inset=20)
        xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.5)
        xdotool("click", "1")  # a second single click, well apart from the first
        time.sleep(0.3)
        check(clipboard() == "something else", f"single clicks copied {clipboard()!r}")
        xdotool("click", "--repeat", "2", "--delay", "80", "1")
        check(settle(lambda: clipboard() == ADDRESS), f"the double click copied {clipboard()!r}")

        exit_button = pyatspi.findDescendant(app, lambda node: node is not None and node.name == "Exit")
        x, y, _, _ = centre_left(exit_button, inset=10)
        xdotool("mousemove", str(x), str(y), "click", "1")
        check(wait_for_exit(session.program) == 0, f"Exit: exit status {session.program.poll()}")


def extents(node):
    return tuple(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def focused(app):
    return pyatspi.findDescendant(app, lambda node: node is not None
                                  and node.getState().contains(pyatspi.STATE_FOCUSED))


def screen(program, size, points):
    width, height = (int(side) for side in size.split("x"))
    with start(program, screen=f"{size}x24", window_manager=True, font_points=int(points)):
        app = find_application()
        window = pyatspi.findDescendant(app, lambda node: node is not None and node.name == "Pendrake")
        x_window = xdotool_output("search", "--sync", "--onlyvisible", "--name", "^Pendrake$").split()[0]
        settle(lambda: frame_extents(x_window) is not None)
        left, right, top, bottom = frame_extents(x_window)
        x, y, w, h = extents(window)
        outer = (x - left, y - top, w + left + right, h + top + bottom)
        print(f"{size} at {points} pt: window {w}x{h} at {x},{y}, frame {outer}")
        screen_area = Area(0, 0, width, height)
        check(inside(outer, screen_area), f"the window with its frame {outer} leaves the {size} screen")
        client = Area(x, y, w, h)

        focus_window()
        for _ in range(7):
            before = focused(app)
            xdotool("key", "Tab")
            settle(lambda: focused(app) is not None and focused(app) != before)
            now = focused(app)
            box = extents(now)
            check(inside(box, screen_area) and inside(box, client),
                  f"Tab to {now.name!r}: at {box}, outside the window {tuple(client)} or the screen")

        scrolls = pyatspi.findDescendant(app, lambda node: node is not None
                                         and node.getRole() == pyatspi.ROLE_SCROLL_BAR
                                         and node.getState().contains(pyatspi.STATE_SHOWING))
        if scrolls is None:
            return
        inputs = [text_of(spin_button(app, name)) for name, *_ in BOXES]
        last = by_name(app, RESULTS[-1][0])
        xdotool("key", "Tab")  # from Exit to the frequency box: the view scrolls to the top
        settle(lambda: not inside(extents(last), client))
        check(not inside(extents(last), client), "the last result is in view with the view at the top")
        cx, cy, cw, ch = extents(by_name(app, "Free space, half wavelength:"))
        xdotool("mousemove", str(cx + cw // 2), str(cy + ch // 2))
        for _ in range(10):
            if inside(extents(last), client):
                break
            xdotool("click", "5")
            settle(lambda: inside(extents(last), client), seconds=1)
        check(inside(extents(last), client), f"the wheel over a caption did not bring {RESULTS[-1][0]!r} on screen")
        check([text_of(spin_button(app, name)) for name, *_ in BOXES] == inputs, "the wheel changed an input")


class Area(tuple):
    def __new__(cls, x, y, width, height):
        area = super().__new__(cls, (x, y, width, height))
        area.x, area.y, area.width, area.height = x, y, width, height
        return area


def weston(session_env):
    """Weston in the session's X server, through which its keyboard and pointer reach Wayland
    clients; returns the environment that puts a program on it. Waits for its socket."""
    socket = f"pendrake-{os.getpid()}"
    subprocess.Popen(["weston", "--backend=x11-backend.so", f"--socket={socket}", "--width=1200", "--height=900",
                      "--idle-time=0", "--no-config", "--debug"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], socket)
    end = time.monotonic() + 30
    while not os.path.exists(path):
        if time.monotonic() > end:
            raise RuntimeError("weston did not start")
        time.sleep(0.05)
    os.environ["WAYLAND_DISPLAY"] = socket  # for weston-debug and wl-paste
    session_env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
    return session_env


def scene_graph():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout


def pendrake_view():
    """Where weston shows the program's window, frame included: (left, top, right, bottom)."""
    match = re.search(r"top-level window 'Pendrake' of (\S+),.*?\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                      scene_graph())
    return (match.group(1), tuple(int(match.group(i)) for i in range(2, 6))) if match else (None, None)


def wl_paste():
    return subprocess.run(["wl-paste", "--no-newline"], capture_output=True, text=True, timeout=10).stdout


def focus_weston():
    """Gives weston's window the X server's keyboard once: weston hands keys on to the active
    Wayland window. Focusing it again before each key would have weston hand the keyboard over
    anew, and keys can fall between."""
    xdotool("search", "--sync", "--onlyvisible", "--class", "Weston Compositor", "windowfocus", "--sync")


def activate(window, view):
    """Clicks the window's background beside the first caption, where nothing takes the focus,
    and waits until the compositor has made the window active: wl-paste takes the keyboard for a
    moment to read the clipboard, and gives it to nobody when it is done."""
    left, top, _, _ = view
    xdotool("mousemove", str(left + 3 + 5), str(top + 30 + 5), "click", "1")
    return settle(lambda: window.getState().contains(pyatspi.STATE_ACTIVE))


def weston_keys(*keys):
    xdotool("key", "--delay", "60", *keys)


def wayland(program):
    with start(program, before_program_env=weston) as session:
        app = find_application()
        window = pyatspi.findDescendant(app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_FRAME)
        for name, _, text, _ in RESULTS:
            check(text_of(by_name(app, name)) == text, f"on Wayland {name} reads {text_of(by_name(app, name))!r}")
        app_id, view = pendrake_view()
        check(app_id == "io.github.pendrake.Pendrake", f"the window's app_id is {app_id!r}")
        focus_weston()
        check(activate(window, view), "the window did not become active")

        box = spin_button(app, "Frequency:")
        box.queryComponent().grabFocus()
        settle(lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        weston_keys("ctrl+a", "7", "period", "1")
        for name, _, _, text in RESULTS:
            check(settle(lambda: text_of(by_name(app, name)) == text, seconds=5),
                  f"after typing 7.1 on Wayland {name} reads {text_of(by_name(app, name))!r}")

        # The address by Return, Space and Ctrl+C on the link, read back with wl-paste; the
        # whole calculation by Ctrl+Shift+C in between, so that each copy is seen to happen.
        link = by_name(app, "Coil calculator address")
        for key in ("Return", "space", "ctrl+c"):
            activate(window, view)
            weston_keys("ctrl+shift+c")
            check(settle(lambda: "\nFree space, half wavelength: 2111.21cm (69 ft 3.2 in)\n" in wl_paste()),
                  f"Ctrl+Shift+C: {wl_paste()!r}")
            activate(window, view)
            link.queryComponent().grabFocus()
            settle(lambda: link.getState().contains(pyatspi.STATE_FOCUSED))
            weston_keys(key)
            check(settle(lambda: wl_paste() == ADDRESS), f"{key} on the link copied {wl_paste()!r}")

        # Qt's title bar offers to maximise; the compositor ends a client that then keeps its
        # size. Maximised and restored, the window lives on and takes its one size again.
        left, top, right, bottom = view
        xdotool("mousemove", str(right - 3 - 8 - 18 - 5 - 9), str(top + 15), "click", "1")
        check(settle(lambda: pendrake_view()[1] not in (None, view)), "the maximise button did nothing")
        check(session.program.poll() is None, "maximising ended the program")
        _, maximised = pendrake_view()
        if maximised and maximised != view:
            xdotool("mousemove", str(maximised[2] - 3 - 8 - 18 - 5 - 9), str(maximised[1] + 15), "click", "1")
            check(settle(lambda: pendrake_view()[1] == view), f"restored, the window is at {pendrake_view()[1]}")
        check(session.program.poll() is None, "restoring ended the program")

        exit_button = pyatspi.findDescendant(app, lambda node: node is not None and node.name == "Exit")
        activate(window, view)
        exit_button.queryComponent().grabFocus()
        settle(lambda: exit_button.getState().contains(pyatspi.STATE_FOCUSED))
        weston_keys("Return")
        check(wait_for_exit(session.program) == 0, f"Enter on Exit: exit status {session.program.poll()}")
        check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")


def read_ppm(path):
    """An image as (width, height, rows of RGB bytes)."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    _, width, height, _, pixels = data.split(maxsplit=4)  # P6, width, height, 255, the pixels
    width, height = int(width), int(height)
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def find_image(part, whole):
    """Where the image `part` stands in `whole`, pixel for pixel, or None."""
    width, height, rows = part
    _, whole_height, whole_rows = whole
    for top in range(whole_height - height + 1):
        start = whole_rows[top].find(rows[0])
        while start >= 0:
            if start % 3 == 0 and all(whole_rows[top + y][start:start + len(rows[y])] == rows[y] for y in range(height)):
                return start // 3, top
            start = whole_rows[top].find(rows[0], start + 1)
    return None


def pixels(program, dpi):
    """The window's content on Wayland is the X11 window's, pixel for pixel, at a font of `dpi`."""
    env = {"QT_FONT_DPI": dpi}
    folder = tempfile.mkdtemp(prefix="pendrake-pixels-")
    # Two sessions, each with its own accessibility bus: neither is read through AT-SPI.
    x11_shot = os.path.join(folder, "x11.png")
    with DesktopSession(program, env):
        focus_window()  # active, as weston makes a new window
        window = xdotool_output("search", "--sync", "--onlyvisible", "--name", "^Pendrake$").split()[0]

        def painted():
            """Whether the window shows the same twice in a row: its paints are done."""
            before = read_ppm(x11_shot) if os.path.exists(x11_shot) else None
            subprocess.run(["import", "-window", window, x11_shot], check=True)
            return read_ppm(x11_shot) == before

        check(settle(painted, seconds=30), "the X11 window kept changing")
    x11 = read_ppm(x11_shot)
    at, view = None, None
    with DesktopSession(program, env, before_program=lambda: weston({})):
        settle(lambda: pendrake_view()[1] is not None)
        _, view = pendrake_view()
        xdotool("mousemove", "1199", "899")  # the pointer away from the window

        def found():
            """Takes a screenshot of weston's output; whether the X11 window's image is in it."""
            nonlocal at
            for name in os.listdir(folder):
                if name.startswith("wayland-screenshot"):
                    os.remove(os.path.join(folder, name))
            subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=30)
            shot = next(name for name in os.listdir(folder) if name.startswith("wayland-screenshot"))
            at = find_image(x11, read_ppm(os.path.join(folder, shot)))
            return at is not None

        settle(found, seconds=30)
    print(f"{dpi} dpi: the {x11[0]}x{x11[1]} X11 window found at {at} on Wayland, whose frame is at {view}")
    check(at is not None, f"at {dpi} dpi the Wayland window's content differs from the X11 window's (images in {folder})")
    if at is not None:
        shutil.rmtree(folder)


SCENARIOS = {"screen-reader": screen_reader, "large-font": large_font, "arabic": arabic, "mouse": mouse,
             "screen": screen, "wayland": wayland, "pixels": pixels}

if __name__ == "__main__":
    scenario, program = sys.argv[1], sys.argv[2]
    SCENARIOS[scenario](program, *sys.argv[3:])
    print(f"{scenario}: {len(failures)} failed")
    sys.exit(1 if failures else 0)
