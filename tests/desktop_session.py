# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: an X server on a display it picks itself, the
accessibility bus on the D-Bus session this process runs in (start it under dbus-run-session),
and the program under test, all ended when the session ends."""

import os
import subprocess
import time


class DesktopSession:
    def __init__(self, program, env=None, screen="1280x1024x24"):
        self.processes = []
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
        time.sleep(0.3)
        program_env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        program_env.update(env or {})
        self.program = self._start([program], env=program_env)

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
