# SPDX-License-Identifier: GPL-3.0-or-later
"""Saving the cutting sheet where the save fails, from outside: the real program under openbox on
Xvfb, driven through Qt's own file and print dialogs with the mouse and the keyboard and read
through AT-SPI. Each scenario puts an old sheet where the save goes and makes that place fail: a
small tmpfs filled up, a tmpfs mounted read-only, a folder taken away while the dialog shows it.
It checks that the old file keeps every byte, that nothing is left beside it, that the message
names the file and the system's reason, and that the dialog comes back with the same folder and
name. One more asks before it replaces a file whose name was typed without its suffix.

    save_e2e.py SCENARIO PROGRAM

The scenarios mount their file systems in a mount namespace of their own, so that the mounts vanish
with the test and nobody else sees them: as root in one of the system's, otherwise in one of a user
namespace. Where neither can be had, an unprivileged run exits with 77, which ctest shows as
skipped, and a run as root fails.
A step whose precondition fails ends the scenario at once with the reason."""

import errno
import locale
import os
import subprocess
import sys
import tempfile

NAMESPACE = "PENDRAKE_SAVE_NAMESPACE"


def enter_namespace():
    """Runs this script again in a mount namespace of its own, with a D-Bus session inside it."""
    if os.environ.get(NAMESPACE) == "1":
        return
    unshare = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        unshare[1:1] = ["--user", "--map-root-user"]
    with tempfile.TemporaryDirectory(prefix="pendrake-mount-") as point:
        try:
            probe = subprocess.run(unshare + ["mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", point],
                                   capture_output=True, text=True, timeout=30)
            reason = (probe.stderr or probe.stdout).strip() if probe.returncode else None
        except OSError as error:
            reason = str(error)
    if reason is not None:
        if os.geteuid() == 0:
            print(f"FAIL: root cannot mount a file system of the test's own here: {reason}")
            sys.exit(1)
        print(f"SKIP: no mount namespace for an unprivileged user here ({reason}); run as root")
        sys.exit(77)
    os.execvpe(unshare[0], unshare + ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                      *sys.argv[1:]], dict(os.environ, **{NAMESPACE: "1"}))


if __name__ == "__main__":
    enter_namespace()

import accessible  # noqa: E402
from desktop_session import DesktopSession, Failed, require, xdotool  # noqa: E402
from e2e_harness import check, failures, shoot  # noqa: E402

# The words the scenarios look for, in the program's and Qt's translations.
WORDS = {
    "en": {"sheet": "Cutting sheet - Pendrake", "pdf": "Save as PDF…", "svg": "Save as SVG…", "print": "Print…",
           "not saved": "Could not save {0}: {1}", "yes": "Yes", "no": "No", "file name": "File name:",
           "locale": "C.UTF-8", "name": "Pendrake 14.200 MHz", "reasons": {}},
    "de": {"sheet": "Zuschnittplan – Pendrake", "pdf": "Als PDF speichern…", "svg": "Als SVG speichern…",
           "print": "Drucken…", "not saved": "{0} konnte nicht gespeichert werden: {1}", "yes": "Ja", "no": "Nein",
           "file name": "Dateiname:",
           "locale": "de_DE.UTF-8", "name": "Pendrake 14,200 MHz",
           # Qt says a few errors in words of its own, which its catalogues translate.
           "reasons": {errno.ENOSPC: "Kein freier Speicherplatz auf dem Gerät vorhanden"}},
}
NAME = WORDS["en"]["name"]  # the sheet's name at the program's start, in the number format


def reason(code, language):
    """The system's words for an error, as Qt or the C library says them in the language's locale."""
    if code in WORDS[language]["reasons"]:
        return WORDS[language]["reasons"][code]
    before = locale.setlocale(locale.LC_MESSAGES)
    locale.setlocale(locale.LC_MESSAGES, WORDS[language]["locale"])
    try:
        return os.strerror(code)
    finally:
        locale.setlocale(locale.LC_MESSAGES, before)


def mount_tmpfs(folder, size):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", folder], check=True, timeout=30)


def fill(folder, free):
    """Fills the file system of `folder` up to `free` bytes."""
    filler = os.path.join(folder, "filler")
    descriptor = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while True:
            os.write(descriptor, b"\0" * 4096)
    except OSError as error:
        require(error.errno == errno.ENOSPC, f"filling {folder}: {error}")
    finally:
        os.close(descriptor)
    os.truncate(filler, max(0, os.path.getsize(filler) - free))
    status = os.statvfs(folder)
    left = status.f_bavail * status.f_frsize
    require(left <= free, f"{left} bytes free in {folder}, not {free}")


def old_sheet(path):
    """An old sheet the save would replace: bytes of its own that no new sheet has."""
    content = b"%PDF-1.4\n% the old sheet\n" + os.urandom(6000)
    with open(path, "wb") as file:
        file.write(content)
    return content


