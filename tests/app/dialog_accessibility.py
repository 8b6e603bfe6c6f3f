#!/usr/bin/python3
"""The program's dialogs as a screen reader meets them, through AT-SPI.

Opens the new-score dialog from the window program with Ctrl+Shift+N and the
staff dialog from it, the help with F1, and shows the voice-insertion, About
and preference and score dialogs with the dialog viewer. The mixer's controls
tell in their descriptions which staff they show, also after another staff is
chosen. In each dialog every control has a name: a field, choice, spin control
or list the one it gets from the visible label before it ("&" and the colon
dropped), a check box, radio button or button its own text; and the expected
names are all there. The help's topic text is read from its start
and line by line, and names the folders of this user's data directory. On the
staves page a new template choice reads
its description aloud (speech log). Finishing the dialog creates the score.
Needs the display, bus and speech log of scripts/with-desktop. Usage:
dialog_accessibility.py PATH_TO_BREVINO PATH_TO_DIALOG_VIEWER
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_support import application, fail, press, program_environment, spoken, stop, text_of, wait_for, watch  # noqa: F401

MESSAGES = "Program announcements and errors, read only"
CONSOLE = "Interactive music entry console"
# evdev key codes of the X server's default keymap.
CONTROL_L, SHIFT_L, ALT_L, ESCAPE, DOWN, F1 = 37, 50, 64, 9, 116, 67
N, A, F = 57, 38, 41

CONTROL_ROLES = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_SCROLL_PANE,
}
# Inside these the toolkit builds parts of its own (a combo box's menu, a
# list's cells, a scrolled field's bars), which are no controls of ours.
OPAQUE_ROLES = {pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
                pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_SPIN_BUTTON,
                pyatspi.ROLE_PUSH_BUTTON}

EXPECTED = {
    "Export staff voices to MP3": ["Score name", "Destination folder", "Staff / instrument",
                                   "OK", "Cancel"],
    "Exportovat hlasy osnovy do MP3": ["Název skladby", "Cílová složka", "Osnova / nástroj"],
    "Brevino": ["Score title", "Subtitle", "Author", "Time signature", "Key signature",
                "Tempo, BPM", "Ensemble template", "Template description",
                "Staves and instruments list", "Add…", "Edit…", "Remove", "Back", "Next",
                "Cancel"],
    "Staff instrument": ["Staff name", "Instrument group", "Instrument and sound", "Clef",
                         "Number of voices", "Sounding transposition in semitones",
                         "Percussion staff", "Staff display", "OK", "Cancel"],
    "Insert voice": ["Voice position", "Above active voice", "Below active voice",
                     "Stem direction", "Automatic", "Up", "Down", "OK", "Cancel"],
    "About": ["About information", "Close"],
    "Help topics": ["Help topics", "Topic contents", "Close"],
    "Vložit hlas": ["Umístění hlasu", "Nad aktivní hlas", "Pod aktivní hlas", "Směr nožiček",
                    "Automaticky", "Nahoru", "Dolů"],
    "O programu": ["Informace o programu", "Zavřít"],
    "Nástroj osnovy": ["Název osnovy", "Skupina nástrojů", "Nástroj a zvuk", "Klíč",
                       "Počet hlasů", "Znějící transpozice v půltónech", "Bicí osnova",
                       "Zobrazení osnovy"],
    "Object announcements": ["Speak note length and pitch fully", "Object number",
                             "Do not announce accidentals implied by key signature", "OK",
                             "Cancel"],
    "Keyboard shortcuts": ["Enter shortcuts such as Ctrl+F3. Every shortcut must be unique.",
                           "New blank score", "New score wizard", "Staff context menu", "Triplet 3 in 2",
                           "Previous object", "Note duration 9", "Help topics", "OK", "Cancel"],
    "Keyboard": ["Keyboard", "Czech: C D E F G A H", "English: A B C D E F G", "OK", "Cancel"],
    "FluidSynth sound and playback": ["Play note on insertion", "Play note on navigation",
                                      "Play the whole chord",
                                      "Default bundled bank (MuseScore General)",
                                      "Custom SF2 or SF3 bank from a file", "Bank file",
                                      "Browse…", "OK", "Cancel"],
    "Music Braille": ["Transcription profile", "Cells per line", "Show octave signs",
                      "Show measure numbers", "OK", "Cancel"],
    "Braillský notopis": ["Pravidla zápisu", "Znaků na řádku", "Zobrazovat oktávové znaky",
                          "Číslovat takty"],
    "Metronome": ["Play the metronome during the score", "Accent the first beat of each measure",
                  "Count in before the score", "Count-in measures", "OK", "Cancel"],
    "Print engraving": ["Paper size", "Staff and music-symbol size (12–40 points, usually 20)",
                        "Landscape", "Page numbers", "OK", "Cancel"],
    "Tisková sazba": ["Formát papíru",
                      "Velikost osnovy a notových symbolů (12–40 bodů, obvykle 20)", "Na šířku",
                      "Čísla stránek"],
    "Score properties": ["Title", "Subtitle", "Author", "Tempo BPM", "OK", "Cancel"],
    "Staff notation and transposition": [
        "Sounding transposition in semitones", "Percussion staff", "Staff display",
        "String tuning, MIDI numbers", "Percussion map, for example c4=36", "OK", "Cancel"],
    "Notace a transpozice osnovy": [
        "Znějící transpozice v půltónech", "Bicí osnova", "Zobrazení osnovy",
        "Ladění strun, MIDI čísla", "Bicí mapa, například c4=36"],
    "Mixer": ["Staff", "Volume 0 to 127", "Pan 0 left, 64 center, 127 right", "Mute", "Solo",
              "OK", "Cancel"],
    "Směšovač": ["Osnova", "Hlasitost 0 až 127", "Panorama 0 vlevo, 64 střed, 127 vpravo",
                 "Ztlumit", "Sólo"],
    "Linked parts": ["Linked parts list", "Add…", "Edit…", "Remove", "OK", "Cancel"],
    "Propojené party": ["Seznam propojených partů", "Přidat…", "Upravit…", "Odebrat"],
    "Score review": ["Score review results", "Go to issue", "Close"],
    "Tempo": ["Zadejte tempo přehrávání v BPM (20 až 400)", "OK", "Zrušit"],
    "Clef": ["Choose a clef", "OK", "Cancel"],
    "Klíč": ["Zvolte klíč", "OK", "Zrušit"],
    "Osnovy partu": ["Vyberte osnovy partu", "OK", "Zrušit"],
    "Part staves": ["Select staves for the part", "OK", "Cancel"],
    "Vlastnosti partitury": ["Název", "Podtitul", "Autor", "Tempo BPM", "OK", "Zrušit"],
    "Kontrola partitury": ["Výsledky kontroly partitury", "Přejít na problém", "Zavřít"],
}

# The mixer's per-staff controls, by language: (volume, pan, mute, solo).
MIXER_CONTROLS = {
    "Mixer": ["Volume 0 to 127", "Pan 0 left, 64 center, 127 right", "Mute", "Solo"],
    "Směšovač": ["Hlasitost 0 až 127", "Panorama 0 vlevo, 64 střed, 127 vpravo", "Ztlumit",
                 "Sólo"],
}
# Controls that show their own text and are named by it, not by a label
# before them.
SELF_LABELLED_ROLES = {pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                       pyatspi.ROLE_PUSH_BUTTON}

PROCESS = None


def find(node, role, name, depth=0):
    if node is None or depth > 25:
        return None
    try:
        if node.getRole() == role and node.name == name:
            return node
        for child in node:
            found = find(child, role, name, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node may vanish while the tree is read
        return None
    return None


def dialog_of(app, title):
    """The shown top-level window titled so (GTK gives a dialog the frame
    role)."""
    for top in app:
        try:
            if (top is not None and top.name == title
                    and top.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
                    and top.getState().contains(pyatspi.STATE_SHOWING)):
                return top
        except Exception:
            continue
    return None


def cleaned(label):
    label = label.replace("&", "").replace("_", "")
    while label.endswith(":"):
        label = label[:-1]
    return label


def controls(node, found, depth=0):
    """(control, label before it) for every control under node."""
    label = ""
    for child in node:
        if child is None:
            continue
        role = child.getRole()
        if role == pyatspi.ROLE_LABEL:
            label = child.name
            continue
        if role in CONTROL_ROLES:
            found.append((child, label))
        if role not in OPAQUE_ROLES and depth < 25:
            controls(child, found, depth + 1)
        label = ""
    return found


def check_dialog(dialog, title):
    seen = []
    for control, label in controls(dialog, []):
        name = control.name
        role = control.getRoleName()
        if not name:
            fail("%s: a %s without a name (after the label %r)" % (title, role, label))
        if control.getRole() in SELF_LABELLED_ROLES:
            label = ""
        if label and name != cleaned(label):
            fail("%s: the %s after the label %r is named %r" % (title, role, label, name))
        seen.append(name)
    for frame in frames(dialog, []):  # the radio groups
        seen.append(frame.name)
    missing = [name for name in EXPECTED[title] if name not in seen]
    if missing:
        fail("%s: no control named %r; seen %r" % (title, missing, seen))
    print("%s: %d named controls" % (title, len(seen)))


def frames(node, found, depth=0):
    for child in node:
        if child is None or depth > 25:
            continue
        if child.getRole() == pyatspi.ROLE_FRAME or child.getRole() == pyatspi.ROLE_PANEL:
            if child.name:
                found.append(child)
        frames(child, found, depth + 1)
    return found


def wizard_session(program, environment):
    global PROCESS
    PROCESS = subprocess.Popen([program], env=environment)
    watch(PROCESS)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(PROCESS.pid))
        console = wait_for("the console", lambda: find(app, pyatspi.ROLE_TEXT, CONSOLE))
        messages = wait_for("the message field", lambda: find(app, pyatspi.ROLE_TEXT, MESSAGES))
        console.queryComponent().grabFocus()
        wait_for("the console to take the focus",
                 lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
        time.sleep(0.3)
        press(CONTROL_L, SHIFT_L, N)
        wizard = wait_for("the new-score dialog", lambda: dialog_of(app, "Brevino"))
        check_dialog(wizard, "Brevino")

        # To the staves page; the template choice has the focus there.
        time_field = find(wizard, pyatspi.ROLE_TEXT, "Time signature")
        press(ALT_L, N)
        wait_for("the music settings page", lambda: time_field.getState().contains(
            pyatspi.STATE_FOCUSED))
        press(ALT_L, N)
        template = wait_for("the template choice", lambda: find(
            wizard, pyatspi.ROLE_COMBO_BOX, "Ensemble template"))
        # The staves page is shown; its template choice has the focus (which
        # GTK gives to a button inside the combo box that AT-SPI does not show).
        wait_for("the staves page", lambda: template.getState().contains(pyatspi.STATE_SHOWING))
        time.sleep(0.5)
        start = len(spoken())
        press(DOWN)
        description = "Piano. Staves: 2. Instruments: Piano – right hand, Piano – left hand."
        wait_for("the spoken description", lambda: description in spoken()[start:])

        press(ALT_L, A)
        staff = wait_for("the staff dialog", lambda: dialog_of(app, "Staff instrument"))
        check_dialog(staff, "Staff instrument")
        press(ESCAPE)
        wait_for("the staff dialog to close", lambda: dialog_of(app, "Staff instrument") is None)
        time.sleep(0.3)
        press(ALT_L, F)
        wait_for("the new score", lambda: text_of(messages) == "Score created with the wizard.")
        wait_for("two staves in the console", lambda: "Piano – left hand" in text_of(console))
    finally:
        stop(PROCESS)


def lines_of(text):
    """The lines a screen reader reads one after the other, from the start."""
    lines, offset = [], 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if end <= offset:
            fail("the topic text cannot be read past offset %d" % offset)
        lines.append(line)
        offset = end
    return lines


def help_session(program, environment, data):
    global PROCESS
    PROCESS = subprocess.Popen([program], env=environment)
    watch(PROCESS)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(PROCESS.pid))
        console = wait_for("the console", lambda: find(app, pyatspi.ROLE_TEXT, CONSOLE))
        console.queryComponent().grabFocus()
        wait_for("the console to take the focus",
                 lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
        time.sleep(0.3)
        press(F1)
        dialog = wait_for("the help", lambda: dialog_of(app, "Help topics"))
        check_dialog(dialog, "Help topics")
        contents = find(dialog, pyatspi.ROLE_TEXT, "Topic contents")
        text = contents.queryText()
        if text.caretOffset != 0:
            fail("the first topic is not read from its start: caret at %d" % text.caretOffset)
        lines = lines_of(text)
        if "".join(lines) != text_of(contents):
            fail("reading line by line does not give the whole topic")
        if not lines[0].startswith("Brevino is a keyboard-first music notation editor"):
            fail("the first topic starts %r" % lines[0])
        # Down the list to "Windows and backups", the ninth topic.
        for _ in range(8):
            press(DOWN)
            time.sleep(0.1)
        backups = os.path.join(data, "backups")
        wait_for("the backups topic", lambda: backups in text_of(contents))
        text = contents.queryText()
        if text.caretOffset != 0:
            fail("a chosen topic is not read from its start: caret at %d" % text.caretOffset)
        lines = [line.rstrip("\n") for line in lines_of(text)]
        if not lines[0].startswith("Each score has its own window"):
            fail("the backups topic starts %r" % lines[0])
        if backups not in lines:
            fail("the backups folder is not a line of its own: %r" % lines)
        print("Help topics: %d lines read, backups folder %s" % (len(lines), backups))
        press(ESCAPE)
        wait_for("the help to close", lambda: dialog_of(app, "Help topics") is None)
        wait_for("the console to have the focus again",
                 lambda: console.getState().contains(pyatspi.STATE_FOCUSED))
    finally:
        stop(PROCESS)


def named_control(dialog, name):
    for control, _ in controls(dialog, []):
        if control.name == name:
            return control
    fail("no control named %r" % name)


def check_mixer(dialog, title):
    """Each value control describes itself with the staff it shows."""
    names = MIXER_CONTROLS[title]

    def described(staff):
        return all(named_control(dialog, name).description.endswith(", " + staff)
                   for name in names)

    wait_for("the controls to name the first staff", lambda: described("Flute"))
    staff = named_control(dialog, "Staff" if title == "Mixer" else "Osnova")
    staff.querySelection().selectChild(1)
    wait_for("the controls to name the second staff", lambda: described("Cello"))
    print("%s: the controls name the staff they show" % title)


def viewer_session(viewer, environment, name, language, title):
    global PROCESS
    PROCESS = subprocess.Popen([viewer, name, language], env=environment,
                               stdout=subprocess.PIPE, text=True)
    watch(PROCESS)
    try:
        app = wait_for("the viewer on the accessibility bus", lambda: application(PROCESS.pid))
        dialog = wait_for("the dialog " + title, lambda: dialog_of(app, title))
        check_dialog(dialog, title)
        if title in MIXER_CONTROLS:
            check_mixer(dialog, title)
        focusable = [c for c, _ in controls(dialog, [])
                     if c.getState().contains(pyatspi.STATE_FOCUSABLE)]
        focusable[0].queryComponent().grabFocus()
        time.sleep(0.3)
        press(ESCAPE)
        PROCESS.wait(timeout=30)
        if PROCESS.stdout.read().strip() != "5101":  # wxID_CANCEL
            fail(title + ": Escape did not cancel")
    finally:
        stop(PROCESS)


def main():
    program, viewer = sys.argv[1], sys.argv[2]
    if "BREVINO_SPEECH_LOG" not in os.environ:
        fail("no speech log: run under scripts/with-desktop")
    with tempfile.TemporaryDirectory() as home:
        environment, data = program_environment(home)
        wizard_session(program, environment)
        help_session(program, environment, data)
        for name, language, title in (("voice", "en", "Insert voice"), ("about", "en", "About"),
                                      ("voice", "cs", "Vložit hlas"),
                                      ("about", "cs", "O programu"),
                                      ("staff", "cs", "Nástroj osnovy"),
                                      ("announcements", "en", "Object announcements"),
                                      ("shortcuts", "en", "Keyboard shortcuts"),
                                      ("keyboard", "en", "Keyboard"),
                                      ("sound", "en", "FluidSynth sound and playback"),
                                      ("braille", "en", "Music Braille"),
                                      ("braille", "cs", "Braillský notopis"),
                                      ("metronome", "en", "Metronome"),
                                      ("print", "en", "Print engraving"),
                                      ("print", "cs", "Tisková sazba"),
                                      ("score-properties", "en", "Score properties"),
                                      ("score-properties", "cs", "Vlastnosti partitury"),
                                      ("staff-notation", "en",
                                       "Staff notation and transposition"),
                                      ("staff-notation", "cs", "Notace a transpozice osnovy"),
                                      ("mixer", "en", "Mixer"), ("mixer", "cs", "Směšovač"),
                                      ("linked-parts", "en", "Linked parts"),
                                      ("linked-parts", "cs", "Propojené party"),
                                      ("part-export", "en", "Export staff voices to MP3"),
                                      ("part-export", "cs", "Exportovat hlasy osnovy do MP3"),
                                      ("review", "en", "Score review"),
                                      ("review", "cs", "Kontrola partitury"),
                                      ("text-prompt", "cs", "Tempo"),
                                      ("choice-prompt", "en", "Clef"),
                                      ("choice-prompt", "cs", "Klíč"),
                                      ("ticks-prompt", "cs", "Osnovy partu"),
                                      ("ticks-prompt", "en", "Part staves")):
            viewer_session(viewer, environment, name, language, title)
    print("PASS")


if __name__ == "__main__":
    main()
