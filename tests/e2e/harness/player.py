"""What a player does, in the game's own words: open the board, start a
game, remove a peg, jump, dismiss a box, open the help page and the About
box, leave. Each waits for what the player then sees."""

from harness.board import ALL_HOLES, JUMPED, after_jump
from harness.checks import check
from harness.x_server import key, move_pointer

# The main window's title, as each child maximized in it names it, and as
# it reads with none maximized (the About box up, a board restored).
WELCOME = "Vantrel Game - [Welcome]"
BOARD = "Vantrel Game - [Game Board]"
HELP = "Vantrel Game - [Help 1 -- General Information]"
NONE_MAXIMIZED = "Vantrel Game"
# The menu bar of the main window, as the welcome screen and the About box
# show it.
MAIN_MENU = ["Help", "Start", "About", "Exit"]
# The help page's link.
HELP_LINK = "http://www.orlwick.example/vtr/educat.php"
# The maximized child's buttons in the menu bar's corner, from the window's
# top right: minimize and restore (they have no name on the bus).
MINIMIZE_FROM_TOP_RIGHT = (-48, 9)
RESTORE_FROM_TOP_RIGHT = (-32, 9)


def choose_start(program):
    """The main menu's Start, from the welcome screen."""
    program.wait_title(WELCOME)
    program.choose("Start")


def board_shown(program):
    """The board, once it fills the main window with its 15 pegs."""
    program.wait_title(BOARD)
    return program.board()


def open_board(program):
    choose_start(program)
    return board_shown(program)


def start_game(program, board):
    """Presses Start and dismisses the instructions."""
    program.press_button("Start", board)
    program.dismiss_message()


def remove_peg(board, hole, what=None):
    """Clicks a peg of a full board, which takes it off: the pegs left, once
    the board shows them."""
    board.click(hole)
    pegs = set(ALL_HOLES - {hole})
    board.wait_pegs(pegs, what or f"the first removal, hole {hole}")
    return pegs


def jump(board, pegs, start, end, what=None):
    """Clicks the peg at start and the hole at end it jumps into: the pegs
    left, once the board shows them."""
    board.click(start)
    board.click(end)
    pegs = after_jump(pegs, start, end)
    board.wait_pegs(pegs, what or f"the jump from {start} over {JUMPED[start, end]} into {end}")
    return pegs


def play_a_jump(program, board, removed, start, end):
    """Start, the first removal and one jump; the board read after each."""
    start_game(program, board)
    return jump(board, remove_peg(board, removed), start, end)


def press_child_button(program, offset):
    """Clicks one of the maximized child's buttons at the right of the menu
    bar (MINIMIZE_FROM_TOP_RIGHT, RESTORE_FROM_TOP_RIGHT)."""
    x, y, width, _ = program.geometry(program.main_window())
    program.click(x + width + offset[0], y + offset[1])


def restore_child(program):
    """The maximized child restored by its button: no child is then."""
    press_child_button(program, RESTORE_FROM_TOP_RIGHT)
    program.wait_title(NONE_MAXIMIZED)


def minimize_child(program):
    press_child_button(program, MINIMIZE_FROM_TOP_RIGHT)
    program.wait_title(NONE_MAXIMIZED)


def open_help(program):
    program.choose("Help")
    program.wait_title(HELP)


def leave_help(program):
    """The help page's Exit, back to the welcome screen."""
    program.choose("Exit")
    program.wait_title(WELCOME)


def open_about(program):
    program.choose("About")
    program.wait_title(NONE_MAXIMIZED)


def close_about(program, by="Escape"):
    """The About box closed from the keyboard (Escape, or Return on OK),
    back to the welcome screen."""
    key(by)
    program.wait_title(WELCOME)


def press_system_info(program):
    """System Info... by its access key, Alt+S, the pointer over the main
    window."""
    x, y, width, height = program.geometry(program.main_window())
    move_pointer(x + width // 2, y + height // 2)
    key("alt+s")


def exit_cleanly(program, what="Exit"):
    """Exit on the menu bar there is (the main one, the board's or the help
    page's last): the program ends with status 0."""
    program.choose("Exit")
    status = program.wait_exit()
    check(status == 0, f"{what} ended the program with status {status}")


def expect_fatal(program, name, reason):
    """The message box of a fatal error names name and reason; dismissed,
    the program ends with a failure, having said the message on its error
    stream too, where it has one."""
    box = program.message_box()
    text = program.message_text(box)
    check(name in text and reason in text, f"the message does not say {name} {reason}: {text!r}")
    program.press_enter(box)
    status = program.wait_exit()
    check(status > 0, f"after the message the program ended with status {status}, not a failure")
    if program.has_error_stream:
        first = text.strip().splitlines()[0] if text.strip() else ""
        check(first and first in program.error_output(), f"the error stream does not say {first!r}")
