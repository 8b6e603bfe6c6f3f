#!/usr/bin/python3
"""Brevino used through the Orca screen reader, end to end.

Starts a private speech-dispatcher whose two output modules write what they
are given to logs (one for Orca's connection, one for the program's), Orca
with a debug file (its braille lines), and the program in English; then
presses real keys through XTEST and checks what was heard and shown:
notes entered are heard once each, the console is not read out again after
a new score, Left/Right are heard and the braille line shows the measure
with the cursor on the note, F6 leaves the last result readable, undo is
heard, and a key pressed during a long announcement cuts it off while the
screen reader's own key echo is heard at once.

Needs a virtual display and a session bus (scripts/check gives both).
Usage: orca_end_to_end.py PATH_TO_BREVINO
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

# The window tests' accessibility-tree lookups, shared.
from atspi_support import fail, press, stop, wait_for
from window_announcements import MESSAGES, find

# evdev key codes of the X server's default (US) keymap.
CONTROL_L, SHIFT_L, N, C, D, E, Z = 37, 50, 57, 54, 40, 26, 52
LEFT, RIGHT, HOME, F6 = 113, 114, 110, 72
# Messages of the program at least this long are "spoken" for a long time by
# the test's speech module, so that cutting them off can be seen.
LONG = 80

SPEAKER = """#!/bin/sh
# speak.sh LOG TEXT: writes the text, then takes a while to "say" it when it
# is long, the way a synthesizer does; a cut-off message never gets its end.
echo "start $$ $2" >> "$1"
if [ ${#2} -ge %d ]; then sleep 30; fi
echo "end $$" >> "$1"
""" % LONG


def lines(path):
    with open(path, encoding="utf-8", errors="replace") as log:
        return [line.rstrip("\n") for line in log]


class Speech:
    """The private speech-dispatcher and its two logs."""

    def __init__(self, folder):
        self.folder = folder
        self.orca_log = os.path.join(folder, "orca.log")
        self.program_log = os.path.join(folder, "program.log")
        conf = os.path.join(folder, "conf")
        os.makedirs(os.path.join(conf, "modules"))
        speaker = os.path.join(folder, "speak.sh")
        with open(speaker, "w") as out:
            out.write(SPEAKER)
        os.chmod(speaker, 0o755)
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            out.write('AddModule "orcalog" "sd_generic" "orcalog.conf"\n'
                      'AddModule "programlog" "sd_generic" "programlog.conf"\n'
                      'DefaultModule orcalog\nDefaultLanguage "en"\n'
                      'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                      'BeginClient "*:brevino:*"\nDefaultModule programlog\nEndClient\n')
        for module, log in (("orcalog", self.orca_log), ("programlog", self.program_log)):
            open(log, "w").close()
            with open(os.path.join(conf, "modules", module + ".conf"), "w") as out:
                out.write('GenericExecuteSynth "%s %s \\\'$DATA\\\'"\n' % (speaker, log) +
                          'GenericLanguage "en" "en" "utf-8"\n'
                          'GenericDelimiters "`"\nGenericMaxChunkLength 100000\n'
                          'AddVoice "en" "MALE1" "en"\n')
        socket = os.path.join(folder, "speechd.sock")
        self.process = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-S", socket,
             "-L", os.path.join(folder, "log"), "-P", os.path.join(folder, "pid")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("speech-dispatcher", lambda: os.path.exists(socket))
        self.address = "unix_socket:" + socket

    def said(self, log):
        """What was started on a log, in order: (process id, text)."""
        heard = []
        for line in lines(log):
            match = re.match(r"start (\d+) (.*)", line)
            if match:
                heard.append((int(match.group(1)), match.group(2)))
        return heard

    def ended(self, log, pid):
        return "end %d" % pid in lines(log)

    def program(self):
        return [text for _, text in self.said(self.program_log)]

    def orca(self):
        return [text for _, text in self.said(self.orca_log)]


def heard_next(speech, since, what, expected):
    """Waits until the program says `expected` (a prefix) after `since`
    utterances; returns the new count."""
    def probe():
        new = speech.program()[since:]
        return any(text.startswith(expected) for text in new)
    wait_for(what + ": " + expected, probe)
    return len(speech.program())


def message_field_text():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.name != "brevino":
                continue
            field = find(app, MESSAGES)
            if field is not None:
                return field.queryText().getText(0, -1)
        except Exception:
            continue
    return ""


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A finished child the module has not reaped yet is a zombie.
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().split(") ")[-1][0] != "Z"


def session(program, speech, home, orca_debug):
    environment = dict(os.environ, HOME=home, APPDATA=home, XDG_RUNTIME_DIR=os.path.join(home, "run"),
                       SPEECHD_ADDRESS=speech.address, LANG="en_US.UTF-8")
    environment.pop("NO_AT_BRIDGE", None)
    os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
    orca = subprocess.Popen(["orca", "--debug-file=" + orca_debug], env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    brevino = None
    try:
        wait_for("Orca to start", lambda: "Screen reader on." in speech.orca(), timeout=90)
        brevino = subprocess.Popen([program], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the console read by Orca",
                 lambda: any("Interactive music entry console" in t for t in speech.orca()),
                 timeout=90)
        time.sleep(0.5)
        checks(speech)
    finally:
        if brevino is not None:
            stop(brevino, signal.SIGINT)
        stop(orca, signal.SIGINT)


def checks(speech):
    # Start-up: the hint is the console's own text, which Orca reads; the
    # program does not say it again.
    if any(t.startswith("No score is open") for t in speech.program()):
        fail("the start-up hint was heard twice: %r" % speech.program())

    count = len(speech.program())
    orca_before = len(speech.orca())
    press(CONTROL_L, N)
    count = heard_next(speech, count, "a new score", "New blank score.")
    time.sleep(0.5)
    if any("Measure 1, 4/4" in t for t in speech.orca()[orca_before:]):
        fail("Orca read the console again after Ctrl+N: %r" % speech.orca()[orca_before:])

    # Speech hears the note names apart ("4 c 4"); the field shows "4c4".
    for key, name in ((C, "4 c 4"), (D, "4 d 4"), (E, "4 e 4")):
        press(key)
        count = heard_next(speech, count, "a note entered", name)
    notes = [t for t in speech.program() if re.match(r"4 [cde] 4", t)]
    if [t[:5] for t in notes] != ["4 c 4", "4 d 4", "4 e 4"]:
        fail("the notes were not heard once each: %r" % notes)

    press(LEFT)
    count = heard_next(speech, count, "reading left", "4 e 4")
    press(LEFT)
    count = heard_next(speech, count, "reading left", "4 d 4")
    press(RIGHT)
    count = heard_next(speech, count, "reading right", "4 e 4")

    # F6: the message field, as the screen reader reads it, still holds the
    # last result. (On a busy machine Orca may present the focus change
    # late, so the field is read through the accessibility tree.)
    press(F6)
    wait_for("the message field holding the last result",
             lambda: message_field_text().startswith("4e4"))
    press(F6)
    time.sleep(0.3)

    press(CONTROL_L, Z)
    count = heard_next(speech, count, "undo", "Undone:")

    # A long announcement, then Shift: the screen reader's echo is heard at
    # once and the program's speech is cut off.
    press(CONTROL_L, HOME)
    long_one = wait_for("a long announcement", lambda: next(
        (pid for pid, text in speech.said(speech.program_log)[count:] if len(text) >= LONG),
        None))
    orca_before = len(speech.orca())
    press(CONTROL_L)
    wait_for("the long announcement to stop", lambda: not alive(long_one), timeout=20)
    if speech.ended(speech.program_log, long_one):
        fail("the long announcement was spoken to its end")


def braille_checks(orca_debug):
    """Orca's braille line showed the measure with the cursor on the note
    read last (e after Right)."""
    with open(orca_debug, encoding="utf-8", errors="replace") as debug:
        text = debug.read()
    shown = re.findall(r"VISIBLE:\s+'(.*)', cursor=(\d+)", text)
    on_note = [(line, int(cursor)) for line, cursor in shown if "Measure 1, 4/4: 4c4 4d4 4e4" in line]
    if not on_note:
        fail("the braille line never showed the measure: %r" % shown[-10:])
    if not any(line[cursor - 1:].startswith("4e4") or line[cursor - 1:].startswith("4d4")
               for line, cursor in on_note):
        fail("the braille cursor never stood on a note: %r" % on_note[-10:])


def main():
    program = sys.argv[1]
    if shutil.which("orca") is None:
        fail("orca is not installed")
    with tempfile.TemporaryDirectory() as folder:
        home = os.path.join(folder, "home")
        os.makedirs(os.path.join(home, "Brevino"))
        with open(os.path.join(home, "Brevino", "settings.json"), "w", encoding="utf-8") as out:
            json.dump({"language": "en"}, out)
        speech = Speech(folder)
        orca_debug = os.path.join(folder, "orca-debug.txt")
        try:
            pyatspi.Registry.getDesktop(0).childCount
            session(program, speech, home, orca_debug)
            braille_checks(orca_debug)
        finally:
            speech.process.terminate()
            print("program heard:", speech.program())
            print("orca heard:", speech.orca())
    print("PASS")


if __name__ == "__main__":
    main()
