"""What the end-to-end scenarios stand on: the real program driven as a
player drives it, and as a player's own tools drive it, each concern in a
module of its own:

  checks     a scenario's one kind of failure, its checks, and waiting on a
             condition with a deadline
  x_server   the X server: windows known by their titles, the pointer and
             the keys through XTest, the keyboard's focus
  screen     screenshots: pegs and holes, colours, contrast
  bus        the accessibility bus: started for a scenario, and the
             program's controls on it, by name, role and place
  program    the real program started: its folder, its environment, and
             how it is started (Start), in one place
  stand_ins  stand-ins for the programs the game starts, which write down
             that they ran and what they were handed
  board      the board on the screen, and the games played on it
  player     what a player does, in the game's own words: open the board,
             start a game, remove a peg, jump, dismiss a box, leave
  data       the broken data folders and files the program is started with
  runner     a scenario script's command line, and one scenario's run
"""

import os

# The checkout: the shipped data, the desktop entry, the winning game.
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
