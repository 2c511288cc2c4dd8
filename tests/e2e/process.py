#!/usr/bin/python3
"""The real program at the edges of its process: Qt's options and the
environment it is started with, the programs it waits on as it starts (the
window system, the session bus, a session manager), the limits it meets and
the streams it answers on. Each run ends in play, or in the program's own
message and status 1 (the usage and status 2 for an argument it refuses),
within a deadline.

Run inside an X server (tests/with_x_server.sh), with Debian's python3:
  process.py EXECUTABLE OUTPUT_FOLDER SCENARIO
  process.py --list
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from harness.bus import AccessibilityBus
from harness.checks import Failure, check, wait_for
from harness.player import HELP_LINK, WELCOME, exit_cleanly, leave_help, open_board, open_help, play_a_jump
from harness.program import Program, ProgramFolder, Start, interpreter_of
from harness.runner import command_line, failed
from harness.screen import steady_screenshot
from harness.stand_ins import StandIns
from harness.x_server import screen_size

# How long the program waits for a window system or a session bus that
# never answers (StartSeconds), and what a loaded machine may add to it.
START_DEADLINE = 90
SLACK = 25
# What the program says where a window system cannot be started, and what
# Qt said in its place.
CANNOT_SHOW = "The game cannot show its windows on "
QT_ADVICE = "Reinstalling the application"


def run(command, env, timeout=SLACK, cwd=None, **streams):
    """The program run to its end, as a command line runs it: its status,
    output and error output, and how long it took."""
    started = time.monotonic()
    streams.setdefault("stdout", subprocess.PIPE)
    try:
        done = subprocess.run(command, env=env, cwd=cwd, stderr=subprocess.PIPE, timeout=timeout, **streams)
    except subprocess.TimeoutExpired:
        raise Failure(f"{command[1:]} did not end within {timeout} s") from None
    out = done.stdout.decode(errors="replace") if done.stdout is not None else ""
    return done.returncode, out, done.stderr.decode(errors="replace"), time.monotonic() - started


def without(*names, **values):
    """The scenario's environment without those variables, with these."""
    env = {name: value for name, value in os.environ.items() if name not in names}
    env.update(values)
    return env


def unused_display():
    """A display number no X server of this machine listens on (the test
    servers take the lowest free ones), checked by taking its abstract socket
    for a moment."""
    for number in range(4000 + os.getpid() % 1000, 6000):
        probe = socket.socket(socket.AF_UNIX)
        try:
            probe.bind(b"\0/tmp/.X11-unix/X%d" % number)
        except OSError:
            continue
        finally:
            probe.close()
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise Failure("no free display number")


class Silent:
    """A listener that accepts every connection and never answers, as a hung
    server does: on a socket in a folder of its own, or on an X display's
    abstract socket (where libxcb looks first)."""

    def __init__(self, path=None, display=None):
        self.folder = None
        if path is None and display is None:
            self.folder = tempfile.mkdtemp(prefix="vantrel-silent-")
            path = os.path.join(self.folder, "socket")
        self.path = path
        self.server = socket.socket(socket.AF_UNIX)
        self.server.bind(path if display is None else b"\0/tmp/.X11-unix/X%d" % display)
        self.server.listen(16)
        self.accepted = []
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                self.accepted.append(self.server.accept()[0])
            except OSError:
                return

    def close(self):
        self.server.close()
        for connection in self.accepted:
            connection.close()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)


def expect_refused_start(what, command, env, said, timeout=SLACK):
    """The program ends with status 1 within timeout, its error stream saying
    said in its own words and nothing of Qt's advice, and no escape
    character raw."""
    try:
        status, _, errors, took = run(command, env, timeout)
    except Failure as failure:
        raise Failure(f"{what}: {failure}") from None
    check(status == 1, f"{what}: status {status} after {took:.1f} s, not 1: {errors!r}")
    check(said in errors, f"{what}: the error stream does not say {said!r}: {errors!r}")
    check(QT_ADVICE not in errors, f"{what}: the error stream gives Qt's advice: {errors!r}")
    check("\x1b" not in errors, f"{what}: an escape character reached the error stream raw: {errors!r}")
    return took


