#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt of the Windows program: every component
the program's folder ships beside the game, its version, its licence and
the licence's full text, and where the sources come from.

  make_notices.py ATTRIBUTIONS.json OUTPUT

ATTRIBUTIONS.json is what tools/qt_attributions.py read from the Qt source
and build (tools/build_qt_mingw.sh keeps it with the Qt it builds); the
compiler's runtime libraries are described from the Debian packages they
come from, and their licences read from those packages' copyright files.
"""

import json
import subprocess
import sys
import textwrap

GCC_COPYRIGHT = "/usr/share/doc/gcc-mingw-w64-base/copyright"
MINGW_COPYRIGHT = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
GCC_FILES = ["libstdc++-6.dll", "libgcc_s_seh-1.dll"]
WINPTHREADS_FILES = ["libwinpthread-1.dll"]


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                          check=True).stdout.strip()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def gcc_exception():
    """The GCC Runtime Library Exception, as the compiler's package has it."""
    text = read(GCC_COPYRIGHT)
    start = text.index("GCC RUNTIME LIBRARY EXCEPTION")
    end = text.index("copyleft\nrequirements of the license of GCC.", start) + len(
        "copyleft\nrequirements of the license of GCC.")
    return text[start:end].strip()


def copyright_paragraphs(path):
    """The paragraphs of a machine-readable Debian copyright file."""
    paragraphs = []
    for block in read(path).split("\n\n"):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and key:
                fields[key] += "\n" + line[1:]
            elif ":" in line:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        if fields:
            paragraphs.append(fields)
    return paragraphs


def winpthreads():
    """The paragraphs of winpthreads as shipped (not its tests), and the
    texts of the licences they name."""
    paragraphs = copyright_paragraphs(MINGW_COPYRIGHT)
    licences = {p["License"].split("\n")[0]: "\n".join(p["License"].split("\n")[1:]).replace("\n.\n", "\n\n")
                for p in paragraphs if "Files" not in p and "License" in p}
    parts = []
    for p in paragraphs:
        files = p.get("Files", "")
        if "winpthreads" not in files or "tests" in files:
            continue
        name, _, inline = p["License"].partition("\n")
        body = inline.replace("\n.\n", "\n\n").strip() or licences.get(name, "").strip()
        parts.append((files.split(), p.get("Copyright", "").replace("\n", "; "), name, body))
    return parts


def wrap(text, indent="  "):
    return "\n".join(textwrap.fill(line, 78, initial_indent=indent, subsequent_indent=indent,
                                   break_on_hyphens=False, break_long_words=False) if line else ""
                     for line in text.splitlines())


class Licences:
    """The full texts to give at the end, each once: a text that several
    components share is given under all their names."""

    def __init__(self):
        self.titles = {}  # the text, its white space folded -> its titles
        self.texts = {}

    def add(self, title, text):
        key = " ".join(text.split())
        if key not in self.titles:
            self.titles[key] = []
            self.texts[key] = text.strip()
        if title not in self.titles[key]:
            self.titles[key].append(title)

    def items(self):
        return [("; ".join(self.titles[key]), self.texts[key]) for key in self.titles]


