# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command in a desktop of its own, as every end-to-end and browser test runs: a new home
with its own XDG folders and runtime folder, a dconf profile with that home's user database and no
system database, a D-Bus session bus of its own (dbus-run-session), and none of the caller's
display, buses, toolkit settings or language. Whatever the machine's own desktop says (a screen
reader enabled in the user's dconf, a theme, a scale, a font), the command meets a new user's
defaults, and nothing it starts reads or writes the real user's files. The folder goes, with any
process still running in it, when the command ends.

    own_desktop.py COMMAND [ARGUMENTS...]    exits with the command's status

A script that starts a desktop session or a browser calls require() first."""

import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

MARK = "PENDRAKE_OWN_DESKTOP"

# What the caller's desktop session and toolkits set: none of it is the test's.
LEFT_OUT = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DESKTOP_SESSION", "DBUS_SESSION_BUS_ADDRESS",
            "AT_SPI_BUS_ADDRESS", "ACCESSIBILITY_ENABLED", "NO_AT_BRIDGE", "GTK_MODULES", "GSETTINGS_BACKEND",
            "DCONF_PROFILE", "LANGUAGE", "LC_ALL")
LEFT_OUT_PREFIXES = ("XDG_", "QT_", "GTK_", "GDK_", "GNOME_", "KDE_", "LC_")
# The system's own folders are no user's settings.
KEPT = ("XDG_DATA_DIRS", "XDG_CONFIG_DIRS")


def environment(folder, outside=None):
    """The environment of a desktop of its own in `folder`, from the caller's `outside`."""
    outside = dict(os.environ if outside is None else outside)
    env = {name: value for name, value in outside.items()
           if name in KEPT or not (name in LEFT_OUT or name.startswith(LEFT_OUT_PREFIXES))}
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_STATE_HOME=os.path.join(home, ".local", "state"), XDG_RUNTIME_DIR=runtime,
               DCONF_PROFILE=os.path.join(folder, "dconf-profile"), LANG="C.UTF-8", **{MARK: folder})
    for path in (env["XDG_CONFIG_HOME"], env["XDG_DATA_HOME"], env["XDG_CACHE_HOME"], env["XDG_STATE_HOME"], runtime):
        os.makedirs(path, mode=0o700, exist_ok=True)
    # The user database in the new home, and no system database that could set or lock a key.
    with open(env["DCONF_PROFILE"], "w") as profile:
        profile.write("user-db:user\n")
    return env


def require():
    """Raises unless this process runs in a desktop of its own, made by this script."""
    folder = os.environ.get(MARK)
    real_home = pwd.getpwuid(os.getuid()).pw_dir
    home = os.environ.get("HOME", real_home)
    inside = bool(folder) and all(
        os.environ.get(name, "").startswith(folder + os.sep)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DCONF_PROFILE"))
    if not inside or os.path.realpath(home) == os.path.realpath(real_home):
        raise RuntimeError(f"not in a desktop of its own (HOME is {home}): run it through {__file__}")


def end_what_is_left(folder):
    """Ends each process still running in the desktop, found by the folder in its environment."""
    mark = f"{MARK}={folder}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == os.getpid():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if mark in environ.read().split(b"\0"):
                    os.kill(int(pid), signal.SIGTERM)
        except OSError:
            pass


def main(command):
    folder = tempfile.mkdtemp(prefix="pendrake-desktop-")
    try:
        process = subprocess.Popen(["dbus-run-session", "--", *command], env=environment(folder))
        try:
            status = process.wait()
        except BaseException:
            process.terminate()
            process.wait()
            raise
    finally:
        end_what_is_left(folder)
        shutil.rmtree(folder, ignore_errors=True)
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    sys.exit(main(sys.argv[1:]))
