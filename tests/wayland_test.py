# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on Wayland, in the weston compositor nested on a private X display, read from
outside through AT-SPI, wl-paste and weston's scene graph. Scenarios:
- wayland: the program on weston: figures, typing, copies read with wl-paste, maximise and
  restore, Exit, its app_id and an empty standard error;
- pixels DPI: the window's content on Wayland is the X11 window's, pixel for pixel.
Usage: wayland_test.py SCENARIO PROGRAM [DPI]; what the scenarios share is in e2e_harness."""

import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from Xlib import X
from Xlib import display as xdisplay

from accessible import by_name, find, has_focus, settle, spin_button, text_of
from desktop_session import DesktopSession, pendrake_x_window, require, wait_until, xdotool, xdotool_output
from e2e_harness import ADDRESS, LINK, RESULTS, check, pyatspi, run, start, wait_for_exit


def scene_graph():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout


def pendrake_view():
    """Where weston shows the program's window, frame included: (left, top, right, bottom)."""
    match = re.search(r"top-level window 'Pendrake' of (\S+),.*?\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                      scene_graph())
    return (match.group(1), tuple(int(match.group(i)) for i in range(2, 6))) if match else (None, None)


def wl_paste():
    return subprocess.run(["wl-paste", "--no-newline"], capture_output=True, text=True, timeout=10).stdout


# Qt's own title bar on Wayland: its frame and, from the right, the close and maximise buttons.
DECORATION_BORDER = 3   # the frame beside the title bar
BUTTON_MARGIN = 8       # from the frame to the close button
BUTTON_WIDTH = 18
BUTTON_SPACING = 5
TITLE_BAR_MIDDLE = 15   # from the frame's top to the middle of the buttons
BACKGROUND = (3 + 5, 30 + 5)  # beside the first caption, below the title bar, where nothing takes the focus


def maximise_button(view):
    left, top, right, bottom = view
    return (right - DECORATION_BORDER - BUTTON_MARGIN - BUTTON_WIDTH - BUTTON_SPACING - BUTTON_WIDTH // 2,
            top + TITLE_BAR_MIDDLE)


def focus_weston():
    """Gives weston's window the X server's keyboard once: weston hands keys on to the active
    Wayland window. Focusing it again before each key would have weston hand the keyboard over
    anew, and keys can fall between."""
    xdotool("search", "--sync", "--onlyvisible", "--class", "Weston Compositor", "windowfocus", "--sync")


def activate_on_weston(window, view):
    """Clicks the window's background and waits until the compositor has made the window active:
    wl-paste takes the keyboard for a moment to read the clipboard, and gives it to nobody when it
    is done. Weston follows the X pointer only once it has entered weston's window; if it has
    not, the click does not reach Pendrake and the scenario ends here."""
    left, top, _, _ = view
    xdotool("mousemove", str(left + BACKGROUND[0]), str(top + BACKGROUND[1]), "click", "1")
    require(settle(lambda: window.getState().contains(pyatspi.STATE_ACTIVE)),
            "a click on the window did not make it active: weston's pointer is not inside Pendrake")


def weston_keys(*keys):
    xdotool("key", "--delay", "60", *keys)


class KeyboardTaken:
    """How often weston took the keyboard from the program's window: each time AT-SPI reports the
    window deactivated, and each time the X server took the X keyboard focus from weston's own
    window, which weston answers by taking the keyboard from its Wayland window until the focus
    is back. The X server's focus events are kept, to tell which it was."""

    NAMES = {X.FocusIn: "in", X.FocusOut: "out"}
    MODES = ("normal", "grab", "ungrab", "while grabbed")

    def __init__(self, window):
        self.frame = window
        self.deactivations = 0
        self.x_focus = []
        pyatspi.Registry.registerEventListener(self._deactivated, "window:deactivate")
        x = xdisplay.Display()
        weston = xdotool_output("search", "--sync", "--onlyvisible", "--class", "Weston Compositor").split()[0]
        x.create_resource_object("window", int(weston)).change_attributes(event_mask=X.FocusChangeMask)
        x.sync()
        self.start = time.monotonic()
        threading.Thread(target=self._watch, args=(x,), daemon=True).start()

    def times(self):
        # Weston passes over a focus out that only ends a grab or comes during one.
        return self.deactivations + sum(1 for _, kind, mode, _ in self.x_focus
                                        if kind == "out" and mode in ("normal", "grab"))

    def _deactivated(self, event):
        if event.source == self.frame:
            self.deactivations += 1

    def _watch(self, x):
        while True:
            try:
                event = x.next_event()
            except Exception:  # the X server has gone with the session
                return
            if event.type in self.NAMES:
                self.x_focus.append((round(time.monotonic() - self.start, 3), self.NAMES[event.type],
                                     self.MODES[event.mode], event.detail))


def type_on_weston(window, view, box, keys, shown, taken, what):
    """Types `keys` into `box` until it shows `shown`. When weston takes the keyboard from the
    window between two keys, the box loses the focus, rewrites what it had (7 becomes 7.000), and
    refuses the keys that follow when the focus is back: the program did what it should, but not
    what the step tests. Only then is the window activated and the typing done again, twice at
    most, each time told with what the X server told weston. Whether the box shows `shown`."""
    for _ in range(3):
        activate_on_weston(window, view)
        box.queryComponent().grabFocus()
        require(settle(lambda: has_focus(box)), f"{what}: the box did not take the focus")
        settle(lambda: False, seconds=0.2)  # what AT-SPI had still to tell
        before = taken.times()
        weston_keys(*keys)
        if settle(lambda: text_of(box) == shown):
            return True
        if taken.times() == before:
            return False
        print(f"{what}: weston took the keyboard from the window while the keys went in, and the box reads "
              f"{text_of(box)!r}; window deactivated {taken.deactivations} times, X focus events on weston's "
              f"window (seconds, in or out, mode, detail): {taken.x_focus}")
    return False


def wayland(program):
    with start(program, weston=True) as session:
        app = session.app
        window = find(app, "Pendrake", pyatspi.ROLE_FRAME)
        taken = KeyboardTaken(window)
        for name, _, text, _ in RESULTS:
            check(text_of(by_name(app, name)) == text, f"on Wayland {name} reads {text_of(by_name(app, name))!r}")
        require(settle(lambda: pendrake_view()[1] is not None), "weston shows no window Pendrake")
        app_id, view = pendrake_view()
        check(app_id == "io.github.pendrake.Pendrake", f"the window's app_id is {app_id!r}")
        focus_weston()

        box = spin_button(app, "Frequency")
        require(type_on_weston(window, view, box, ("ctrl+a", "7", "period", "1"), "7.1", taken, "typing 7.1"),
                f"the box reads {text_of(box)!r} after typing 7.1")
        for name, _, _, text in RESULTS:
            check(settle(lambda: text_of(by_name(app, name)) == text, seconds=5),
                  f"after typing 7.1 on Wayland {name} reads {text_of(by_name(app, name))!r}")

        # The address by Return, Space and Ctrl+C on the link, read back with wl-paste; the
        # whole calculation by Ctrl+Shift+C in between, so that each copy is seen to happen.
        link = by_name(app, LINK)
        for key in ("Return", "space", "ctrl+c"):
            activate_on_weston(window, view)
            weston_keys("ctrl+shift+c")
            check(settle(lambda: "\nFree space, half wavelength: 2111.21cm (69 ft 3.2 in)\n" in wl_paste()),
                  f"Ctrl+Shift+C: {wl_paste()!r}")
            activate_on_weston(window, view)
            link.queryComponent().grabFocus()
            require(settle(lambda: has_focus(link)), "the link did not take the focus")
            weston_keys(key)
            check(settle(lambda: wl_paste() == ADDRESS), f"{key} on the link copied {wl_paste()!r}")

        # Qt's title bar offers to maximise; the compositor ends a client that then keeps its
        # size. Maximised and restored, the window lives on and takes its one size again.
        x, y = maximise_button(view)
        xdotool("mousemove", str(x), str(y), "click", "1")
        require(settle(lambda: pendrake_view()[1] not in (None, view)), "the maximise button did nothing")
        check(session.program.poll() is None, "maximising ended the program")
        _, maximised = pendrake_view()
        x, y = maximise_button(maximised)
        xdotool("mousemove", str(x), str(y), "click", "1")
        check(settle(lambda: pendrake_view()[1] == view), f"restored, the window is at {pendrake_view()[1]}")
        check(session.program.poll() is None, "restoring ended the program")

        exit_button = by_name(app, "Exit")
        activate_on_weston(window, view)
        exit_button.queryComponent().grabFocus()
        require(settle(lambda: has_focus(exit_button)), "Exit did not take the focus")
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
    with DesktopSession() as session:
        session.start_program(program, env)
        window = pendrake_x_window()
        xdotool("windowfocus", "--sync", window)  # active, as weston makes a new window

        def painted():
            """Whether the window shows the same twice in a row: its paints are done."""
            before = read_ppm(x11_shot) if os.path.exists(x11_shot) else None
            subprocess.run(["import", "-window", window, x11_shot], check=True, timeout=30)
            return read_ppm(x11_shot) == before

        require(wait_until(painted, seconds=30), "the X11 window kept changing")
    x11 = read_ppm(x11_shot)
    at, view = None, None
    with DesktopSession() as session:
        session.start_program(program, dict(session.start_weston(), **env))
        require(wait_until(lambda: pendrake_view()[1] is not None, seconds=30), "weston shows no window Pendrake")
        _, view = pendrake_view()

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

        wait_until(found, seconds=30)
    print(f"{dpi} dpi: the {x11[0]}x{x11[1]} X11 window found at {at} on Wayland, whose frame is at {view}")
    check(at is not None, f"at {dpi} dpi the Wayland window's content differs from the X11 window's (images in {folder})")
    if at is not None:
        shutil.rmtree(folder)


SCENARIOS = {"wayland": wayland, "pixels": pixels}

if __name__ == "__main__":
    run(SCENARIOS)
