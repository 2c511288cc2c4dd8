#!/usr/bin/env python3
"""The program's icon, made from the desktop's pictures of it (square PNGs,
8-bit RGBA, not interlaced, as tools/make_icons.sh renders them), in the two
forms the build puts into the program:

  program_icon.py pixels OUTPUT.h PICTURE.png ...
      their pixels, as a C++ header: the window icon is built into the
      program, which then decodes no picture before its first window
      (decoded by Qt as the program starts, the four sizes of the window
      icon cost some 1.6 M instructions more to the first paint, 1.8% of it:
      bench/README.md)
  program_icon.py ico OUTPUT.ico PICTURE.png ...
      a Windows icon file, each picture in it the very PNG it is

Python's own zlib unpacks the pixels; what is left of decoding them, undoing
the row filters, is below, as no library that the play command installs
reads PNG from Python."""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Picture:
    """One of the desktop's pictures: its bytes, its size and its packed
    pixels, read as the icon takes them or refused with the reason."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        if self.data[:8] != SIGNATURE:
            raise SystemExit(f"{path}: not a PNG picture")
        at, packed, header = 8, b"", None
        while at < len(self.data):
            length, kind = struct.unpack(">I4s", self.data[at:at + 8])
            body = self.data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                packed += body
            at += 12 + length
        width, height, depth, colour, _, _, interlace = header
        if (depth, colour, interlace) != (8, 6, 0):
            raise SystemExit(f"{path}: only 8-bit RGBA pictures without interlacing are taken")
        if width != height:
            raise SystemExit(f"{path}: an icon is square")
        self.path, self.size, self.packed = path, width, packed

    def rgba(self):
        """The pixels, row by row, four bytes each."""
        stride = self.size * 4
        raw, rows, previous = zlib.decompress(self.packed), [], bytearray(stride)
        for y in range(self.size):
            line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
            kind, row = line[0], bytearray(line[1:])
            for x in range(stride):
                left = row[x - 4] if x >= 4 else 0
                up = previous[x]
                corner = previous[x - 4] if x >= 4 else 0
                if kind == 1:
                    row[x] = (row[x] + left) & 0xFF
                elif kind == 2:
                    row[x] = (row[x] + up) & 0xFF
                elif kind == 3:
                    row[x] = (row[x] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    guess = left + up - corner
                    near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                               (abs(guess - corner), 2, corner))
                    row[x] = (row[x] + near[2]) & 0xFF
                elif kind != 0:
                    raise SystemExit(f"{self.path}: unknown row filter {kind}")
            rows.append(bytes(row))
            previous = row
        return b"".join(rows)


def pixels_header(pictures):
    lines = ["// Made by tools/program_icon.py from the desktop's icons; not to be edited.", "#pragma once", "",
             "namespace vantrel::IconPixels {", "", "struct Picture {", "    int size;",
             "    const unsigned char* rgba;", "};", ""]
    for picture in pictures:
        pixels = picture.rgba()
        lines.append(f"inline constexpr unsigned char Rgba{picture.size}[] = {{")
        for start in range(0, len(pixels), 24):
            lines.append("    " + ", ".join(str(byte) for byte in pixels[start:start + 24]) + ",")
        lines += ["};", ""]
    listed = ", ".join(f"{{{picture.size}, Rgba{picture.size}}}" for picture in pictures)
    lines += [f"inline constexpr Picture Pictures[] = {{{listed}}};", "", "} // namespace vantrel::IconPixels", ""]
    return "\n".join(lines).encode()


def ico_file(pictures):
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, blobs = b"", b""
    for picture in pictures:
        # 256 is written as 0 in the one-byte fields.
        side = picture.size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(picture.data), offset)
        offset += len(picture.data)
        blobs += picture.data
    return header + entries + blobs


def main():
    forms = {"pixels": pixels_header, "ico": ico_file}
    if len(sys.argv) < 4 or sys.argv[1] not in forms:
        raise SystemExit("usage: program_icon.py pixels|ico OUTPUT PICTURE.png ...")
    made = forms[sys.argv[1]]([Picture(path) for path in sys.argv[3:]])
    with open(sys.argv[2], "wb") as file:
        file.write(made)


if __name__ == "__main__":
    main()
