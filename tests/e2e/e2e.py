#!/usr/bin/env python3
"""The real program in a real X server, played as a player plays it: a
whole game, the refusals, the help page and the About box (e2e.welcome,
e2e.whole_game, ...); started from folders that are moved, deleted, held by
another process or long, without its standard streams, through its dynamic
loader (e2e.files.*); its links handed to the opener the desktop has
(e2e.links.*); held to limits (e2e.limits.*); its System Info handed to the
tool the desktop has (e2e.tools.*); and started with broken data
(e2e.bad_data.*, harness/data.py). The other e2e groups have scripts of
their own beside this one.

Run inside an X server (tests/with_x_server.sh), with Debian's python3, which
has the libraries the harness uses (python3-xlib, python3-pil, python3-gi):
  e2e.py EXECUTABLE OUTPUT_FOLDER SCENARIO
  e2e.py --list
  e2e.py --installed COMMAND OUTPUT_FOLDER   (the installed program, from its
                                              desktop entry's command)
"""

import functools
import os
import resource
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness.board import ALL_HOLES, RATED, WINNING_GAME, after_jump
from harness.bus import AccessibilityBus, named, states
from harness.checks import Failure, check, wait_for
from harness.data import BAD_DATA, RUN_AS, bmp_header
from harness.player import (HELP_LINK, MAIN_MENU, WELCOME, board_shown, choose_start, close_about, exit_cleanly,
                            expect_fatal, jump, leave_help, open_about, open_board, open_help, play_a_jump,
                            press_system_info, remove_peg, restore_child, start_game)
from harness.program import DATA_FILES, Program, Start, snapshot
from harness.runner import command_line, failed, run
from harness.screen import save_screenshot, steady_screenshot
from harness.x_server import click, move_pointer


def scenario_welcome(program, out):
    """The welcome screen under the main menu; its Exit ends the game."""
    program.wait_title(WELCOME)
    save_screenshot(os.path.join(out, "welcome.png"))
    check(program.menu_shows(MAIN_MENU), f"the main menu does not show {MAIN_MENU}")
    exit_cleanly(program)


def scenario_whole_game(program, out):
    """A game won by the mouse, from the first removal to one peg: each
    rating in a box, no box between them; the board's Exit ends the game."""
    board = open_board(program)
    start_game(program, board)
    pegs = remove_peg(board, 1, "hole 1 emptied by the first removal")
    save_screenshot(os.path.join(out, "board-first-removal.png"))
    check(program.no_message_box(), "the first removal showed a message")
    for number, (start, end) in enumerate(WINNING_GAME, 1):
        board.click(start)
        board.click(end)
        pegs = after_jump(pegs, start, end)
        if len(pegs) in RATED:
            program.dismiss_message()
        board.wait_pegs(pegs, f"the board after jump {number}, {start} to {end}")
        if len(pegs) not in RATED:
            time.sleep(0.2)
            check(program.no_message_box(), f"a message after jump {number} with {len(pegs)} pegs left")
        if number == 6:
            save_screenshot(os.path.join(out, "board-after-jump-6.png"))
    check(pegs == {13}, f"the game did not end on hole 13: {pegs}")
    save_screenshot(os.path.join(out, "board-last-jump.png"))
    exit_cleanly(program, "the board's Exit")


def scenario_refusals(program, out):
    """Both refusals, in their own wording: a pair the jump list does not
    name, and a listed jump the board does not allow now."""
    board = open_board(program)
    start_game(program, board)
    remove_peg(board, 1, "the first removal")
    for first, second, wording in ((6, 6, "Invalid move\n\nMove cancelled"),
                                   (11, 4, "Invalid Move\n\nMove Cancelled")):
        board.click(first)
        board.click(second)
        box = program.message_box()
        # The reader may give the first line only; whatever it gives must be
        # this wording's, capitals and all.
        lines = [line.strip() for line in program.message_text(box).splitlines() if line.strip()]
        wanted = [line for line in wording.splitlines() if line]
        check(wanted[0] in lines, f"{first} to {second} was refused with {lines}, not {wanted}")
        check(all(line in wanted for line in lines if line.startswith(("Invalid", "Move"))),
              f"{first} to {second} was refused with {lines}, not {wanted}")
        program.press_enter(box)
        board.wait_pegs(ALL_HOLES - {1}, "the board unchanged after the refusal")
    exit_cleanly(program, "the board's Exit")


