# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end tests as a user runs them from a desktop whose settings would upset them: a
made-up user, with a home, a runtime folder and a session bus of their own, whose dconf says that a
screen reader is enabled, as Orca leaves it. The tests named on the command line run as ctest
would run them, from that user's environment; each must pass, and afterwards every file of that
user's home and runtime folder must be as it was: the tests neither read nor wrote the user's
desktop. The tests run side by side.

Usage: own_desktop_test.py TESTS_BUILD_DIR CONFIG TEST...   (the build folder of tests/, whose tests
ctest lists without writing over the logs of a ctest run in the build folder above it; the build's
configuration, which a multi-configuration build needs, or an empty word)"""

import concurrent.futures
import hashlib
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import own_desktop  # noqa: E402
from desktop_session import wait_until  # noqa: E402


def files(*folders):
    """Each file under `folders` with what identifies its content: a hash, or its kind."""
    found = {}
    for folder in folders:
        for parent, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(parent, name)
                mode = os.lstat(path).st_mode
                if stat.S_ISREG(mode):
                    with open(path, "rb") as file:
                        found[path] = hashlib.sha256(file.read()).hexdigest()
                else:
                    found[path] = stat.filemode(mode)
    return found


def registered_tests(build, config, names):
    """The commands, environments, working folders and timeouts ctest has for the tests `names`."""
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", *(["-C", config] if config else [])],
                             capture_output=True, text=True, check=True, timeout=60).stdout
    tests = {test["name"]: test for test in json.loads(listing)["tests"]}
    missing = [name for name in names if name not in tests]
    if missing:
        sys.exit(f"no such tests: {missing}")
    found = []
    for name in names:
        properties = {item["name"]: item["value"] for item in tests[name].get("properties", [])}
        environment = dict(item.split("=", 1) for item in properties.get("ENVIRONMENT", []))
        found.append((name, tests[name]["command"], environment, properties.get("WORKING_DIRECTORY", build),
                      float(properties.get("TIMEOUT", 300))))
    return found


def main(build, config, names):
    folder = tempfile.mkdtemp(prefix="pendrake-user-")
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    # The user's own environment, as a desktop session hands it to a terminal: none of the test
    # desktop's folders, but the user's home, runtime folder and session bus.
    user = {name: value for name, value in os.environ.items()
            if name != own_desktop.MARK and not name.startswith(("XDG_", "DCONF_", "DBUS_"))}
    user.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    socket = os.path.join(runtime, "bus")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={socket}"],
                           env=user, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failed = []
    try:
        if not wait_until(lambda: os.path.exists(socket), seconds=30):
            sys.exit("the user's session bus did not start")
        user["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
        key = ["org.gnome.desktop.a11y.applications", "screen-reader-enabled"]
        subprocess.run(["gsettings", "set", *key, "true"], env=user, check=True, timeout=30)
        enabled = subprocess.run(["gsettings", "get", *key], env=user, capture_output=True, text=True, timeout=30)
        if enabled.stdout.strip() != "true" or not os.path.exists(os.path.join(home, ".config", "dconf", "user")):
            sys.exit(f"the user's dconf does not say that a screen reader is enabled: {enabled.stdout!r}")
        before = files(home, runtime)

        def run(test):
            name, command, environment, working, timeout = test
            start = time.monotonic()
            try:
                result = subprocess.run(command, cwd=working, env=dict(user, **environment), capture_output=True,
                                        text=True, timeout=timeout)
                output, status = result.stdout + result.stderr, result.returncode
            except subprocess.TimeoutExpired as expired:
                output, status = f"{expired.stdout or ''}{expired.stderr or ''}", "timed out"
            return name, status, output, time.monotonic() - start

        tests = registered_tests(build, config, names)
        with concurrent.futures.ThreadPoolExecutor(len(tests)) as pool:
            for name, status, output, seconds in pool.map(run, tests):
                print(f"{name}: {'passed' if status == 0 else f'FAILED ({status})'} in {seconds:.0f} s")
                if status != 0:
                    print(output[-6000:])
                    failed.append(f"{name} failed on a desktop whose dconf enables a screen reader")
        after = files(home, runtime)
        for path in sorted(set(before) | set(after)):
            if before.get(path) != after.get(path):
                what = "written" if path not in before else "removed" if path not in after else "changed"
                failed.append(f"the user's file {os.path.relpath(path, folder)} was {what}")
    finally:
        bus.terminate()
        bus.wait()
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failed:
        print("FAIL:", failure)
    print(f"{len(names)} tests from a desktop that enables a screen reader: {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
