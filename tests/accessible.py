# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader reads it, through AT-SPI: finding its accessible objects, their
texts and states, and moving the keyboard focus one key at a time with a condition for each key.
Call connect() once the session's accessibility bus is up: pyatspi joins the bus when imported."""

import importlib
import time

from gi.repository import GLib

from desktop_session import Failed, require, wait_until, xdotool

pyatspi = None


def connect():
    """Imports pyatspi and starts the accessibility registry, which the program must find running
    when it starts: on a loaded machine a registry still starting never heard of it."""
    global pyatspi
    pyatspi = importlib.import_module("pyatspi")
    pyatspi.Registry.getDesktop(0).childCount
    return pyatspi


def pump():
    """Hands AT-SPI's events to their listeners for a moment: the desktop's list of applications
    and the listeners of a test follow events only while they are pumped."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    time.sleep(0.02)


def settle(predicate, seconds=10):
    """Whether `predicate` holds within `seconds`, pumping events; a loaded machine may take its time."""
    return wait_until(predicate, seconds, between=pump)


def find_application():
    """The program's accessible application, once it has registered."""
    desktop = pyatspi.Registry.getDesktop(0)

    def registered():
        return next((app for app in desktop
                     if app is not None and app.name.lower() == "pendrake" and app.childCount > 0), None)

    if not settle(lambda: registered() is not None, seconds=30):
        seen = [(app.name, app.childCount) for app in desktop if app is not None]
        raise Failed(f"the program never appeared on the accessibility bus; there are {seen}")
    return registered()


def find(root, name, role=None):
    found = pyatspi.findDescendant(root, lambda node: node is not None and node.name == name
                                   and (role is None or node.getRole() == role))
    require(found is not None, f"no accessible named {name!r}")
    return found


def by_name(root, name):
    return find(root, name)


def spin_button(root, name):
    return find(root, name, pyatspi.ROLE_SPIN_BUTTON)


def frame(app):
    return find(app, "Pendrake", pyatspi.ROLE_FRAME)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def has_focus(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def focused(app):
    return pyatspi.findDescendant(app, lambda node: node is not None and has_focus(node))


def press(app, key):
    """Presses a key that moves the focus and waits until it has moved; returns the control that
    has it now."""
    before = focused(app)
    xdotool("key", key)
    now = None

    def moved():
        # The control found is the one returned: a second search may meet the focus in between.
        nonlocal now
        now = focused(app)
        return now is not None and now != before

    require(settle(moved), f"{key} did not move the focus from {before.name if before else None!r}")
    return now


def press_until(app, key, node, most=10):
    """Presses a key that moves the focus, one press at a time, until `node` has the focus."""
    for _ in range(most):
        if has_focus(node):
            return
        press(app, key)
    require(has_focus(node), f"{most} presses of {key} did not reach {node.name!r}")


def type_into(box, keys, expected):
    """Types into the focused box and waits until it shows `expected`."""
    require(has_focus(box), f"{box.name!r} does not have the focus to type into")
    xdotool("type", "--delay", "40", keys)
    require(settle(lambda: text_of(box) == expected), f"{box.name!r} reads {text_of(box)!r} after typing {keys!r}")



def extents(node):
    return tuple(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def action_names(node):
    actions = node.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def do_action(node, name):
    names = action_names(node)
    return name in names and node.queryAction().doAction(names.index(name))