def scenario_bursts(program, out):
    """A player's triple clicks, as the X server times them, act once: on a
    peg just after Start, one removes it and chooses nothing; on a peg in the
    game, one chooses it, and its third press, which Qt hands on as a plain
    press again, is not taken for the hole to jump into ("Invalid move").
    One click more then makes the jump."""
    board = open_board(program)
    start_game(program, board)
    move_pointer(*board.centre[1])
    click(1, repeat=3, delay=0.1)
    board.wait_pegs(ALL_HOLES - {1}, "hole 1 emptied by a triple click")
    move_pointer(*board.centre[4])
    click(1, repeat=3, delay=0.1)
    hole4 = wait_for(lambda: named("Hole 4"), "hole 4 on the bus")[0]
    wait_for(lambda: "selected" in states(hole4), "hole 4 chosen by a triple click", 5.0)
    board.click(1)
    board.wait_pegs(ALL_HOLES - {2, 4}, "the jump from 4 over 2 into 1")
    check(program.no_message_box(), "a message after the jump that followed the triple clicks")
    exit_cleanly(program, "the board's Exit")


def scenario_board_exit(program, out):
    open_board(program)
    exit_cleanly(program, "the board's Exit")


def scenario_missing_jump_list(program, out):
    """No jump list: the board does not open, the message names the file,
    and the program ends with status 1."""
    choose_start(program)
    box = program.message_box()
    text = program.message_text(box)
    save_screenshot(os.path.join(out, "missing-jump-list.png"))
    check("mpeg.dat" in text and "missing" in text, f"the message does not name the missing file: {text!r}")
    check(program.title() == WELCOME, "a board was opened without its jump list")
    program.press_enter(box)
    status = program.wait_exit()
    check(status == 1, f"the program ended with status {status} after the fatal error, not 1")


def scenario_writes_nothing(program, out):
    """A whole game leaves the program's folder as it was, and the user's
    folders empty."""
    scenario_whole_game(program, out)
    check(snapshot(program.folder) == program.folder_before, "the program folder changed during a game")
    for folder in (program.config_home, program.data_home):
        check(not os.listdir(folder), f"the program wrote into {folder}: {os.listdir(folder)}")


def scenario_information(program, out):
    """The help page, and the About box, whose System Info starts the
    system information tool."""
    program.wait_title(WELCOME)
    open_help(program)
    save_screenshot(os.path.join(out, "help.png"))
    leave_help(program)
    open_about(program)
    save_screenshot(os.path.join(out, "about.png"))
    check(program.menu_shows(MAIN_MENU), "the main menu is not there while the About box is active")
    press_system_info(program)
    wait_for(lambda: program.stand_ins.ran("hardinfo"), "the system information tool to start")
    check(program.no_message_box(), "a message although the tool started")
    close_about(program, "Return")
    exit_cleanly(program)


def scenario_bad_data(case, program, out):
    """The program started with broken data (harness.data): the message of
    the fault where it shows, and the end; or, where the data is valid, the
    game plays, or refuses the move."""
    _, fault, name, reason = BAD_DATA[case]
    choose_start(program)
    if fault == "at_open":
        return expect_fatal(program, name, reason)
    board = board_shown(program)
    start_game(program, board)
    if fault == "at_start":
        return expect_fatal(program, name, reason)
    board.click(1)
    if fault == "at_removal":
        return expect_fatal(program, name, reason)
    board.wait_pegs(ALL_HOLES - {1}, "the first removal")
    board.click(4)
    board.click(1)
    if fault == "refuses":
        box = program.message_box()
        text = program.message_text(box)
        check("Invalid move" in text, f"an empty jump list did not refuse the move: {text!r}")
        program.press_enter(box)
        board.wait_pegs(ALL_HOLES - {1}, "the board unchanged after the refusal")
    else:
        board.wait_pegs(ALL_HOLES - {2, 4}, "the jump from 4 to 1")
    exit_cleanly(program, "the board's Exit")


