#!/usr/bin/python3
"""The dialogs of the attachment commands as a screen reader meets them.

In the window program, with a score of three notes: Ctrl+Alt+O opens the
ornament chooser, Alt+Shift+A the chord-symbol entry and Ctrl+Shift+L the
lyric entry. Every control of each dialog has the name of the visible label
before it (or its own descriptive name); moving through the ornament list
reads each ornament's description aloud (speech log); Escape closes a dialog
and leaves the score as it was; a syllable typed and confirmed lands on the
focused note. Once in English and once in Czech. Needs the display, bus and
speech log of scripts/with-desktop. Usage: attachment_dialogs.py PATH_TO_BREVINO
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialog_accessibility as common  # noqa: E402

# evdev key codes of the X server's default keymap.
CONTROL_L, SHIFT_L, ALT_L, ESCAPE, DOWN, RETURN = 37, 50, 64, 9, 116, 36
N, C, D, E, O, A, L = 57, 54, 40, 26, 32, 38, 46

LANGUAGES = {
    "en": {
        "console": "Interactive music entry console",
        "messages": "Program announcements and errors, read only",
        "ornaments": ("Melodic ornaments",
                      ["Choose a melodic ornament for the focused note",
                       "Ornament description", "OK", "Cancel"]),
        "chord": ("Guitar chord", ["Enter a chord symbol", "OK", "Cancel"]),
        "lyrics": ("Lyrics", ["Enter a lyric syllable", "OK", "Cancel"]),
        # Down from the first ornament reaches the second.
        "second_description": "A very short grace note played immediately before or "
                              "almost with the main note.",
        "lyric_set": "Lyrics set on notes: 1.",
    },
    "cs": {
        "console": "Interaktivní konzole pro zápis not",
        "messages": "Oznámení programu a chyby, pouze pro čtení",
        "ornaments": ("Melodické ozdoby",
                      ["Vyberte melodickou ozdobu pro notu s fokusem", "Popis ozdoby"]),
        "chord": ("Kytarový akord", ["Zadejte značku akordu"]),
        "lyrics": ("Text písně", ["Zadejte slabiku textu písně"]),
        "second_description": "Velmi krátká ozdobná nota před hlavním tónem, hraná těsně "
                              "před ním nebo téměř současně.",
        "lyric_set": "Text písně nastaven na notách: 1.",
    },
}


def check_names(dialog, title, expected):
    seen = []
    for control, label in common.controls(dialog, []):
        name = control.name
        if not name:
            common.fail("%s: a %s without a name (after the label %r)"
                        % (title, control.getRoleName(), label))
        if label and name != common.cleaned(label):
            common.fail("%s: the %s after the label %r is named %r"
                        % (title, control.getRoleName(), label, name))
        seen.append(name)
    missing = [name for name in expected if name not in seen]
    if missing:
        common.fail("%s: no control named %r; seen %r" % (title, missing, seen))
    print("%s: %d named controls" % (title, len(seen)))


def open_dialog(app, keys, title, expected):
    common.press(*keys)
    dialog = common.wait_for("the dialog " + title, lambda: common.dialog_of(app, title))
    check_names(dialog, title, expected)
    return dialog


def escape_changes_nothing(app, console, title):
    before = common.text_of(console)
    common.press(ESCAPE)
    common.wait_for(title + " to close", lambda: common.dialog_of(app, title) is None)
    time.sleep(0.5)
    if common.text_of(console) != before:
        common.fail(title + ": Escape changed the score")


def session(program, environment, texts):
    common.PROCESS = subprocess.Popen([program], env=environment)
    common.watch(common.PROCESS)
    try:
        app = common.wait_for("the program on the accessibility bus",
                              lambda: common.application(common.PROCESS.pid))
        console = common.wait_for("the console", lambda: common.find(
            app, pyatspi.ROLE_TEXT, texts["console"]))
        messages = common.wait_for("the message field", lambda: common.find(
            app, pyatspi.ROLE_TEXT, texts["messages"]))
        console.queryComponent().grabFocus()
        common.wait_for("the console to take the focus",
                        lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
        time.sleep(0.3)
        common.press(CONTROL_L, N)
        common.wait_for("the new score", lambda: "4/4" in common.text_of(console))
        for key in (C, D, E):
            common.press(key)
        common.wait_for("the third note", lambda: "e4" in common.text_of(console).lower())
        time.sleep(0.3)

        title, expected = texts["ornaments"]
        open_dialog(app, (CONTROL_L, ALT_L, O), title, expected)
        time.sleep(0.5)
        start = len(common.spoken())
        common.press(DOWN)
        common.wait_for("the spoken description",
                        lambda: texts["second_description"] in common.spoken()[start:])
        escape_changes_nothing(app, console, title)

        title, expected = texts["chord"]
        open_dialog(app, (ALT_L, SHIFT_L, A), title, expected)
        escape_changes_nothing(app, console, title)

        title, expected = texts["lyrics"]
        open_dialog(app, (CONTROL_L, SHIFT_L, L), title, expected)
        time.sleep(0.3)
        common.press(L)
        common.press(A)
        common.press(RETURN)
        common.wait_for("the lyric's announcement",
                        lambda: common.text_of(messages) == texts["lyric_set"])
    finally:
        common.stop(common.PROCESS)


def main():
    program = sys.argv[1]
    if "BREVINO_SPEECH_LOG" not in os.environ:
        common.fail("no speech log: run under scripts/with-desktop")
    pyatspi.Registry.getDesktop(0).childCount
    for language, texts in LANGUAGES.items():
        with tempfile.TemporaryDirectory() as home:
            environment, _ = common.program_environment(home, language)
            session(program, environment, texts)
    print("PASS")


if __name__ == "__main__":
    main()