def main():
    attributions_path, output = sys.argv[1:3]
    with open(attributions_path, encoding="utf-8") as file:
        attributions = json.load(file)
    qt = attributions["qt"]
    configure = " ".join(qt["configureOptions"])
    texts = Licences()

    out = []
    say = out.append
    say("Vantrel for Windows: the components this folder holds beside the game")
    say("=" * 72)
    say("")
    say("The game itself (vantrel.exe, mpeg.dat, red.bmp, black.bmp) is under the")
    say("licence in LICENSE.txt. Everything else in this folder is another's work,")
    say("listed here with its version, its licence and where its source is found.")
    say("The full text of each licence follows the list.")
    say("")

    say("-" * 72)
    built, shipped = zip(*attributions["shipped"])
    say(f"Qt {qt['version']}: {', '.join(shipped)}")
    say("-" * 72)
    say(wrap("Qt, the toolkit the game's windows are made with. Copyright (C) The Qt Company Ltd. "
             "and other contributors. Licence: the GNU Lesser General Public License, version 3 "
             "(LGPL-3.0-only), which builds on the GNU General Public License, version 3 (GPL-3.0-only); "
             "both texts below."))
    say("")
    say(wrap(f"Source: the Debian source package {qt['debianSource']}, which is Qt's own qtbase "
             f"{qt['version']} with Debian's patches applied: " + ", ".join(qt["debianPatches"]) + ". "
             "Any Debian mirror serves it:"))
    # The command on a line of its own, whole, to be copied.
    say(f"    apt-get source qt6-base={qt['debianSource'].split()[1]}")
    say("")
    say(wrap("How these DLLs were built, and how to build your own and put them in their place: the game's "
             "source holds tools/build_qt_mingw.sh, which fetches that very source with apt-get, applies "
             "Debian's patches, takes out of its build files what these DLLs are not made of "
             "(tools/qt_leave_out.py: the minimal platform plugin, the frame-buffer and device-discovery "
             "helpers and HarfBuzz's font subsetter; no code is changed) and cross-builds it with mingw-w64 "
             "(g++-mingw-w64-x86-64-posix) for 64-bit "
             "Windows, with these configure options:"))
    say(wrap(configure, "    "))
    say(wrap(f"Build Qt so, changed as you like, and copy its {', '.join(built[:-1])} and {built[-1]} over the "
             "ones in this folder: the game runs with them, as it links to Qt dynamically."))
    say("")
    say("  Built into these DLLs, read from the attribution files of that source:")
    for component in attributions["components"]:
        version = f" {component['version']}" if component["version"] else ""
        say(f"  * {component['name']}{version}, in {', '.join(component['usedBy'])}")
        licence = component["licence"] + (f" ({component['licenceId']})" if component["licenceId"] else "")
        say(wrap(f"Licence: {licence}. {component['copyright']}", "      "))
        if component["licenceText"]:
            texts.add(f"{component['name']}: {component['licence']}", component["licenceText"])
    say("")
    texts.add("GNU Lesser General Public License, version 3", attributions["qtLicences"]["LGPL-3.0-only"])
    texts.add("GNU General Public License, version 3", attributions["qtLicences"]["GPL-3.0-only"])

    gcc = package_version("gcc-mingw-w64-x86-64-posix-runtime")
    say("-" * 72)
    say(f"The GCC runtime libraries: {', '.join(GCC_FILES)}")
    say("-" * 72)
    say(wrap(f"The C++ standard library and the compiler's support library of GCC, as Debian's package "
             f"gcc-mingw-w64-x86-64-posix-runtime {gcc} ships them. Copyright (C) the Free Software "
             "Foundation, Inc. Licence: the GNU General Public License, version 3 or later, with the GCC "
             "Runtime Library Exception, version 3.1 (GPL-3.0-or-later WITH GCC-exception-3.1); both texts "
             "below. Source: the Debian source package gcc-mingw-w64 of that version, from any Debian mirror."))
    say("")
    texts.add("GCC Runtime Library Exception, version 3.1", gcc_exception())

    mingw = package_version("mingw-w64-x86-64-dev")
    say("-" * 72)
    say(f"winpthreads: {', '.join(WINPTHREADS_FILES)}")
    say("-" * 72)
    say(wrap(f"The POSIX threads library of mingw-w64, as Debian's package mingw-w64-x86-64-dev {mingw} "
             "ships it. Source: the Debian source package mingw-w64 of that version, from any Debian mirror. "
             "Its parts and their licences, from the package's copyright file:"))
    for files, holder, licence, body in winpthreads():
        say(f"  * {' '.join(files)}")
        say(wrap(f"Copyright: {holder}. Licence: {licence}.", "      "))
        if body:
            texts.add(f"winpthreads: {licence}", body)
    say("")

    say("=" * 72)
    say("The licences")
    say("=" * 72)
    for name, text in texts.items():
        say("")
        say("-" * 72)
        say(name)
        say("-" * 72)
        say(text.strip())
    with open(output, "w", encoding="utf-8", newline="\r\n") as file:
        file.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
