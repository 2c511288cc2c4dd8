#!/usr/bin/python3
"""The board as a screen reader sees it: names and descriptions read over
the AT-SPI bus from outside the program, before and after a jump.

Run inside an X server (tests/with_x_server.sh) with Debian's python3, which has the AT-SPI
bindings: screen_reader.py EXECUTABLE OUTPUT_FOLDER
"""

import os
import re
import shutil
import sys

import e2e


atspi, application, find = e2e.atspi, e2e.application, e2e.find


def holes(application):
    """Hole number to (role, description), as the bus reports them; roles
    are Atspi.Role values, whose wording differs between versions."""
    report = {}
    for node in find(application, lambda n: re.fullmatch(r"Hole \d+", n.get_name() or "")):
        report[int(node.get_name().split()[1])] = (node.get_role(), node.get_description())
    return report


def main():
    executable, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    bus = e2e.start_accessibility_bus()

    folder = e2e.program_folder(os.path.abspath(executable))
    program = e2e.Program(folder)
    try:
        board = e2e.open_board(program)

        app = e2e.wait_for(application, "the program on the accessibility bus", 20.0)
        before = e2e.wait_for(lambda: len(holes(app)) == 15 and holes(app), "15 holes on the bus", 20.0)
        e2e.check(all(role == atspi().Role.CHECK_BOX and text == "peg" for role, text in before.values()),
                  f"a new board does not read as 15 pegs: {before}")

        e2e.start_game(program, board)
        program.click(*board.centre[4])
        program.click(*board.centre[11])
        program.click(*board.centre[4])
        board.wait_pegs(set(range(1, 16)) - {7, 11}, "the jump from 11 over 7 into 4")
        after = e2e.wait_for(lambda: holes(app)[7][1] == "empty" and holes(app), "hole 7 read as empty", 10.0)
        empty = sorted(n for n, (_, text) in after.items() if text == "empty")
        e2e.check(empty == [7, 11], f"the bus reads other holes as empty: {empty}")

        # Presses over the bus while "Invalid move" is up reach nothing: a
        # screen reader is not held back by the box as the mouse is.
        program.click(*board.centre[6])
        program.click(*board.centre[6])
        box = program.message_box()
        nodes = find(app, lambda n: re.fullmatch(r"Hole \d+", n.get_name() or ""))
        e2e.check(len(nodes) == 15, f"{len(nodes)} holes on the bus under the message")
        for _ in range(20):
            for node in nodes:
                node.do_action(0)
        text = program.message_text(box)
        e2e.check("Invalid move" in text, f"the box up was not the refusal: {text!r}")
        program.press_enter(box)
        e2e.check(program.no_message_box(), "the presses under the box brought up another")
        e2e.check(holes(app) == after, f"the presses under the box changed the board: {holes(app)}")
        program.click(*board.centre[2])
        program.click(*board.centre[7])
        board.wait_pegs(set(range(1, 16)) - {2, 4, 11}, "the jump from 2 over 4 into 7 after the presses")
        program.choose("Exit")
        e2e.check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")
        e2e.sanitizer_report(program.error_output())
        print("passed screen_reader: holes named and described over AT-SPI, before and after a jump; "
              "presses under a message box reach nothing")
        return 0
    except e2e.Failure as failure:
        return e2e.failed(out, "screen_reader", failure)
    finally:
        program.stop()
        shutil.rmtree(folder, ignore_errors=True)
        e2e.stop_accessibility_bus(bus)


if __name__ == "__main__":
    sys.exit(main())