def scenario_restored_board(program, out):
    """Restore on the maximized board leaves a frame that shows it all."""
    board = open_board(program)
    restore_child(program)
    save_screenshot(os.path.join(out, "restored-board.png"))
    restored = program.board(lambda restored: restored.centre[1] != board.centre[1],
                             "the restored board's 15 pegs, moved from where the maximized board had them")
    start_game(program, restored)
    remove_peg(restored, 5, "the first removal on the restored board")
    exit_cleanly(program, "the board's Exit")


def scenario_non_utf8_folder(program, out):
    """A folder named in Latin-1, not UTF-8: the program still finds its data."""
    board = open_board(program)
    start_game(program, board)
    pegs = remove_peg(board, 4, "the first removal")
    jump(board, pegs, 11, 4)
    exit_cleanly(program, "the board's Exit")


def scenario_long_folder_name(program, out):
    """A folder named with 255 characters and no peg picture in it: the
    message wraps the path inside the box, on the screen, and reads whole."""
    board = open_board(program)
    start_game(program, board)
    box = program.message_box()
    x, y, width, height = program.geometry(box)
    shot = steady_screenshot()
    save_screenshot(os.path.join(out, "long-folder-name.png"))
    check(x >= 0 and y >= 0 and x + width <= shot.width and y + height <= shot.height,
          f"the box {width}x{height} at {x},{y} is not inside the {shot.width}x{shot.height} screen")
    expect_fatal(program, os.path.join(program.folder, "red.bmp"), "missing")


class LeaseHolders:
    """A process for each data file, holding a write lease on it as a file
    server does for a client, and giving it up a second and a half after the
    program opens the file."""

    def __init__(self, folder):
        self.markers = tempfile.mkdtemp(prefix="vantrel-leases-")
        holder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lease_holder.py")
        self.processes = [subprocess.Popen([sys.executable, holder, os.path.join(folder, name),
                                            os.path.join(self.markers, name)], stdout=subprocess.PIPE, text=True)
                          for name in DATA_FILES]
        for process in self.processes:
            check(process.stdout.readline().strip() == "holding", "a lease could not be taken")

    def asked(self):
        return sorted(os.listdir(self.markers))

    def stop(self):
        for process in self.processes:
            process.terminate()
            process.wait()
        shutil.rmtree(self.markers, ignore_errors=True)


def scenario_leased_files(program, out):
    """Every data file held by another process when the program first opens
    it: the program waits for each to be given up, as any reader does, and
    the game plays."""
    holders = LeaseHolders(program.folder)
    try:
        board = open_board(program)
        play_a_jump(program, board, 1, 4, 1)
        check(holders.asked() == sorted(DATA_FILES),
              f"the program did not open every file while it was held: {holders.asked()}")
    finally:
        holders.stop()
    exit_cleanly(program, "the board's Exit")


def scenario_folder_moved(program, out):
    """The program's folder renamed in the middle of a game: the game goes
    on from the folder where it is now, and a message names it there."""
    board = open_board(program)
    start_game(program, board)
    pegs = remove_peg(board, 4, "the first removal")
    moved = program.folder + " moved"
    os.rename(program.folder, moved)
    program.folder = moved
    jump(board, pegs, 11, 4, "the jump from 11 over 7 into 4, after the move")
    os.remove(os.path.join(moved, "red.bmp"))
    start_game(program, board)
    expect_fatal(program, os.path.join(moved, "red.bmp"), "missing")