def scenario_no_window_system(executable, out):
    """No display, a display with no server, a platform Qt does not have, a
    Wayland compositor that is not there, a platform's name with an escape
    sequence in it: status 1 and what the game could not show its windows
    on, in its own words, at once; never Qt's abort (status 134, a core)."""
    folder = tempfile.mkdtemp(prefix="vantrel-runtime-")
    os.chmod(folder, 0o700)
    absent = unused_display()
    cases = [
        ("no display", [], without("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"),
         CANNOT_SHOW + "an X display (DISPLAY names none)"),
        ("a display with no server", [], without("WAYLAND_DISPLAY", DISPLAY=f":{absent}"),
         CANNOT_SHOW + f'the X display ":{absent}"'),
        ("-display naming no server", ["-display", f":{absent}"], without("WAYLAND_DISPLAY"),
         CANNOT_SHOW + f'the X display ":{absent}"'),
        ("-platform nonesuch", ["-platform", "nonesuch"], dict(os.environ), CANNOT_SHOW + 'the platform "nonesuch"'),
        ("QT_QPA_PLATFORM nonesuch", [], without(QT_QPA_PLATFORM="nonesuch"), CANNOT_SHOW + 'the platform "nonesuch"'),
        ("Wayland without a compositor", ["-platform", "wayland"],
         without("DISPLAY", XDG_RUNTIME_DIR=folder, WAYLAND_DISPLAY="vantrel-none"),
         CANNOT_SHOW + 'the Wayland compositor at "vantrel-none"'),
        ("an escape sequence in the platform's name", ["-platform", "\x1b[31mred\x07"], dict(os.environ),
         CANNOT_SHOW + 'the platform "\\x1B[31mred\\x07"'),
    ]
    try:
        for what, arguments, env, said in cases:
            took = expect_refused_start(what, [executable, *arguments], env, said, timeout=15)
            print(f"{what}: status 1 after {took:.2f} s")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_silent_peers(executable, out):
    """An X display, a Wayland compositor, a session bus and an accessibility
    bus that each accept the connection and never answer: the program says
    which gave no answer within its deadline, and ends with status 1. The
    four at once, each in its own program."""
    runtime = tempfile.mkdtemp(prefix="vantrel-runtime-")
    os.chmod(runtime, 0o700)
    number = unused_display()
    display = Silent(display=number)
    compositor = Silent(path=os.path.join(runtime, "vantrel-silent"))
    bus, accessibility = Silent(), Silent()
    # Qt 6.8 reaches the session bus as its platform starts, Qt 6.4 as the
    # accessibility bridge connects: the message names it either way.
    cases = [
        ("an X display", without("WAYLAND_DISPLAY", DISPLAY=f":{number}"),
         f'The game cannot show its windows: no answer came within {START_DEADLINE} seconds from the X display '
         f'":{number}"'),
        ("a Wayland compositor", without("DISPLAY", XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="vantrel-silent",
                                         QT_QPA_PLATFORM="wayland"),
         f'no answer came within {START_DEADLINE} seconds from the Wayland compositor at "vantrel-silent"'),
        ("a session bus", without("AT_SPI_BUS_ADDRESS", DBUS_SESSION_BUS_ADDRESS=f"unix:path={bus.path}"),
         f'from the session bus at "unix:path={bus.path}"'),
        ("an accessibility bus", without(AT_SPI_BUS_ADDRESS=f"unix:path={accessibility.path}"),
         f"The game cannot start: no answer came within {START_DEADLINE} seconds from the accessibility bus at "
         f"\"unix:path={accessibility.path}\", through which screen readers reach the game."),
    ]
    results = {}

    def one(what, env, said):
        try:
            results[what] = expect_refused_start(what, [executable], env, said, START_DEADLINE + SLACK)
        except Failure as failure:
            results[what] = failure
    threads = [threading.Thread(target=one, args=case) for case in cases]
    try:
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for silent in (display, compositor, bus, accessibility):
            silent.close()
        shutil.rmtree(runtime, ignore_errors=True)
    for what, _, _ in cases:
        if isinstance(results[what], Failure):
            raise results[what]
        check(results[what] >= START_DEADLINE - 1, f"{what}: ended after {results[what]:.1f} s, before the "
              f"deadline: was it ever waited for?")
        print(f"{what} that never answers: status 1 after {results[what]:.1f} s")


