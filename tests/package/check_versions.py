#!/usr/bin/python3
"""Every place that shows the program's version shows the project's own: the
welcome screen and the About box of the real program (read over the
accessibility bus), the AppStream file, the Debian package with its
changelog and manual page, and the Windows program's version resource.

Run inside an X server (tests/with_x_server.sh) with Debian's python3:
  check_versions.py VERSION PROGRAM METAINFO DEB_FOLDER WINDOWS_EXE OUTPUT_FOLDER
With no package in DEB_FOLDER (its test needs root) the check is skipped
(status 77).
"""

import glob
import gzip
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import xml.etree.ElementTree as ElementTree

from harness.bus import AccessibilityBus, application, find
from harness.checks import Failure, check, wait_for
from harness.player import WELCOME, exit_cleanly, open_about
from harness.program import Program, ProgramFolder
from harness.runner import failed


def metainfo_release(path):
    release = ElementTree.parse(path).getroot().find("releases/release")
    return release.get("version") if release is not None else None


def deb_member(deb, name):
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(tar)) as archive:
        return archive.extractfile("./" + name).read()


def deb_versions(deb):
    control = subprocess.run(["dpkg-deb", "-f", deb, "Version"], capture_output=True, text=True,
                             check=True).stdout.strip()
    changelog = gzip.decompress(deb_member(deb, "usr/share/doc/vantrel/changelog.gz")).decode().splitlines()[0]
    manual = gzip.decompress(deb_member(deb, "usr/share/man/man6/vantrel.6.gz")).decode()
    title = re.search(r'^\.TH .*"\S+ (\S+)" "Games"$', manual, re.M)
    return {
        "the package": control,
        "the package's changelog": re.match(r"vantrel \(([^)]*)\)", changelog).group(1),
        "the manual page": title.group(1) if title else None,
    }


def exe_versions(exe):
    """The numbers of the fixed version information, and the version texts of
    the string table."""
    data = open(exe, "rb").read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    check(at >= 0, f"{exe} has no version information")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, at + 8)

    def numbers(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"

    def text(key):
        marker = (key + "\0").encode("utf-16-le")
        start = data.find(marker)
        if start < 0:
            return None
        start += len(marker)
        start += (-start) % 4  # the value starts on a 32-bit boundary
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")

    return {
        "the Windows file version": numbers(file_ms, file_ls),
        "the Windows product version": numbers(product_ms, product_ls),
        "the Windows FileVersion text": text("FileVersion"),
        "the Windows ProductVersion text": text("ProductVersion"),
    }


def shown_versions(executable):
    """The welcome screen's and the About box's version labels, as a screen
    reader reads them from the running program."""
    folder = ProgramFolder(os.path.abspath(executable))
    program = Program(folder.path)
    try:
        def version_label():
            app = application()
            found = app and find(app, lambda n: (n.get_name() or "").startswith("Version "))
            return found and found[0].get_name()

        program.wait_title(WELCOME)
        welcome = wait_for(version_label, "the welcome screen's version on the bus", 20.0)
        open_about(program)
        about = wait_for(lambda: (v := version_label()) != welcome and v, "the About box's version", 20.0)
        exit_cleanly(program)
        return welcome, about
    finally:
        program.stop()
        folder.remove()


def main():
    version, executable, metainfo, deb_folder, exe, out = sys.argv[1:7]
    os.makedirs(out, exist_ok=True)
    debs = glob.glob(os.path.join(deb_folder, "vantrel_*.deb"))
    if not debs:
        print(f"no package in {deb_folder}: skipped")
        return 77
    deb = debs[0]
    major_minor = ".".join(version.split(".")[:2])
    bus = AccessibilityBus()
    try:
        welcome, about = shown_versions(executable)
        found = {"the AppStream release": metainfo_release(metainfo), **deb_versions(deb), **exe_versions(exe)}
        faults = [f"{where} says {seen!r}" for where, seen in found.items() if seen != version]
        if welcome != f"Version {major_minor}":
            faults.append(f"the welcome screen says {welcome!r}, not 'Version {major_minor}'")
        if about != f"Version {version}":
            faults.append(f"the About box says {about!r}, not 'Version {version}'")
        check(not faults, f"not everything shows version {version}: " + "; ".join(faults))
    except Failure as failure:
        return failed(out, "versions", failure)
    finally:
        bus.stop()
    print(f"passed versions: {welcome!r} and {about!r} on screen, {version} in every file: "
          + ", ".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
