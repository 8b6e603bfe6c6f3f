"""What the Windows tests under Wine share: failing with a message and
waiting for something to appear."""
import sys
import time


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe, timeout=60):
    """The first true result of probe(), asked every 0.3 seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.3)
    fail("timed out waiting for " + what)
