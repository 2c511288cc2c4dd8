#!/usr/bin/python3
"""tools/qt_leave_out.py on small copies of the three qtbase build files, as
Qt 6.4 and 6.8 write them: what it must take out goes, everything beside it
stays, and a source that lacks one of its lines stops it with the file named.

    qt_leave_out_test.py
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "qt_leave_out.py")

PLATFORMS = "src/plugins/platforms/CMakeLists.txt"
SUPPORT = "src/platformsupport/CMakeLists.txt"
HARFBUZZ = "src/3rdparty/harfbuzz-ng/CMakeLists.txt"

# Each file as lines, each line marked with whether it must go.
QT_6_4 = {
    PLATFORMS: [("if(NOT ANDROID AND NOT WASM)", False), ("    add_subdirectory(minimal)", True),
                ("endif()", False), ("if(WIN32)", False), ("    add_subdirectory(windows)", False),
                ("endif()", False)],
    SUPPORT: [("add_subdirectory(devicediscovery)", True), ("add_subdirectory(fbconvenience)", True),
              ("if(QT_FEATURE_evdev)", False), ("    add_subdirectory(input)", False), ("endif()", False)],
    HARFBUZZ: [("        src/hb-style.cc src/hb-style.h", False), ("        src/hb-subset.cc", True),
               ("        src/hb-subset-cff1.cc", True),
               ("        src/hb-subset-repacker.cc src/hb-subset-repacker.h", True),
               ("        src/hb-unicode.cc src/hb-unicode.h src/hb-unicode.hh", False)],
}
QT_6_8 = dict(QT_6_4)
QT_6_8[HARFBUZZ] = [("        src/hb-subset-instancer-iup.cc src/hb-subset-instancer-iup.hh", True),
                    ("        src/hb-subset-plan.cc", True),
                    # Headers alone are not compiled: they stay.
                    ("        src/hb-subset-plan-member-list.hh", False),
                    ("        src/hb-subset-serialize.cc src/hb-subset-serialize.h", True),
                    ("        src/hb-ot-shape.cc src/hb-ot-shape.hh", False)]

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, file=sys.stderr)


def make_source(root, files):
    for name, lines in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.writelines(line + "\n" for line, _ in lines)


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def test_takes_out_what_it_names_and_nothing_else(version, files):
    with tempfile.TemporaryDirectory() as root:
        make_source(root, files)
        result = run(root)
        expect(result.returncode == 0, f"Qt {version}: it failed: {result.stderr}")
        for name, lines in files.items():
            with open(os.path.join(root, name), encoding="utf-8") as file:
                left = file.read().splitlines()
            expect(left == [line for line, goes in lines if not goes],
                   f"Qt {version}, {name}: left {left}")


def test_stops_where_a_line_is_missing(missing):
    files = {name: [(line, goes) for line, goes in lines if not (name == missing and goes)]
             for name, lines in QT_6_4.items()}
    with tempfile.TemporaryDirectory() as root:
        make_source(root, files)
        result = run(root)
        expect(result.returncode != 0, f"without its lines in {missing} it went on")
        expect(missing in result.stderr, f"without its lines in {missing} it said: {result.stderr!r}")


for version, files in (("6.4", QT_6_4), ("6.8", QT_6_8)):
    test_takes_out_what_it_names_and_nothing_else(version, files)
for name in (PLATFORMS, SUPPORT, HARFBUZZ):
    test_stops_where_a_line_is_missing(name)

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("passed: the plugin, the helpers and the subsetter go, everything beside them stays, and a source "
      "without one of them stops it")
