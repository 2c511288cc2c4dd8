#!/usr/bin/env python3
"""Holds a write lease on one file, as a file server holds one for a client,
and gives it up a second and a half after another process opens the file.

  lease_holder.py FILE MARKER
Prints "holding" once the lease is held; writes MARKER when it was asked to
give it up, just before it does.
"""

import fcntl
import os
import signal
import sys
import time

F_SETLEASE = 1024  # Linux's F_LINUX_SPECIFIC_BASE + 0


def main():
    path, marker = sys.argv[1:3]
    asked = []
    # The system asks with SIGIO when another process opens the file.
    signal.signal(signal.SIGIO, lambda *_: asked.append(time.monotonic()))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    fd = os.open(path, os.O_RDONLY)
    fcntl.fcntl(fd, F_SETLEASE, fcntl.F_WRLCK)
    print("holding", flush=True)
    while not asked:
        time.sleep(0.02)
    time.sleep(1.5)
    with open(marker, "w") as file:
        file.write("asked\n")
    fcntl.fcntl(fd, F_SETLEASE, fcntl.F_UNLCK)
    os.close(fd)
    return 0


if __name__ == "__main__":
    sys.exit(main())
