# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's window under window managers, on the screens users have, read from outside
through AT-SPI and the X window system. Scenarios:
- screen WIDTHxHEIGHT POINTS [WINDOW_MANAGER [DPI]]: under openbox, xfwm4, icewm, fluxbox or kwin
  (openbox unless named), on a screen of that size, at the desktop font of that size set through
  qt6ct and, with DPI, at the desktop's scale as Xft.dpi: the window with its frame inside the work
  area, each control the Tab key reaches on the screen, and where the window scrolls, Exit in sight,
  the wheel over a box that does not have the focus scrolling without changing it, and the last
  results brought on screen by the wheel;
- full-screen WINDOW_MANAGER: full screen and maximised on request, and given back;
- screen-change: the screen's resolution changes while the program runs;
- bad-frame LEFT RIGHT TOP BOTTOM: a window manager that announces a frame no window can have;
- late-frame: a window manager that announces the frame only after it has mapped the window;
- designed-place: a window manager that tells the frame when asked: the window opens at its place.
Usage: screens_test.py SCENARIO PROGRAM [ARGUMENTS]; what the scenarios share is in e2e_harness."""

import os
import subprocess

from accessible import by_name, extents, frame, press, settle, spin_button, text_of
from desktop_session import DesktopSession, frame_extents, pendrake_x_window, require, wait_until, xdotool
from e2e_harness import (BOXES, RESULTS, activate_window, check, inside, run, shoot, start, steady, workarea,
                         x_geometry)


def screen(program, size, points, window_manager="openbox", dpi=None):
    """`dpi`: the desktop's Xft.dpi, such as 120 for a scale of 125 %."""
    width, height = (int(side) for side in size.split("x"))
    with start(program, screen=f"{size}x24", window_manager=window_manager, font_points=int(points),
               xft_dpi=dpi) as session:
        app = session.app
        window = frame(app)
        x_window = pendrake_x_window()
        require(settle(lambda: frame_extents(x_window) is not None), "the window manager framed no window")
        # Judged where the window stands once the window manager has framed and placed it and set
        # its panel's work area, and the program has fitted it to both.
        require(steady(lambda: (x_geometry(x_window), frame_extents(x_window), workarea()), quiet=0.5),
                f"the window kept moving: at {x_geometry(x_window)}")
        # In the window system's pixels, as the frame and the work area are given.
        left, right, top, bottom = frame_extents(x_window)
        x, y, w, h = x_geometry(x_window)
        outer = (x - left, y - top, w + left + right, h + top + bottom)
        area = workarea() or (0, 0, width, height)
        print(f"{window_manager}, {size} at {points} pt{f', {dpi} dpi' if dpi else ''}: window {w}x{h} at {x},{y}, "
              f"frame {outer}, work area {area}")
        shoot(f"{window_manager}-{size}-{points}pt{f'-{dpi}dpi' if dpi else ''}")
        check(inside(outer, area), f"the window with its frame {outer} leaves the work area {area}")
        # The controls, where a screen reader finds them, inside the window as it finds it.
        client = extents(window)

        activate_window(app)
        # Round the keyboard's path: five boxes, the link, the results and back to Exit.
        for _ in range(8):
            now = press(app, "Tab")
            box = extents(now)
            check(inside(box, client), f"Tab to {now.name!r}: at {box}, outside the window {client}")
        check(now.name == "Exit", f"eight Tabs from Exit came to {now.name!r}")

        # Where the window holds everything, nothing scrolls; a Raspberry Pi's display cannot.
        inputs = [text_of(spin_button(app, name)) for name, *_ in BOXES]
        last = by_name(app, RESULTS[-1][0])
        press(app, "Tab")  # from Exit to the frequency box: the view scrolls to the top
        if inside(extents(last), client):
            check(height > 480, f"on a {size} screen the window shows everything without scrolling")
            return
        # The wheel over a box that does not have the focus scrolls the window, and leaves the box.
        press(app, "Tab")  # the focus to the next box
        bx, by, bw, bh = extents(spin_button(app, "Frequency"))
        xdotool("mousemove", str(bx + bw // 2), str(by + bh // 2))
        position = extents(last)
        xdotool("click", "5")
        check(settle(lambda: extents(last) != position, seconds=5), "the wheel over a box did not scroll the window")
        check([text_of(spin_button(app, name)) for name, *_ in BOXES] == inputs, "the wheel over a box changed it")
        # And over a caption it scrolls on to the last results.
        cx, cy, cw, ch = extents(by_name(app, "Free space, half wavelength"))
        xdotool("mousemove", str(cx + cw // 2), str(cy + ch // 2))
        for _ in range(10):
            if inside(extents(last), client):
                break
            position = extents(last)
            xdotool("click", "5")
            settle(lambda: extents(last) != position, seconds=2)
        check(inside(extents(last), client), f"the wheel over a caption did not bring {RESULTS[-1][0]!r} on screen")
        check([text_of(spin_button(app, name)) for name, *_ in BOXES] == inputs, "the wheel changed an input")
        print(f"the wheel over a caption brought the last result to {extents(last)}")
        # Exit stays in sight below what scrolls.
        check(inside(extents(by_name(app, "Exit")), client), "Exit is not in sight")


def content_box(app):
    """The smallest box around every control: where the window's content stands."""
    boxes = [extents(by_name(app, name)) for name in ("Frequency", "Exit", RESULTS[-1][0])]
    left = min(box[0] for box in boxes)
    top = min(box[1] for box in boxes)
    return left, top, max(box[0] + box[2] for box in boxes) - left, max(box[1] + box[3] for box in boxes) - top


def full_screen(program, window_manager):
    """Full screen and maximised, as a window manager gives them on request: the controls stand whole
    in the middle; given back, the window returns to its place and size."""
    with start(program, screen="1366x768x24", window_manager=window_manager) as session:
        app = session.app
        x_window = pendrake_x_window()
        require(settle(lambda: frame_extents(x_window) is not None), "the window manager framed no window")
        # The place the window returns to afterwards is where it stands once nothing moves it any more.
        require(steady(lambda: (x_geometry(x_window), frame_extents(x_window))),
                f"the window kept moving: at {x_geometry(x_window)}")
        before = x_geometry(x_window)
        print(f"{window_manager}: the window at {before}")
        for state in ("fullscreen", "maximized_vert,maximized_horz"):
            subprocess.run(["wmctrl", "-i", "-r", x_window, "-b", f"add,{state}"], check=True, timeout=10)
            given = settle(lambda: x_geometry(x_window)[2:] != before[2:], seconds=5)
            print(f"{window_manager}, {state}: the window at {x_geometry(x_window)}")
            if given:
                def centred():
                    """Whole, with as much room left as right and above as below (the Exit button's
                    margin below it is part of the design), in the window as it is now: a window
                    manager may maximise one direction after the other."""
                    x, y, w, h = x_geometry(x_window)
                    cx, cy, cw, ch = content_box(app)
                    return inside((cx, cy, cw, ch), (x, y, w, h)) and abs((cx - x) - (x + w - cx - cw)) <= 40 \
                        and abs((cy - y) - (y + h - cy - ch)) <= 40

                check(settle(centred, seconds=5), f"{state}: the controls {content_box(app)} are not whole in the "
                      f"middle of the window at {x_geometry(x_window)}")
                shoot(f"{window_manager}-{state.split(',')[0]}")
            subprocess.run(["wmctrl", "-i", "-r", x_window, "-b", f"remove,{state}"], check=True, timeout=10)
            # And it stays there: a window the program moved on the way would be moved again later.
            check(settle(lambda: x_geometry(x_window) == before, seconds=10)
                  and steady(lambda: x_geometry(x_window), quiet=1.0) and x_geometry(x_window) == before,
                  f"{state} given back: the window is at {x_geometry(x_window)}, not at {before}")
        check(session.program.poll() is None, "the program ended")


def screen_change(program):
    """The screen changes while the program runs (a laptop undocked, a resolution changed): the
    window is fitted and placed again, inside the screen, and whole again on a large one."""
    modes = [(1366, 768), (800, 480), (320, 240), (1366, 768)]
    with start(program, screen="1366x768x24", window_manager="openbox") as session:
        app = session.app
        x_window = pendrake_x_window()
        require(settle(lambda: frame_extents(x_window) is not None), "the window manager framed no window")
        require(steady(lambda: (x_geometry(x_window), frame_extents(x_window)), quiet=0.5),
                f"the window kept moving: at {x_geometry(x_window)}")
        whole = x_geometry(x_window)
        for width, height in modes[1:]:
            mode = f"{width}x{height}pendrake"
            if (width, height) != modes[0]:
                subprocess.run(["xrandr", "--newmode", mode, "0", str(width), str(width), str(width), str(width),
                                str(height), str(height), str(height), str(height)], capture_output=True, timeout=10)
                subprocess.run(["xrandr", "--addmode", "screen", mode], capture_output=True, timeout=10)
            else:
                mode = f"{width}x{height}"
            subprocess.run(["xrandr", "--output", "screen", "--mode", mode], check=True, timeout=10)

            def fitted():
                extents_now = frame_extents(x_window) or (0, 0, 0, 0)
                x, y, w, h = x_geometry(x_window)
                outer = (x - extents_now[0], y - extents_now[2], w + extents_now[0] + extents_now[1],
                         h + extents_now[2] + extents_now[3])
                return inside(outer, (0, 0, width, height))

            check(settle(fitted, seconds=10), f"on {width}x{height} the window at {x_geometry(x_window)} leaves the screen")
            shoot(f"screen-change-{width}x{height}")
            check(inside(extents(by_name(app, "Exit")), extents(frame(app))), f"on {width}x{height} Exit is not in sight")
        check(settle(lambda: x_geometry(x_window)[2:] == whole[2:]),
              f"back on the large screen the window is {x_geometry(x_window)}, not whole at {whole}")


def start_fake_window_manager(session, *arguments):
    """tests/fake_window_manager.py in the session, with its command line's `arguments`."""
    session.start(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                    "fake_window_manager.py"), *arguments])
    require(wait_until(DesktopSession._window_manager_runs, seconds=30), "the fake window manager did not start")


def bad_frame(program, *sides):
    """A window manager that announces a frame no window can have: it is taken for none, and the
    window shows inside the screen. Enter on Exit ends it with status 0 (a sanitizer's report
    would not)."""
    with DesktopSession(screen="1024x768x24") as session:
        start_fake_window_manager(session, *sides)
        session.start_program(program)
        x_window = pendrake_x_window()
        require(wait_until(lambda: x_geometry(x_window)[2] > 1, seconds=10), "the window has no size")
        require(steady(lambda: x_geometry(x_window), quiet=0.5), f"the window kept moving: at {x_geometry(x_window)}")
        geometry = x_geometry(x_window)
        print(f"with frame extents {sides} the window is at {geometry}")
        check(inside(geometry, (0, 0, 1024, 768)), f"the window at {geometry} leaves the screen")
        xdotool("windowfocus", "--sync", x_window)
        xdotool("key", "Return")
        check(wait_until(lambda: session.program.poll() is not None, seconds=10) and session.program.poll() == 0,
              f"Enter on Exit: exit status {session.program.poll()}")


def late_frame(program):
    """A window manager that announces the frame only after it has mapped the window, a frame with a
    taller title bar than the program could guess, on the Pi's screen, which the window fills: once
    the frame is known, the window stands inside the screen frame and all, its title bar too."""
    screen, sides = (800, 480), (4, 4, 60, 4)
    with DesktopSession(screen=f"{screen[0]}x{screen[1]}x24") as session:
        start_fake_window_manager(session, "--late", "1.5", *map(str, sides))
        session.start_program(program)
        x_window = pendrake_x_window()
        require(wait_until(lambda: frame_extents(x_window) is not None, seconds=30), "no frame was announced")
        left, right, top, bottom = sides

        def whole():
            x, y, width, height = x_geometry(x_window)
            return inside((x - left, y - top, width + left + right, height + top + bottom), (0, 0, *screen))

        check(settle(whole, seconds=10) and steady(lambda: x_geometry(x_window), quiet=0.5) and whole(),
              f"with the frame {sides} announced late, the window at {x_geometry(x_window)} reaches past the screen")


def designed_place(program):
    """Under a window manager that tells the frame when asked and puts windows where they ask, on a
    screen with room: the window opens with its frame where it stands with no frame at all, at its
    designed place. Start-up waits only so long for the answer, and a busy machine can keep this
    window manager from giving it in time: then the window opens with a guessed frame, as under
    late-frame, and both are tried again."""
    sides = (4, 4, 30, 4)  # left, right, top, bottom

    def frame_place(told):
        with DesktopSession(screen="1280x1024x24") as session:
            start_fake_window_manager(session, *map(str, told))
            session.start_program(program)
            x_window = pendrake_x_window()
            require(steady(lambda: x_geometry(x_window), quiet=0.5),
                    f"the window kept moving: at {x_geometry(x_window)}")
            x, y, _, _ = x_geometry(x_window)
            print(f"with frame extents {told} the window is at {x_geometry(x_window)}, its frame at "
                  f"{(x - told[0], y - told[2])}")
            return x - told[0], y - told[2]

    for _ in range(3):
        designed, framed = frame_place((0, 0, 0, 0)), frame_place(sides)
        if framed == designed:
            break
    check(framed == designed, f"with the frame {sides} the window's frame is at {framed}, not at {designed}")


SCENARIOS = {"screen": screen, "full-screen": full_screen, "screen-change": screen_change, "bad-frame": bad_frame,
             "late-frame": late_frame, "designed-place": designed_place}

if __name__ == "__main__":
    run(SCENARIOS)