def stand_in_opener(folder):
    """An xdg-open that writes down the SESSION_MANAGER it was started with."""
    record = os.path.join(folder, "session-manager.txt")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as file:
        file.write(f"#!/bin/sh\nprintf '%s\\n' \"${{SESSION_MANAGER-unset}}\" > '{record}'\n")
    os.chmod(opener, 0o755)
    return record


def scenario_session_manager(executable, out):
    """A session manager that accepts the connection and never answers: the
    game keeps no session and never asks it, so its window comes and it
    plays; the browser a link starts gets SESSION_MANAGER as the game was
    given it."""
    manager = Silent()
    stand_ins = StandIns(tools=())
    record = stand_in_opener(stand_ins.folder)
    folder = ProgramFolder(executable)
    value = f"local/{socket.gethostname()}:{manager.path},unix/{socket.gethostname()}:{manager.path}"
    os.environ["SESSION_MANAGER"] = value
    bus = AccessibilityBus()
    program = Program(folder.path, Start(), stand_ins)
    try:
        program.wait_title(WELCOME)
        open_help(program)
        program.click(*program.link_place(HELP_LINK))
        handed = wait_for(lambda: os.path.exists(record) and open(record).read(), "the browser to start")
        check(handed == value + "\n", f"the browser was started with SESSION_MANAGER {handed!r}, not {value!r}")
        leave_help(program)
        exit_cleanly(program)
    except Failure as failure:
        raise Failure(f"{failure}; the program said: {program.error_output()}") from None
    finally:
        program.stop()
        bus.stop()
        del os.environ["SESSION_MANAGER"]
        manager.close()
        stand_ins.remove()
        folder.remove()


def scenario_descriptor_limits(executable, out):
    """Limits on the files the process may have open at once, as ulimit -n
    sets them: below what the game needs to play, its own message and status
    1 at once (Qt's abort, or a broken X11 connection, at 5 to 26 once); at
    that limit and above, the game starts and plays, its message boxes
    among it."""
    prlimit = shutil.which("prlimit")
    check(prlimit, "no prlimit (util-linux) on the search path")
    with ProgramFolder(executable) as folder:
        for limit in (5, 8, 20, 23):
            command = [prlimit, f"--nofile={limit}:{limit}", os.path.join(folder, "vantrel")]
            took = expect_refused_start(f"a limit of {limit}", command, dict(os.environ),
                                        f"The game cannot start: the process may have {limit} files open at once, "
                                        f"and the game needs 24", timeout=15)
            print(f"a limit of {limit}: status 1 after {took:.2f} s")
        with AccessibilityBus():
            for limit in (24, 30, 40):
                command = (prlimit, f"--nofile={limit}:{limit}", os.path.join(folder, "vantrel"))
                program = Program(folder, Start(command=command))
                try:
                    board = open_board(program)
                    play_a_jump(program, board, 1, 4, 1)
                    exit_cleanly(program, f"a limit of {limit}: the board's Exit")
                except Failure as failure:
                    raise Failure(f"a limit of {limit}: {failure}; the program said: {program.error_output()}") \
                        from None
                finally:
                    program.stop()
                print(f"a limit of {limit}: played")


