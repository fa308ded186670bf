#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a package installed it opens its cutting sheet, whose window comes from the
module beside it: a module the package put elsewhere than the program looks would leave the sheet's
key doing nothing. Run under dbus-run-session. Usage: installed_sheet.py PROGRAM"""

import subprocess
import sys

from desktop_session import DesktopSession, Failed, pendrake_x_window, require, wait_until, xdotool, xdotool_output


def shown(name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True).returncode == 0


def main(program):
    with DesktopSession(window_manager=True) as session:
        session.start_program(program, env={"LANGUAGE": "en", "LANG": "C.UTF-8"})
        window = pendrake_x_window()
        require(wait_until(lambda: xdotool_output("getactivewindow").strip() == window, 30),
                "the window never took the focus")
        xdotool("key", "ctrl+shift+k")
        require(wait_until(lambda: shown("^Cutting sheet"), 20),
                f"Ctrl+Shift+K opened no cutting sheet; the program said {session.program_stderr()!r}")
    print("the installed program opens its cutting sheet")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failed as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
