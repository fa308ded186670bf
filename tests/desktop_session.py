# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: an X server on a display it picks itself, optionally the
openbox window manager and the desktop's font and colours set through qt6ct as a user sets them,
the accessibility bus on the D-Bus session this process runs in (start it under dbus-run-session),
and the program under test, all ended when the session ends. Import pyatspi only once the session
is up: it connects to the accessibility bus when imported. `before_program` runs once the bus is
up and before the program starts, `after_program` once it has started."""

import os
import shutil
import subprocess
import tempfile
import time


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


class DesktopSession:
    def __init__(self, program, env=None, screen="1280x1024x24", before_program=None, window_manager=False,
                 font_points=None, colour_scheme=None, after_program=None):
        """`before_program` may return more of the program's environment."""
        self.processes = []
        # The accessibility bus puts its socket in the runtime folder; each session has its own, so
        # that sessions running side by side never take over each other's bus.
        self.runtime = tempfile.mkdtemp(prefix="pendrake-session-")
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display and writes its number, so parallel runs never collide.
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                    pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display
        program_env = {}
        if font_points or colour_scheme:
            config = os.path.join(self.runtime, "config")
            qt6ct_config(config, font_points, colour_scheme)
            program_env.update(XDG_CONFIG_HOME=config, QT_QPA_PLATFORMTHEME="qt6ct")
        if window_manager:
            self._start(["openbox"], env=dict(os.environ, XDG_CONFIG_HOME=self.runtime))
            self._wait_for_window_manager()
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait_for_accessibility_bus()
        if before_program:
            program_env.update(before_program() or {})
        # The program turns accessibility on itself wherever an accessibility bus runs.
        program_env = dict(os.environ, **program_env)
        program_env.update(env or {})
        # What the program writes on its standard error is kept: it should write nothing.
        self.stderr_path = os.path.join(self.runtime, "program.stderr")
        with open(self.stderr_path, "w") as stderr:
            self.program = subprocess.Popen([program], env=program_env, stdout=subprocess.DEVNULL, stderr=stderr)
        self.processes.append(self.program)
        if after_program:
            after_program()

    @staticmethod
    def _wait_for_window_manager(seconds=30):
        """A window manager announces itself on the root window once it manages windows."""
        end = time.monotonic() + seconds
        while "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout:
            if time.monotonic() > end:
                raise RuntimeError("the window manager did not start")
            time.sleep(0.1)

    @staticmethod
    def _wait_for_accessibility_bus(seconds=30):
        """Until the launcher owns its name, asking for the bus would have D-Bus start a second
        launcher with a bus of its own; so only ask whether the name has an owner."""
        ask = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
        end = time.monotonic() + seconds
        while "boolean true" not in subprocess.run(ask, capture_output=True, text=True).stdout:
            if time.monotonic() > end:
                raise RuntimeError("the accessibility bus did not start")
            time.sleep(0.1)

    def _start(self, command, **options):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    def program_stderr(self):
        with open(self.stderr_path, errors="replace") as stderr:
            return stderr.read()

    def start(self, command, **options):
        """Another process of the session, ended with it."""
        return self._start(command, **options)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # Daemons that a process of the session spawned (such as speech-dispatcher) live on in its
        # runtime folder: end those, and only those.
        for pid in filter(str.isdigit, os.listdir("/proc")):
            if int(pid) == os.getpid():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if f"XDG_RUNTIME_DIR={self.runtime}".encode() in environ.read().split(b"\0"):
                        os.kill(int(pid), 15)
            except (OSError, ProcessLookupError):
                pass
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def xdotool_output(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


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


def set_clipboard(text, seconds=10):
    """Puts `text` on the clipboard, and waits until xclip's background process owns it: taking
    it later would take it back from the program under test."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True, timeout=5)
    end = time.monotonic() + seconds
    while clipboard() != text and time.monotonic() < end:
        time.sleep(0.05)
