#!/usr/bin/python3
"""Starts the real Brevino window program and uses it as a screen reader does.

Finds the console and the message field through AT-SPI by their accessible
names, types Ctrl+N and the notes C D E F with real key events, and reads
every announcement back from the message field. Needs a display and a session
bus with the accessibility bus (the test command runs under xvfb-run and
dbus-run-session). Usage: window_announcements.py PATH_TO_BREVINO
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

CONSOLE = "Interactive music entry console"
MESSAGES = "Program announcements and errors, read only"
NO_SCORE = "No score is open. Choose File, New, Blank score or Brevino."

# evdev key codes of the X server's default keymap.
CONTROL_L, SHIFT_R, N, C, D, E, F = 37, 62, 57, 54, 40, 26, 41


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


PROCESS = None


def wait_for(what, probe, timeout=60.0):
    # Generous: the machine running the tests may be busy.
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if PROCESS is not None and PROCESS.poll() is not None:
            fail("the program ended with status %d while waiting for %s" % (PROCESS.returncode, what))
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find(node, name, depth=0):
    if node is None or depth > 20:
        return None
    try:
        if node.name == name and node.getRole() == pyatspi.ROLE_TEXT:
            return node
        for child in node:
            found = find(child, name, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node may vanish while the tree is read
        return None
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


def press(*codes):
    for code in codes:
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
    for code in reversed(codes):
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)


MENU_ITEM_ROLES = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                   pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU)


def menu_items(node, depth=0):
    """Every menu and menu item under node, with its path of names."""
    found = []
    if node is None or depth > 20:
        return found
    for child in node:
        if child is None:
            continue
        role = child.getRole()
        if role in MENU_ITEM_ROLES:
            found.append(child)
        if role in MENU_ITEM_ROLES + (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_FILLER,
                                      pyatspi.ROLE_PANEL, pyatspi.ROLE_FRAME):
            found.extend(menu_items(child, depth + 1))
    return found


def key_binding(item):
    try:
        action = item.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions > 0 else ""


def check_menus(app):
    """Every menu item has a name, and items with a shortcut expose it."""
    items = wait_for("the menu bar", lambda: menu_items(app))
    names = [item.name for item in items]
    if "" in names or None in names:
        fail("menu items without a name: %r" % names)
    for name, shortcut in (("Save", "<Control>s"), ("Undo", "<Control>z"),
                           ("Octave up", "<Control>F5")):
        item = next((i for i in items if i.name == name), None)
        if item is None:
            fail("no menu item named " + name)
        # "mnemonic;path;accelerator"; GTK writes Ctrl as <Primary>.
        binding = key_binding(item).split(";")[-1].replace("<Primary>", "<Control>")
        if binding.lower() != shortcut.lower():
            fail("%s exposes the key binding %r, not %s" % (name, binding, shortcut))
    print("menu items:", len(items))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "Brevino")
        os.makedirs(data)
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as out:
            json.dump({"language": "en"}, out)
        environment = dict(os.environ, APPDATA=home, HOME=home)
        environment.pop("NO_AT_BRIDGE", None)
        # Start the accessibility bus and registry before the program, so
        # its accessibility bridge finds them at once.
        pyatspi.Registry.getDesktop(0).childCount
        global PROCESS
        process = subprocess.Popen([program], env=environment)
        PROCESS = process
        try:
            run(process)
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
    print("PASS")


def run(process):
    app = wait_for("the program on the accessibility bus", lambda: application(process.pid))
    console = wait_for("the console", lambda: find(app, CONSOLE))
    messages = wait_for("the message field", lambda: find(app, MESSAGES))
    wait_for("the start-up announcement", lambda: text_of(messages) == NO_SCORE)

    # Keys go to the focused window: put the keyboard focus on the console.
    console.queryComponent().grabFocus()
    wait_for("the console to take the focus",
             lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
    time.sleep(0.3)

    press(CONTROL_L, N)
    wait_for("the new score", lambda: text_of(messages) == "New blank score.")
    wait_for("the blank score in the console",
             lambda: "Measure 1, 4/4: empty" in text_of(console))

    spoken = []
    for key in (C, D, E, F):
        before = text_of(messages)
        press(key)
        spoken.append(wait_for("the announcement of a note",
                               lambda: text_of(messages) != before and text_of(messages)))
    line = wait_for("four notes in the console", lambda: next(
        (l for l in text_of(console).split("\n")
         if l.startswith("Measure 1, 4/4: ") and len(l.split(": ", 1)[1].split(" ")) == 4),
        None))
    if line != "Measure 1, 4/4: 4c4 4d4 4e4 4f4":
        fail("the console reads " + line)

    # Right Shift alone: an octave above the base octave.
    before = text_of(messages)
    press(SHIFT_R, C)
    wait_for("the note entered with right Shift", lambda: text_of(messages) != before)
    wait_for("the note in octave 5 in the console",
             lambda: "Measure 2, 4/4: 5c4" in text_of(console))
    check_menus(app)
    print("console:", line)
    print("announcements:", spoken)


if __name__ == "__main__":
    main()
