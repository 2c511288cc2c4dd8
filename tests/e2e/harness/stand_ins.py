"""Stand-ins for the programs the game starts (the system information tool,
the browser), in a folder of their own on its search path: each writes down
that it ran, and what it was handed."""

import os
import shutil
import tempfile


def recording_opener(path):
    """An opener at path that writes down what it is handed: the address,
    when it is handed that one argument; and, beside it, the signals it was
    started with ignored (its SigIgn line). Returns the file it writes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    record = os.path.join(os.path.dirname(path), "opened.txt")
    with open(path, "w") as file:
        # Shell builtins alone: the opener's search path may hold no grep.
        file.write(f"#!/bin/sh\nwhile read -r line; do case $line in SigIgn:*) echo \"$line\";; esac; done "
                   f"< /proc/$$/status > '{record}.signals'\n"
                   f"if [ $# -eq 1 ]; then printf '%s\\n' \"$1\" >> '{record}'; "
                   f"else echo \"handed $# arguments\" >> '{record}'; fi\n")
    os.chmod(path, 0o755)
    return record


class StandIns:
    """The folder of stand-ins. tools: those that leave a mark when they run
    (system information tools, and programs that must never run); broken:
    tools that are there but cannot start, their interpreter missing;
    opener: where in the folder an opener stands that writes down what it is
    handed (an xdg-open, or a browser that BROWSER names), if anywhere."""

    def __init__(self, tools=("hardinfo",), broken=(), opener=None):
        self.folder = tempfile.mkdtemp(prefix="vantrel-tools-")
        self.marks = {}
        for name in tools:
            self.marks[name] = os.path.join(self.folder, name + ".ran")
            self._script(name, f"#!/bin/sh\necho ran > '{self.marks[name]}'\n")
        for name in broken:
            self._script(name, "#!/nonexistent/interpreter\n")
        self.record = recording_opener(os.path.join(self.folder, opener)) if opener else None

    def _script(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w") as script:
            script.write(text)
        os.chmod(path, 0o755)

    def place(self, folders):
        """Folders named inside this one, or wherever an absolute one says,
        as a search path."""
        return os.pathsep.join(os.path.normpath(os.path.join(self.folder, folder)) for folder in folders)

    def ran(self, name):
        """Whether the tool of that name has run."""
        return os.path.exists(self.marks[name])

    def tools_that_ran(self):
        return [name for name in self.marks if self.ran(name)]

    def opened(self):
        """What the opener was handed, a line each time it ran; "" until it
        has."""
        if not os.path.exists(self.record):
            return ""
        with open(self.record) as file:
            return file.read()

    def opener_signals(self):
        """The SigIgn line of the opener's status as it started."""
        with open(self.record + ".signals") as signals:
            return signals.read()

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)
