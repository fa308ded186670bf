#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that frames windows as told and draws no frame: it maps and configures windows
as they ask and gives every window the frame extents of the command line (four unsigned numbers:
left, right, top, bottom), which may be extents no frame can have. It says it supports
_NET_REQUEST_FRAME_EXTENTS and answers at once; with --late SECONDS it does not, and announces
the extents only that long after it has mapped the window, as a busy window manager may.
Usage: fake_window_manager.py [--late SECONDS] LEFT RIGHT TOP BOTTOM"""

import select
import sys
import time

from Xlib import X, Xatom, display

arguments = sys.argv[1:]
late = None
if arguments[:1] == ["--late"]:
    late, arguments = float(arguments[1]), arguments[2:]
extents = [int(value, 0) for value in arguments[:4]]
x = display.Display()
root = x.screen().root
atom = x.intern_atom
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
for window in (root, check):
    window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"fake")
supported = [atom("_NET_FRAME_EXTENTS")] + ([] if late is not None else [atom("_NET_REQUEST_FRAME_EXTENTS")])
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
x.sync()


def frame(window):
    window.change_property(atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, extents)


due = []  # (when, window) of frames announced late
while True:
    if not x.pending_events():
        wait = max(0.0, min(when for when, _ in due) - time.monotonic()) if due else None
        select.select([x.fileno()], [], [], wait)
    for when, window in [entry for entry in due if entry[0] <= time.monotonic()]:
        frame(window)
        due.remove((when, window))
    while x.pending_events():
        event = x.next_event()
        if event.type == X.MapRequest:
            if late is None:
                frame(event.window)
            else:
                due.append((time.monotonic() + late, event.window))
            event.window.map()
        elif event.type == X.ConfigureRequest:
            event.window.configure(x=event.x, y=event.y, width=event.width, height=event.height)
        elif event.type == X.ClientMessage and event.client_type == atom("_NET_REQUEST_FRAME_EXTENTS") \
                and late is None:
            frame(event.window)
    x.flush()
