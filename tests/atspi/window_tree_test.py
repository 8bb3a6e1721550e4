#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader sees it, over AT-SPI.

Starts the program with Qt's accessibility on, reads the accessible tree of its window (every
control with its role and name), then works it as a screen reader user's tools would: types a
text, sets the slider, presses Convert through its action, and checks that the status change is
announced as an event of the status bar, that the braille text line holds the rows that the braille
code gives, and that the 3D view describes the plate. Then, without part files, that the error of
a Convert comes up as an alert with its message and an OK button. Run it on a display and a session bus of its
own (see run_window_tree_test.sh).

Usage: window_tree_test.py VELTRANE_EXECUTABLE
"""
import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Atspi 2.46 marks get_action_name as deprecated in favour of a name that it does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TITLE = "Veltrane by Quorvel"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def braille(*cells):
    """Unicode braille for cells given as their raised dot numbers: dot n is bit n - 1."""
    return "".join(chr(0x2800 + sum(1 << (dot - 1) for dot in dots)) for dots in cells)


def holds(until):
    """Whether `until()` holds; an object that went away while it was read (a window closing
    as it is walked) makes it not hold yet."""
    try:
        return until()
    except GLib.GError:
        return False


def pump(seconds, until=lambda: False):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if holds(until):
            return True
        time.sleep(0.02)
    return holds(until)


def walk(node, found):
    found.append(node)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, found)
    return found


def find_window(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.get_child_count()):
            frame = app.get_child_at_index(j)
            if frame is not None and frame.get_name() == TITLE:
                return frame
    return None


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def start(veltrane, home, lang="C.UTF-8"):
    """The program with Qt's accessibility on, its settings in `home` and its language chosen by
    LANG=`lang` alone (English by default, whatever the locale of the test's own run), and its
    window."""
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env.update(LANG=lang, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=home,
               QT_QPA_PLATFORM="xcb", LIBGL_ALWAYS_SOFTWARE="1")
    program = subprocess.Popen([veltrane], env=env, cwd=home)
    window = None
    deadline = time.monotonic() + 30
    while window is None and time.monotonic() < deadline and program.poll() is None:
        pump(0.2)
        window = holds(lambda: find_window(program.pid)) or None
    return program, window


def stop(program):
    if program.poll() is None:
        program.kill()
        program.wait()


def error_box_is_read_out(veltrane):
    """A Convert without part files: the error comes as an alert whose text says what is
    missing, with an OK button; the status line keeps its text."""
    with tempfile.TemporaryDirectory() as home:
        os.makedirs(os.path.join(home, "Quorvel"))
        with open(os.path.join(home, "Quorvel", "Veltrane.conf"), "w") as settings:
            settings.write("[General]\nPartsFolder=" + os.path.join(home, "no-parts") + "\n")
        program, window = start(veltrane, home)
        try:
            if window is None:
                check(False, "the window never appeared on the accessibility bus")
                return
            table = controls(window)
            table[("push button", "Convert")].do_action(0)
            alert = []

            def find_alert():
                app = find_app(program.pid)
                for i in range(app.get_child_count() if app else 0):
                    top = app.get_child_at_index(i)
                    if top is not None and top.get_role_name() == "alert":
                        alert.append(top)
                        return True
                return False

            check(pump(10, find_alert), "no alert came up for the failed Convert")
            if alert:
                texts = [n.get_name() for n in walk(alert[0], []) if n.get_role_name() == "label"]
                check(any("File not found" in t for t in texts),
                      f"the alert does not say what is missing: {texts}")
                check(alert[0].get_name() == "Error", f"the alert's name {alert[0].get_name()!r}")
                ok = [n for n in walk(alert[0], [])
                      if n.get_role_name() == "push button" and n.get_name() == "OK"]
                check(bool(ok), "the alert has no OK button")
                if ok:
                    ok[0].do_action(0)
                    check(pump(5, lambda: not find_alert_open(program.pid)), "OK closed the alert")
            check(("status bar", "Veltrane started.") in controls(window),
                  "the failed Convert left the status line as it was")
        finally:
            stop(program)


def find_alert_open(pid):
    app = find_app(pid)
    for i in range(app.get_child_count() if app else 0):
        top = app.get_child_at_index(i)  # once: the alert may close between two reads
        if top is not None and top.get_role_name() == "alert":
            return True
    return False


def choice_value(choice):
    """A choice's value as a screen reader finds it: its text, else its list's selected entry."""
    text = choice.get_text_iface()
    if text is not None:
        return text.get_text(0, -1)
    return None


def dump(node):
    for each in walk(node, []):
        value = ""
        if each.get_role_name() == "combo box":
            value = f" = {choice_value(each)!r}"
        print(f"  {each.get_role_name():12} {each.get_name()!r:40}{value} {each.get_description()!r}")


# The plate options dialog: every field named by its label, the choice by its label.
DIALOG_EXPECTED = [
    ("spin button", "Dot diameter"), ("spin button", "Dot height"), ("spin button", "Dot pitch"),
    ("spin button", "Cell pitch"), ("spin button", "Line pitch"), ("spin button", "Margin"),
    ("spin button", "Base"), ("spin button", "Corner radius"), ("spin button", "Hole diameter"),
    ("spin button", "Bed width"), ("spin button", "Bed depth"), ("combo box", "Dots"),
    ("spin button", "Letter height"), ("spin button", "Letter depth"),
    ("check box", "Cut the top-right corner (shows which way up)"),
    ("push button", "Reset to preset"), ("push button", "OK"), ("push button", "Cancel"),
    # printing and mounting: the colour buttons by their part, the colour they show their value
    ("check box", "Two colours"), ("push button", "Plate colour"), ("push button", "Raised colour"),
    ("combo box", "Print standing"), ("combo box", "Screw holes"), ("spin button", "Screw diameter"),
    ("check box", "Pockets for magnets"), ("spin button", "Magnet diameter"),
    ("spin button", "Magnet height"), ("combo box", "Check against"),
]


def plate_options_are_named(program, table):
    """Opens the plate options dialog through its button's action and reads its tree."""
    table[("push button", "Plate options")].do_action(0)
    dialog = []

    def find_dialog():
        app = find_app(program.pid)
        for i in range(app.get_child_count() if app else 0):
            top = app.get_child_at_index(i)
            if top is not None and top.get_name() == "Plate options":
                dialog[:] = [top]
                return True
        return False

    if not pump(10, find_dialog):
        check(False, "the Plate options button opened no dialog")
        return
    print("AT-SPI tree of the plate options dialog:")
    dump(dialog[0])
    named = controls(dialog[0])
    for role, name in DIALOG_EXPECTED:
        check((role, name) in named, f"the dialog has no {role} named {name!r}")
    dots = named.get(("combo box", "Dots"))
    if dots is not None:
        check(choice_value(dots) == "Dome (print flat)",
              f"the Dots choice's value is {choice_value(dots)!r}")
    raised = named.get(("push button", "Raised colour"))
    if raised is not None:
        check(raised.get_description() == "white, press to choose another",
              f"the Raised colour button's description is {raised.get_description()!r}")
    named[("push button", "Cancel")].do_action(0)
    check(pump(5, lambda: not find_dialog()), "Cancel closed the dialog")


def controls(window):
    """(role name, accessible name) -> accessible, for every object under the window."""
    table = {}
    for node in walk(window, []):
        table.setdefault((node.get_role_name(), node.get_name()), node)
    return table


# (role, name, what the description holds): the controls a screen reader user meets.
EXPECTED = [
    ("combo box", "Braille code", "liblouis table"),  # named by its label, its entry its value
    ("check box", "Keep words whole", "next row"),
    ("check box", "Drop unknown characters", "does not define"),
    ("check box", "One label per line", "label of its own"),
    ("text", "Text to be converted", "Enter converts"),
    ("slider", "Column length", "Arrow keys"),
    ("push button", "Convert", "Shortcut: Enter"),
    ("push button", "Save 3D model", "Shortcut: Ctrl+S"),
    ("push button", "How to 3D print", "Shortcut: F1"),
    ("push button", "Exit", "Closes"),
    ("combo box", "Model", "solid plate"),
    ("push button", "Plate options", "solid plate"),
    ("image", "3D view", "No Braille plate yet"),
    ("push button", "Fit view", "whole plate"),
    ("status bar", "Veltrane started.", "outcome of the last action"),
    ("label", "Insert text to be converted to Braille", ""),
    ("label", "Left click and drag to rotate, mouse wheel to zoom", ""),
    ("label", "Col length: 10", ""),
]


def main():
    veltrane = os.path.abspath(sys.argv[1])
    events = []

    def on_event(event):
        source = event.source
        events.append((event.type, source.get_role_name(), source.get_name()))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")

    with tempfile.TemporaryDirectory() as home:
        program, window = start(veltrane, home)
        try:
            if window is None:
                print("FAIL: the window never appeared on the accessibility bus", file=sys.stderr)
                return 1
            check(window.get_role_name() == "frame", "the window is a frame")

            table = controls(window)
            for role, name, description in EXPECTED:
                node = table.get((role, name))
                check(node is not None, f"no {role} named {name!r} in the tree")
                if node is not None and description:
                    check(description in node.get_description(),
                          f"{name!r} describes itself as {node.get_description()!r}")
            for name, value in (("Braille code", "Basic"), ("Model", "Tiles")):
                choice = table.get(("combo box", name))
                if choice is not None:
                    check(choice_value(choice) == value,
                          f"the {name} choice's value is {choice_value(choice)!r}, not {value!r}")
            model = table.get(("combo box", "Model"))
            if model is not None:
                labels = [relation.get_target(0).get_name()
                          for relation in model.get_relation_set()
                          if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY]
                check(any("Model" in label for label in labels),
                      f"the model choice is labelled by {labels}")
            # The Braille selector's entries, as a screen reader reads them, are the modes that
            # veltrane-cli --list-tables prints first, in its order and with its names.
            selector = table.get(("combo box", "Braille code"))
            check(selector is not None, "no combo box named 'Braille code'")
            if selector is not None:
                items = [node.get_name() for node in walk(selector, [])
                         if node.get_role_name() == "list item"]
                cli = os.path.join(os.path.dirname(veltrane), "veltrane-cli")
                listed = subprocess.run([cli, "--list-tables"], capture_output=True, text=True,
                                        check=False).stdout.splitlines()
                names = [line.split("\t")[3] for line in listed][:max(len(items) - 1, 0)]
                check(items[-1:] == ["Other table\u2026"] and items[:-1] == names,
                      f"the Braille selector offers {items}, --list-tables {names}")
                check("English UEB grade 2" in items, "the selector names its languages")
            drop = table.get(("check box", "Drop unknown characters"))
            if drop is not None:
                check(not drop.get_state_set().contains(Atspi.StateType.ENABLED),
                      "Drop unknown is not enabled for Basic, which leaves out what it lacks")
            for role in ("push button",):
                for (r, name), node in table.items():
                    if r == role:
                        check(node.get_action_name(0) == "Press", f"{name!r} has a Press action")
            hidden = table.get(("text", "Braille"))
            check(hidden is None or
                  not hidden.get_state_set().contains(Atspi.StateType.SHOWING),
                  "the braille panel is hidden before the first Convert")

            field = table[("text", "Text to be converted")]
            slider = table[("slider", "Column length")]
            check((slider.get_minimum_value(), slider.get_maximum_value(),
                   slider.get_current_value()) == (1, 20, 10), "the slider's range and value")

            # Type a text, set the slider to 2 cells per row, press Convert.
            field.set_text_contents("Hi")
            slider.set_current_value(2)
            check(pump(5, lambda: slider.get_current_value() == 2), "the slider took the value 2")
            events.clear()
            table[("push button", "Convert")].do_action(0)
            status = "Text converted in 2 cols and 2 rows."
            announced = pump(10, lambda: ("object:property-change:accessible-name", "status bar",
                                          status) in events)
            check(announced, f"no name-change event of the status bar saying {status!r}; "
                             f"events: {events}")

            table = controls(window)
            rows = table.get(("text", "Braille"))
            check(rows is not None, "no braille panel after the Convert")
            if rows is not None:
                # Capital sign (dot 6), h (dots 1 2 5) in the first row; i (dots 2 4) in the next.
                expected = braille([6], [1, 2, 5]) + "\n" + braille([2, 4])
                text = rows.get_text(0, -1)
                check(text == expected, f"the braille panel holds {text!r}, not {expected!r}")
                states = rows.get_state_set()
                check(states.contains(Atspi.StateType.FOCUSABLE) and
                      states.contains(Atspi.StateType.SHOWING) and
                      states.contains(Atspi.StateType.READ_ONLY) and
                      states.contains(Atspi.StateType.MULTI_LINE) and
                      not states.contains(Atspi.StateType.EDITABLE),
                      "the braille panel is shown, focusable, multi-line and read-only: "
                      f"{[s.value_nick for s in states.get_states()]}")
                check(rows.get_editable_text_iface() is None,
                      "the braille panel offers its rows as editable text")
            # The built-in table reads each row back: "H" and "i".
            check(("label", "H / i") in table, "no Reads as line saying \"H / i\"")
            view = table.get(("image", "3D view"))
            if view is not None:
                check(view.get_description() == "Braille plate, 3 cells in 2 rows",
                      f"the view describes {view.get_description()!r}")
            check(("label", "Col length: 2") in table, "the slider's label follows its value")

            print("AT-SPI tree after the Convert:")
            dump(window)
            plate_options_are_named(program, table)

            table[("push button", "Exit")].do_action(0)
            try:
                code = program.wait(timeout=10)
                check(code == 0, f"Exit ended the program with status {code}")
            except subprocess.TimeoutExpired:
                check(False, "Exit did not end the program")
        finally:
            stop(program)
    error_box_is_read_out(veltrane)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
