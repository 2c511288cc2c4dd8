#!/usr/bin/env python3
"""Writes the pixels of PNG pictures (8-bit RGBA, not interlaced) as a C++
header, so that the program has its window icon without decoding pictures
as it starts: icon_pixels.py OUTPUT.h PICTURE.png ..."""

import struct
import sys
import zlib


def rgba_pixels(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG picture")
    at, packed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise SystemExit(f"{path}: only 8-bit RGBA pictures without interlacing are taken")
    raw, stride, rows, previous = zlib.decompress(packed), width * 4, [], bytearray(width * 4)
    for y in range(height):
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
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 0xFF
            elif kind != 0:
                raise SystemExit(f"{path}: unknown row filter {kind}")
        rows.append(bytes(row))
        previous = row
    return width, height, b"".join(rows)


def main():
    output, pictures = sys.argv[1], sys.argv[2:]
    lines = ["// Made by tools/icon_pixels.py from the desktop's icons; not to be edited.", "#pragma once", "",
             "namespace vantrel::IconPixels {", "", "struct Picture {", "    int size;",
             "    const unsigned char* rgba;", "};", ""]
    names = []
    for path in pictures:
        width, height, pixels = rgba_pixels(path)
        if width != height:
            raise SystemExit(f"{path}: an icon is square")
        name = f"Rgba{width}"
        names.append((width, name))
        lines.append(f"inline constexpr unsigned char {name}[] = {{")
        for start in range(0, len(pixels), 24):
            lines.append("    " + ", ".join(str(byte) for byte in pixels[start:start + 24]) + ",")
        lines.append("};")
        lines.append("")
    lines.append("inline constexpr Picture Pictures[] = {" + ", ".join(f"{{{w}, {n}}}" for w, n in names) + "};")
    lines += ["", "} // namespace vantrel::IconPixels", ""]
    with open(output, "w") as file:
        file.write("\n".join(lines))


if __name__ == "__main__":
    main()
