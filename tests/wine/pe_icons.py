#!/usr/bin/env python3
"""The icons a Windows program carries in its resources, as the pictures
they hold: pe_icons.py FILE.exe prints each icon image's size and a digest
of its bytes; with --same-as FILE.ico it checks that the program's icon is
that icon file's, every picture of it, and says which differ."""

import hashlib
import struct
import sys

RT_ICON = 3
RT_GROUP_ICON = 14


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional
    for index in range(count):
        at = table + 40 * index
        name = data[at:at + 8].rstrip(b"\0").decode()
        size, address, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
        yield name, address, raw, raw_size


def resources(data):
    """(type, name, bytes) of every resource of the file."""
    found = [(address, raw) for name, address, raw, _ in sections(data) if name == ".rsrc"]
    if not found:
        return []
    base, raw = found[0]

    def directory(offset):
        named, numbered = struct.unpack_from("<HH", data, raw + offset + 12)
        for index in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, raw + offset + 16 + 8 * index)
            yield ident, target

    out = []
    for kind, types in directory(0):
        for name, names in directory(types & 0x7FFFFFFF):
            for _, entry in directory(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, raw + (entry & 0x7FFFFFFF))
                start = raw + rva - base
                out.append((kind, name, data[start:start + size]))
    return out


def icon_images(path):
    """The images of the file's first icon group, in the group's order."""
    data = open(path, "rb").read()
    found = resources(data)
    icons = {name: body for kind, name, body in found if kind == RT_ICON}
    groups = [body for kind, _, body in found if kind == RT_GROUP_ICON]
    if not groups:
        return []
    group = groups[0]
    count = struct.unpack_from("<H", group, 4)[0]
    images = []
    for index in range(count):
        width, height, _, _, _, _, _, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        images.append(((width or 256, height or 256), icons.get(ident, b"")))
    return images


def ico_images(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for index in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        images.append(((width or 256, height or 256), data[offset:offset + size]))
    return images


def main():
    program = sys.argv[1]
    images = icon_images(program)
    if len(sys.argv) == 4 and sys.argv[2] == "--same-as":
        wanted = ico_images(sys.argv[3])
        if sorted(images) != sorted(wanted):
            have = {size: hashlib.sha256(body).hexdigest()[:12] for size, body in images}
            want = {size: hashlib.sha256(body).hexdigest()[:12] for size, body in wanted}
            print(f"{program} carries the icon {have}, not {sys.argv[3]}'s {want}")
            return 1
        print(f"{program} carries the icon of {sys.argv[3]}")
        return 0
    for size, body in images:
        print(f"{size[0]}x{size[1]} {len(body)} bytes {hashlib.sha256(body).hexdigest()[:12]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
