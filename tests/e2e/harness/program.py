"""The real program, started as a player's desktop starts it, or as a
scenario says otherwise (Start): from a folder of its own with its data
beside it, in folders of a user's own, and found again by its windows'
titles and its controls' names."""

import dataclasses
import os
import pwd
import shutil
import struct
import subprocess
import tempfile
from collections.abc import Callable

from harness.board import board_on_bus
from harness.bus import atspi, control, extents, message_box_text, middle, nodes, states
from harness.checks import Failure, check, wait_for
from harness.screen import Screenshot, readable, steady_screenshot
from harness.x_server import click_at, focus, key, visible_windows, window_geometry, window_name

DATA_FILES = ("mpeg.dat", "red.bmp", "black.bmp")


@dataclasses.dataclass(frozen=True)
class Start:
    """How the program is started, where a scenario starts it otherwise than
    a player's desktop does. Each field left as it is starts it as the
    desktop would."""

    # Its folder: the data files left out of it, its own name (bytes, inside
    # a temporary folder), the length its path is made to have (a step at a
    # time, as no full name that long can be opened), and what is done to it
    # before the program starts (given the folder).
    leave_out: tuple = ()
    folder_name: bytes | None = None
    folder_length: int | None = None
    spoil: Callable[[str], None] | None = None
    # Its command: the arguments after the program; started through its
    # dynamic loader, which the system then names as the program; or a
    # whole command instead (an installed program, Wine).
    arguments: tuple = ()
    through_its_loader: bool = False
    command: tuple | None = None
    # A user of the system to run it as (its folders are then that user's).
    user: str | None = None
    # The standard streams (0, 1, 2) it is started without; its error
    # stream "full" (a pipe that is full and that nobody reads) or "broken"
    # (a pipe whose reader has gone) instead of a file that keeps it.
    closed: tuple = ()
    error_stream: str | None = None
    # The permissions of its runtime folder, or None for no XDG_RUNTIME_DIR.
    runtime_mode: int | None = 0o700
    # Its search path and what BROWSER names, as folders inside the
    # stand-ins' folder or absolute ones: by default the stand-ins first,
    # then the system's, and no BROWSER.
    path: tuple | None = None
    browser: tuple | None = None
    # What XDG_CURRENT_DESKTOP names (nothing, unless told); the settings
    # (kdeglobals) of a KDE desktop to start it in.
    desktop: str | None = None
    kde: str | None = None
    # The stand-ins on its search path (harness.stand_ins.StandIns).
    tools: tuple = ("hardinfo",)
    broken_tools: tuple = ()
    opener: str | None = None
    # Its folder read before it starts, for a scenario to compare with
    # afterwards.
    watch: bool = False


