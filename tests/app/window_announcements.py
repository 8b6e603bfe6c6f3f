#!/usr/bin/python3
"""Starts the real Brevino window program and uses it as a screen reader does.

Finds the console and the message field through AT-SPI by their accessible
names, types Ctrl+N and the notes C D E F with real key events, and reads
every announcement back from the message field. Then a user's session on the
Czech keyboard layout: note values from the digit row, keypad accidentals
pressed once and twice, a note, undo, save through the file dialog and close,
each result heard once and in order in the speech log. Needs a display with
a window manager and a session bus with the accessibility bus, and the speech
log of scripts/with-desktop (BREVINO_SPEECH_LOG). Usage:
window_announcements.py PATH_TO_BREVINO
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_support import application, fail, press, program_environment, spoken, stop, text_of, wait_for, watch

CONSOLE = "Interactive music entry console"
MESSAGES = "Program announcements and errors, read only"
NO_SCORE = ("No score is open. Choose File, New, Blank score or New score wizard, "
            "or File, Open.")

# evdev key codes of the X server's default keymap.
CONTROL_L, SHIFT_R, N, C, D, E, F = 37, 62, 57, 54, 40, 26, 41
# The same keys whatever the layout types on them: the digit row, the
# keypad's +, and S, W, and the key that gives Z on the Czech layout.
DIGIT_3, DIGIT_5, KP_ADD, S, W, CZECH_Z, RETURN = 12, 14, 86, 39, 25, 29, 36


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
        environment, _ = program_environment(home)
        process = subprocess.Popen([program], env=environment)
        watch(process)
        try:
            run(process)
        finally:
            stop(process)
        session_on_czech_layout(program, environment, home)
    print("PASS")


def session_on_czech_layout(program, environment, home):
    """A user's session with real keys on the Czech layout, heard through
    speech-dispatcher: every result spoken once, in order, never cut off
    by the console's focus announcement."""
    if "BREVINO_SPEECH_LOG" not in os.environ:
        fail("no speech log: run under scripts/with-desktop")
    subprocess.run(["setxkbmap", "cz"], check=True)
    try:
        start = len(spoken())
        process = subprocess.Popen([program], env=environment)
        watch(process)
        try:
            heard = czech_session(process, home, start)
        finally:
            stop(process)
    finally:
        subprocess.run(["setxkbmap", "us"], check=False)
    print("heard:", heard)


def czech_session(process, home, start):
    app = wait_for("the program on the accessibility bus", lambda: application(process.pid))
    messages = wait_for("the message field", lambda: find(app, MESSAGES))
    console = wait_for("the console", lambda: find(app, CONSOLE))
    heard = []

    def expect(what, matches):
        """Waits until the speech log holds a new line that `matches`."""
        def probe():
            lines = spoken()[start:]
            found = [line for line in lines[len(heard):] if matches(line)]
            return found[0] if found else None
        line = wait_for(what, probe)
        lines = spoken()[start:]
        heard.extend(lines[len(heard):lines.index(line, len(heard)) + 1])
        return line

    def step(keys, what, matches, times=1, shown=None):
        """`shown` tells the message field's text when it writes as figures
        what speech says in words; otherwise the field holds what was said."""
        for _ in range(times):
            press(*keys)
        line = expect(what, matches)
        wait_for("%s in the message field (%r; it reads %r)" % (what, line, text_of(messages)),
                 lambda: shown(text_of(messages)) if shown else text_of(messages) == line,
                 timeout=10)
        return line

    expect("the start-up hint", lambda line: line == NO_SCORE)
    console.queryComponent().grabFocus()
    wait_for("the console to take the focus",
             lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
    time.sleep(0.3)
    step((CONTROL_L, N), "the new score", lambda line: line == "New blank score.")
    step((DIGIT_3,), "a value from the digit row (š)",
         lambda line: line == "Selected duration: sixteenth.")
    step((DIGIT_5,), "a value from the digit row (ř)",
         lambda line: line == "Selected duration: quarter.")
    step((KP_ADD,), "a sharp", lambda line: line == "Sharp selected for the next note.")
    time.sleep(0.6)  # the next two presses are a double press of their own
    step((KP_ADD,), "a double sharp",
         lambda line: line == "Double sharp selected for the next note.", times=2)
    note = step((C,), "the note", lambda line: line.startswith("4 c double sharp 4,"),
                shown=lambda text: text.startswith("4cisis4,"))
    step((CONTROL_L, CZECH_Z), "the undo",
         lambda line: line.startswith("Undone: insert 4 c double sharp 4. "),
         shown=lambda text: text.startswith("Undone: insert 4cisis4. "))
    step((C,), "the note again", lambda line: line.startswith("4 c "),
         shown=lambda text: text.startswith("4c"))

    # Save through the toolkit's file dialog: its name field takes a path.
    target = os.path.join(home, "session.brv.json")
    press(CONTROL_L, S)
    time.sleep(1.5)
    subprocess.run(["xdotool", "type", "--delay", "20", target], check=True)
    time.sleep(0.3)
    press(RETURN)
    # The file is named without its folders, which speech reads as words.
    saved = os.path.basename(target)
    expect("the saved file's name", lambda line: line == saved)
    wait_for("the saved file", lambda: os.path.exists(target))
    step((CONTROL_L, W), "the close", lambda line: line == "Score closed.")
    time.sleep(1.0)  # a focus announcement arriving late would land here

    lines = spoken()[start:]
    results = [NO_SCORE, "New blank score.", "Selected duration: sixteenth.",
               "Selected duration: quarter.", "Double sharp selected for the next note.",
               note, saved, "Score closed."]
    for result in results:
        if lines.count(result) != 1:
            fail("%r was spoken %d times: %r" % (result, lines.count(result), lines))
    order = [lines.index(result) for result in results]
    if order != sorted(order):
        fail("results spoken out of order: %r" % lines)
    after_new = lines[lines.index("New blank score."):]
    if CONSOLE + "." in after_new or CONSOLE in after_new:
        fail("a focus announcement followed a result: %r" % lines)
    return lines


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
