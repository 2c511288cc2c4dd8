"""The board on the screen: where each of its 15 holes is, what each shows,
and the games played on it."""

import os
import re

from harness import SOURCE
from harness.bus import extents, hole_number, is_hole, middle, nodes, states
from harness.checks import Failure, check, wait_for
from harness.screen import Screenshot, is_hole_colour, is_peg_colour
from harness.x_server import click_at

ALL_HOLES = frozenset(range(1, 16))
# How many pegs are left when the game rates the play.
RATED = {4, 3, 2, 1}


def _winning_game():
    """From one removal to one peg: (from, to) of every jump, hole 1 emptied
    first, as tests/support/winning_game.txt says it for every test."""
    with open(os.path.join(SOURCE, "tests", "support", "winning_game.txt"), encoding="utf-8") as file:
        text = re.sub(r"//[^\n]*", "", file.read())
    return [(int(start), int(end)) for start, end in re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*\}", text)]


def _jumps():
    """(from, to) of every legal jump, to the hole jumped over, as the
    shipped jump list names them: from, to and over on each line."""
    with open(os.path.join(SOURCE, "data", "mpeg.dat"), encoding="ascii") as file:
        records = [[int(number) for number in line.split(",")] for line in file if line.strip()]
    return {(start, end): over for start, end, over in records}


WINNING_GAME = _winning_game()
JUMPED = _jumps()


def after_jump(pegs, start, end):
    """The pegs after the peg at start jumps into end."""
    return (set(pegs) - {start, JUMPED[start, end]}) | {end}


class Board:
    """The 15 holes: the middle of each one's picture on the screen, and what
    the pictures show."""

    def __init__(self, centres):
        self.centre = [None] + list(centres)
        check(len(self.centre) == 16, f"a board of {len(centres)} holes")

    def click(self, hole):
        """Clicks the hole, as a player clicks it."""
        click_at(*self.centre[hole])

    def pegs(self, shot):
        """The holes holding a peg, or a text naming a hole that shows
        neither a peg nor a hole."""
        holes = {}
        for n in range(1, 16):
            rgb = shot.rgb(*self.centre[n])
            if not (is_peg_colour(rgb) or is_hole_colour(rgb)):
                return f"hole {n} shows neither a peg nor a hole: {rgb}"
            holes[n] = is_peg_colour(rgb)
        return {n for n, peg in holes.items() if peg}

    def wait_pegs(self, expected, what):
        # A screenshot may catch a part of the screen mid-repaint (Wine draws
        # the board again where a message box was): only the board as it
        # stays counts, and the last one seen is told when it never comes.
        seen = [None]

        def settled():
            seen[0] = self.pegs(Screenshot())
            return seen[0] == expected

        try:
            wait_for(settled, what)
        except Failure:
            raise Failure(f"timed out waiting for {what}: the board showed {seen[0]}") from None


def board_on_bus():
    """The board's holes where the accessibility bus places them, or None
    while not all 15 are on the screen."""
    holes = {}
    for node in nodes(lambda n: is_hole(n) and "showing" in states(n)):
        x, y, width, height = extents(node)
        if width > 0 and height > 0:
            holes[hole_number(node)] = middle((x, y, width, height))
    return Board([holes[n] for n in range(1, 16)]) if sorted(holes) == list(range(1, 16)) else None
