# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a private X display and accessibility bus, read from outside through AT-SPI
as a screen reader reads it: heard, typed into, used with the mouse, at a large font, in other
languages, and kept off the bus on request. Scenarios:
- screen-reader: every box's name, text and value, every result's name and text, the change
  events after typing, the captions' labelled-by relations, the link's text, and the address
  copied with the keyboard alone;
- large-font: at a font of 1.5 times the usual size, 145.5 MHz typed and left shows whole;
- arabic: under an Arabic locale and the Arabic keyboard layout with Eastern Arabic digits, the
  frequency typed with those digits and the Arabic decimal separator;
- languages: German words with English numbers, English words with German numbers, Japanese, and
  Qt's own words in the same language;
- mouse: a result selected and copied with the mouse, the hover hint, the address copied with a
  double click and not with single clicks, and the Exit button clicked, each read back through the
  clipboard, the accessibility tree or the exit status;
- accessibility-off: with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0 or QT_ACCESSIBILITY=0 the program
  stays off the accessibility bus, and without them joins it.
Usage: a11y_test.py SCENARIO PROGRAM; what the scenarios share is in e2e_harness."""

import subprocess

import accessible
from accessible import (action_names, by_name, do_action, extents, find_application, frame, has_focus, labelled_by,
                        press, press_until, settle, spin_button, text_of, type_into)
from desktop_session import (DesktopSession, clipboard, pendrake_x_window, require, set_clipboard, wait_until,
                             xdotool)
from e2e_harness import (ADDRESS, BOXES, HALF_WAVE, LINK, RESULTS, activate_window, as_shown, check, inside,
                         pyatspi, registered, run, start, steady, wait_for_exit)


def check_copied_block(app):
    """The copied block names every input and result with the text that AT-SPI reads from it."""
    lines = clipboard().split("\n")
    check(lines[-1] == "" and all(line == line.strip() for line in lines), f"blanks or no line end: {lines}")
    for name, *_ in BOXES:
        check(any(line.startswith(f"{name}: {text_of(spin_button(app, name))}") for line in lines),
              f"{name}: {text_of(spin_button(app, name))} not in the block {lines}")
    rows = iter(lines)
    for name, caption, *_ in RESULTS:  # in the window's order
        # The block shows the captions as the window writes them, L/D as a symbol.
        shown = caption.replace("length to diameter ratio", "L/D ratio")
        figure = f"{shown}: {as_shown(text_of(by_name(app, name)))}"
        check(any(line.startswith(figure) for line in rows), f"{figure!r} not in order in the block {lines}")
    check(lines[-2] == f"Use this link to calculate the coil: {ADDRESS}", f"the block ends {lines[-2]!r}")


def screen_reader(program):
    with start(program) as session:
        app = session.app
        window = frame(app)
        for name, description, text, value in BOXES:
            box = spin_button(app, name)
            check(box.description == description, f"{name}: description {box.description!r}")
            check(text_of(box) == text, f"{name}: text {text_of(box)!r}, expected {text!r}")
            check(abs(box.queryValue().currentValue - value) < 1e-9,
                  f"{name}: value {box.queryValue().currentValue}, expected {value}")
            check(not labelled_by(box), f"{name}: named and labelled by {labelled_by(box)}, which a reader says twice")

        for name, caption, text, _ in RESULTS:
            result = by_name(app, name)
            check(text_of(result) == text, f"{name}: text {text_of(result)!r}, expected {text!r}")
            check(caption in labelled_by(result), f"{name}: labelled by {labelled_by(result)}")
        length = by_name(app, RESULTS[5][0])
        check(length.description == "Upper section K2ATY formula, 16 feet 7.8 inches",
              f"group and hint as description: {length.description!r}")

        link = by_name(app, LINK)
        check(text_of(link) == ADDRESS, f"link text {text_of(link)!r}")
        check(link.getRole() == pyatspi.ROLE_LINK, f"link role {link.getRoleName()}")
        check("Use this link to calculate the coil" in labelled_by(link), f"link labelled by {labelled_by(link)}")
        check(link.description == "Enter or a double click copies the address.", f"link description {link.description!r}")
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

        # Type a frequency with the keyboard alone and listen for what changes: the box tells of
        # its text; a result, which a reader reads when it comes to it, tells of nothing.
        changed = {}
        events = [0]

        def on_text_changed(event):
            events[0] += 1
            if event.type.endswith("insert"):
                changed[event.source.name] = event.any_data

        pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")
        activate_window(app)
        box = spin_button(app, "Frequency")
        require(has_focus(by_name(app, "Exit")), "the focus is not on Exit at the start")
        press_until(app, "Tab", box)
        xdotool("key", "ctrl+a")
        # What the program told before typing is not the typing's: it has told it once it falls quiet.
        require(steady(lambda: events[0], quiet=0.5, between=accessible.pump),
                "the program's text events never ended")
        changed.clear()
        type_into(box, "7.1", "7.1")
        check(settle(lambda: changed.get("Frequency") == "1"), f"the box told of {changed.get('Frequency')!r}")
        for name, _, _, text in RESULTS:
            result = by_name(app, name)
            check(text_of(result) == text, f"after typing 7.1: {name} reads {text_of(result)!r}, expected {text!r}")
        told = [name for name, *_ in RESULTS if name in changed]
        check(not told, f"results without the focus told of their text: {told}")

        set_clipboard("before")
        xdotool("key", "ctrl+shift+c")  # the focus is in the frequency box
        check(settle(lambda: clipboard() != "before"), "Ctrl+Shift+C copied nothing")
        check_copied_block(app)

        # Tab on from the frequency box through the other four to the link, and copy the address
        # with Enter, Space and Ctrl+C; each time Tab round through Exit and the boxes to it again.
        for key in ("Return", "space", "ctrl+c"):
            set_clipboard("before")
            press(app, "Tab")
            press_until(app, "Tab", link)
            xdotool("key", key)
            check(settle(lambda: clipboard() == ADDRESS), f"{key} on the link copied {clipboard()!r}")
        check(session.program.poll() is None, "the program ended early")

        # From the link Tab wraps to Exit, and Enter on it ends the program.
        press_until(app, "Tab", by_name(app, "Exit"))
        xdotool("key", "Return")
        check(wait_for_exit(session.program) == 0, f"Enter on Exit: exit status {session.program.poll()}")


def large_font(program):
    # The font in pixels at 144 dpi: what a desktop set to large text gives.
    with start(program, env={"QT_FONT_DPI": "144"}) as session:
        app = session.app
        box = spin_button(app, "Frequency")
        activate_window(app)
        press_until(app, "Tab", box)
        xdotool("key", "ctrl+a")
        type_into(box, "145.5", "145.5")
        press(app, "Tab")
        check(settle(lambda: text_of(box) == "145.500"), f"the box reads {text_of(box)!r}")
        text = box.queryText()
        area = extents(box)
        for offset in range(text.characterCount):
            character = tuple(text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))
            check(character[2] > 0 and inside(character, area),
                  f"character {offset} of {text_of(box)!r} at {character} outside the box at {area}")
        length = by_name(app, "Upper section length to diameter ratio, K2ATY formula")
        check(text_of(length) == "128.7768", f"L/D ratio at 145.5 MHz: {text_of(length)!r}")


def arabic(program):
    """Typed on the Arabic keyboard layout with Eastern Arabic digits, set before the program starts
    so that no key is bound anew while it types: the digits from the number row, the Arabic decimal
    separator U+066B from the third level of the key of noon."""
    env = {"LANG": "ar_EG.UTF-8", "LC_ALL": "ar_EG.UTF-8"}
    with start(program, env=env, layout=("ara", "digits")) as session:
        app = session.app
        half = by_name(app, HALF_WAVE)
        check(text_of(half) == "1055,61 centimetres", f"half wavelength at start {text_of(half)!r}")
        activate_window(app)
        box = spin_button(app, "Frequency")
        press_until(app, "Tab", box)  # entered by Tab, the box's text is selected: typing replaces it
        steps = [(["key", "Arabic_7"], "7"),
                 (["keydown", "ISO_Level3_Shift", "key", "Arabic_noon", "keyup", "ISO_Level3_Shift"], "7,"),
                 (["key", "Arabic_1"], "7,1")]
        for keys, expected in steps:
            xdotool(*keys)
            require(settle(lambda: text_of(box) == expected),
                    f"the box reads {text_of(box)!r} after {' '.join(keys)}, expected {expected!r}")
        check(settle(lambda: text_of(half) == "2111,21 centimetres"), f"half wavelength after typing 7\u066b1: {text_of(half)!r}")
        press(app, "Tab")
        check(settle(lambda: text_of(box) == "7,100"), f"the box reads {text_of(box)!r} after leaving it")


def languages(program):
    """The words follow the message language and the figures the regional format, each on its own:
    German words with English numbers, English words with German numbers, and Japanese. Qt's own
    words follow the language too: the items of a box's context menu, as a screen reader hears them
    when the arrow keys move through the menu."""
    cases = [({"LANGUAGE": "de", "LANG": "en_US.UTF-8"}, "Frequenz", "Beenden",
              "Halbe Wellenlänge im Freiraum, Zentimeter", "1055.61 Zentimeter", ["Alles auswählen", "Inkrementieren"]),
             ({"LANGUAGE": "en", "LANG": "de_DE.UTF-8"}, "Frequency", "Exit", HALF_WAVE, "1055,61 centimetres",
              ["Select All", "Step up"]),
             ({"LANG": "ja_JP.UTF-8"}, "周波数", "終了", "自由空間の半波長、センチメートル", "1055.61センチメートル",
              ["すべてを選択", "上"])]
    with DesktopSession(window_manager=True) as session:
        accessible.connect()
        focused = []

        def on_focus(event):
            try:
                if event.detail1 and event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
                    focused.append(event.source.name)
            except Exception:  # an object of an ended program
                pass

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        for env, frequency, exit_name, half_name, half, menu in cases:
            process = session.start_program(program, dict(env, LC_ALL=""))
            app = find_application()
            box = spin_button(app, frequency)
            check(text_of(box) == ("14,200" if "," in half else "14.200"), f"{env}: the box reads {text_of(box)!r}")
            check(text_of(by_name(app, half_name)) == half, f"{env}: half wavelength {text_of(by_name(app, half_name))!r}")
            require(settle(lambda: has_focus(by_name(app, exit_name))), f"{env}: the focus is not on {exit_name}")
            x, y, width, height = extents(box)
            focused.clear()
            xdotool("mousemove", str(x + width // 3), str(y + height // 2), "click", "3")
            for count in range(1, len(menu) + 1):
                xdotool("key", "Down")
                settle(lambda: len(focused) >= count, seconds=5)
            check(len(focused) == len(menu) and all(f.startswith(m) for f, m in zip(focused, menu)),
                  f"{env}: the box's menu reads {focused}, expected {menu}")
            xdotool("key", "Escape")
            process.terminate()
            require(wait_until(lambda: process.poll() is not None), "the program did not end")
            require(settle(lambda: not registered()), "the ended program stays on the accessibility bus")


def centre_left(node, inset=3):
    x, y, width, height = extents(node)
    return x + inset, y + height // 2, x + width, y + height // 2


def hover_hint(app):
    """The text of the tool tip window shown now, if any."""
    for window in app:
        if window is not None and window.getRole() == pyatspi.ROLE_TOOL_TIP \
                and window.getState().contains(pyatspi.STATE_SHOWING):
            return window.name
    return None


def mouse(program):
    with start(program) as session:
        app = session.app
        announced = []

        def on_showing(event):
            if event.detail1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                announced.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
        activate_window(app)
        box = spin_button(app, "Frequency")
        press_until(app, "Tab", box)
        xdotool("key", "ctrl+a")
        type_into(box, "7.1", "7.1")
        press(app, "Tab")
        half = by_name(app, HALF_WAVE)
        require(settle(lambda: text_of(half) == "2111.21 centimetres"), f"the half wavelength reads {text_of(half)!r}")

        left, y, right, _ = centre_left(half, inset=1)
        xdotool("mousemove", str(left), str(y), "mousedown", "1", "mousemove", str(right + 20), str(y), "mouseup", "1")
        xdotool("key", "ctrl+c")
        check(settle(lambda: clipboard() == "2111.21cm"), f"the selected half wavelength copies as {clipboard()!r}")

        # The hover hint of the half wavelength, read from its tool tip window, follows the figure
        # when the frequency changes under it (here through the box's value, as a screen reader or an
        # arrow click changes it); typing, which closes tool tips, leaves no stale hint either.
        x, y, _, _ = centre_left(half, inset=10)
        xdotool("mousemove", str(x), str(y))
        check(settle(lambda: hover_hint(app) == "69 ft 3.2 in"), f"the hover hint reads {hover_hint(app)!r}")
        box.queryValue().currentValue = 14.2
        check(settle(lambda: text_of(half) == "1055.61 centimetres"), f"the half wavelength reads {text_of(half)!r}")
        check(settle(lambda: hover_hint(app) == "34 ft 7.6 in"), f"the hover hint still reads {hover_hint(app)!r}")
        activate_window(app)
        box.queryComponent().grabFocus()
        require(settle(lambda: has_focus(box)), "the frequency box did not take the focus")
        xdotool("key", "ctrl+a")
        type_into(box, "7.1", "7.1")
        check(settle(lambda: text_of(half) == "2111.21 centimetres"), f"the half wavelength reads {text_of(half)!r}")
        check(hover_hint(app) in (None, "69 ft 3.2 in"), f"after typing, the hover hint reads {hover_hint(app)!r}")
        press(app, "Tab")

        # Two single clicks too far apart to make a double click, then a double click: the one copy
        # and its one announcement come from the double click. A copy is announced as it happens,
        # so once the double click's announcement is in, a single click's would have been too.
        link = by_name(app, LINK)
        set_clipboard("something else")
        x, y, _, _ = centre_left(link, inset=20)
        xdotool("mousemove", str(x), str(y), "click", "1")
        require(settle(lambda: has_focus(link)), "a click on the address did not give it the focus")
        xdotool("mousemove", str(x + 40), str(y), "click", "1")
        xdotool("mousemove", str(x + 80), str(y), "click", "--repeat", "2", "--delay", "80", "1")
        check(settle(lambda: clipboard() == ADDRESS), f"the double click copied {clipboard()!r}")
        check(settle(lambda: "Address copied" in announced), f"the copy was not announced: {announced}")
        check(announced.count("Address copied") == 1, f"single clicks copied too: announced {announced}")

        exit_button = by_name(app, "Exit")
        x, y, _, _ = centre_left(exit_button, inset=10)
        xdotool("mousemove", str(x), str(y), "click", "1")
        check(wait_for_exit(session.program) == 0, f"Exit: exit status {session.program.poll()}")


def accessibility_off(program):
    """On a desktop where no screen reader is enabled, a user who turns accessibility off has the
    program stay off the accessibility bus; without that it joins the bus, for a reader started
    later. Only time shows that it stays off: it is watched for a while after its window is on the
    screen, when it would long have joined."""
    with DesktopSession() as session:
        accessible.connect()
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:false"], check=True, capture_output=True, timeout=10)
        for variable in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
            process = session.start_program(program, {variable: "0"})
            pendrake_x_window()
            settle(registered, seconds=3)
            check(not registered(), f"with {variable}=0 the program joined the accessibility bus")
            process.terminate()
            require(wait_until(lambda: process.poll() is not None), "the program did not end")
            require(settle(lambda: not registered()), "the ended program stays on the accessibility bus")
        session.start_program(program)
        check(settle(registered, seconds=30), "the program did not join the accessibility bus by itself")


SCENARIOS = {"screen-reader": screen_reader, "large-font": large_font, "arabic": arabic, "languages": languages,
             "mouse": mouse, "accessibility-off": accessibility_off}

if __name__ == "__main__":
    run(SCENARIOS)