def contents(path):
    with open(path, "rb") as file:
        return file.read()


def listing(folder):
    return sorted(os.listdir(folder))


def kept(path, before, files, when):
    """Whether the old sheet at `path` has every byte it had, and its folder the files it had."""
    folder = os.path.dirname(path)
    check(contents(path) == before, f"the old sheet changed, {when}")
    check(listing(folder) == files, f"{when}, the folder holds {listing(folder)}; it held {files}")


def centre(node):
    x, y, width, height = accessible.extents(node)
    return x + width // 2, y + height // 2


def click(node):
    x, y = centre(node)
    xdotool("mousemove", str(x), str(y), "click", "1")


def showing(node):
    return node is not None and node.getState().contains(accessible.pyatspi.STATE_SHOWING)


def window(app, role, name=None):
    """The program's window of `role` (and `name`) shown now, or None."""
    for child in app:
        if child is not None and child.getRole() == role and showing(child) and (name is None or child.name == name):
            return child
    return None


def wait_window(app, role, name, what):
    found = None

    def shown():
        nonlocal found
        found = window(app, role, name)
        return found is not None

    require(accessible.settle(shown, 20), f"{what} did not appear")
    return found


def message_text(alert):
    """The text of a message box: its label that has words."""
    pyatspi = accessible.pyatspi
    label = pyatspi.findDescendant(alert, lambda node: node is not None and node.getRole() == pyatspi.ROLE_LABEL
                                   and node.name.strip() != "")
    return label.name if label else ""


def shows_folder(dialog, folder):
    """Whether Qt's file dialog shows `folder`: its "Look in" box is named by it."""
    pyatspi = accessible.pyatspi
    return pyatspi.findDescendant(dialog, lambda node: node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX
                                  and node.name == folder) is not None


def button(root, name):
    return accessible.find(root, name, accessible.pyatspi.ROLE_PUSH_BUTTON)


def text_field(root, name):
    return accessible.find(root, name, accessible.pyatspi.ROLE_TEXT)


class Scenario:
    """The program with its own home, its Documents folder where the test says, its sheet open."""

    def __init__(self, session, program, language="en"):
        self.session = session
        self.program = program
        self.words = WORDS[language]
        self.language = language
        self.home = os.path.join(session.runtime, "home")
        self.documents = os.path.join(self.home, "Documents")
        os.makedirs(self.home)
        self.mounts = []

    def mount(self, size):
        mount_tmpfs(self.documents, size)
        self.mounts.append(self.documents)

    def start(self):
        pyatspi = accessible.connect()
        # Qt's own dialogs, whatever desktop the machine runs: no desktop to take a platform's
        # dialogs from, and no printer but the file.
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
                     "QT_QPA_PLATFORMTHEME"):
            os.environ.pop(name, None)
        env = {"LANGUAGE": self.language, "LANG": self.words["locale"], "HOME": self.home,
               "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
               "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
               "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
               "CUPS_SERVER": os.path.join(self.session.runtime, "no-cups")}
        self.session.start_program(self.program, env=env)
        self.app = accessible.find_application()
        main = accessible.frame(self.app)
        require(accessible.settle(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 30),
                "the window is not active")
        xdotool("key", "ctrl+shift+k")
        self.sheet = wait_window(self.app, pyatspi.ROLE_FRAME, self.words["sheet"], "the cutting sheet")
        require(accessible.settle(lambda: self.sheet.getState().contains(pyatspi.STATE_ACTIVE), 20),
                "the sheet is not active")

    def file_dialog(self):
        return wait_window(self.app, accessible.pyatspi.ROLE_DIALOG, self.words["sheet"], "the save dialog")

    def open_save(self, suffix):
        click(button(self.sheet, self.words[suffix]))
        return self.file_dialog()

    def alert(self, what):
        return wait_window(self.app, accessible.pyatspi.ROLE_ALERT, None, what)

    def answer(self, alert, name):
        click(button(alert, name))
        require(accessible.settle(lambda: not showing(alert), 20), f"the message stays after {name}")

    def close(self):
        for point in reversed(self.mounts):
            subprocess.run(["umount", "--lazy", point], check=False, timeout=30)


