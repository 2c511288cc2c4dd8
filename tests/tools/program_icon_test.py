#!/usr/bin/env python3
"""tools/program_icon.py on the desktop's own pictures: the pixels it writes
are the ones Pillow reads from each picture, the Windows icon file holds
every picture as the very PNG it is, and a picture the icon cannot take is
refused with its name: program_icon_test.py SOURCE_FOLDER"""

import os
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image

source = sys.argv[1]
script = os.path.join(source, "tools", "program_icon.py")
sizes = (16, 32, 48, 64, 128, 256)
pictures = [os.path.join(source, "desktop", "icons", f"{size}x{size}", "example.orlwick.Vantrel.png") for size in sizes]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*arguments):
    return subprocess.run([sys.executable, script, *arguments], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as work:
    header = os.path.join(work, "pixels.h")
    made = run("pixels", header, *pictures)
    check(made.returncode == 0, f"pixels: {made.stderr.strip()}")
    text = open(header).read() if made.returncode == 0 else ""
    for size, path in zip(sizes, pictures):
        found = re.search(r"Rgba%d\[\] = \{([^}]*)\}" % size, text)
        check(found, f"the header holds no {size} by {size} picture")
        if found:
            written = bytes(int(value) for value in found.group(1).replace(",", " ").split())
            with Image.open(path) as image:
                check(image.mode == "RGBA", f"{path} is {image.mode}, not RGBA")
                check(written == image.tobytes(), f"the {size} by {size} pixels are not the picture's own")
        check(f"{{{size}, Rgba{size}}}" in text, f"the header lists no {size} by {size} picture")

    icon = os.path.join(work, "icon.ico")
    made = run("ico", icon, *pictures)
    check(made.returncode == 0, f"ico: {made.stderr.strip()}")
    data = open(icon, "rb").read() if made.returncode == 0 else b"\0" * 6
    reserved, kind, count = struct.unpack_from("<HHH", data)
    check((reserved, kind, count) == (0, 1, len(pictures)), f"the icon file begins {(reserved, kind, count)}")
    for index in range(min(count, len(pictures))):
        width, height, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        size, path = sizes[index], pictures[index]
        check((width or 256, height or 256, colours, planes, bits) == (size, size, 0, 1, 32),
              f"the icon file's entry {index} is {(width, height, colours, planes, bits)}")
        check(data[offset:offset + length] == open(path, "rb").read(), f"the icon file's {size} by {size} is not {path}")

    # A picture of another kind, and one that is not square.
    for name, image in (("rgb.png", Image.new("RGB", (16, 16))), ("wide.png", Image.new("RGBA", (32, 16)))):
        path = os.path.join(work, name)
        image.save(path)
        for form in ("pixels", "ico"):
            refused = run(form, os.path.join(work, "out"), path)
            check(refused.returncode != 0 and name in refused.stderr, f"{form} took {name}: {refused.stderr.strip()}")

for failure in failures:
    print(failure)
print(f"{len(failures)} failures" if failures else "the pixels, the icon file and the refusals are as they should be")
sys.exit(1 if failures else 0)
