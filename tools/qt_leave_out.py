#!/usr/bin/env python3
"""Takes out of an unpacked qtbase source's build what the Windows program
never loads and nothing it ships is made of: the minimal platform plugin, the
frame-buffer and device-discovery helpers that only such plugins use, and
HarfBuzz's font subsetter, which nothing in Qt Gui calls. Each is a line of a
build file; the code itself is not touched. A source where one of them is
missing is a Qt this was not written for: it says which and stops, rather than
build what it was asked to leave out.

    qt_leave_out.py QTBASE_SOURCE_FOLDER
"""

import os
import re
import sys

# A build file, and what each of its lines to take out looks like (the whole
# line, its indentation and a header named beside a source included).
LEFT_OUT = [
    ("src/plugins/platforms/CMakeLists.txt", r"\s*add_subdirectory\(minimal\)\s*"),
    ("src/platformsupport/CMakeLists.txt", r"\s*add_subdirectory\((devicediscovery|fbconvenience)\)\s*"),
    ("src/3rdparty/harfbuzz-ng/CMakeLists.txt", r"\s*src/hb-subset[-\w]*\.cc(\s+src/hb-subset[-\w]*\.hh?)*\s*"),
]


def leave_out(source):
    for name, pattern in LEFT_OUT:
        path = os.path.join(source, name)
        with open(path, encoding="utf-8") as file:
            lines = file.readlines()
        kept = [line for line in lines if not re.fullmatch(pattern, line)]
        if len(kept) == len(lines):
            sys.exit(f"qt_leave_out.py: no line of {path} is {pattern}")
        with open(path, "w", encoding="utf-8") as file:
            file.writelines(kept)
        print(f"{name}: {len(lines) - len(kept)} lines taken out")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    leave_out(sys.argv[1])
