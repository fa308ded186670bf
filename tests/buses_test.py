# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a private X display when the buses it joins fail it, read from outside
through the X window system, the clipboard and AT-SPI. Scenario:
- buses: a session bus or accessibility bus that never answers, or answers late (fake_bus.py).
Usage: buses_test.py buses PROGRAM; what it shares with the other scripts is in e2e_harness."""

import os
import subprocess

import accessible
from accessible import settle
from desktop_session import DesktopSession, clipboard, pendrake_x_window, require, set_clipboard, wait_until, xdotool
from e2e_harness import check, registered, run


# How long a window may take to appear when a bus is silent: the program gives each bus a few
# seconds; this is a bound that a loaded machine keeps by far, and Qt's own wait for a silent bus
# (minutes) does not. How long it really takes is measured in scripts/bench.
SILENT_BUS_BOUND = 20


def works(case):
    """7.1 typed into the frequency box reaches the copied results."""
    xdotool("windowfocus", "--sync", pendrake_x_window())
    xdotool("key", "Tab", "ctrl+a")
    xdotool("type", "7.1")
    set_clipboard("before")
    xdotool("key", "ctrl+shift+c")
    check(wait_until(lambda: clipboard().startswith("Frequency: 7.1 MHz")),
          f"{case}: the window does not work: copied {clipboard()[:40]!r}")


def buses(program):
    """A session bus or an accessibility bus that takes the connection and never answers keeps the
    window from the screen only a few seconds, and the window then works; the program says that a
    screen reader cannot reach it. A bus that answers late, as a loaded machine's does at login,
    is waited for: the window works and a screen reader reaches it."""
    here = os.path.dirname(os.path.abspath(__file__))
    fake_bus = ["/usr/bin/python3", os.path.join(here, "fake_bus.py")]
    with DesktopSession() as session:
        accessible.connect()
        silent = os.path.join(session.runtime, "silent-bus")
        session.start(fake_bus + ["silent", silent])
        slow_session = os.path.join(session.runtime, "slow-session-bus")
        slow_accessibility = os.path.join(session.runtime, "slow-accessibility-bus")
        session.start(fake_bus + ["slow", "1", slow_session, os.environ["DBUS_SESSION_BUS_ADDRESS"]])
        session.start(fake_bus + ["slow", "1", slow_accessibility, "accessibility"])
        require(wait_until(lambda: all(os.path.exists(path) for path in (silent, slow_session, slow_accessibility))),
                "the silent bus or the slow buses did not start")

        def handing_out(address):
            """A session bus of its own, whose org.a11y.Bus hands out `address`."""
            bus = os.path.join(session.runtime, f"session-bus-{len(session.processes)}")
            session.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={bus}"])
            require(wait_until(lambda: os.path.exists(bus)), "a private session bus did not start")
            session.start(fake_bus + ["hand-out", address], env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f"unix:path={bus}"))
            require(wait_until(lambda: "boolean true" in subprocess.run(
                ["dbus-send", f"--bus=unix:path={bus}", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                capture_output=True, text=True).stdout), "a fake org.a11y.Bus did not start")
            return {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}"}

        cases = [  # what, the environment, whether a screen reader reaches the window
            ("no session bus at all", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"}, False),
            ("org.a11y.Bus hands out a silent accessibility bus", handing_out(f"unix:path={silent}"), False),
            ("a silent accessibility bus in AT_SPI_BUS_ADDRESS", {"AT_SPI_BUS_ADDRESS": f"unix:path={silent}"}, False),
            ("a silent session bus", {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={silent}"}, False),
            ("a session bus that answers after a second", {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={slow_session}"},
             True),
            ("org.a11y.Bus hands out an accessibility bus that answers after a second",
             handing_out(f"unix:path={slow_accessibility}"), True),
        ]
        for case, env, reachable in cases:
            process = session.start_program(program, env)
            shown = wait_until(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Pendrake$"], capture_output=True).returncode == 0,
                seconds=SILENT_BUS_BOUND)
            stderr = session.program_stderr()
            print(f"{case}: {stderr.strip()!r}")
            require(shown, f"{case}: the window did not appear within {SILENT_BUS_BOUND} s")
            works(case)
            silent_said = "does not answer" in stderr
            if reachable:
                check(not silent_said, f"{case}: a bus that answers was taken for a silent one: {stderr!r}")
                check(settle(registered, seconds=30), f"{case}: a screen reader cannot reach the window")
            elif case != "no session bus at all":
                check(silent_said, f"{case}: the program does not say that a screen reader cannot reach it")
            process.terminate()
            require(wait_until(lambda: process.poll() is not None), "the program did not end")
            require(settle(lambda: not registered()), "the ended program stays on the accessibility bus")


SCENARIOS = {"buses": buses}

if __name__ == "__main__":
    run(SCENARIOS)
