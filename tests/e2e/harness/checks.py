"""A scenario's one kind of failure, its checks, and waiting on a condition
with a deadline."""

import subprocess
import time


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(probe, what, timeout=10.0):
    """The probe's first true answer. It is asked again after 50 ms, and then
    less and less often, up to every quarter of a second: most answers come
    within a few tenths, and a probe is a program started or a screenshot,
    whose cost four scenarios at a time on two cores feel when a long wait
    (a program starting under Wine) asks twenty times a second."""
    deadline = time.monotonic() + timeout
    pause = 0.05
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(pause)
        pause = min(pause * 1.3, 0.25)


def tool(*args, check_status=True):
    """What a command-line tool prints (wmctrl, xdotool, xclip)."""
    result = subprocess.run(args, capture_output=True, text=True)
    if check_status and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout
