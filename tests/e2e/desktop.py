#!/usr/bin/python3
"""The real program as players meet it on a desktop: under a window manager
(openbox), with a dark and a high-contrast colour scheme, by the keyboard
alone, in a small window, with a screen reader on the accessibility bus, and
from a command line. What it shows is read off screenshots and off the
accessibility bus.

Run inside an X server with a window manager
(tests/with_x_server.sh --window-manager --screen 1280x800), with Debian's
python3, which has the AT-SPI bindings:
  desktop.py EXECUTABLE OUTPUT_FOLDER SCENARIO
  desktop.py --list
"""

import os
import subprocess
import sys
import time

from harness import SOURCE
from harness.board import ALL_HOLES, RATED, WINNING_GAME, after_jump
from harness.bus import actions, atspi, extents, find, hole_number, is_hole, named, nodes, states, text_roles
from harness.checks import Failure, check, tool, wait_for
from harness.player import (BOARD, HELP, HELP_LINK, MINIMIZE_FROM_TOP_RIGHT, NONE_MAXIMIZED, RESTORE_FROM_TOP_RIGHT,
                            WELCOME, board_shown, close_about, exit_cleanly, leave_help, minimize_child, open_about,
                            open_board, open_help, play_a_jump, press_child_button, remove_peg, restore_child,
                            start_game)
from harness.program import Program, ProgramFolder, Start
from harness.runner import command_line, failed, run
from harness.screen import Screenshot, colours, readable, save_screenshot, steady_screenshot
from harness.x_server import click, key, keys, move_pointer, pointer, press, release, window_geometry, window_shown
from harness.x_server import window_property as x_window_property

HERE = os.path.dirname(os.path.abspath(__file__))
# The welcome screen's light cyan.
WELCOME_GROUND = (0xC0, 0xFF, 0xFF)


def hole_nodes():
    """The board's holes on the bus, by number."""
    found = nodes(is_hole)
    check(len(found) == 15, f"{len(found)} holes on the bus")
    return {hole_number(n): n for n in found}


def focused(holes):
    """The number of the hole that has the focus, or None."""
    found = [number for number, node in holes.items() if "focused" in states(node)]
    return found[0] if len(found) == 1 else None


# Holes of one row stand within this many pixels of each other, up and
# down; the next row is further off.
ROW = 20


def walk(board, holes, start, target):
    """The arrow keys from the hole with the focus to the target, as a
    player steers by what the screen shows: up or down to the target's row,
    then along it. Each key must take the focus to a hole that lies that
    way on the screen."""
    at = start
    while at != target:
        (x, y), (to_x, to_y) = board.centre[at], board.centre[target]
        if abs(to_y - y) >= ROW:
            step = "Up" if to_y < y else "Down"
        else:
            step = "Left" if to_x < x else "Right"
        key(step)
        came = wait_for(lambda: focused(holes) not in (None, at) and focused(holes),
                        f"the focus to leave hole {at} by {step}", 5.0)
        new_x, new_y = board.centre[came]
        that_way = {"Up": new_y <= y - ROW, "Down": new_y >= y + ROW,
                    "Left": abs(new_y - y) < ROW and new_x < x, "Right": abs(new_y - y) < ROW and new_x > x}
        check(that_way[step], f"{step} took the focus from hole {at} at {x, y} to hole {came} at {new_x, new_y}")
        at = came


def expect_texts_readable(window_name, out, picture):
    """Every label of the window, where the screen shows it, stands out from
    its ground by 4.5 to 1 at least."""
    save_screenshot(os.path.join(out, picture))
    shot = Screenshot()
    window = wait_for(lambda: [n for n in named(window_name) if "showing" in states(n)],
                      f"the window {window_name!r} on the bus")[0]
    labels = [n for n in find(window, lambda n: n.get_role() in text_roles() and n.get_name())
              if "showing" in states(n)]
    check(len(labels) >= 3, f"{window_name} shows {len(labels)} texts on the bus")
    for label in labels:
        ground, best = readable(shot, extents(label))
        check(best >= 4.5, f"{window_name}: {label.get_name()!r} stands out from its ground {ground} by "
                           f"{best:.2f} to 1 only")


def expect_caption_readable(caption, shot, state):
    """The caption on the title bar of the child window of that caption, in
    the middle of the bar, stands out from it by 4.5 to 1 at least."""
    frame = frame_of(caption)
    x, y, width, _ = extents(frame)
    top = min(extents(frame.get_child_at_index(i))[1] for i in range(frame.get_child_count()))
    # Clear of the frame's border above and of the bar's outline below.
    box = (x + width // 3, y + 4, width // 3, top - y - 8)
    ground, best = readable(shot, box)
    check(best >= 4.5, f"the caption of the {state} window {caption!r} stands out from its bar {ground} by "
                       f"{best:.2f} to 1 only")


def scheme_read(program, out, name):
    """The welcome screen, the help page and the About box, every text
    readable; the captions of the About box and of the board restored,
    active, and of the welcome screen behind it, inactive."""
    program.wait_title(WELCOME)
    expect_texts_readable("Welcome", out, f"{name}-welcome.png")
    open_help(program)
    expect_texts_readable("Help 1 -- General Information", out, f"{name}-help.png")
    leave_help(program)
    open_about(program)
    expect_texts_readable("About Vantrel", out, f"{name}-about.png")
    expect_caption_readable("About Vantrel", steady_screenshot(), "active")
    close_about(program)
    open_board(program)
    save_screenshot(os.path.join(out, f"{name}-board.png"))
    restore_child(program)
    move_pointer(0, 0)
    save_screenshot(os.path.join(out, f"{name}-board-restored.png"))
    shot = steady_screenshot()
    expect_caption_readable("Game Board", shot, "active")
    expect_caption_readable("Welcome", shot, "inactive")
    exit_cleanly(program, "the board's Exit")


def scenario_dark_scheme(program, out):
    """Under a dark colour scheme: every text and caption readable."""
    scheme_read(program, out, "dark")


def scenario_high_contrast(program, out):
    """Under a high-contrast colour scheme, white on black with a cyan
    selection: every text and caption readable."""
    scheme_read(program, out, "high-contrast")


def scenario_keyboard_only(program, out):
    """The whole program without the mouse: the board from the menu bar, a
    game down to its ratings, the help page and its link, the About box and
    System Info, and Exit from the menu bar."""
    program.wait_title(WELCOME)
    steady_screenshot()
    move_pointer(0, 0)
    keys("F10", "Right", "Return")  # Start
    board = board_shown(program)
    key("Return")  # Start has the focus: the instructions
    program.dismiss_message()
    keys("Tab", "Tab")  # past Cancel Move, to hole 1
    holes = hole_nodes()
    wait_for(lambda: focused(holes) == 1, "the focus on hole 1 after Tab", 5.0)
    at = 1
    key("space")
    pegs = ALL_HOLES - {1}
    board.wait_pegs(pegs, "hole 1 emptied from the keyboard")
    for number, (start, end) in enumerate(WINNING_GAME, 1):
        walk(board, holes, at, start)
        key("space")
        walk(board, holes, start, end)
        key("space")
        at = end
        pegs = after_jump(pegs, start, end)
        if len(pegs) in RATED:
            program.dismiss_message()
        board.wait_pegs(pegs, f"jump {number}, {start} to {end}, from the keyboard")
        if number == 5:
            # The picture of a game in play at the top of the README: the
            # board as a player sees it, filling the workspace, nothing of
            # the welcome screen behind it showing through.
            check(WELCOME_GROUND not in colours(steady_screenshot()),
                  "the welcome screen shows through the maximized board")
            save_screenshot(os.path.join(out, "board-in-play.png"), 800)
    save_screenshot(os.path.join(out, "keyboard-game-won.png"))
    key("ctrl+Tab")  # to the welcome screen, and its main menu
    program.wait_title(WELCOME)
    keys("F10", "Return")  # Help
    program.wait_title(HELP)
    keys("Tab", "Return")  # the link
    opened = wait_for(program.stand_ins.opened, "the link to reach the browser", 20.0)
    check(opened.strip() == HELP_LINK, f"the browser was handed {opened!r}, not {HELP_LINK}")
    keys("F10", "Return")  # the help page's Exit
    program.wait_title(WELCOME)
    keys("F10", "Right", "Right", "Return")  # About
    program.wait_title(NONE_MAXIMIZED)
    key("alt+s")
    wait_for(lambda: program.stand_ins.ran("hardinfo"), "the system information tool to start")
    close_about(program)  # OK
    keys("F10", "Left", "Return")  # Exit, the last item
    check(program.wait_exit() == 0, "Exit from the keyboard did not end the program cleanly")


def scenario_focus_stays(program, out):
    """The focus left on a hole stays there as the player goes to the welcome
    screen and back by Ctrl+Tab, and through the About box: the bus hears the
    same hole focused, and Space acts on it at once."""
    program.wait_title(WELCOME)
    steady_screenshot()
    move_pointer(0, 0)
    keys("F10", "Right", "Return")  # Start
    board = board_shown(program)
    key("Return")  # the instructions
    program.dismiss_message()
    keys("Tab", "Tab", "Tab", "Tab")  # past Cancel Move, to hole 3

    def expect_focus_on_hole_3(after):
        wait_for(lambda: [n for n in named("Hole 3") if "focused" in states(n)], f"the focus on hole 3 {after}")

    expect_focus_on_hole_3("after Tab")
    for round in (1, 2):
        key("ctrl+Tab")
        program.wait_title(WELCOME)
        key("ctrl+Tab")
        program.wait_title(BOARD)
        expect_focus_on_hole_3(f"after Ctrl+Tab there and back, round {round}")
    key("space")
    board.wait_pegs(ALL_HOLES - {3}, "hole 3 emptied by Space where the focus came back")
    key("ctrl+Tab")
    program.wait_title(WELCOME)
    keys("F10", "Right", "Right", "Return")  # About
    program.wait_title(NONE_MAXIMIZED)
    close_about(program)
    key("ctrl+Tab")
    program.wait_title(BOARD)
    expect_focus_on_hole_3("after the About box")
    save_screenshot(os.path.join(out, "focus-came-back.png"))
    keys("F10", "Return")  # the board's Exit
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def frame_of(caption):
    return wait_for(lambda: named(caption), f"the window {caption!r} on the bus")[0]


def scenario_windows_come_back(program, out):
    """A minimized board stays in sight behind the welcome screen, and its
    menu item brings it back with its game; the title follows."""
    board = open_board(program)
    start_game(program, board)
    remove_peg(board, 1, "the first removal")
    minimize_child(program)
    steady_screenshot()
    x, y, width, _ = program.geometry(program.main_window())
    program.click(x + width // 2, y + 200)  # the welcome screen
    save_screenshot(os.path.join(out, "minimized-board-in-sight.png"))
    bar = frame_of("Game Board")
    check("showing" in states(bar), "the minimized board is not showing")
    ground, _ = readable(Screenshot(), extents(bar))
    check(ground != WELCOME_GROUND, f"the minimized board's bar {extents(bar)} is under the welcome screen")
    check(program.title() == NONE_MAXIMIZED, f"the title reads {program.title()!r} with no child maximized")
    program.choose("Start")  # with the board open
    program.wait_title(BOARD)
    board.wait_pegs(ALL_HOLES - {1}, "the board back with its game")
    save_screenshot(os.path.join(out, "board-brought-back.png"))
    key("ctrl+Tab")
    program.wait_title(WELCOME)
    key("ctrl+Tab")
    program.wait_title(BOARD)
    exit_cleanly(program, "the board's Exit")


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def scenario_restored_in_view(program, out):
    """Maximized at 1280 by 800, the board fills the workspace; restored, it
    stands whole in it."""
    open_board(program)
    x, y, width, height = program.geometry(program.main_window())
    frame = extents(frame_of("Game Board"))
    check(frame[2] == width and frame[1] + frame[3] == y + height,
          f"the maximized board {frame} does not fill the window {x, y, width, height}")
    restore_child(program)
    save_screenshot(os.path.join(out, "restored-board-in-view.png"))
    frame = extents(frame_of("Game Board"))
    window = program.geometry(program.main_window())
    check(inside(frame, window), f"the restored board {frame} runs out of the window {window}")
    program.board()
    exit_cleanly(program, "the board's Exit")


def window_property(window, name):
    """A property of the window as its values (a text, or a list of numbers
    or atoms' names), or an empty list where it has none."""
    value = x_window_property(window, name)
    return [] if value is None else value


def no_longer_maximized(window):
    return not any(state.startswith("_NET_WM_STATE_MAXIMIZED") for state in window_property(window, "_NET_WM_STATE"))


def scenario_small_window(program, out):
    """A main window of 520 by 360: the workspace shows scroll bars, and the
    board's last controls can be scrolled into sight."""
    program.wait_title(WELCOME)
    window = program.main_window()
    tool("wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz")
    wait_for(lambda: no_longer_maximized(window), "the window no longer maximized")
    tool("xdotool", "windowsize", "--sync", window, "520", "360")
    wait_for(lambda: program.geometry(window)[2:] == (520, 360), "the window at 520 by 360")
    steady_screenshot()
    program.choose("Start")
    program.wait_title(BOARD)
    save_screenshot(os.path.join(out, "small-window.png"))
    cancel = named("Cancel Move", atspi().Role.PUSH_BUTTON)[0]
    client = program.geometry(window)
    check(not inside(extents(cancel), client), "Cancel Move is in sight without scrolling")
    # The wheel over the workspace, down and to the right, as a player
    # scrolls it.
    x, y, width, height = client
    move_pointer(x + width // 2, y + height // 2)
    for button in ("5", "7"):
        click(button, repeat=20, delay=0.03)
    save_screenshot(os.path.join(out, "small-window-scrolled.png"))
    check(inside(extents(cancel), program.geometry(window)), "Cancel Move cannot be scrolled into sight")
    exit_cleanly(program, "the board's Exit")


def scenario_main_window_restored(program, out):
    """The main window, opened maximized by the window manager and restored,
    stands whole on the screen, its title bar and its edges within it, so
    that the mouse can take it by its title bar."""
    program.wait_title(WELCOME)
    window = program.main_window()
    wait_for(lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in window_property(window, "_NET_WM_STATE"),
             "the window maximized by the window manager")
    tool("wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz")
    wait_for(lambda: no_longer_maximized(window), "the window restored")
    steady_screenshot()
    save_screenshot(os.path.join(out, "main-window-restored.png"))
    x, y, width, height = program.geometry(window)
    left, right, top, bottom = window_property(window, "_NET_FRAME_EXTENTS")
    frame = (x - left, y - top, width + left + right, height + top + bottom)
    screen = Screenshot()
    check(top > 0, "the window manager drew no title bar")
    check(inside(frame, (0, 0, screen.width, screen.height)),
          f"the restored window's frame {frame} runs off the screen of {screen.width} by {screen.height}")
    exit_cleanly(program)


def scenario_message_boxes(program, out):
    """A message box is a dialog to the window manager that offers only what
    works on it: its own title bar, with its close box alone, and no frame
    of openbox's, whose minimize and maximize did nothing; it is wide enough
    for its title, and as wide as its longest line. While it is up, nothing
    behind it acts: the main window's own buttons in openbox's frame neither
    restore nor minimize it. The box moves by its title bar, and its close
    box is OK."""
    board = open_board(program)
    program.press_button("Start", board)
    box = program.message_box()
    check_dialog(box, "the instructions", out)
    lines = [line for line in program.message_text(box).splitlines() if line.strip()]
    check("Remove a peg by clicking on a red peg" in lines, f"the instructions read {lines}")
    program.press_enter(box)
    remove_peg(board, 1, "the first removal")
    board.click(6)
    board.click(6)
    box = program.message_box()
    check_dialog(box, "a refusal", out)
    main = program.main_window()
    for button in (RESTORE_FROM_TOP_RIGHT, MINIMIZE_FROM_TOP_RIGHT):
        press_child_button(program, button)
    # openbox takes the clicks in turn, the box's move last: once the box
    # has moved, the clicks before it have done all they were going to.
    drag_by_title_bar(box, 60, 40)
    save_screenshot(os.path.join(out, "message-box-moved.png"))
    check("_NET_WM_STATE_MAXIMIZED_VERT" in window_property(main, "_NET_WM_STATE") and in_sight(main),
          f"a click on the main window's buttons behind the box left it {window_property(main, '_NET_WM_STATE')}")
    check(in_sight(box), "the box went out of sight as the main window's buttons were clicked")
    # openbox minimizes the box from its window menu or its keys all the
    # same: the box, and the main window the window manager hides with it,
    # come back at once.
    tool("xdotool", "windowminimize", box)
    wait_for(lambda: in_sight(box) and in_sight(main), "the box and the main window back in sight after the box "
             "was minimized")
    save_screenshot(os.path.join(out, "message-box-after-minimize.png"))
    title_bar(box).do_action(0)
    wait_for(lambda: not window_shown(box), "the box to close by its close box")
    board.wait_pegs(ALL_HOLES - {1}, "the board as it was after the refusal")
    exit_cleanly(program, "the board's Exit")


def in_sight(window):
    """Mapped, and not hidden (minimized) by the window manager."""
    return window_shown(window) and "_NET_WM_STATE_HIDDEN" not in window_property(window, "_NET_WM_STATE")


def title_bar(box):
    """The box's own title bar on the bus: named by the box's title, inside
    the alert of that name (Qt's bridge tells a title bar's role as text's)."""
    Atspi = atspi()
    alerts = wait_for(lambda: [n for n in named("Vantrel", Atspi.Role.ALERT) if "showing" in states(n)],
                      "the box on the bus")
    bars = [n for n in find(alerts[0], lambda n: n.get_name() == "Vantrel") if n.get_role() != Atspi.Role.ALERT]
    check(len(bars) == 1, f"the box has no title bar of its own: {[(n.get_role_name(), n.get_name()) for n in bars]}")
    return bars[0]


def drag_by_title_bar(box, right, down):
    """Takes the box by its title bar with the mouse and moves it that far,
    as a player does: the box follows the pointer."""
    bar = extents(title_bar(box))
    start = (bar[0] + bar[2] // 3, bar[1] + bar[3] // 2)
    move_pointer(*start)

    def place():
        return window_geometry(box)[:2]
    before = place()
    press(1)
    try:
        # The window manager takes the move over once the program asks it
        # to, from where the pointer is by then: the pointer edges on until
        # the box follows it.
        edged = [0]

        def began():
            edged[0] += 1
            move_pointer(start[0] + edged[0], start[1])
            return place() != before
        wait_for(began, "the window manager to move the box by its title bar", 10.0)

        # The window manager may still have edges of the pointer to follow:
        # on a loaded machine the box once did not end where the last move
        # should have put it. It is at rest once it stands as far from the
        # pointer at two looks in turn.
        seen = [None]

        def at_rest():
            (box_x, box_y), (at_x, at_y) = place(), pointer()
            offset = (box_x - at_x, box_y - at_y)
            rested = offset == seen[0]
            seen[0] = offset
            return rested
        wait_for(at_rest, "the box to come to rest under the pointer", 10.0)
        (x, y), (pointer_x, pointer_y) = place(), pointer()
        move_pointer(pointer_x + right, pointer_y + down)
        wait_for(lambda: place() == (x + right, y + down), f"the box to follow its title bar {right}, {down} "
                 f"pixels from {x, y}", 10.0)
    finally:
        release(1)


def check_dialog(box, what, out):
    save_screenshot(os.path.join(out, f"message-box-{what.replace(' ', '-')}.png"))
    kind = window_property(box, "_NET_WM_WINDOW_TYPE")
    check(kind[:1] == ["_NET_WM_WINDOW_TYPE_DIALOG"], f"{what}: the box is a {kind!r} window")
    # What the box asks of the window manager: no frame (Motif's hints:
    # decorations given, and none), which openbox draws with minimize and
    # maximize whatever a dialog asks; openbox frames it with nothing.
    flags, _, decorations = window_property(box, "_MOTIF_WM_HINTS")[:3]
    check(flags & 0x2 and decorations == 0, f"{what}: the box asks for the decorations {decorations:#x}")
    frame = window_property(box, "_NET_FRAME_EXTENTS")
    check(frame == [0, 0, 0, 0], f"{what}: the window manager framed the box with {frame}")
    # Nor does the window manager offer maximize, as the box's size is fixed.
    allowed = window_property(box, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
        check(action not in allowed, f"{what}: the window manager offers {action} on the box")
    bar = title_bar(box)
    check(actions(bar) == ["close"], f"{what}: the box's title bar offers {actions(bar)}, not its close box alone")
    place = window_geometry(box)
    check(place[2] >= 170, f"{what}: the box is {place[2]} pixels wide, too narrow for its title bar")
    # Where the program holds the box is where it is: a screen reader's
    # place for it, and a move by its title bar, start from there.
    alert = [n for n in named("Vantrel", atspi().Role.ALERT) if "showing" in states(n)][0]
    check(extents(alert) == place, f"{what}: the box is at {place}, the program holds it at {extents(alert)}")
    # One thing focused, to a screen reader: the OK button, no panel with it.
    on_focus = wait_for(lambda: nodes(lambda n: "focused" in states(n)), f"{what}: the focus on the bus")
    check([n.get_name() for n in on_focus] == ["OK"] and on_focus[0].get_role() == atspi().Role.PUSH_BUTTON,
          f"{what}: the bus hears focused {[(n.get_name(), n.get_role_name()) for n in on_focus]}")


def scenario_window_class(program, out):
    """The window names the desktop entry's class, so that docks tie the
    running game to its launcher."""
    window = program.main_window()
    names = window_property(window, "WM_CLASS")
    entry = os.path.join(SOURCE, "desktop", "example.orlwick.Vantrel.desktop")
    with open(entry) as file:
        wanted = [line.split("=", 1)[1].strip() for line in file if line.startswith("StartupWMClass=")]
    check(wanted, "the desktop entry names no window class")
    # WM_CLASS holds the instance's name and the class's, each ended by a NUL.
    check(names.split("\0")[1:2] == [wanted[0]],
          f"the window's class is {names!r}, the entry's StartupWMClass {wanted[0]}")
    exit_cleanly(program)


def scenario_right_to_left(program, out):
    """Laid out from right to left (Qt's -reverse): the menu bar mirrored,
    the About box opens and closes (its screenshot shows its captions
    reading as from left to right), the board plays, and its Exit ends the
    game."""
    program.wait_title(WELCOME)
    check(program.menu_shows(["Exit", "About", "Start", "Help"]), "the menu bar is not mirrored")
    open_about(program)
    save_screenshot(os.path.join(out, "right-to-left-about.png"))
    close_about(program)
    board = open_board(program)
    save_screenshot(os.path.join(out, "right-to-left-board.png"))
    play_a_jump(program, board, 1, 4, 1)
    exit_cleanly(program, "the board's Exit")


def scenario_screen_reader(program, out):
    """Over the accessibility bus: a press that brings a rating returns at
    once; the links are links that a press opens; the welcome screen behind
    the maximized board is not showing; the focus has a name."""
    program.wait_title(WELCOME)
    welcome = frame_of("Welcome")
    check("showing" in states(welcome), "the welcome screen does not show at start")
    board = open_board(program)
    check("showing" not in states(frame_of("Welcome")), "the welcome screen shows behind the maximized board")
    focused = wait_for(lambda: nodes(lambda n: "focused" in states(n)), "the focus on the bus")
    check(all(n.get_name() for n in focused), f"the focus has no name: {[n.get_role_name() for n in focused]}")
    start_game(program, board)
    board.click(1)
    pegs = ALL_HOLES - {1}
    holes = hole_nodes()
    for number, (start, end) in enumerate(WINNING_GAME[:10], 1):
        holes[start].do_action(0)
        began = time.monotonic()
        holes[end].do_action(0)
        took = time.monotonic() - began
        pegs = after_jump(pegs, start, end)
        if len(pegs) in RATED:
            check(took < 1.0, f"the press that brings a rating took {took:.1f} s to return")
            program.dismiss_message()
        board.wait_pegs(pegs, f"jump {number} pressed over the bus")
    holes[2].do_action(0)
    wait_for(lambda: "selected" in states(holes[2]), "the chosen hole heard as selected", 5.0)
    key("ctrl+Tab")
    program.wait_title(WELCOME)
    open_help(program)
    link = wait_for(lambda: named(HELP_LINK), "the link on the bus")[0]
    check(link.get_role() == atspi().Role.LINK, f"the link reads as a {link.get_role_name()!r}")
    check(actions(link), "the link offers no action")
    link.do_action(0)
    opened = wait_for(program.stand_ins.opened, "the link to reach the browser", 20.0)
    check(opened.strip() == HELP_LINK, f"the browser was handed {opened!r}")
    leave_help(program)
    exit_cleanly(program)


# Argument lists that are Qt's options alone, in every spelling Qt takes:
# the game starts. X11's own (-display, -geometry, ...) are Qt's here, on X11.
QT_OPTIONS = (
    ["-reverse", "--style", "fusion", "-qwindowgeometry", "900x700+10+10", "-nograb", "-name", "vantrel-test"],
    ["--reverse", "-style=fusion", "-platformtheme", "none", "-widgetcount", "-geometry", "800x600",
     "--display", "{display}"],
    ["-style", "-stylesheet", "-platformpluginpath", "/nonexistent", "-session", "vantrel_1", "-qwindowgeometry"],
)
# Whatever is not the program's own or Qt's, and those of Qt's that the game
# refuses (-visual, -stylesheet, -qwindowicon, -icon): the usage, and status
# 2, with a display or without one. The first three were once read as
# bundled -v.
REFUSED = (["-vx"], ["-verbose"], ["-r"], ["--frob"], ["a-file.dat"], ["-x", "--help-me"], ["-style"],
           ["-reverse", "--frob"], ["-platform=offscreen"], ["--frob", "--help"], ["-visual", "0"],
           ["--visual", "999999"], ["-stylesheet", "/dev/zero"], ["-stylesheet={sheet}"], ["-qwindowicon", "{sheet}"],
           ["-reverse", "-icon", "{sheet}"])


def scenario_command_line(executable, out):
    """--help, --help-all and --version answer and end, with a display or
    without one; Qt's own options go to Qt and the game starts; any other
    argument is refused with the usage and status 2, with a display or
    without one."""
    display = dict(os.environ)
    no_display = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}

    def run(arguments, env):
        return subprocess.run([executable, *arguments], capture_output=True, text=True, timeout=60, env=env)
    for env, where in ((display, "with a display"), (no_display, "without a display")):
        shown = run(["--help"], env)
        check(shown.returncode == 0 and "--version" in shown.stdout and "Usage: vantrel" in shown.stdout
              and "--reverse" not in shown.stdout, f"--help {where}: status {shown.returncode}, {shown.stdout!r}")
        shown = run(["--help-all"], env)
        check(shown.returncode == 0 and "--reverse" in shown.stdout and "--style <style>" in shown.stdout,
              f"--help-all {where}: status {shown.returncode}, {shown.stdout!r}")
        shown = run(["--version"], env)
        check(shown.returncode == 0 and shown.stdout.startswith("Vantrel ") and shown.stdout.count(".") == 2,
              f"--version {where}: status {shown.returncode}, {shown.stdout!r}")
        for wrong in REFUSED:
            wrong = [part.format(sheet=os.devnull) for part in wrong]
            shown = run(wrong, env)
            check(shown.returncode == 2 and "Usage: vantrel" in shown.stderr and not shown.stdout,
                  f"{wrong} {where}: status {shown.returncode}, {shown.stderr!r}")
    with ProgramFolder(executable) as folder:
        for options in QT_OPTIONS:
            arguments = tuple(option.format(display=os.environ["DISPLAY"]) for option in options)
            program = Program(folder, Start(arguments=arguments))
            try:
                program.main_window()
            except Failure as failure:
                raise Failure(f"{list(arguments)}: {failure}")
            finally:
                program.stop()
        # On another platform, which Qt loads for it: no window here.
        program = Program(folder, Start(arguments=("-platform", "offscreen")))
        try:
            def offscreen():
                if program.process.poll() is not None:
                    raise Failure(f"-platform offscreen: the program ended with status "
                                  f"{program.process.returncode}: {program.error_output()}")
                with open(f"/proc/{program.process.pid}/maps") as maps:
                    return "libqoffscreen" in maps.read()
            wait_for(offscreen, "the program to load the offscreen platform", 30.0)
        finally:
            program.stop()


def on_a_desktop(**start):
    """Started as from a desktop whose browser is an xdg-open on the search
    path that writes down the address it is handed, and whose system
    information tool is hardinfo."""
    return Start(opener="xdg-open", **start)


SCENARIOS = {
    "dark_scheme": (scenario_dark_scheme, on_a_desktop(kde=os.path.join(HERE, "dark.kdeglobals"))),
    "high_contrast": (scenario_high_contrast, on_a_desktop(kde=os.path.join(HERE, "high-contrast.kdeglobals"))),
    "keyboard_only": (scenario_keyboard_only, on_a_desktop()),
    "focus_stays": (scenario_focus_stays, on_a_desktop()),
    "windows_come_back": (scenario_windows_come_back, on_a_desktop()),
    "restored_in_view": (scenario_restored_in_view, on_a_desktop()),
    "small_window": (scenario_small_window, on_a_desktop()),
    "main_window_restored": (scenario_main_window_restored, on_a_desktop()),
    "message_boxes": (scenario_message_boxes, on_a_desktop()),
    "window_class": (scenario_window_class, on_a_desktop()),
    "screen_reader": (scenario_screen_reader, on_a_desktop()),
    "right_to_left": (scenario_right_to_left, on_a_desktop(arguments=("-reverse",))),
}


def main():
    executable, out, name = command_line(list(SCENARIOS) + ["command_line"])
    if name == "command_line":
        try:
            scenario_command_line(executable, out)
        except Failure as failure:
            return failed(out, "command_line", failure, screenshot=False)
        print("passed command_line")
        return 0
    play, start = SCENARIOS[name]
    return run(executable, out, name, play, start, told_as=f"desktop {name}")


if __name__ == "__main__":
    sys.exit(main())
