#!/usr/bin/env python3
"""Which of Qt's classes the Windows program and its plugins call, read from
the DLL imports of the built files: what the program needs of Qt, against
which the Qt for Windows build is trimmed (tools/build_qt_mingw.sh).

  qt_usage.py FILE.exe|FILE.dll...     prints, for each Qt DLL, the classes used
"""

import re
import subprocess
import sys


def imports(path):
    """(DLL, symbol) for each imported symbol of the file."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True,
                          check=True).stdout
    dll = None
    for line in dump.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1)
            continue
        symbol = re.match(r"\s+[0-9a-f]+\s+[0-9]+\s+(\S+)$", line)
        if dll and symbol:
            yield dll, symbol.group(1)


def main():
    used = {}
    for path in sys.argv[1:]:
        symbols = [(dll, name) for dll, name in imports(path) if dll.startswith("Qt6")]
        names = subprocess.run(["c++filt"], input="\n".join(name for _, name in symbols), capture_output=True,
                               text=True, check=True).stdout.splitlines()
        for (dll, _), name in zip(symbols, names):
            found = re.search(r"\b(Q[A-Z][A-Za-z0-9]*)::", name) or re.match(r"(?:const )?(Q[A-Z][A-Za-z0-9]*)", name)
            if found:
                used.setdefault(dll, set()).add(found.group(1))
    for dll in sorted(used):
        print(f"{dll}: {' '.join(sorted(used[dll]))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