def scenario_folder_deleted(program, out):
    """The program's folder deleted in the middle of a game, its files with
    it: the next move needs a picture, and the message names the folder
    where it was, as deleted, not with the system's " (deleted)" after it."""
    board = open_board(program)
    start_game(program, board)
    remove_peg(board, 4, "the first removal")
    for name in os.listdir(program.folder):
        os.remove(os.path.join(program.folder, name))
    os.rmdir(program.folder)
    board.click(11)
    board.click(4)
    box = program.message_box()
    text = program.message_text(box)
    check("(deleted)" not in text, f"the message names the folder as the system does: {text!r}")
    program.press_enter(box)
    check(program.wait_exit() == 1, "the program did not end with status 1 after the message")
    said = f"is missing: the program's folder, {program.folder}, has been deleted."
    check(said in text and said in program.error_output(), f"the message does not say {said!r}: {text!r}")


def scenario_long_folder(program, out):
    """A folder whose path is long enough that a full file name in it is too
    long to open: the program opens its files in the folder, and plays."""
    check(len(os.fsencode(program.folder)) + len("/black.bmp") >= 4096, "the folder's path is not long enough")
    board = open_board(program)
    play_a_jump(program, board, 1, 4, 1)
    exit_cleanly(program, "the board's Exit")


def scenario_without_streams(program, out):
    """Started without some standard streams, with Qt warning at start (its
    runtime folder open to all) and after a link with no browser to open it:
    the game plays, and the program ends as it should."""
    program.wait_title(WELCOME)
    open_help(program)
    program.click(*program.link_place(HELP_LINK))
    program.choose("Exit")  # the help screen's
    board = open_board(program)
    play_a_jump(program, board, 1, 4, 1)
    exit_cleanly(program, "the board's Exit")


def scenario_through_the_loader(program, out):
    """Started through its dynamic loader, the system names the loader as the
    program: the program says so, and where to start, instead of looking for
    its data beside the loader."""
    expect_fatal(program, "started through its dynamic loader", "Start the program itself.")


SIGPIPE_IGNORED = 1 << (signal.SIGPIPE - 1)


def ignored_signals(status_line):
    """The mask of a SigIgn line of /proc/PID/status."""
    return int(status_line.split(":", 1)[1].strip(), 16)


def program_ignores(pid):
    with open(f"/proc/{pid}/status") as status:
        return ignored_signals(next(line for line in status if line.startswith("SigIgn:")))


def scenario_link_opener(program, out):
    """The help page's link, clicked: the opener starts as one program with
    the address as its one argument; with none, nothing shows, the error
    stream has a line, and the game goes on. The program at the first word
    of the opener's folder never runs."""
    program.wait_title(WELCOME)
    open_help(program)
    program.click(*program.link_place(HELP_LINK))
    if program.stand_ins.record:
        opened = wait_for(program.stand_ins.opened, "the opener to be started")
        check(opened == HELP_LINK + "\n", f"the opener was handed {opened!r}, not {HELP_LINK}")
        # The program ignores SIGPIPE, so that an error stream with no reader
        # never ends it; what it starts gets the default back.
        check(program_ignores(program.process.pid) & SIGPIPE_IGNORED, "the program does not ignore SIGPIPE")
        check(not ignored_signals(program.stand_ins.opener_signals()) & SIGPIPE_IGNORED,
              "the opener was started with SIGPIPE ignored")
    else:
        wait_for(lambda: HELP_LINK in program.error_output(), "a line on the error stream saying no browser started")
        check(program.no_message_box(), "a message box for a link with no browser")
    check(not program.stand_ins.ran("my"), "the program at the first word of the opener's folder ran")
    leave_help(program)
    exit_cleanly(program)


def large_peg_picture(folder):
    """red.bmp as the largest picture the program takes: 512 by 511 pixels
    of 32 bits, all red."""
    pixels = b"\x00\x00\xff\x00" * (512 * 511)
    with open(os.path.join(folder, "red.bmp"), "wb") as file:
        file.write(bmp_header(512, 511, 32, data_size=len(pixels)) + pixels)


