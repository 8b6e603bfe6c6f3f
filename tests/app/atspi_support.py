"""What the AT-SPI scripts share: waiting, real key presses through the
accessibility bus, finding the program and reading its texts."""
import json
import os
import signal
import subprocess
import sys
import time

import pyatspi

_watched = None


def watch(process):
    """Makes wait_for fail at once when `process` ends (None: watch none)."""
    global _watched
    _watched = process


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


def wait_for(what, probe, timeout=90.0):
    """Returns the first true value of `probe()`; fails after `timeout`
    seconds (generous: the machine running the tests may be busy)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        if _watched is not None and _watched.poll() is not None:
            fail("the program ended with status %d while waiting for %s"
                 % (_watched.returncode, what))
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def key(code, kind):
    pyatspi.Registry.generateKeyboardEvent(code, None, kind)


def press(*codes):
    """Presses the keys (evdev codes) together, released in reverse order."""
    for code in codes:
        key(code, pyatspi.KEY_PRESS)
    for code in reversed(codes):
        key(code, pyatspi.KEY_RELEASE)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application may leave the bus meanwhile
            continue
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def spoken():
    """The utterances of the speech log, in order."""
    with open(os.environ["BREVINO_SPEECH_LOG"], encoding="utf-8") as log:
        return [line.rstrip("\n") for line in log]


def stop(process, how=signal.SIGTERM):
    if process.poll() is None:
        process.send_signal(how)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def program_environment(home, language="en"):
    """The environment of a program run for a fresh user whose home (and
    data folder "Brevino" in it, returned second) is `home`, speaking
    `language`, with its accessibility bridge on. Starts the accessibility
    bus and registry first, so the bridge finds them at once."""
    data = os.path.join(home, "Brevino")
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as out:
        json.dump({"language": language}, out)
    environment = dict(os.environ, APPDATA=home, HOME=home)
    environment.pop("NO_AT_BRIDGE", None)
    pyatspi.Registry.getDesktop(0).childCount
    return environment, data
