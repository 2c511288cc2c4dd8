#!/usr/bin/env python3
"""The house rules of the sources, checked on the tree as it is.

  check_house.py SOURCE_FOLDER includes    every include names its floor, and
                                           the arrows between floors run one way
  check_house.py SOURCE_FOLDER format CLANG_FORMAT
                                           every file is in the style of .clang-format
  check_house.py SOURCE_FOLDER documents   the manual page and the README with its pages
                                           under docs/ name every system information program
                                           the launcher starts, and every option the program
                                           takes
"""

import os
import re
import subprocess
import sys

# What each floor may include from the tree: app uses info and ui, info
# uses ui, all of them use game, and everything uses files, never the
# reverse.
FLOORS = {
    "files": {"files"},
    "game": {"files", "game"},
    "ui": {"files", "game", "ui"},
    "info": {"files", "game", "ui", "info"},
    "app": {"files", "game", "ui", "info", "app"},
}
# Inside ui/, four floors, each a folder, and includes run downward only:
# the basics everything uses; the controls; the window services and the
# process-wide set-up; the windows. A control knows no service.
UI_FLOORS = ["basics", "controls", "services", "windows"]


def ui_floor(path):
    """The floor of a file of ui/, the folder it stands in; None for a file
    that stands in none of them."""
    parts = path.split("/")
    if len(parts) == 3 and parts[0] == "ui" and parts[1] in UI_FLOORS:
        return parts[1]
    return None


# Qt's private parts: their headers, and the names Qt gives the children it
# makes itself ("qt_msgbox_label"). Nothing of the program reaches into them.
PRIVATE = re.compile(r'#\s*include\s*[<"][^>"]*(_p\.h|/private/)[>"]|"qt_[a-z_]+"|QtPrivate::')

# Floors that stay free of Qt, on every system or on Windows.
NO_QT = {"files", "game"}
NO_QT_FILES = {"info/sysinfo.cpp", "info/sysinfo.h", "info/sysinfo_windows.cpp", "info/registry_value.cpp",
               "info/registry_value.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def sources(top):
    listed = subprocess.run(["git", "-C", top, "ls-files", "*.cpp", "*.h", "*.h.in"], capture_output=True,
                            text=True, check=True).stdout.split()
    return [path for path in listed if os.path.exists(os.path.join(top, path))]


def check_includes(top):
    faults = []
    files = sources(top)
    private = {}
    for path in files:
        folder = os.path.dirname(path)
        with open(os.path.join(top, path), encoding="utf-8") as file:
            text = file.read()
        floor = path.split("/", 1)[0]
        if floor == "ui" and ui_floor(path) is None:
            faults.append(f"{path}: every file of ui/ stands in the folder of its floor ({', '.join(UI_FLOORS)})")
        for bracket, name in INCLUDE.findall(text):
            if bracket == "<":
                if name.startswith("Q") and (floor in NO_QT or path in NO_QT_FILES):
                    faults.append(f"{path}: <{name}>: this file is to have no Qt")
                continue
            if "/" not in name:
                # A header of the file's own folder, private to it, or one
                # the build makes beside the library that includes it.
                if not os.path.exists(os.path.join(top, folder, name)) and name not in ("program_icon_pixels.h",):
                    faults.append(f'{path}: "{name}" names no folder and is not beside it')
                private.setdefault(os.path.join(folder, name), set()).add(path)
                continue
            target = name.split("/", 1)[0]
            if not os.path.exists(os.path.join(top, name)) and not os.path.exists(os.path.join(top, name + ".in")):
                faults.append(f'{path}: "{name}" is not in the tree')
            if floor in FLOORS and target not in FLOORS[floor]:
                faults.append(f'{path}: "{name}" reaches up from {floor}/ to {target}/')
            if floor == "ui" and target == "ui":
                here, there = ui_floor(path), ui_floor(name)
                if there is None:
                    faults.append(f'{path}: "{name}" names no floor of ui/ ({", ".join(UI_FLOORS)})')
                elif here is not None and UI_FLOORS.index(there) > UI_FLOORS.index(here):
                    faults.append(f'{path}: "{name}" reaches up from the {here} of ui/ to its {there}')
        for match in PRIVATE.finditer(text):
            faults.append(f"{path}: {match.group(0)} is Qt's private")
    for path in files:
        with open(os.path.join(top, path), encoding="utf-8") as file:
            text = file.read()
        for bracket, name in INCLUDE.findall(text):
            if bracket == '"' and name in private:
                if os.path.dirname(name) != os.path.dirname(path):
                    faults.append(f'{path}: "{name}" is private to {os.path.dirname(name)}/')
                else:
                    faults.append(f'{path}: "{name}" is private to its folder: include it by its bare name')
    return faults


def check_format(top, clang_format):
    files = [os.path.join(top, path) for path in sources(top) if not path.endswith(".in")]
    result = subprocess.run([clang_format, "--dry-run", "-Werror", f"--style=file:{os.path.join(top, '.clang-format')}",
                             *files], capture_output=True, text=True)
    if result.returncode == 0:
        return []
    return [line for line in result.stderr.splitlines() if "error:" in line][:40] or [result.stderr]


def check_documents(top):
    with open(os.path.join(top, "info", "sysinfo_posix.cpp"), encoding="utf-8") as file:
        source = file.read()
    table = source[source.index("StandIns[]"):source.index("};", source.index("StandIns[]"))]
    programs = re.findall(r'\{"([a-z0-9-]+)"', table)
    with open(os.path.join(top, "app", "command_line.cpp"), encoding="utf-8") as file:
        options = ["--help", "--help-all", "--version"] if "addHelpOption" in file.read() else []
    with open(os.path.join(top, "packaging", "vantrel.6.in"), encoding="utf-8") as file:
        manual = file.read()
    # The README and the pages it links to under docs/, read as one.
    readme = ""
    for page in ["README.md"] + sorted(os.path.join("docs", name) for name in os.listdir(os.path.join(top, "docs"))
                                       if name.endswith(".md")):
        with open(os.path.join(top, page), encoding="utf-8") as file:
            readme += file.read()
    see_also = manual[manual.index(".SH SEE ALSO"):]
    faults = [f"the manual page's SEE ALSO does not name {name}" for name in programs
              if f".BR {name} (1)" not in see_also]
    faults += [f"neither the README nor docs/ name {name}" for name in programs if f"`{name}`" not in readme]
    faults += [f"the manual page does not list {option}" for option in options
               if option.replace("-", "\\-") not in manual]
    faults += [f"neither the README nor docs/ name {option}" for option in options if option not in readme]
    if not programs:
        faults.append("no system information programs found in info/sysinfo_posix.cpp")
    return faults


def main():
    top, what = sys.argv[1], sys.argv[2]
    if what == "includes":
        faults = check_includes(top)
    elif what == "documents":
        faults = check_documents(top)
    else:
        faults = check_format(top, sys.argv[3])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"{what}: every file holds to it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