def address_space(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise Failure(f"no VmSize for process {pid}")


def highest_descriptor(pid):
    return max(int(fd) for fd in os.listdir(f"/proc/{pid}/fd"))


def scenario_memory_limit(headroom, program, out):
    """The program's address space limited to what it uses on the board,
    and a little more, before the first pictures are read: the message names
    memory running out, and the file; the program ends with a failure."""
    board = open_board(program)
    limit = address_space(program.process.pid) + headroom
    resource.prlimit(program.process.pid, resource.RLIMIT_AS, (limit, limit))
    start_game(program, board)
    expect_fatal(program, "red.bmp", "memory ran out while reading " + os.path.join(program.folder, "red.bmp"))


def scenario_descriptor_limit(program, out):
    """No descriptor left for the program to open the jump list with: the
    message is drawn and takes Return, and the program ends with a failure."""
    program.wait_title(WELCOME)
    # Drawn first: held to its descriptors before its first paint, the
    # program may never paint (on a loaded machine the title came up first,
    # and the window stayed black).
    for caption in MAIN_MENU:
        program.menu_item(caption)
    limit = highest_descriptor(program.process.pid) + 1
    resource.prlimit(program.process.pid, resource.RLIMIT_NOFILE, (limit, limit))
    choose_start(program)
    expect_fatal(program, "mpeg.dat", "(Too many open files)")


def scenario_system_info(expected, program, out):
    """System Info under a desktop, with the stand-ins the case puts on
    PATH: the desktop's own tool first, one that cannot start gives way to
    the next, and the message only when none starts (expected None)."""
    program.wait_title(WELCOME)
    open_about(program)
    press_system_info(program)
    if expected:
        wait_for(lambda: program.stand_ins.ran(expected), f"{expected} to start")
        check(program.no_message_box(), f"a message although {expected} started")
    else:
        box = program.message_box()
        text = program.message_text(box)
        check("System Information Is Unavailable At This Time" in text, f"the box says {text!r}")
        program.press_enter(box)
    ran = program.stand_ins.tools_that_ran()
    check(ran == ([expected] if expected else []), f"the tools that ran: {ran}")
    close_about(program)  # OK
    exit_cleanly(program)


# Where a link finds its opener, each in a folder whose name has a space in
# it: the program at the first word of that name (my) must never run.
WITH_A_LURE = ("hardinfo", "my")
# Qt warning on the error stream at start (the runtime folder open to all)
# and at the link (no browser on the search path).
QT_WARNS = dict(runtime_mode=0o755, path=("/nonexistent",))

SCENARIOS = {
    "welcome": (scenario_welcome, Start()),
    "whole_game": (scenario_whole_game, Start()),
    "board_exit": (scenario_board_exit, Start()),
    "refusals": (scenario_refusals, Start()),
    "bursts": (scenario_bursts, Start()),
    "missing_jump_list": (scenario_missing_jump_list, Start(leave_out=("mpeg.dat",))),
    "information": (scenario_information, Start()),
    "writes_nothing": (scenario_writes_nothing, Start(watch=True)),
    "non_utf8_folder": (scenario_non_utf8_folder, Start(folder_name=b"Sp\xe9l Vantrel")),
    "restored_board": (scenario_restored_board, Start()),
    "files:leased": (scenario_leased_files, Start()),
    "files:folder_moved": (scenario_folder_moved, Start()),
    "files:folder_deleted": (scenario_folder_deleted, Start()),
    "files:long_folder": (scenario_long_folder, Start(folder_length=4086)),
    "files:long_folder_name": (scenario_long_folder_name, Start(leave_out=("red.bmp",), folder_name=b"v" * 255)),
    "files:closed_stdin": (scenario_without_streams, Start(closed=(0,), **QT_WARNS)),
    "files:closed_stdout": (scenario_without_streams, Start(closed=(1,), **QT_WARNS)),
    "files:closed_stderr": (scenario_without_streams, Start(closed=(2,), **QT_WARNS)),
    "files:closed_all": (scenario_without_streams, Start(closed=(0, 1, 2), **QT_WARNS)),
    # Its error stream full, and Qt warning at start and at the link: nothing
    # it writes there stops the game.
    "files:full_error_stream": (scenario_without_streams, Start(error_stream="full", **QT_WARNS)),
    "files:through_the_loader": (scenario_through_the_loader, Start(through_its_loader=True)),
    # Its error stream a pipe whose reader has gone, and Qt warning at start
    # (no runtime folder named) and at the link, or a fatal error: a write
    # there fails, and the game goes on, or the box shows and ends it.
    "files:broken_error_stream": (scenario_without_streams,
                                  Start(error_stream="broken", runtime_mode=None, path=("/nonexistent",))),
    "files:broken_error_stream_fatal": (scenario_missing_jump_list,
                                        Start(leave_out=("mpeg.dat",), error_stream="broken", runtime_mode=None)),
    "links:xdg_open_in_folder_with_space": (scenario_link_opener, Start(
        tools=WITH_A_LURE, path=("my tools", "."), opener="my tools/xdg-open")),
    "links:browser_in_folder_with_space": (scenario_link_opener, Start(
        tools=WITH_A_LURE, path=(".",), browser=("gone", "my browser/fox"), opener="my browser/fox")),
    "links:no_opener": (scenario_link_opener, Start(tools=WITH_A_LURE, path=(".",), browser=("my browser/fox",))),
    # The program's own process held to a limit.
    "limits:memory_8mib": (functools.partial(scenario_memory_limit, 8 << 20), Start(spoil=large_peg_picture)),
    "limits:memory_2mib": (functools.partial(scenario_memory_limit, 2 << 20), Start(spoil=large_peg_picture)),
    "limits:descriptors": (scenario_descriptor_limit, Start()),
    # System Info under a desktop, with the tools on PATH that work, and
    # those that cannot start; the one it must start.
    "tools:kde_first": (functools.partial(scenario_system_info, "kinfocenter"), Start(
        desktop="KDE", path=(".",), tools=("kinfocenter", "gnome-control-center", "hardinfo"))),
    "tools:gnome_first": (functools.partial(scenario_system_info, "gnome-control-center"), Start(
        desktop="GNOME", path=(".",), tools=("kinfocenter", "gnome-control-center", "hardinfo"))),
    "tools:xfce_first": (functools.partial(scenario_system_info, "xfce4-about"), Start(
        desktop="XFCE", path=(".",), tools=("kinfocenter", "xfce4-about", "hardinfo"))),
    "tools:broken_gives_way": (functools.partial(scenario_system_info, "hardinfo"), Start(
        desktop="KDE", path=(".",), tools=("hardinfo",), broken_tools=("kinfocenter",))),
    "tools:none_starts": (functools.partial(scenario_system_info, None), Start(
        desktop="GNOME", path=(".",), tools=(), broken_tools=("gnome-control-center", "hardinfo"))),
    **{f"bad_data:{case}": (functools.partial(scenario_bad_data, case),
                            Start(spoil=spoilt.spoil, user=RUN_AS.get(case)))
       for case, spoilt in BAD_DATA.items()},
}


def scenario_installed(program, out):
    """The installed program finds its data beside its real executable."""
    board = open_board(program)
    start_game(program, board)
    remove_peg(board, 5, "the first removal")
    exit_cleanly(program, "the board's Exit")


def run_installed(command, out):
    """The installed program, started by its desktop entry's command."""
    folder = tempfile.mkdtemp(prefix="vantrel-installed-")
    bus = AccessibilityBus()
    program = Program(folder, Start(command=tuple(shlex.split(command))))
    try:
        scenario_installed(program, out)
    except Failure as failure:
        return failed(out, "installed", failure)
    finally:
        program.stop()
        bus.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("passed installed: started from its desktop entry, played from its own data")
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--installed":
        return run_installed(sys.argv[2], sys.argv[3])
    executable, out, name = command_line(list(SCENARIOS))
    play, start = SCENARIOS[name]
    return run(executable, out, name, play, start)


if __name__ == "__main__":
    sys.exit(main())