def scenario_unwritable_answers(executable, out):
    """--help, --help-all and --version whose output cannot be written (a
    full disk, a pipe whose reader has gone): status 1, and the error
    stream says why; written, status 0."""
    env = dict(os.environ)
    for option in ("--help", "--help-all", "--version"):
        with open("/dev/full", "wb") as full:
            status, _, errors, _ = run([executable, option], env, stdout=full)
        check(status == 1 and "could not be written: No space left on device" in errors,
              f"{option} >/dev/full: status {status}, {errors!r}")
        reader, writer = os.pipe()
        os.close(reader)
        try:
            status, _, errors, _ = run([executable, option], env, stdout=writer)
        finally:
            os.close(writer)
        check(status == 1 and "could not be written: Broken pipe" in errors,
              f"{option} to a pipe with no reader: status {status}, {errors!r}")
        status, said, errors, _ = run([executable, option], env)
        check(status == 0 and said and not errors, f"{option}: status {status}, {said!r}, {errors!r}")


def scenario_escapes(executable, out):
    """What the program is handed is shown, never obeyed: a refused argument
    with an escape sequence, a C1 control or a line break in it is quoted
    escaped, with the usage and status 2; a style's name with one in it,
    which Qt quotes in its own warning, is escaped there too, and the game
    starts."""
    env = dict(os.environ)
    for argument, shown in (("\x1b[2J\x1b]0;owned\x07", "'\\x1B[2J\\x1B]0;owned\\x07'"),
                            ("--\u009b31m", "'\\u009B31m'"), ("two\nlines", "'two\\nlines'")):
        status, said, errors, _ = run([executable, argument], env)
        check(status == 2 and not said and shown in errors and "Usage: vantrel" in errors,
              f"{argument!r}: status {status}, {errors!r}")
        check("\x1b" not in errors and "\u009b" not in errors, f"{argument!r} reached the terminal raw: {errors!r}")
    with ProgramFolder(executable) as folder:
        program = Program(folder, Start(arguments=("-style", "\x1b[31mred")))
        try:
            program.main_window()
            errors = program.error_output()
            check("\\x1B[31mred" in errors, f"Qt's warning about the style is not on the error stream: {errors!r}")
            check("\x1b" not in errors, f"Qt's warning reached the error stream raw: {errors!r}")
        finally:
            program.stop()


def scenario_library_in_start_folder(executable, out):
    """Started from a folder that holds libraries named as the game's own
    (Qt's, and not libraries at all): the game loads the system's, answers
    and shows its window."""
    start = tempfile.mkdtemp(prefix="vantrel-start-")
    folder = ProgramFolder(executable).path
    for name in ("libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libstdc++.so.6"):
        with open(os.path.join(start, name), "w") as lure:
            lure.write("not a library\n")
    try:
        status, said, errors, _ = run([os.path.join(folder, "vantrel"), "--version"], dict(os.environ), cwd=start)
        check(status == 0 and said.startswith("Vantrel "), f"--version: status {status}, {said!r}, {errors!r}")
        here = os.getcwd()
        os.chdir(start)
        try:
            program = Program(folder)
        finally:
            os.chdir(here)
        try:
            program.main_window()
        finally:
            program.stop()
    finally:
        shutil.rmtree(start, ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)


def scenario_nobody_sees(executable, out):
    """A fatal error at the start on a platform that shows nothing
    (offscreen, minimal): said on the error stream, and the program ends
    with status 1, instead of waiting for ever on a box nobody sees. The
    error: the program started through its dynamic loader."""
    loader = interpreter_of(executable)
    for platform in ("offscreen", "minimal"):
        took = expect_refused_start(f"-platform {platform}", [loader, executable, "-platform", platform],
                                    dict(os.environ), "started through its dynamic loader", timeout=15)
        print(f"-platform {platform}: status 1 after {took:.2f} s")


def peak_memory(pid):
    """The most memory the process has held at once (VmHWM), in bytes."""
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmHWM:"))