def replace_where_it_fails(scenario, suffix, path, code):
    """Saves over `path` from the dialog as it opens, answers Yes where it asks to replace, and
    checks the message that the save failed, which it returns."""
    words = scenario.words
    dialog = scenario.open_save(suffix)
    name = text_field(dialog, scenario.words["file name"])
    offered = accessible.text_of(name)
    check(offered == f"{words['name']}.{suffix}", f"the dialog offers {offered!r}")
    folder = os.path.dirname(path)
    check(shows_folder(dialog, folder), f"the dialog does not start in {folder}")
    require(accessible.settle(lambda: accessible.has_focus(name)), "the file name does not have the focus")
    xdotool("key", "Return")
    if os.path.exists(path):
        question = scenario.alert("the question whether to replace the file")
        check(os.path.basename(path) in message_text(question), f"the question was {message_text(question)!r}")
        scenario.answer(question, words["yes"])
    alert = scenario.alert("a message that the sheet was not saved")
    said = message_text(alert)
    wanted = words["not saved"].format(path, reason(code, scenario.language))
    check(said == wanted, f"the message says {said!r}; expected {wanted!r}")
    print(f"message: {said}")
    shoot(f"save-{suffix}-{scenario.language}-{errno.errorcode[code]}")
    return alert


def check_dialog_again(scenario, suffix, folder):
    """The save dialog back after the message, with the same name and, where it still exists, folder."""
    dialog = scenario.file_dialog()
    again = accessible.text_of(text_field(dialog, scenario.words["file name"]))
    check(again == f"{scenario.words['name']}.{suffix}", f"the dialog came back with {again!r}")
    if os.path.isdir(folder):
        check(shows_folder(dialog, folder), f"the dialog came back elsewhere than {folder}")
    xdotool("key", "Escape")
    require(accessible.settle(lambda: not showing(dialog), 20), "Escape did not close the save dialog")


def over_old_sheet(program, suffix, code, language="en", free=None):
    """Over an old sheet on a small tmpfs, full up to `free` bytes, or mounted read-only (which
    root cannot write either) where `free` is None; `code` is the error the save meets."""
    with DesktopSession(window_manager=True) as session:
        scenario = Scenario(session, program, language)
        try:
            scenario.mount("1m")
            path = os.path.join(scenario.documents, f"{scenario.words['name']}.{suffix}")
            before = old_sheet(path)
            if free is None:
                subprocess.run(["mount", "-o", "remount,bind,ro", scenario.documents], check=True, timeout=30)
            else:
                fill(scenario.documents, free)
            files = listing(scenario.documents)

            try:
                scenario.start()
                alert = replace_where_it_fails(scenario, suffix, path, code)
                kept(path, before, files, "with the message shown")
                xdotool("key", "Return")
                require(accessible.settle(lambda: not showing(alert), 20), "Return did not close the message")
                check_dialog_again(scenario, suffix, scenario.documents)
                check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")
            finally:
                kept(path, before, files, "at the end")
        finally:
            scenario.close()


def vanished(program):
    """The folder the dialog shows is taken away (a stick pulled, a folder moved by another program)
    before the user saves into it."""
    with DesktopSession(window_manager=True) as session:
        scenario = Scenario(session, program)
        os.makedirs(scenario.documents)
        old = os.path.join(scenario.documents, "Dipole.svg")
        before = old_sheet(old)
        scenario.start()
        dialog = scenario.open_save("svg")
        name = text_field(dialog, scenario.words["file name"])
        require(accessible.settle(lambda: accessible.has_focus(name)), "the file name does not have the focus")
        moved = os.path.join(scenario.home, "Moved")
        os.rename(scenario.documents, moved)
        xdotool("key", "Return")
        path = os.path.join(scenario.documents, f"{NAME}.svg")
        alert = scenario.alert("a message that the sheet was not saved")
        said = message_text(alert)
        wanted = WORDS["en"]["not saved"].format(path, reason(errno.ENOENT, "en"))
        check(said == wanted, f"the message says {said!r}; expected {wanted!r}")
        print(f"message: {said}")
        check(not os.path.exists(scenario.documents), "the folder was made again")
        check(listing(moved) == ["Dipole.svg"] and contents(os.path.join(moved, "Dipole.svg")) == before,
              f"the moved folder holds {listing(moved)}")
        check(set(listing(scenario.home)) - {".config", ".cache", ".local"} == {"Moved"},
              f"home holds {listing(scenario.home)}")
        xdotool("key", "Return")
        require(accessible.settle(lambda: not showing(alert), 20), "Return did not close the message")
        check_dialog_again(scenario, "svg", scenario.documents)
        check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")


