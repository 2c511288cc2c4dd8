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
import shutil
import struct
import subprocess
import sys
import tarfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402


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
    e2e.check(at >= 0, f"{exe} has no version information")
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
    folder = e2e.program_folder(os.path.abspath(executable))
    program = e2e.Program(folder)
    try:
        def version_label():
            app = e2e.application()
            found = app and e2e.find(app, lambda n: (n.get_name() or "").startswith("Version "))
            return found and found[0].get_name()

        program.wait_title("Vantrel Game - [Welcome]")
        welcome = e2e.wait_for(version_label, "the welcome screen's version on the bus", 20.0)
        program.choose("About")
        program.wait_title("Vantrel Game")
        about = e2e.wait_for(lambda: (v := version_label()) != welcome and v, "the About box's version", 20.0)
        program.choose("Exit")
        e2e.check(program.wait_exit() == 0, "Exit did not end the program cleanly")
        return welcome, about
    finally:
        program.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    version, executable, metainfo, deb_folder, exe, out = sys.argv[1:7]
    os.makedirs(out, exist_ok=True)
    debs = glob.glob(os.path.join(deb_folder, "vantrel_*.deb"))
    if not debs:
        print(f"no package in {deb_folder}: skipped")
        return 77
    deb = debs[0]
    major_minor = ".".join(version.split(".")[:2])
    bus = e2e.start_accessibility_bus()
    try:
        welcome, about = shown_versions(executable)
        found = {"the AppStream release": metainfo_release(metainfo), **deb_versions(deb), **exe_versions(exe)}
        faults = [f"{where} says {seen!r}" for where, seen in found.items() if seen != version]
        if welcome != f"Version {major_minor}":
            faults.append(f"the welcome screen says {welcome!r}, not 'Version {major_minor}'")
        if about != f"Version {version}":
            faults.append(f"the About box says {about!r}, not 'Version {version}'")
        e2e.check(not faults, f"not everything shows version {version}: " + "; ".join(faults))
    except e2e.Failure as failure:
        return e2e.failed(out, "versions", failure)
    finally:
        e2e.stop_accessibility_bus(bus)
    print(f"passed versions: {welcome!r} and {about!r} on screen, {version} in every file: "
          + ", ".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