def scenario_window_geometry(executable, out):
    """-qwindowgeometry and -geometry, where no window manager maximizes
    the window: a size the screen cannot show gives a window no larger than
    the screen, which holds little memory (a window of 32000 by 32000 took
    4 GB once); a size it can show is the window's."""
    screen_width, screen_height = screen_size()
    with ProgramFolder(executable) as folder:
        for arguments, size in ((["-qwindowgeometry", "32000x32000"], None),
                                (["-geometry", "99999999x99999999+0+0"], None),
                                (["-qwindowgeometry", "640x480+10+10"], (640, 480))):
            program = Program(folder, Start(arguments=tuple(arguments)))
            try:
                window = program.main_window()
                program.wait_title(WELCOME)
                steady_screenshot()
                _, _, width, height = program.geometry(window)
                memory = peak_memory(program.process.pid)
            finally:
                program.stop()
            if size:
                check((width, height) == size, f"{arguments}: a window of {width}x{height}, not {size}")
            else:
                check(width <= screen_width and height <= screen_height,
                      f"{arguments}: a window of {width}x{height} on a screen of {screen_width}x{screen_height}")
            check(memory < 512 << 20, f"{arguments}: the program held {memory >> 20} MiB")
            print(f"{arguments}: a window of {width}x{height}, {memory >> 20} MiB at the most")


def scenario_scale(executable, out):
    """Scales at which the game's smallest window is larger than the screen
    (a scale factor of 10 or 1000, for every screen or one, fonts at 100000
    dots per inch) or is no size at all (0, -1, not a number): the program
    says so, with the sizes, and ends with status 1, where once it held up
    to 4.7 GB for a window nobody could see, or showed none and went on; at
    a scale the window fits in, it plays."""
    cases = [("QT_SCALE_FACTOR", "10"), ("QT_SCALE_FACTOR", "1000"), ("QT_SCREEN_SCALE_FACTORS", "1000"),
             ("QT_FONT_DPI", "100000"), ("QT_SCALE_FACTOR", "0"), ("QT_SCALE_FACTOR", "-1"),
             ("QT_SCALE_FACTOR", "nan")]
    for name, value in cases:
        took = expect_refused_start(f"{name}={value}", [executable], without(**{name: value}),
                                    "The game cannot show its windows: at its smallest its window is ", timeout=15)
        print(f"{name}={value}: status 1 after {took:.2f} s")
    folder = ProgramFolder(executable)
    os.environ["QT_SCALE_FACTOR"] = "2"
    try:
        program = Program(folder.path)
        try:
            window = program.main_window()
            program.wait_title(WELCOME)
            _, _, width, height = program.geometry(window)
            memory = peak_memory(program.process.pid)
        finally:
            program.stop()
    finally:
        del os.environ["QT_SCALE_FACTOR"]
        folder.remove()
    screen_width, screen_height = screen_size()
    check(width <= screen_width and height <= screen_height and memory < 512 << 20,
          f"QT_SCALE_FACTOR=2: a window of {width}x{height} holding {memory >> 20} MiB")
    print(f"QT_SCALE_FACTOR=2: a window of {width}x{height}, {memory >> 20} MiB at the most")


SCENARIOS = {
    "no_window_system": scenario_no_window_system,
    "silent_peers": scenario_silent_peers,
    "session_manager": scenario_session_manager,
    "descriptor_limits": scenario_descriptor_limits,
    "unwritable_answers": scenario_unwritable_answers,
    "escapes": scenario_escapes,
    "library_in_start_folder": scenario_library_in_start_folder,
    "nobody_sees": scenario_nobody_sees,
    "window_geometry": scenario_window_geometry,
    "scale": scenario_scale,
}


def main():
    executable, out, name = command_line(list(SCENARIOS))
    try:
        SCENARIOS[name](executable, out)
    except Failure as failure:
        return failed(out, f"process {name}", failure)
    print(f"passed {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