class ProgramFolder:
    """A folder of its own with the program and its data, made as start
    says; removed by remove(), with the temporary folder it was made in."""

    def __init__(self, executable, start=Start()):
        if start.folder_length:
            self.path, self.top = _long_folder(executable, start.folder_length)
        else:
            self.top = self.path = tempfile.mkdtemp(prefix="vantrel-program-")
            if start.folder_name is not None:
                self.path = os.path.join(self.top, os.fsdecode(start.folder_name))
                os.mkdir(self.path)
            shutil.copy2(executable, self.path)
            source = os.path.dirname(executable)
            for name in DATA_FILES:
                if name not in start.leave_out:
                    shutil.copy2(os.path.join(source, name), self.path)
        if start.spoil:
            start.spoil(self.path)
        if start.user:
            for place in {self.top, self.path}:
                os.chmod(place, 0o755)

    def remove(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def __enter__(self):
        return self.path

    def __exit__(self, *_):
        self.remove()


def _long_folder(executable, length):
    """A program folder whose path is length bytes long, and the temporary
    folder it is made in: made a step at a time, each step named from the
    one before, as no full name that long can be opened."""
    top = tempfile.mkdtemp(prefix="vantrel-long-")
    path, fd = top, os.open(top, os.O_PATH | os.O_DIRECTORY)
    while len(os.fsencode(path)) < length:
        step = "d" * min(200, length - len(os.fsencode(path)) - 1)
        os.mkdir(step, dir_fd=fd)
        inner = os.open(step, os.O_PATH | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        path, fd = path + "/" + step, inner
    source = os.path.dirname(executable)
    for name, mode in (("vantrel", 0o755),) + tuple((name, 0o644) for name in DATA_FILES):
        with open(os.path.join(source, name), "rb") as file:
            data = file.read()
        out = os.open(name, os.O_WRONLY | os.O_CREAT, mode, dir_fd=fd)
        os.write(out, data)
        os.close(out)
    os.close(fd)
    return path, top


def interpreter_of(executable):
    """The dynamic loader an ELF program of 64 bits names (PT_INTERP)."""
    with open(executable, "rb") as file:
        elf = file.read()
    check(elf[:5] == b"\x7fELF\x02", f"{executable} is no 64-bit ELF program")
    offset, = struct.unpack_from("<Q", elf, 0x20)
    size, count = struct.unpack_from("<HH", elf, 0x36)
    for k in range(count):
        kind, _, at, _, _, length = struct.unpack_from("<IIQQQQ", elf, offset + k * size)
        if kind == 3:
            return elf[at:at + length].rstrip(b"\0").decode()
    raise Failure(f"{executable} names no dynamic loader")


def snapshot(folder):
    """Every file and folder below folder, with its size, time and content."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = b""
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    content = file.read()
            entries[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns, content)
    return entries


def _options_reachable_by(options, folder):
    """The sanitizers' options, for a program run as another user: that
    user may not reach into this checkout (a clone in a private folder), so
    the file of suppressions they name goes with the program into a folder
    of its own."""
    reachable = []
    for option in filter(None, options.split(":")):
        name, _, value = option.partition("=")
        if name == "suppressions":
            copy = shutil.copy(value, folder)
            os.chmod(copy, 0o644)
            option = f"suppressions={copy}"
        reachable.append(option)
    return ":".join(reachable)


class Program:
    """The program started from folder as start says, with the stand-ins
    (harness.stand_ins.StandIns) first on its search path, if any; and what
    a player finds of it: its windows, its message boxes, its controls."""

    # A Linux program writes its messages on its error stream.
    has_error_stream = True

    def __init__(self, folder, start=Start(), stand_ins=None):
        self.folder, self.stand_ins = folder, stand_ins
        runtime = self.runtime = tempfile.mkdtemp(prefix="vantrel-runtime-")
        os.chmod(runtime, start.runtime_mode if start.runtime_mode is not None else 0o700)
        # The user's own folders, empty, so that anything written shows.
        self.config_home = tempfile.mkdtemp(prefix="vantrel-config-")
        self.data_home = tempfile.mkdtemp(prefix="vantrel-data-")
        as_user = {}
        if start.user is not None:
            group = pwd.getpwnam(start.user).pw_gid
            as_user = dict(user=start.user, group=group, extra_groups=[])
            for own in (runtime, self.config_home, self.data_home):
                shutil.chown(own, start.user, group)
        self.folder_before = snapshot(folder) if start.watch else None
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.config_home,
                   XDG_DATA_HOME=self.data_home)
        if start.runtime_mode is None:
            del env["XDG_RUNTIME_DIR"]
        if start.user is not None and "LSAN_OPTIONS" in env:
            env["LSAN_OPTIONS"] = _options_reachable_by(env["LSAN_OPTIONS"], runtime)
        if start.path is not None:
            env["PATH"] = stand_ins.place(start.path) if stand_ins else os.pathsep.join(start.path)
        elif stand_ins:
            env["PATH"] = stand_ins.folder + os.pathsep + "/usr/bin:/bin"
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("BROWSER", None)
        if start.browser is not None:
            env["BROWSER"] = stand_ins.place(start.browser)
        env.pop("XDG_CURRENT_DESKTOP", None)
        if start.desktop is not None:
            env["XDG_CURRENT_DESKTOP"] = start.desktop
        if start.kde:
            shutil.copy(start.kde, os.path.join(self.config_home, "kdeglobals"))
            env.update(XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
        self.process = subprocess.Popen(self._command(start), env=env, stdout=subprocess.DEVNULL,
                                        stderr=self._error_stream(start.error_stream),
                                        preexec_fn=(lambda: [os.close(stream) for stream in start.closed])
                                        if start.closed else None, **as_user)
        if self.writer is not None:
            os.close(self.writer)
            self.writer = None

    def _command(self, start):
        program = os.path.join(self.folder, "vantrel")
        if start.command is not None:
            return list(start.command)
        if start.through_its_loader:
            return [interpreter_of(program), program, *start.arguments]
        return [program, *start.arguments]

    def _error_stream(self, kind):
        """What the program says on its error stream goes to a file, shown
        when a test fails; a pipe nobody reads could fill up and stop it."""
        self.errors = tempfile.TemporaryFile()
        self.unread = self.writer = None
        if kind == "full":
            self.unread, self.writer = os.pipe()
            os.set_blocking(self.writer, False)
            try:
                while True:
                    os.write(self.writer, b"x" * 4096)
            except BlockingIOError:
                pass
            os.set_blocking(self.writer, True)
            return self.writer
        if kind == "broken":
            gone, self.writer = os.pipe()
            os.close(gone)
            return self.writer
        check(kind is None, f"no error stream of the kind {kind!r}")
        return self.errors

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")[-2000:]

    def windows(self, pattern):
        return visible_windows(pattern)

    def main_window(self):
        def shown():
            if self.process.poll() is not None:
                raise Failure(f"the program ended with status {self.process.returncode} before its window "
                              f"showed: {self.error_output()}")
            return self.windows("^Vantrel Game")
        # A first start on a new machine builds the font caches: be patient.
        return wait_for(shown, "the main window", 60.0)[0]

    def title(self):
        return (window_name(self.main_window()) or "").strip()

    def wait_title(self, title):
        wait_for(lambda: self.title() == title, f"the title {title!r}", 30.0)

    def geometry(self, window):
        """Where the window's inside is on the screen, and its size."""
        return window_geometry(window)

    def message_box(self, timeout=30.0):
        return wait_for(lambda: self.windows("^Vantrel$"), "a message box", timeout)[0]

    def no_message_box(self):
        return not self.windows("^Vantrel$")

    def press_enter(self, box):
        # Under a window manager the keyboard reaches the box once the
        # server says it has it, not when it is asked for.
        focus(box, wait=True)
        key("Return")
        wait_for(lambda: box not in self.windows("^Vantrel$"), "the message box to close")

    def dismiss_message(self):
        self.press_enter(self.message_box())

    def message_text(self, box):
        """The box's text as a screen reader reads it."""
        return message_box_text()

    def click(self, x, y):
        """A click of its own, as a player clicks."""
        click_at(x, y)

    def menu_item(self, caption):
        """Where the menu bar's item of that caption is, once it is drawn: a
        window just shown may not have drawn its menu bar yet."""
        box = control(caption, atspi().Role.MENU_ITEM, f"the menu item {caption!r}")
        wait_for(lambda: readable(Screenshot(), box)[1] > 3, f"the menu item {caption!r} drawn at {box}")
        return box

    def menu_shows(self, captions):
        """Whether the menu bar shows those items, from left to right, and no
        others."""
        items = nodes(lambda n: n.get_role() == atspi().Role.MENU_ITEM and "showing" in states(n))
        return [n.get_name() for n in sorted(items, key=lambda n: extents(n)[0])] == captions

    def choose(self, caption):
        """Clicks the menu bar's item of that caption."""
        self.click(*middle(self.menu_item(caption)))

    def press_button(self, caption, board):
        """Clicks the button of that caption."""
        self.click(*middle(control(caption, atspi().Role.PUSH_BUTTON)))

    def link_place(self, address):
        """Where the link to that address is on the screen."""
        return middle(control(address, atspi().Role.LINK))

    def board(self, where=None, what="the board's 15 pegs on the screen"):
        """The board, once its 15 holes are on the screen, each showing a
        peg, and, with where, once where says yes to it."""
        def shown():
            board = board_on_bus()
            return board if board and board.pegs(steady_screenshot()) == set(range(1, 16)) \
                and (where is None or where(board)) else None
        return wait_for(shown, what)

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for folder in (self.config_home, self.data_home, self.runtime):
            shutil.rmtree(folder, ignore_errors=True)
        if self.unread is not None:
            os.close(self.unread)
            self.unread = None
