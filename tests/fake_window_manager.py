#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that answers with frame extents no frame can have: it maps and configures
windows as they ask, says it supports _NET_REQUEST_FRAME_EXTENTS, and gives every window the
extents of the command line (four unsigned numbers: left, right, top, bottom).
Usage: fake_window_manager.py LEFT RIGHT TOP BOTTOM"""

import sys

from Xlib import X, Xatom, display

extents = [int(value, 0) for value in sys.argv[1:5]]
x = display.Display()
root = x.screen().root
atom = x.intern_atom
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
for window in (root, check):
    window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"fake")
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                     [atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS")])
x.sync()


def frame(window):
    window.change_property(atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, extents)


while True:
    event = x.next_event()
    if event.type == X.MapRequest:
        frame(event.window)
        event.window.map()
    elif event.type == X.ConfigureRequest:
        event.window.configure(x=event.x, y=event.y, width=event.width, height=event.height)
    elif event.type == X.ClientMessage and event.client_type == atom("_NET_REQUEST_FRAME_EXTENTS"):
        frame(event.window)
    x.flush()
