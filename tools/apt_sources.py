#!/usr/bin/env python3
"""Reads this machine's apt sources, in either form apt takes: one-line
entries in /etc/apt/sources.list and sources.list.d/*.list, and deb822
stanzas in sources.list.d/*.sources.

  apt_sources.py deb-src   every binary source as a one-line source entry
  apt_sources.py mirror    the first Debian archive (not its security one)
"""
import glob
import os
import sys

APT = os.environ.get("VANTREL_APT_ETC", "/etc/apt")


def one_line(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if not line.startswith("deb "):
                continue
            options = []
            rest = line[len("deb "):].strip()
            if rest.startswith("["):
                inside, _, rest = rest[1:].partition("]")
                options = inside.split()
            words = rest.split()
            if len(words) >= 2:
                yield {"uri": words[0], "suites": [words[1]], "components": words[2:], "options": options}


def deb822(path):
    with open(path, encoding="utf-8") as text:
        stanzas = text.read().split("\n\n")
    for stanza in stanzas:
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes").lower() == "no":
            continue
        options = []
        if "signed-by" in fields and not fields["signed-by"].startswith("-----"):
            options.append("signed-by=" + fields["signed-by"])
        for uri in fields.get("uris", "").split():
            yield {"uri": uri, "suites": fields.get("suites", "").split(),
                   "components": fields.get("components", "").split(), "options": options}


def entries():
    files = []
    if os.path.isfile(os.path.join(APT, "sources.list")):
        files.append(os.path.join(APT, "sources.list"))
    files += sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.list")))
    files += sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.sources")))
    for path in files:
        yield from (deb822(path) if path.endswith(".sources") else one_line(path))


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    found = list(entries())
    if mode == "deb-src":
        for entry in found:
            options = f"[{' '.join(entry['options'])}] " if entry["options"] else ""
            for suite in entry["suites"]:
                print(f"deb-src {options}{entry['uri']} {suite} {' '.join(entry['components'])}")
        return 0 if found else 1
    if mode == "mirror":
        for entry in found:
            if "security" not in entry["uri"] and not any("security" in s for s in entry["suites"]):
                print(entry["uri"])
                return 0
        print("no Debian archive among the apt sources", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
