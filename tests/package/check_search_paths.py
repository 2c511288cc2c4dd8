#!/usr/bin/python3
"""No program of the build has the dynamic loader look for a library in the
folder it is started from: every entry of an ELF program's RUNPATH or RPATH
is an absolute folder or one named from the program's own ($ORIGIN). An
empty entry, or a relative one, is looked up from the current folder, so a
library left where a player starts the game would be loaded.

  check_search_paths.py READELF FOLDER...
"""

import os
import re
import subprocess
import sys

SEARCH_PATH = re.compile(r"\((RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]")


def is_elf(path):
    with open(path, "rb") as file:
        return file.read(4) == b"\x7fELF"


def faults_of(readelf, path):
    dynamic = subprocess.run([readelf, "--dynamic", "--wide", path], capture_output=True, text=True, check=True).stdout
    faults = []
    for kind, value in SEARCH_PATH.findall(dynamic):
        wrong = sorted({repr(entry) if entry else "an empty entry" for entry in value.split(":")
                        if not entry.startswith(("/", "$ORIGIN"))})
        if wrong:
            faults.append(f"{path}: {kind} [{value}] holds {', '.join(wrong)}, looked up from the current folder")
    return faults


def main():
    readelf, folders = sys.argv[1], sys.argv[2:]
    programs = [os.path.join(folder, name) for folder in folders for name in sorted(os.listdir(folder))]
    programs = [path for path in programs if os.path.isfile(path) and os.access(path, os.X_OK) and is_elf(path)]
    if not programs:
        print(f"no programs in {' '.join(folders)}", file=sys.stderr)
        return 1
    faults = [fault for path in programs for fault in faults_of(readelf, path)]
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"{len(programs)} programs, none searching the current folder: {' '.join(map(os.path.basename, programs))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
