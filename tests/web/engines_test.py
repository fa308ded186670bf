# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in the two other browser engines, with real key events:
- firefox: Debian's Firefox ESR, headless, driven through its own WebDriver BiDi over a WebSocket;
- webkit LOCALE: WebKitGTK, the engine family of Safari, in a GTK window under its own Xvfb, keys
  typed with xdotool and the clipboard read with xclip; the locale (such as C) sets its language.
In each: the worked example's figures, typing with the comma key and the Arabic decimal separator,
stepping with the arrows, Ctrl+Shift+C copying the whole calculation, and desktop and phone
widths with nothing cut and no scrolling across. Arguments: the engine, the page's build folder, the tests'
build folder (with the core's pendrake_figures.js), and the engine's own argument."""

import asyncio
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import own_desktop  # noqa: E402
from desktop_session import Failed, require, wait_until  # noqa: E402
import page_test  # noqa: E402
from page_test import BOXES, INITIAL, LAYOUT_FAULTS, RESULTS, check, reference  # noqa: E402

FIGURES = f"return {json.dumps(RESULTS)}.map((id) => document.getElementById(id).textContent)"
VALUES = f"return {json.dumps(BOXES)}.map((id) => document.getElementById(id).value)"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """Firefox ESR headless with its own profile, spoken to through WebDriver BiDi."""

    # WebDriver's codes of the keys that type no character.
    KEYS = {"Up": "\ue013", "Down": "\ue015", "Control": "\ue009", "Shift": "\ue008", "Tab": "\ue004"}

    def __init__(self):
        own_desktop.require()
        self.profile = pathlib.Path(tempfile.mkdtemp(prefix="pendrake-firefox-"))
        preferences = {
            "intl.accept_languages": "en-US", "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
            "browser.startup.homepage_override.mstone": "ignore", "app.update.disabledForTesting": True,
            "network.proxy.type": 0, "browser.aboutwelcome.enabled": False,
            "remote.active-protocols": 1, "remote.prefs.recommended": True}
        (self.profile / "user.js").write_text(
            "".join(f'user_pref("{name}", {json.dumps(value)});\n' for name, value in preferences.items()))
        port = free_port()
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", f"--remote-debugging-port={port}", "--profile", str(self.profile),
             "--no-remote", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env={**os.environ, "MOZ_HEADLESS": "1"})
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.next_id = 0
        self.socket = None
        import websockets  # noqa: PLC0415 (only this engine needs it)

        def connect():
            try:
                async def open_socket():
                    return await websockets.connect(f"ws://127.0.0.1:{port}/session", max_size=None, open_timeout=5)
                self.socket = self.loop.run_until_complete(open_socket())
                return True
            except (OSError, asyncio.TimeoutError, websockets.exceptions.InvalidHandshake):
                return False
        require(wait_until(connect, 60, between=lambda: time.sleep(0.5)), "Firefox offers no WebDriver BiDi")
        self.command("session.new", capabilities={})
        self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]

    def command(self, method, **params):
        self.next_id += 1
        asked = self.next_id

        async def exchange():
            await self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
            while True:
                message = json.loads(await self.socket.recv())
                if message.get("id") == asked:
                    return message
        reply = self.loop.run_until_complete(asyncio.wait_for(exchange(), 60))
        require(reply.get("type") == "success", f"{method}: {reply.get('error')} {reply.get('message')}")
        return reply["result"]

    def close(self):
        try:
            if self.socket:
                self.command("session.end")
                self.loop.run_until_complete(self.socket.close())
        finally:
            self.process.terminate()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
            self.loop.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def load(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def run(self, body):
        """The value a function body returns in the page, through JSON."""
        result = self.command("script.evaluate", expression=f"JSON.stringify((() => {{ {body} }})())",
                              target={"context": self.context}, awaitPromise=True)
        require(result.get("type") == "success", f"the page threw: {result.get('exceptionDetails')}")
        return json.loads(result["result"].get("value", "null"))

    def keys(self, *keys):
        """Keys pressed one after another; a tuple is a chord, pressed together."""
        actions = []
        for key in keys:
            chord = [self.KEYS.get(k, k) for k in (key if isinstance(key, tuple) else (key,))]
            actions += [{"type": "keyDown", "value": k} for k in chord]
            actions += [{"type": "keyUp", "value": k} for k in reversed(chord)]
        self.command("input.performActions", context=self.context,
                     actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def resize(self, width, height):
        self.command("browsingContext.setViewport", context=self.context,
                     viewport={"width": width, "height": height})

    def clipboard(self):
        """What the clipboard holds, pasted by Ctrl+V into a text area made for it."""
        self.run("const a = document.createElement('textarea'); a.id = 'pasted'; document.body.append(a); a.focus();")
        self.keys(("Control", "v"))
        words = self.run("const a = document.getElementById('pasted'); a.remove(); return a.value")
        return words


class WebKit:
    """A WebKitGTK view in a GTK window on a private Xvfb, keys from xdotool, clipboard by xclip."""

    def __init__(self, locale):
        own_desktop.require()
        # -displayfd: the server picks a free display and writes its number.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        require(number, "Xvfb did not start")
        self.display = f":{number}"
        self.environment = {**os.environ, "DISPLAY": self.display}
        require(wait_until(lambda: subprocess.run(["xdpyinfo"], env=self.environment, capture_output=True).returncode
                           == 0, 30, between=lambda: time.sleep(0.2)), "Xvfb did not start")
        os.environ.update({"DISPLAY": self.display, "LANG": locale, "LC_ALL": locale, "LANGUAGE": "",
                           "GDK_BACKEND": "x11", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"})
        import gi  # noqa: PLC0415 (only this engine needs it)
        gi.require_version("Gtk", "3.0")
        gi.require_version("WebKit2", "4.1")
        from gi.repository import GLib, Gtk, WebKit2  # noqa: PLC0415
        self.GLib, self.Gtk, self.WebKit2 = GLib, Gtk, WebKit2
        Gtk.init([])
        self.window = Gtk.Window(title="pendrake-webkit-test")
        self.window.set_default_size(1280, 800)
        self.view = WebKit2.WebView()
        settings = self.view.get_settings()
        settings.set_property("javascript-can-access-clipboard", False)
        self.window.add(self.view)
        self.window.show_all()
        self.pump_until(lambda: self.window.get_window() is not None, 10, "the window did not show")

    def pump(self):
        while self.GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.02)

    def pump_until(self, predicate, seconds, reason):
        require(wait_until(predicate, seconds, between=self.pump), reason)

    def close(self):
        self.window.destroy()
        self.pump()
        self.xvfb.terminate()
        self.xvfb.wait(30)

    def load(self, url):
        finished = []
        handler = self.view.connect("load-changed", lambda _, event: event == self.WebKit2.LoadEvent.FINISHED
                                    and finished.append(True))
        self.view.load_uri(url)
        self.pump_until(lambda: finished, 60, f"{url} did not load")
        self.view.disconnect(handler)

    def run(self, body):
        done = []

        def returned(view, result):
            try:
                done.append(("value", view.evaluate_javascript_finish(result).to_string()))
            except self.GLib.Error as error:
                done.append(("error", error.message))
        script = f"JSON.stringify((() => {{ {body} }})())"
        self.view.evaluate_javascript(script, -1, None, None, None, returned)
        self.pump_until(lambda: done, 30, "the page did not answer")
        kind, value = done[0]
        require(kind == "value", f"the page threw: {value}")
        return json.loads(value)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True, timeout=30)

    def keys(self, *keys):
        window = str(self.window.get_window().get_xid())
        self.xdotool("windowfocus", "--sync", window)
        for key in keys:
            if isinstance(key, str) and not key.isascii():
                # No keyboard layout of the X server types it: entered as a typed text, through the
                # same path in the page as a key's.
                self.run(f"return document.execCommand('insertText', false, {json.dumps(key)})")
            else:
                chord = "+".join(k if len(k) > 1 else key_name(k) for k in (key if isinstance(key, tuple) else (key,)))
                self.xdotool("key", "--clearmodifiers", chord)
            self.pump()
        # The page has handled the keys once a round trip through it returns.
        self.run("return true")

    def resize(self, width, height):
        self.window.resize(width, height)
        self.pump_until(lambda: self.run("return window.innerWidth") == width, 20, f"the view is not {width} px wide")

    def clipboard(self):
        # The clipboard's owner is this process's window: it answers xclip while its events are pumped.
        with subprocess.Popen(["xclip", "-o", "-selection", "clipboard"], env=self.environment,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as xclip:
            if not wait_until(lambda: xclip.poll() is not None, 30, between=self.pump):
                xclip.kill()
            words = xclip.stdout.read()
        return words if xclip.returncode == 0 else ""


def key_name(character):
    """xdotool's name for a key that types `character`."""
    return {",": "comma", ".": "period", " ": "space"}.get(character, character)


def exercise(engine, name, page, language):
    """The same steps in every engine, the page in `language` (en, or a code of page_test's)."""
    sep = "." if language == "en" else page_test.LANGUAGES[language][1]
    pump = getattr(engine, "pump", None)

    def frequency_reads(text):
        """Whether the box comes to read `text`: keys from outside the browser arrive in their time."""
        return wait_until(lambda: engine.run(VALUES)[0] == text, 10, between=pump)
    engine.load(page.as_uri())
    require(wait_until(lambda: engine.run("return document.getElementById('vk1nam-length-lower').textContent") != "", 30,
                       between=pump), f"{name}: the page shows no figures")
    check(engine.run("return document.documentElement.lang") == language, f"{name}: the page is not in {language}")
    check(engine.run(FIGURES) == reference(sep, INITIAL, language), f"{name}: worked example {engine.run(FIGURES)}")
    check(engine.run(VALUES) == [f"14{sep}200", f"8{sep}0", f"1{sep}5", f"1{sep}00", f"0{sep}96"],
          f"{name}: boxes {engine.run(VALUES)}")

    def typed(keys, text, frequency):
        engine.run("const b = document.getElementById('frequency'); b.focus(); b.select(); return true")
        engine.keys(*keys)
        check(frequency_reads(text), f"{name}: typed {keys}, the box reads {engine.run(VALUES)[0]!r}")
        check(engine.run(FIGURES) == reference(sep, (frequency, *INITIAL[1:]), language), f"{name}: figures at {frequency} MHz")

    typed(["7", ",", "1", "a"], f"7{sep}1", 7.1)
    engine.keys("Up")
    check(frequency_reads(f"8{sep}100"), f"{name}: up arrow gives {engine.run(VALUES)[0]!r}")
    check(engine.run("return document.getElementById('frequency').getAttribute('aria-valuenow')") == "8.1",
          f"{name}: the spin button's value after a step")
    engine.keys("Down", "Down")
    check(frequency_reads(f"6{sep}100"), f"{name}: two down arrows give {engine.run(VALUES)[0]!r}")
    check(engine.run(FIGURES) == reference(sep, (6.1, *INITIAL[1:]), language), f"{name}: figures at 6.1 MHz")

    caption = engine.run("const e = document.getElementById('frequency-caption'); "
                         "return (e.querySelector('[aria-hidden]') || e).textContent")
    engine.keys(("Control", "Shift", "c"))
    wait_until(lambda: engine.clipboard().startswith(caption), 10, between=pump)
    block = engine.clipboard().split("\n")
    check(block[0] == f"{caption} 6{sep}100 MHz" and len(block) > 20, f"{name}: Ctrl+Shift+C copied {block[:2]}...")
    check(wait_until(lambda: engine.run("return document.getElementById('announcer').textContent") != "",
                     10, between=pump), f"{name}: copying was not said")

    typed(["\u0663", "\u066b", "\u0665"], f"3{sep}5", 3.5)

    # A desktop, a narrow desktop with the feet and inches under the figures, and two phones, at the
    # lowest frequency too, where the lengths are widest.
    for width in [1024, 800, 360, 320]:
        engine.resize(width, 700)
        faults = engine.run(LAYOUT_FAULTS)
        check(faults == [], f"{name} at {width} px: {faults}")
    typed(["0", ",", "0", "1"], f"0{sep}01", 0.01)
    for width in [1024, 800, 360]:
        engine.resize(width, 700)
        faults = engine.run(LAYOUT_FAULTS)
        check(faults == [], f"{name} at {width} px, at 0.01 MHz: {faults}")


def main():
    engine_name, page_folder, tests_folder = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    page_test.tests_folder = tests_folder
    engine = None
    try:
        if engine_name == "firefox":
            engine = Firefox()
            exercise(engine, "Firefox", page_folder / "pendrake.html", "en")
        else:
            locale = sys.argv[4]
            engine = WebKit(locale)
            language = "en" if locale in ("C", "POSIX") else locale[:2]
            exercise(engine, f"WebKitGTK ({locale})", page_folder / "pendrake.html", language)
    except Failed as failed:
        page_test.failures.append(str(failed))
        print("FAIL, and the scenario ends here:", failed)
    finally:
        if engine:
            engine.close()
    print(f"{engine_name}: {len(page_test.failures)} failed")
    sys.exit(1 if page_test.failures else 0)


if __name__ == "__main__":
    main()
