#!/usr/bin/python3
"""tools/moc_cache.py against the real moc, in folders of its own.

    moc_cache_test.py MOC

A header and a header it includes, in a "clone" with its build folder
inside. moc itself runs through a counter, so that each case sees whether
moc ran or the cache answered; every answer is compared with what moc itself
writes for the same clone.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE_SCRIPT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "moc_cache.py")

HEADER = """#include <QObject>
#include "base.h"
class Counter : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE int value() const { return BASE; }
signals:
    void changed(int to);
};
"""

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, file=sys.stderr)


def make_clone(root, base="1"):
    os.makedirs(os.path.join(root, "build", "out"), exist_ok=True)
    with open(os.path.join(root, "counter.h"), "w") as file:
        file.write(HEADER)
    with open(os.path.join(root, "base.h"), "w") as file:
        file.write(f"#define BASE {base}\n")
    return root


def arguments(root):
    return ["-I" + root, "--output-dep-file", "-o", os.path.join(root, "build", "out", "moc_counter.cpp"),
            os.path.join(root, "counter.h")]


def read(path):
    with open(path, "rb") as file:
        return file.read()


class Moc:
    """The real moc behind a counter of its runs."""

    def __init__(self, real, folder):
        self.real, self.count_file = real, os.path.join(folder, "runs")
        self.path = os.path.join(folder, "counted-moc")
        with open(self.path, "w") as file:
            file.write(f"#!/bin/sh\necho run >> '{self.count_file}'\nexec '{real}' \"$@\"\n")
        os.chmod(self.path, 0o755)

    def runs(self):
        return len(read(self.count_file).splitlines()) if os.path.exists(self.count_file) else 0

    def itself(self, root):
        """What moc itself writes for the clone: its output and its list of
        what it read, then removed."""
        args = arguments(root)
        subprocess.run([self.real] + args, check=True)
        output = args[3]
        answer = read(output), read(output + ".d")
        os.unlink(output)
        os.unlink(output + ".d")
        return answer


def through_cache(moc, root, cache, binary=None):
    args = arguments(root)
    if binary:
        args[3] = os.path.join(binary, "out", "moc_counter.cpp")
    status = subprocess.run([sys.executable, CACHE_SCRIPT, moc.path, root, binary or os.path.join(root, "build"),
                             cache, "--"] + args, capture_output=True, text=True)
    return status, args[3]


def main():
    real = sys.argv[1]
    work = tempfile.mkdtemp(prefix="moc cache ")  # a space, as a clone's path may have
    try:
        moc = Moc(real, work)
        cache = os.path.join(work, "cache")
        first = make_clone(os.path.join(work, "first"))
        second = make_clone(os.path.join(work, "deeper", "second clone"))

        # The first run asks moc, and writes what moc writes.
        expected = moc.itself(first)
        status, output = through_cache(moc, first, cache)
        expect(status.returncode == 0, f"first run failed: {status.stderr}")
        expect(moc.runs() == 1, f"moc ran {moc.runs()} times on the first run, not once")
        expect((read(output), read(output + ".d")) == expected, "the first run's files differ from moc's own")

        # Another clone, elsewhere, with the same files: answered from the
        # cache, with that clone's own paths.
        expected = moc.itself(second)
        runs = moc.runs()
        status, output = through_cache(moc, second, cache)
        expect(status.returncode == 0, f"second clone failed: {status.stderr}")
        expect(moc.runs() == runs, "moc ran again for another clone of the same files")
        expect(read(output) == expected[0], "the cached output differs from moc's own for the second clone")
        expect(read(output + ".d") == expected[1],
               "the cached list of what was read differs from moc's own for the second clone")

        # A header the first one includes, changed: moc runs again.
        with open(os.path.join(second, "base.h"), "w") as file:
            file.write("#define BASE 2\n#define MORE 3\n")
        expected = moc.itself(second)
        runs = moc.runs()
        status, output = through_cache(moc, second, cache)
        expect(moc.runs() == runs + 1, "an included header changed, and moc did not run again")
        expect((read(output), read(output + ".d")) == expected, "after the change the files differ from moc's own")

        # A build folder outside the clone: moc includes the header by
        # another relative path, so the cache does not answer for it.
        outside = os.path.join(work, "outside build")
        os.makedirs(os.path.join(outside, "out"))
        through_cache(moc, first, cache)
        expected_runs = moc.runs() + 1
        status, output = through_cache(moc, first, cache, binary=outside)
        expect(moc.runs() == expected_runs, "a build folder elsewhere was answered from the cache")
        expect(b'#include "../../first/counter.h"' in read(output),
               "the outside build's output does not include the header by its own relative path")

        # moc's refusal stands: its status and its message, and nothing kept.
        with open(os.path.join(first, "counter.h"), "w") as file:
            file.write("class Broken : public QObject {\n    Q_OBJECT\n    Q_PROPERTY(int)\n};\n")
        entries = len(os.listdir(cache))
        status, output = through_cache(moc, first, cache)
        expect(status.returncode != 0, "moc failed, and the cache reported success")
        expect("counter.h" in status.stderr, f"moc's own message is not passed on: {status.stderr!r}")
        expect(len(os.listdir(cache)) == entries, "a failed run was kept in the cache")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("passed" if not failures else f"{len(failures)} failed", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