def no_suffix(program):
    """A name typed without its suffix, where the file with the suffix exists: the dialog asks
    about that file; No keeps it and the dialog open, Yes replaces it with the new sheet."""
    with DesktopSession(window_manager=True) as session:
        scenario = Scenario(session, program)
        os.makedirs(scenario.documents)
        path = os.path.join(scenario.documents, "Dipole.pdf")
        before = old_sheet(path)
        scenario.start()
        dialog = scenario.open_save("pdf")
        name = text_field(dialog, scenario.words["file name"])
        require(accessible.settle(lambda: accessible.has_focus(name)), "the file name does not have the focus")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "40", "Dipole")
        require(accessible.settle(lambda: accessible.text_of(name) == "Dipole"),
                f"the file name reads {accessible.text_of(name)!r}")
        for answer in ("no", "yes"):
            xdotool("key", "Return")
            question = scenario.alert("the question whether to replace Dipole.pdf")
            asked = message_text(question)
            check("Dipole.pdf" in asked, f"the question was {asked!r}")
            print(f"question: {asked!r}, answered {answer}")
            scenario.answer(question, scenario.words[answer])
            if answer == "no":
                check(showing(dialog), "No closed the save dialog")
                check(contents(path) == before, "No did not keep the old file")
                require(accessible.settle(lambda: accessible.has_focus(name)), "the file name lost the focus")
        require(accessible.settle(lambda: not showing(dialog), 20), "Yes did not close the dialog")
        require(accessible.settle(lambda: contents(path) != before, 20), "Yes did not replace Dipole.pdf")
        check(contents(path).startswith(b"%PDF-") and contents(path).rstrip().endswith(b"%%EOF"),
              "Dipole.pdf is not a whole PDF")
        check(listing(scenario.documents) == ["Dipole.pdf"], f"the folder holds {listing(scenario.documents)}")
        check(window(scenario.app, accessible.pyatspi.ROLE_ALERT) is None, "a message came after the save")
        check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")


def print_full(program):
    """Print… to a file over an old sheet on a file system with 20 KiB left."""
    with DesktopSession(window_manager=True) as session:
        scenario = Scenario(session, program)
        try:
            scenario.mount("1m")
            path = os.path.join(scenario.documents, f"{NAME}.pdf")
            before = old_sheet(path)
            fill(scenario.documents, 20 * 1024)
            files = listing(scenario.documents)
            try:
                scenario.start()
                pyatspi = accessible.pyatspi
                click(button(scenario.sheet, scenario.words["print"]))
                dialog = wait_window(scenario.app, pyatspi.ROLE_DIALOG, "Print", "the print dialog")
                output = text_field(dialog, "Output file:")
                offered = accessible.text_of(output)
                check(offered == os.path.join(scenario.home, f"{NAME}.pdf"), f"the print dialog offers {offered!r}")
                # Put in as a screen reader's user may: typed, the path would open the completer's
                # list, which takes the next key or click for itself.
                output.queryEditableText().setTextContents(path)
                require(accessible.settle(lambda: accessible.text_of(output) == path),
                        f"the output file reads {accessible.text_of(output)!r}")
                click(button(dialog, "Print"))
                question = scenario.alert("the question whether to overwrite the file")
                check(path in message_text(question), f"the question was {message_text(question)!r}")
                scenario.answer(question, scenario.words["yes"])
                alert = scenario.alert("a message that the sheet was not saved")
                said = message_text(alert)
                wanted = WORDS["en"]["not saved"].format(path, reason(errno.ENOSPC, "en"))
                check(said == wanted, f"the message says {said!r}; expected {wanted!r}")
                print(f"message: {said}")
                kept(path, before, files, "with the message shown")
                xdotool("key", "Return")
                require(accessible.settle(lambda: not showing(alert), 20), "Return did not close the message")
                again = wait_window(scenario.app, pyatspi.ROLE_DIALOG, "Print", "the print dialog again")
                shown = accessible.text_of(text_field(again, "Output file:"))
                check(shown == path, f"the print dialog came back with {shown!r}")
                xdotool("key", "Escape")
                require(accessible.settle(lambda: not showing(again), 20), "Escape did not close the print dialog")
                check(session.program_stderr() == "", f"the program wrote {session.program_stderr()!r}")
            finally:
                kept(path, before, files, "at the end")
        finally:
            scenario.close()


SCENARIOS = {
    "full-svg": lambda program: over_old_sheet(program, "svg", errno.ENOSPC, free=4096),
    "full-pdf": lambda program: over_old_sheet(program, "pdf", errno.ENOSPC, free=20 * 1024),
    "full-pdf-german": lambda program: over_old_sheet(program, "pdf", errno.ENOSPC, "de", free=20 * 1024),
    "read-only": lambda program: over_old_sheet(program, "pdf", errno.EROFS),
    "read-only-german": lambda program: over_old_sheet(program, "svg", errno.EROFS, "de"),
    "vanished": vanished,
    "no-suffix": no_suffix,
    "print-full": print_full,
}

if __name__ == "__main__":
    scenario_name, program = sys.argv[1], sys.argv[2]
    try:
        SCENARIOS[scenario_name](program)
    except Failed as failed:
        failures.append(str(failed))
        print("FAIL, and the scenario ends here:", failed)
    print(f"{scenario_name}: {len(failures)} failed")
    sys.exit(1 if failures else 0)
