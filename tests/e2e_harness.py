# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end scripts share: the real program started on a private X display and
accessibility bus (desktop_session) and found there as a screen reader finds it (accessible); the
boxes and results the window shows at the start and after 7.1 MHz is typed; where an X window
stands and the work area the window manager leaves; checks that do not end a scenario; and the
command line every script has:
    SCRIPT SCENARIO PROGRAM [ARGUMENTS]
which runs the scenario of the script's SCENARIOS and exits with 1 if any check failed.
Places come from the accessibility tree, so they follow the layout. A step whose precondition does
not hold (the window not active, the focus not where the next key needs it) ends the scenario at
once with the reason."""

import os
import subprocess
import sys
import time

import accessible
from accessible import find_application, frame, settle
from desktop_session import DesktopSession, Failed, pendrake_x_window, require, wait_until, xdotool


class _Pyatspi:
    """pyatspi, for the scripts to import by name: it joins the accessibility bus when imported, so
    it is imported only once the session's bus is up (accessible.connect()), and this stands for
    it from then on."""

    def __getattr__(self, name):
        return getattr(accessible.pyatspi, name)


pyatspi = _Pyatspi()


ADDRESS = "https://hamwaves.com/inductance/en/index.html#input"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


BOXES = [  # name (the caption in words), description (the unit or the hint), text, value
    ("Frequency", "megahertz", "14.200", 14.2),
    ("Diameter upper section", "millimetres", "8.0", 8.0),
    ("Diameter lower section", "millimetres", "1.5", 1.5),
    ("Isolation factor, upper", "Using bare wire, set value to 1.0", "1.00", 1.0),
    ("Isolation factor, lower", "", "0.96", 0.96),
]

RESULTS = [  # name, the caption that labels it (in words), text at 14.2 MHz, text at 7.1 MHz
    ("Choke self resonance band", "Choke self resonance at", "13.348 to 13.490 megahertz", "6.674 to 6.745 megahertz"),
    ("Free space half wavelength, centimetres", "Free space, half wavelength", "1055.61 centimetres", "2111.21 centimetres"),
    ("Free space quarter wavelength, centimetres", "Free space, quarter wavelength", "527.80 centimetres", "1055.61 centimetres"),
    ("Upper section length to diameter ratio, K2ATY formula", "length to diameter ratio", "1319.5091", "2639.0181"),
    ("Upper section K factor, K2ATY formula", "K factor", "0.961554126", "0.967376562"),
    ("Upper section length, K2ATY formula, centimetres", "Section length", "507.5 centimetres", "1021.2 centimetres"),
    ("Upper section resulting ratio, K2ATY formula, megahertz centimetres", "Resulting ratio", "7207", "7250"),
    ("Lower section length to diameter ratio, K2ATY formula", "length to diameter ratio", "7037.3816", "14074.7633"),
    ("Lower section K factor, K2ATY formula", "K factor", "0.975615528", "0.981437965"),
    ("Lower section length, K2ATY formula, centimetres", "Section length", "494.3 centimetres", "994.6 centimetres"),
    ("Lower section resulting ratio, K2ATY formula, megahertz centimetres", "Resulting ratio", "7020", "7061"),
    ("Upper section length, LA1IC formula, centimetres", "Section length", "480.3 centimetres", "960.6 centimetres"),
    ("Lower section length, LA1IC formula, centimetres", "Section length", "469.7 centimetres", "939.4 centimetres"),
    ("Upper section length, VK1NAM formula, centimetres", "Section length", "481.5 centimetres", "963.1 centimetres"),
    ("Lower section length, VK1NAM formula, centimetres", "Section length", "459.6 centimetres", "919.2 centimetres"),
]
HALF_WAVE = RESULTS[1][0]
LINK = ADDRESS  # the link is known by its address


def as_shown(spoken):
    """A result as the window shows it, from what a screen reader reads: units in words there."""
    return spoken.replace(" to ", " - ").replace(" megahertz", " MHz").replace(" centimetres", "cm")


def activate_window(app):
    """Gives the program's window the keyboard, as a window manager does when it opens a window,
    and waits until the program knows it is active."""
    xdotool("windowfocus", "--sync", pendrake_x_window())
    require(settle(lambda: frame(app).getState().contains(pyatspi.STATE_ACTIVE)), "the window did not become active")


def start(program, env=None, weston=False, layout=None, xft_dpi=None, **session_options):
    """A session with the program in it, its accessible application found; `layout` is a keyboard
    layout and its variant and `xft_dpi` the desktop's scale as Xft.dpi, both set before the program
    starts."""
    session = DesktopSession(**session_options)
    try:
        if xft_dpi:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {xft_dpi}\n", text=True, check=True, timeout=10)
        if layout:
            subprocess.run(["setxkbmap", "-layout", layout[0], "-variant", layout[1]], check=True, timeout=30)
        accessible.connect()
        program_env = dict(session.start_weston() if weston else {}, **(env or {}))
        session.start_program(program, program_env)
        session.app = find_application()
    except BaseException:
        session.close()
        raise
    return session


def wait_for_exit(process):
    settle(lambda: process.poll() is not None)
    return process.poll()


def inside(inner, outer):
    """Whether the box (x, y, width, height) `inner` lies within `outer`."""
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return x >= ox and y >= oy and x + width <= ox + owidth and y + height <= oy + oheight


def x_geometry(window):
    """The X window's place and size on the screen, as the window system has it: (x, y, width, height)."""
    output = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True, timeout=10).stdout
    values = {key.strip(): value.strip() for key, _, value in
              (line.partition(":") for line in output.splitlines()) if _}
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


def steady(read, quiet=1.0, seconds=20, between=None):
    """Whether what `read` returns stays the same for `quiet` seconds, within `seconds`; `between`
    as for `wait_until`."""
    last = [read(), time.monotonic()]

    def unchanged():
        now = read()
        if now != last[0]:
            last[:] = [now, time.monotonic()]
        return time.monotonic() - last[1] >= quiet

    return wait_until(unchanged, seconds, between)


def workarea():
    """The screen's area that windows may take, where the window manager says: (x, y, width, height)."""
    output = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True, text=True).stdout
    if "=" not in output:
        return None
    return tuple(int(value) for value in output.split("=")[1].split(",")[:4])


def shoot(name):
    """A screenshot of the whole screen beside the test's results, to look at."""
    folder = os.path.join(os.getcwd(), "screens")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, f"{name}.png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    print(f"screenshot: {path}")


def registered(name="pendrake"):
    return any(app is not None and app.name.lower() == name and app.childCount > 0
               for app in pyatspi.Registry.getDesktop(0))


def run(scenarios):
    """Runs the scenario of `scenarios` that the command line names, with the program and the
    arguments after it, and exits with the verdict."""
    scenario, program = sys.argv[1], sys.argv[2]
    try:
        scenarios[scenario](program, *sys.argv[3:])
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the scenario ends here:", failed)
    print(f"{scenario}: {len(failures)} failed")
    sys.exit(1 if failures else 0)
