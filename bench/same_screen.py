#!/usr/bin/env python3
"""Whether two programs draw the same first screen: each is started in turn
in the X server this runs in (tests/with_x_server.sh makes one), the whole
screen is taken once it has held still after the program's first window
came (the second's as soon as it is the first's), the program is ended, and
the two screens are compared pixel by pixel. Prints the number of pixels apart and where they lie; with a folder
named, keeps both screens and a picture of the pixels apart there.

  same_screen.py [--keep FOLDER] PROGRAM -- PROGRAM
"""

import os
import subprocess
import sys
import time

import PIL.Image
import PIL.ImageChops
import Xlib.X
import Xlib.display

# How long the screen must hold still to count as drawn, and how long a
# program may take to get there.
STILL = 2.0
DEADLINE = 60.0


def screen(display):
    root = display.screen().root
    geometry = root.get_geometry()
    shot = root.get_image(0, 0, geometry.width, geometry.height, Xlib.X.ZPixmap, 0xFFFFFFFF)
    # Xvfb's 24-bit screen: four bytes a pixel, blue first.
    return PIL.Image.frombytes("RGB", (geometry.width, geometry.height), shot.data, "raw", "BGRX")


def first_screen(display, command, same_as=None):
    """The screen once the program's first window is up and nothing on it
    has changed for STILL seconds, or once it is the screen same_as."""
    empty = screen(display).tobytes()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    try:
        start = time.monotonic()
        last, since = None, None
        while time.monotonic() - start < DEADLINE:
            if program.poll() is not None:
                sys.exit(f"same_screen.py: {command[0]} ended with status {program.returncode}")
            shot = screen(display)
            pixels = shot.tobytes()
            if same_as is not None and pixels == same_as:
                return shot
            if pixels != empty and pixels == last:
                if time.monotonic() - since >= STILL:
                    return shot
            else:
                last, since = pixels, time.monotonic()
            time.sleep(0.05)
        sys.exit(f"same_screen.py: {command[0]} showed no still screen in {DEADLINE:.0f} s")
    finally:
        program.kill()
        program.wait()


def main(arguments):
    keep = None
    if arguments[:1] == ["--keep"]:
        keep, arguments = arguments[1], arguments[2:]
    if "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    commands = [arguments[:split], arguments[split + 1:]]
    if not all(commands):
        sys.exit(__doc__)
    display = Xlib.display.Display()
    first = first_screen(display, commands[0])
    shots = [first, first_screen(display, commands[1], first.tobytes())]
    difference = PIL.ImageChops.difference(shots[0], shots[1])
    apart = sum(1 for pixel in difference.getdata() if pixel != (0, 0, 0))
    where = difference.getbbox()
    print(f"pixels apart: {apart} of {shots[0].width * shots[0].height}" +
          (f", within {where}" if where else ""))
    if keep:
        os.makedirs(keep, exist_ok=True)
        for name, shot in zip(["first", "second"], shots):
            shot.save(os.path.join(keep, f"{name}.png"))
        difference.point(lambda value: 255 if value else 0).save(os.path.join(keep, "apart.png"))
    return 0 if apart == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
