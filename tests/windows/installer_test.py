#!/usr/bin/python3
"""The Windows installer as a user meets it, under Wine.

Runs brevino-*-setup.exe silently in a fresh Wine prefix, checks what it
installed for the user (the programs, the SoundFont, the README, the
licences, the Start-menu entry and the registered uninstaller), starts the
installed programs (the window on the current display), and uninstalls
again. Usage: installer_test.py BUILD_DIR
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

from wine_support import fail, wait_for


def main():
    build = sys.argv[1]
    installers = glob.glob(os.path.join(build, "brevino-*-setup.exe"))
    if len(installers) != 1:
        fail("expected one installer in %s (scripts/package-windows), found %r" %
             (build, installers))
    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ, WINEPREFIX=os.path.join(folder, "prefix"),
                           HOME=os.path.join(folder, "home"), WINEARCH="win64",
                           WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        os.makedirs(environment["HOME"])
        try:
            run(installers[0], environment)
        finally:
            subprocess.run(["wineserver", "-k"], env=environment, check=False)
    print("PASS")


def wine(environment, *arguments, timeout=180):
    return subprocess.run(["wine"] + list(arguments), env=environment, capture_output=True,
                          text=True, timeout=timeout)


def run(installer, environment):
    subprocess.run(["wineboot", "-i"], env=environment, check=True, timeout=300,
                   capture_output=True)
    result = wine(environment, installer, "/S")
    if result.returncode != 0:
        fail("the silent installer exited with %d: %s" % (result.returncode, result.stderr))
    drive = os.path.join(environment["WINEPREFIX"], "drive_c")
    folders = glob.glob(os.path.join(drive, "users", "*", "AppData", "Local", "Programs",
                                     "Brevino"))
    if len(folders) != 1:
        fail("Brevino is not installed under the user's programs folder")
    installed = folders[0]
    for name in ("brevino.exe", "brevino-cli.exe", "MuseScore_General.sf3", "README.txt",
                 "uninstall.exe", os.path.join("licences", "wxwidgets3.2.txt"),
                 os.path.join("assets", "scripts", "c_major_scale.lua")):
        if not os.path.isfile(os.path.join(installed, name)):
            fail("the installer left out " + name)
    menu = glob.glob(os.path.join(drive, "users", "*", "AppData", "Roaming", "Microsoft",
                                  "Windows", "Start Menu", "Programs", "Brevino",
                                  "Brevino.lnk"))
    if not menu:
        fail("no Start-menu entry")
    key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brevino"
    registered = wine(environment, "reg", "query", key).stdout
    if "uninstall.exe" not in registered:
        fail("no uninstaller registered: %r" % registered)
    association = wine(environment, "reg", "query",
                       "HKCU\\Software\\Classes\\Brevino.Score\\shell\\open\\command").stdout
    if "brevino.exe" not in association:
        fail("score files are not offered to Brevino: %r" % association)

    # The installed programs start: the tool answers, the window opens.
    tool = wine(environment, os.path.join(installed, "brevino-cli.exe"), "--help")
    if tool.returncode != 0 or "Usage: brevino-cli" not in tool.stdout:
        fail("the installed brevino-cli did not start: %r" % (tool.stdout + tool.stderr))
    if os.environ.get("DISPLAY"):
        window = subprocess.Popen(["wine", os.path.join(installed, "brevino.exe")],
                                  env=environment)
        try:
            wait_for("the installed program's window", lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "Brevino"],
                capture_output=True, text=True).stdout.strip(), timeout=120)
        finally:
            window.kill()
            window.wait(timeout=30)

    # The uninstaller runs on from a copy of itself: wait until it is done.
    wine(environment, os.path.join(installed, "uninstall.exe"), "/S")
    wait_for("the uninstaller to remove the programs",
             lambda: not os.path.exists(os.path.join(installed, "brevino.exe")))


if __name__ == "__main__":
    main()
