#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A client on the accessibility bus that listens for the events a screen reader listens for, and
does nothing with them: what a keystroke costs the program when a reader is there. Prints "ready"
once it listens; runs until it is ended."""

import sys

import pyatspi

EVENTS = ["object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
          "object:state-changed", "object:property-change", "object:children-changed",
          "object:value-changed", "object:active-descendant-changed", "object:selection-changed",
          "focus:", "window:activate", "window:deactivate", "document:load-complete"]

pyatspi.Registry.registerEventListener(lambda event: None, *EVENTS)
print("ready", flush=True)
pyatspi.Registry.start()
sys.exit(0)
