#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A bus that takes every connection and never answers, on the Unix socket PATH; or, with
--hand-out ADDRESS, an org.a11y.Bus on the session bus that hands out ADDRESS as the accessibility
bus. Runs until it is ended.
Usage: silent_bus.py PATH | silent_bus.py --hand-out ADDRESS"""

import os
import socket
import sys

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.a11y.Bus">
  <method name="GetAddress"><arg type="s" direction="out"/></method>
</interface></node>"""


def take_and_keep(path):
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(path + ".new")
    os.rename(path + ".new", path)  # there only once it listens
    listener.listen(64)
    kept = []
    while True:
        kept.append(listener.accept()[0])


def hand_out(address):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)

    def call(connection, sender, path, interface, method, parameters, invocation):
        invocation.return_value(GLib.Variant("(s)", (address,)))

    bus.register_object("/org/a11y/bus", node.interfaces[0], call, None, None)
    Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, None, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    if sys.argv[1] == "--hand-out":
        hand_out(sys.argv[2])
    else:
        take_and_keep(sys.argv[1])
