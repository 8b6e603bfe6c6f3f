#!/usr/bin/python3
"""The Windows window program under Wine, as an NVDA user meets it.

Copies brevino.exe beside the stand-in NVDA controller library (which logs
every text it is asked to speak), starts it under Wine on the current display
(with a window manager: scripts/with-desktop), types Ctrl+N and the notes
C D E with real key events, and checks that NVDA was asked to say the Czech
results in order; then opens the print view (F5), which shows its pages as
images there, and leaves it (F2): without a Windows LilyPond the typesetting
failure is spoken, with one the page count. Usage: window_smoke.py WINE_RUN BREVINO_EXE NVDA_STAND_IN_DLL
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from wine_support import fail, wait_for

NO_SCORE_TITLE = "Bez partitury"  # the Czech title of the window without a score
NEW_SCORE = "Nová prázdná partitura."
PRINT_VIEW = "Pohled pro tisk."
NOTATION_VIEW = "Interaktivní konzole pro zápis not."
# What typesetting ends with: the page count, or why LilyPond did not run.
TYPESET_ENDINGS = ("Vytvořeno stran: ", "Program LilyPond nelze spustit", "Sazba LilyPond",
                   "Sazba se nezdařila")


def spoken(log):
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as lines:
        return [line.rstrip("\n") for line in lines]


def window_of(title_part):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_part],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def main():
    wine_run, program, stand_in = sys.argv[1:4]
    if not os.environ.get("DISPLAY"):
        fail("no display: run under scripts/check-windows")
    with tempfile.TemporaryDirectory() as folder:
        # The library is looked up beside the program only.
        shutil.copy(program, os.path.join(folder, "brevino.exe"))
        shutil.copy(stand_in, os.path.join(folder, "nvdaControllerClient64.dll"))
        log = os.path.join(folder, "spoken.txt")
        environment = dict(os.environ, BREVINO_NVDA_LOG=log,
                           BREVINO_WINE_ROOT=os.path.join(folder, "wine"))
        process = subprocess.Popen([wine_run, os.path.join(folder, "brevino.exe")],
                                   env=environment, cwd=folder)
        try:
            run(log)
        finally:
            process.kill()
            subprocess.run(["wineserver", "-k"], env=dict(
                environment, WINEPREFIX=os.path.join(folder, "wine", "brevino", "prefix")),
                check=False)
            process.wait(timeout=30)
    print("PASS")


def run(log):
    window = wait_for("the Brevino window in Czech", lambda: window_of(NO_SCORE_TITLE),
                      timeout=120)
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    time.sleep(3.0)  # the console takes the focus once the window is up
    start = len(spoken(log))

    def press(keys, what, matches, since=None):
        since = start if since is None else since
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
        return wait_for(what, lambda: next((line for line in spoken(log)[since:]
                                            if matches(line)), None), timeout=30)

    press("ctrl+n", "the new score", lambda line: line == NEW_SCORE)
    notes = []
    for key in ("c", "d", "e"):
        notes.append(press(key, "the note " + key,
                           lambda line, key=key: line.split()[:2] == ["4", key]
                           and line not in notes))
    heard = spoken(log)[start:]
    results = [NEW_SCORE] + notes
    order = [heard.index(result) for result in results]
    if order != sorted(order):
        fail("results spoken out of order: %r" % heard)
    print("heard:", heard)

    before_print = len(spoken(log))
    press("F5", "the print view", lambda line: line == PRINT_VIEW, before_print)
    ending = wait_for("the end of typesetting", lambda: next(
        (line for line in spoken(log)[before_print:] if line.startswith(TYPESET_ENDINGS)),
        None), timeout=120)
    press("F2", "the notation view again", lambda line: line == NOTATION_VIEW, before_print)
    print("print view:", ending)


if __name__ == "__main__":
    main()
