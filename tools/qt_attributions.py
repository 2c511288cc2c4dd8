#!/usr/bin/env python3
"""What the Qt for Windows that tools/build_qt_mingw.sh builds is made of, as
the Windows program ships it: for each shipped DLL, every component of the Qt
source that went into it, with its version, licence and licence text, read
from the attribution files (qt_attribution.json) of the very source built; and
Qt's own licences, and where that source comes from.

  qt_attributions.py SOURCE BUILD DEBIAN_VERSION OUTPUT.json [CONFIGURE_OPTION...]

Run on a finished build: the components of a DLL are those whose files were
compiled or included into it, as ninja recorded them (its inputs and the
headers each object file was made from).
"""

import json
import os
import re
import subprocess
import sys

# What the program ships, as the build names it, and the name it ships under.
# The Windows Vista style has a plugin of its own up to Qt 6.6 and shares one
# with the Windows 11 style from 6.7 on: the one the build made is shipped.
SHIPPED = {
    "bin/Qt6Core.dll": "Qt6Core.dll",
    "bin/Qt6Gui.dll": "Qt6Gui.dll",
    "bin/Qt6Widgets.dll": "Qt6Widgets.dll",
    "plugins/platforms/qwindows.dll": "platforms/qwindows.dll",
}
STYLE_PLUGINS = ("plugins/styles/qwindowsvistastyle.dll", "plugins/styles/qmodernwindowsstyle.dll")
QT_LICENCES = ("LGPL-3.0-only", "GPL-3.0-only", "GPL-2.0-only")


def ninja_deps(build, objects):
    """The headers each object file was compiled from, as ninja recorded them."""
    if not objects:
        return set()
    listed = subprocess.run(["ninja", "-C", build, "-t", "deps", *objects], capture_output=True, text=True,
                            check=True).stdout
    return {line.strip() for line in listed.splitlines() if line.startswith("    ")}


def statements(build):
    """Each build statement of build.ninja: outputs, explicit and implicit
    inputs, and its variables."""
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as file:
        text = file.read().replace("$\n", "")
    made = {}
    current = None
    for line in text.splitlines():
        if line.startswith("build "):
            head, _, rest = line[len("build "):].partition(": ")
            parts = rest.split(" || ")[0].split(" | ")
            explicit = parts[0].split()[1:]
            implicit = parts[1].split() if len(parts) > 1 else []
            current = {"explicit": explicit, "implicit": implicit, "vars": {}}
            for output in head.split(" | ")[0].split():
                made[output] = current
        elif line.startswith("  ") and current is not None and " = " in line:
            key, _, value = line.strip().partition(" = ")
            current["vars"][key] = value
        else:
            current = None
    return made


def inputs(build, made, target):
    """What the target was made from, its own: its object files and the
    static libraries built in (the bundled third-party code). Returns the
    sources compiled into it, and every file it was made from: those
    sources, the headers they include and the files generated sources were
    made from; not the other Qt libraries it links to."""
    statement = made[target]
    objects = [name for name in statement["explicit"] if name.endswith(".obj")]
    for library in statement["vars"].get("LINK_LIBRARIES", "").split():
        if re.fullmatch(r"lib/libQt6Bundled\w+\.a", library) and library in made:
            objects += [name for name in made[library]["explicit"] if name.endswith(".obj")]
    compiled = {source for name in objects if name in made for source in made[name]["explicit"]}
    found = set(ninja_deps(build, objects))
    pending = list(objects)
    while pending:
        name = pending.pop()
        if name in found:
            continue
        found.add(name)
        if name in made:
            pending += made[name]["explicit"] + made[name]["implicit"]

    def real(paths):
        return {os.path.realpath(os.path.join(build, path)) for path in paths}

    return real(compiled), real(found)


def read_attributions(path):
    """The entries of one attribution file; Qt's files repeat keys (the last
    one counts) and break strings across lines."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    entries = json.loads(text, strict=False)
    return entries if isinstance(entries, list) else [entries]


def covered(entry, folder, source):
    """The files and folders the entry speaks for, and whether a file that
    is only included from there counts. An entry that names no files speaks
    for its folder: the whole of it where that is third-party code of its
    own, but within a folder of Qt's own sources only for what is compiled
    from there (the SipHash entry of corelib/tools is QHash's code, not every
    header beside it)."""
    named = []
    for key in ("Files", "Path"):
        for word in str(entry.get(key, "") or "").split():
            place = os.path.realpath(os.path.join(folder, word))
            if os.path.exists(place):
                named.append(place)
    if named:
        return named, True
    third_party = os.path.realpath(os.path.join(source, "src", "3rdparty"))
    folder = os.path.realpath(folder)
    return [folder], folder.startswith(third_party + os.sep)


def licence_text(entry, folder):
    texts = []
    for name in str(entry.get("LicenseFile") or "").split():
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, encoding="utf-8", errors="replace") as file:
                texts.append(file.read().strip())
    return "\n\n".join(texts)


def main():
    source, build, debian_version, output = sys.argv[1:5]
    configure = sys.argv[5:]
    source = os.path.realpath(source)
    made = statements(build)
    styles = [target for target in STYLE_PLUGINS if target in made]
    if len(styles) != 1:
        print(f"the build made {len(styles)} of the Windows style plugins {STYLE_PLUGINS}", file=sys.stderr)
        return 1
    SHIPPED[styles[0]] = styles[0][len("plugins/"):]
    made_of = {shipped: inputs(build, made, target) for target, shipped in SHIPPED.items()}

    def within(paths, places):
        return any(path == place or path.startswith(place + os.sep) for place in places for path in paths)

    components = []
    for root, dirs, files in os.walk(os.path.join(source, "src")):
        dirs[:] = [name for name in dirs if name not in ("tests", "doc")]
        if "qt_attribution.json" not in files:
            continue
        for entry in read_attributions(os.path.join(root, "qt_attribution.json")):
            places, included_counts = covered(entry, root, source)
            used_by = sorted(shipped for shipped, (compiled, files) in made_of.items()
                             if within(files if included_counts else compiled, places))
            if not used_by:
                continue
            components.append({
                "id": entry.get("Id", ""),
                "name": entry.get("Name", ""),
                "version": re.sub(r"\s+", " ", str(entry.get("Version") or "")).strip(),
                "licence": entry.get("License") or "",
                "licenceId": entry.get("LicenseId") or "",
                "copyright": str(entry.get("Copyright") or "").strip(),
                "homepage": entry.get("Homepage") or "",
                "usedBy": used_by,
                "licenceText": licence_text(entry, root),
            })
    components.sort(key=lambda component: component["name"].lower())
    licences = {}
    for name in QT_LICENCES:
        with open(os.path.join(source, "LICENSES", name + ".txt"), encoding="utf-8") as file:
            licences[name] = file.read().strip()
    with open(os.path.join(source, "debian", "patches", "series"), encoding="utf-8") as file:
        patches = [line.strip() for line in file if line.strip() and not line.startswith("#")]
    with open(output, "w", encoding="utf-8") as file:
        json.dump({"qt": {"version": debian_version.split("+")[0], "debianSource": f"qt6-base {debian_version}",
                          "debianPatches": patches, "configureOptions": configure},
                   "shipped": list(SHIPPED.items()), "components": components, "qtLicences": licences},
                  file, indent=1, ensure_ascii=False)
    print(f"{len(components)} components in {len(SHIPPED)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
