# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: an X server on a display it picks itself, optionally a
window manager and the desktop's font and colours set through qt6ct as a user sets them, the
accessibility bus on the D-Bus session this process runs in (start it through own_desktop.py, which
gives it a home, dconf and session bus of its own), and whatever else a test starts through it:
the program, a Wayland compositor, a screen reader. The
session owns every process it starts and ends each by its own id when it closes. Import pyatspi only
once the session is up: it connects to the accessibility bus when imported.

Every wait is for a condition, with a deadline. A step whose precondition does not hold raises
Failed, which ends the test at once with the reason instead of running every later check into its
deadline."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import own_desktop


class Failed(Exception):
    """A precondition of the next step does not hold; the test cannot go on."""


def wait_until(predicate, seconds=10, between=None):
    """Whether `predicate` holds within `seconds`, asked again every 50 ms; `between` runs between
    the questions (it may pump events, which is what the predicate waits for)."""
    end = time.monotonic() + seconds
    while True:
        if predicate():
            return True
        if time.monotonic() > end:
            return False
        if between:
            between()
        else:
            time.sleep(0.05)


def require(condition, reason):
    if not condition:
        raise Failed(reason)


def qt6ct_config(folder, font_points=None, colour_scheme=None):
    """A qt6ct configuration in `folder` (the XDG_CONFIG_HOME) with the desktop font at
    `font_points` and a colour scheme of qt6ct's own, such as darker or dusk."""
    os.makedirs(os.path.join(folder, "qt6ct"), exist_ok=True)
    lines = ["[Appearance]", "style=Fusion"]
    if colour_scheme:
        lines += ["custom_palette=true", f"color_scheme_path=/usr/share/qt6ct/colors/{colour_scheme}.conf"]
    else:
        lines += ["custom_palette=false"]
    if font_points:
        lines += ["[Fonts]",
                  f'general="DejaVu Sans,{font_points},-1,5,50,0,0,0,0,0"',
                  f'fixed="DejaVu Sans Mono,{font_points},-1,5,50,0,0,0,0,0"']
    with open(os.path.join(folder, "qt6ct", "qt6ct.conf"), "w") as config:
        config.write("\n".join(lines) + "\n")


