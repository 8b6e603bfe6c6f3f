#!/usr/bin/python3
"""The console views of the real Brevino window program through AT-SPI.

On the Czech keyboard layout (the dot keys are told by key code): Ctrl+N,
F3 gives the console the name "Music Braille console"; a six-key chord (F, J,
K and L pressed together, released in another order) enters one quarter c
whose octave sign carries the caret; F4 shows the LilyPond source, where "="
and Backspace edit the text (no tie, no deletion); F5 shows
the print field with "Pages created: 1" from a real LilyPond run; F2 returns
to the notation view. Needs a display with a window manager and a session bus
with the accessibility bus (scripts/with-desktop). Usage:
console_views.py PATH_TO_BREVINO
"""
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_support import application, fail, key, press, program_environment, stop, text_of, wait_for, watch

CONSOLE = "Interactive music entry console"
BRAILLE = "Music Braille console"
LILYPOND = "LilyPond console"
MESSAGES = "Program announcements and errors, read only"
# evdev key codes of the X server's keymap, the same on every layout.
CONTROL_L, N, F2, F3, F4, F5 = 37, 57, 68, 69, 70, 71
DOT_F, DOT_J, DOT_K, DOT_L = 41, 44, 45, 46
# The key right of the digits' row: "=" on the Czech layout, a tie in the
# notation view.
EQUALS_CZ = 20
BACKSPACE = 22


def find(node, matches, depth=0):
    if node is None or depth > 20:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(
                pyatspi.STATE_SHOWING) and matches(node.name or ""):
            return node
        for child in node:
            found = find(child, matches, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node may vanish while the tree is read
        return None
    return None


def named(name):
    return lambda found: found == name


def run(process):
    app = wait_for("the program on the accessibility bus", lambda: application(process.pid))
    console = wait_for("the console", lambda: find(app, named(CONSOLE)))
    messages = wait_for("the message field", lambda: find(app, named(MESSAGES)))
    console.queryComponent().grabFocus()
    wait_for("the console to take the focus",
             lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
    time.sleep(0.3)
    press(CONTROL_L, N)
    wait_for("the new score", lambda: text_of(messages) == "New blank score.")

    press(F3)
    braille = wait_for("the braille console", lambda: find(app, named(BRAILLE)))
    wait_for("the announcement of the view", lambda: text_of(messages) == BRAILLE + ".")
    # One six-key chord: all down, released in another order.
    for code in (DOT_F, DOT_J, DOT_K, DOT_L):
        key(code, pyatspi.KEY_PRESS)
    for code in (DOT_K, DOT_F, DOT_L, DOT_J):
        key(code, pyatspi.KEY_RELEASE)
    wait_for("the note's announcement", lambda: text_of(messages).startswith("4c"))
    text = wait_for("the note in braille", lambda: "\u2839" in text_of(braille) and text_of(braille))
    if text.count("\u2839") != 1:
        fail("the chord entered %d notes: %r" % (text.count("\u2839"), text))
    caret = braille.queryText().caretOffset
    if text[caret:caret + 2] != "\u2810\u2839":
        fail("the caret stands at %d of %r, not on the note's octave sign" % (caret, text))
    print("braille:", text, "caret:", caret)

    press(F4)
    source = wait_for("the LilyPond console", lambda: find(app, named(LILYPOND)))
    before = wait_for("the LilyPond source",
                      lambda: "\\version" in text_of(source) and text_of(source))
    # In the source "=" and Backspace edit the text: no tie is entered and
    # no note deleted.
    press(EQUALS_CZ)
    wait_for("the typed equals sign",
             lambda: text_of(source).count("=") == before.count("=") + 1)
    press(BACKSPACE)
    wait_for("the text as it was", lambda: text_of(source) == before)
    if text_of(messages) != LILYPOND + ".":
        fail("typing in the source announced %r" % text_of(messages))

    press(F5)
    field = wait_for("the print field", lambda: find(app, lambda name: name.startswith("Print view.")))
    done = wait_for("the typeset pages",
                    lambda: "Pages created: 1." in text_of(field) and text_of(field))
    print("print field:", done)

    press(F2)
    console = wait_for("the notation console again", lambda: find(app, named(CONSOLE)))
    wait_for("the note in the notation view", lambda: "4c4" in text_of(console))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        environment, _ = program_environment(home)
        subprocess.run(["setxkbmap", "cz"], check=True)
        try:
            process = subprocess.Popen([program], env=environment)
            watch(process)
            try:
                run(process)
            finally:
                stop(process)
        finally:
            subprocess.run(["setxkbmap", "us"], check=False)
    print("PASS")


if __name__ == "__main__":
    main()
