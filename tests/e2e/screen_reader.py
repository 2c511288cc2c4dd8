#!/usr/bin/python3
"""The board as a screen reader sees it: names and descriptions read over
the AT-SPI bus from outside the program, before and after a jump.

Run inside an X server (tests/with_x_server.sh) with Debian's python3, which has the AT-SPI
bindings: screen_reader.py EXECUTABLE OUTPUT_FOLDER
"""

import os
import sys

from harness.board import ALL_HOLES
from harness.bus import AccessibilityBus, application, atspi, find, hole_number, is_hole
from harness.checks import Failure, check, wait_for
from harness.player import exit_cleanly, jump, open_board, start_game
from harness.program import Program, ProgramFolder
from harness.runner import failed, sanitizer_report


def holes(application):
    """Hole number to (role, description), as the bus reports them; roles
    are Atspi.Role values, whose wording differs between versions."""
    return {hole_number(node): (node.get_role(), node.get_description()) for node in find(application, is_hole)}


def scenario(program, out):
    board = open_board(program)
    app = wait_for(application, "the program on the accessibility bus", 20.0)
    before = wait_for(lambda: len(holes(app)) == 15 and holes(app), "15 holes on the bus", 20.0)
    check(all(role == atspi().Role.CHECK_BOX and text == "peg" for role, text in before.values()),
          f"a new board does not read as 15 pegs: {before}")

    start_game(program, board)
    board.click(4)
    pegs = jump(board, ALL_HOLES - {4}, 11, 4)
    after = wait_for(lambda: holes(app)[7][1] == "empty" and holes(app), "hole 7 read as empty", 10.0)
    empty = sorted(n for n, (_, text) in after.items() if text == "empty")
    check(empty == [7, 11], f"the bus reads other holes as empty: {empty}")

    # Presses over the bus while "Invalid move" is up reach nothing: a
    # screen reader is not held back by the box as the mouse is.
    board.click(6)
    board.click(6)
    box = program.message_box()
    nodes = find(app, is_hole)
    check(len(nodes) == 15, f"{len(nodes)} holes on the bus under the message")
    for _ in range(20):
        for node in nodes:
            node.do_action(0)
    text = program.message_text(box)
    check("Invalid move" in text, f"the box up was not the refusal: {text!r}")
    program.press_enter(box)
    check(program.no_message_box(), "the presses under the box brought up another")
    check(holes(app) == after, f"the presses under the box changed the board: {holes(app)}")
    jump(board, pegs, 2, 7, "the jump from 2 over 4 into 7 after the presses")
    exit_cleanly(program, "the board's Exit")
    sanitizer_report(program.error_output())


def main():
    executable, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    bus = AccessibilityBus()
    folder = ProgramFolder(os.path.abspath(executable))
    program = Program(folder.path)
    try:
        scenario(program, out)
        print("passed screen_reader: holes named and described over AT-SPI, before and after a jump; "
              "presses under a message box reach nothing")
        return 0
    except Failure as failure:
        return failed(out, "screen_reader", failure)
    finally:
        program.stop()
        folder.remove()
        bus.stop()


if __name__ == "__main__":
    sys.exit(main())