# The window managers a test can run, and how: each keeps its settings in the session's folder.
WINDOW_MANAGERS = {
    "openbox": ["openbox"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
    "kwin": ["kwin_x11"],
}


def fluxbox_config(home):
    """Debian's fluxbox style with no wallpaper: without a program to set one, fluxbox opens a
    message window that takes the focus whenever it appears, under load in the middle of a test."""
    folder = os.path.join(home, ".fluxbox")
    os.makedirs(folder)
    overlay = os.path.join(folder, "overlay")
    with open(overlay, "w") as file:
        file.write("background: none\n")
    with open(os.path.join(folder, "init"), "w") as file:
        file.write(f"session.styleFile: /usr/share/fluxbox/styles/Squared_for_Debian\n"
                   f"session.styleOverlay: {overlay}\n")


class DesktopSession:
    def __init__(self, screen="1280x1024x24", window_manager=None, font_points=None, colour_scheme=None):
        """`window_manager`: one of WINDOW_MANAGERS, or True for openbox."""
        own_desktop.require()
        self.processes = []
        # The accessibility bus puts its socket in the runtime folder; each session has its own, so
        # that sessions running side by side never take over each other's bus.
        self.runtime = tempfile.mkdtemp(prefix="pendrake-session-")
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        self.program = None
        self.program_env = {}
        try:
            self._start_x_server(screen)
            if font_points or colour_scheme:
                config = os.path.join(self.runtime, "config")
                qt6ct_config(config, font_points, colour_scheme)
                self.program_env.update(XDG_CONFIG_HOME=config, QT_QPA_PLATFORMTHEME="qt6ct")
            # The accessibility bus before the window manager: a window manager built on GTK asks
            # for it as it starts, and D-Bus would start a launcher of its own, outside the session.
            self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            require(wait_until(self._accessibility_bus_runs, seconds=30), "the accessibility bus did not start")
            if window_manager:
                name = "openbox" if window_manager is True else window_manager
                home = os.path.join(self.runtime, name)
                os.makedirs(home)
                if name == "fluxbox":
                    fluxbox_config(home)
                # KWin composites only on a GPU, which Xvfb has none of.
                self.start(WINDOW_MANAGERS[name], env=dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, KWIN_COMPOSE="N"))
                require(wait_until(self._window_manager_runs, seconds=30), f"{name} did not start")
        except BaseException:
            self.close()
            raise

    def _start_x_server(self, screen):
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display and writes its number, so parallel runs never
        # collide. -noreset: a server that resets when its last client leaves forgets the keyboard
        # layout a test set.
        self.start(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen, "-nolisten", "tcp"],
                   pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        require(number, "Xvfb did not start")
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display
        # What the session bus starts on request needs the display too: KWin waits for its global
        # shortcuts' service, which without it fails, and KWin waits out the call's timeout.
        subprocess.run(["dbus-update-activation-environment", f"DISPLAY={self.display}"],
                       check=False, timeout=30, capture_output=True)

    @staticmethod
    def _window_manager_runs():
        """A window manager announces itself on the root window once it manages windows."""
        return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout

    @staticmethod
    def _accessibility_bus_runs():
        """Until the launcher owns its name, asking for the bus would have D-Bus start a second
        launcher with a bus of its own; so only ask whether the name has an owner."""
        ask = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
        return "boolean true" in subprocess.run(ask, capture_output=True, text=True).stdout

    def start(self, command, env=None, **options):
        """A process of the session, ended with it."""
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=env, **options)
        self.processes.append(process)
        return process

    def start_program(self, program, env=None):
        """The program under test, in the session's environment plus `env`; what it writes on its
        standard error is kept: it should write nothing. It turns accessibility on itself wherever
        an accessibility bus runs."""
        self.stderr_path = os.path.join(self.runtime, "program.stderr")
        with open(self.stderr_path, "w") as stderr:
            self.program = self.start([program], env=dict(os.environ, **self.program_env, **(env or {})),
                                      stderr=stderr)
        return self.program

    def program_stderr(self):
        with open(self.stderr_path, errors="replace") as stderr:
            return stderr.read()

    def start_weston(self, width=1200, height=900):
        """Weston in the session's X server, through which its keyboard and pointer reach Wayland
        clients; returns the environment that puts a program on it. Weston learns where the X
        pointer is only when it enters weston's window, so the pointer waits outside until then.
        No panel: a click that lands where weston thinks the pointer is starts nothing."""
        screen_width, screen_height = (int(side) for side in
                                       subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                                      text=True, check=True).stdout.split())
        require(screen_width > width and screen_height > height, "no room beside weston's window for the pointer")
        xdotool("mousemove", str(screen_width - 1), str(screen_height - 1))
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n")
        socket = f"pendrake-{os.getpid()}"
        self.start(["weston", "--backend=x11-backend.so", f"--socket={socket}", f"--width={width}",
                    f"--height={height}", f"--config={config}", "--debug"])
        require(wait_until(lambda: os.path.exists(os.path.join(self.runtime, socket)), seconds=30),
                "weston did not start")
        os.environ["WAYLAND_DISPLAY"] = socket  # for weston-debug and wl-paste
        return {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": socket}

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # What the session's processes started in turn (the accessibility registry, which D-Bus
        # starts on request) lives on in its runtime folder: end those, and only those.
        for pid in filter(str.isdigit, os.listdir("/proc")):
            if int(pid) == os.getpid():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if f"XDG_RUNTIME_DIR={self.runtime}".encode() in environ.read().split(b"\0"):
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ProcessLookupError):
                pass
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def xdotool_output(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True, timeout=30).stdout


def pendrake_x_window():
    """The X window of the program's main window, once it is mapped."""
    output = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pendrake$"],
                            capture_output=True, text=True, timeout=30)
    require(output.returncode == 0 and output.stdout.split(), "the window Pendrake was never mapped")
    return output.stdout.split()[0]


def frame_extents(window):
    """The window manager's frame around the X window `window`: left, right, top, bottom."""
    output = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], capture_output=True,
                            text=True).stdout
    if "=" not in output:
        return None
    return tuple(int(value) for value in output.split("=")[1].split(","))


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                          timeout=5).stdout


def set_clipboard(text):
    """Puts `text` on the clipboard, and waits until xclip's background process owns it: taking
    it later would take it back from the program under test."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True, timeout=5)
    require(wait_until(lambda: clipboard() == text), f"xclip did not take the clipboard with {text!r}")
