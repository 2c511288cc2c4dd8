#!/usr/bin/python3
"""Qt's moc with a cache of its output outside the build, as ccache is for
the compiler: every build of the program (the suite makes several) runs moc on
the same headers, at half a second of CPU each, though the answer is the
same as last time.

    moc_cache.py MOC SOURCE_DIR BINARY_DIR CACHE_DIR -- MOC_ARGUMENT...

runs MOC with the arguments, or writes what it wrote the last time it was
given the same arguments and the same files. An answer is used only when
every file moc read for it (its dependency file lists them: the header, the
Qt headers it includes, the compiler's predefined macros) is still byte for
byte what it was. Paths under the source and build folders are kept
relative to them, so that another clone or build folder finds the answer
too. Anything this script cannot make sense of runs moc as it is.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import time

SOURCE, BINARY = "@SOURCE@", "@BINARY@"


def file_hash(path):
    try:
        with open(path, "rb") as file:
            return hashlib.sha256(file.read()).hexdigest()
    except OSError:
        return None


class Folders:
    """Turns the clone's and the build folder's own paths into markers and
    back: a folder's name where it stands whole (followed by a slash, a
    quote, a space or the end), not as the start of a longer name."""

    def __init__(self, source, binary):
        # The longer first, so that a build folder inside the source folder
        # keeps its own marker.
        pairs = sorted([(source.rstrip("/"), SOURCE), (binary.rstrip("/"), BINARY)], key=lambda pair: -len(pair[0]))
        self.to_markers = [(re.compile(re.escape(folder) + r'(?=[/"\s\\]|$)'), marker) for folder, marker in pairs]
        self.to_folders = [(re.compile(re.escape(marker)), folder) for folder, marker in pairs]

    def relative(self, text):
        for pattern, marker in self.to_markers:
            text = pattern.sub(marker, text)
        return text

    def absolute(self, text):
        for pattern, folder in self.to_folders:
            text = pattern.sub(lambda _: folder, text)
        return text


def escape(name):
    """A file name as moc writes it in a dependency file."""
    return name.replace("$", "$$").replace(" ", "\\ ").replace("#", "\\#")


def depfile(output, names):
    return f"{escape(output)}: " + " \\\n  ".join(escape(name) for name in names) + "\n"


def parse_depfile(text):
    """The prerequisites of a make-style dependency file, as moc writes it:
    one rule, spaces and hashes in names escaped with a backslash, a dollar
    doubled, lines continued with a backslash."""
    _, _, rest = text.partition(": ")
    names, name, escaped = [], "", False
    for char in rest:
        if escaped:
            if char != "\n":
                name += char
            escaped = False
        elif char == "\\":
            escaped = True
        elif char.isspace():
            if name:
                names.append(name)
            name = ""
        else:
            name += char
    if name:
        names.append(name)
    return [name.replace("$$", "$") for name in names]


def option_value(arguments, option):
    """The value of a moc option given as "-o FILE" or "-oFILE"."""
    for index, argument in enumerate(arguments):
        if argument == option and index + 1 < len(arguments):
            return arguments[index + 1]
        if argument.startswith(option) and len(argument) > len(option) and not argument.startswith("--"):
            return argument[len(option):]
    return None


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".moc-cache-")
    try:
        with os.fdopen(handle, "wb") as file:
            file.write(data)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    if len(argv) < 6 or argv[5] != "--":
        print("usage: moc_cache.py MOC SOURCE_DIR BINARY_DIR CACHE_DIR -- MOC_ARGUMENT...", file=sys.stderr)
        return 2
    moc, source, binary, cache = argv[1:5]
    arguments = argv[6:]
    run = [moc] + arguments
    output = option_value(arguments, "-o")
    # moc names what it read in OUTPUT.d, which the build reads to know when
    # to run it again; without that list no answer can be checked.
    dependencies = output + ".d" if output and "--output-dep-file" in arguments else None
    if not dependencies or any(argument.startswith("--dep-file-path") for argument in arguments):
        return subprocess.call(run)
    folders = Folders(source, binary)

    # The question: moc itself, the arguments, and every file they name; and
    # where the build folder lies from the source folder, as moc includes
    # the header by its path relative to the output.
    question = hashlib.sha256()
    question.update((file_hash(moc) or moc).encode())
    question.update(b"\0" + os.path.relpath(source, binary).encode())
    for argument in arguments:
        question.update(b"\0" + folders.relative(argument).encode())
        if os.path.isfile(argument) and argument != output:
            question.update(b"=" + (file_hash(argument) or "").encode())
    entry = os.path.join(cache, question.hexdigest())

    try:
        with open(entry + ".json", encoding="utf-8") as file:
            answer = json.load(file)
        if all(file_hash(folders.absolute(name)) == digest for name, digest in answer["read"].items()):
            with open(entry + ".cpp", "rb") as file:
                code = folders.absolute(file.read().decode("utf-8"))
            write_atomically(output, code.encode("utf-8"))
            write_atomically(dependencies, depfile(output, [folders.absolute(name) for name in answer["read"]])
                             .encode("utf-8"))
            return 0
    except (OSError, ValueError, KeyError, TypeError, UnicodeDecodeError):
        pass

    started = time.time()
    status = subprocess.call(run)
    if status != 0:
        return status
    try:
        with open(output, "rb") as file:
            code = file.read().decode("utf-8")
        with open(dependencies, encoding="utf-8") as file:
            names = parse_depfile(file.read())
        read = {}
        for name in names:
            # A file changed while moc ran (a header saved in the middle of
            # a build) may not be what moc read: nothing is kept then.
            if os.stat(name).st_mtime >= started:
                return 0
            read[folders.relative(name)] = file_hash(name)
        write_atomically(entry + ".cpp", folders.relative(code).encode("utf-8"))
        write_atomically(entry + ".json", json.dumps({"read": read}).encode("utf-8"))
    except (OSError, UnicodeDecodeError):
        pass  # the cache is a help, never a condition: moc's own answer stands
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
