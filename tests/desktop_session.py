# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: an X server on a display it picks itself, the
accessibility bus on the D-Bus session this process runs in (start it under dbus-run-session),
and the program under test, all ended when the session ends. Import pyatspi only once the session
is up: it connects to the accessibility bus when imported. `before_program` runs once the bus is
up and before the program starts."""

import os
import shutil
import subprocess
import tempfile
import time


class DesktopSession:
    def __init__(self, program, env=None, screen="1280x1024x24", before_program=None):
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
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait_for_accessibility_bus()
        if before_program:
            before_program()
        program_env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        program_env.update(env or {})
        self.program = self._start([program], env=program_env)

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

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                          timeout=5).stdout


def set_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True, timeout=5)
