#!/usr/bin/python3
"""The real program on a Wayland desktop, as a Wayland client of its own: under
weston, GNOME's compositor (mutter) and KDE's (kwin_wayland), each run headless.
There a message box draws its own title bar, with its close box alone: the
decoration Qt draws under Wayland offers minimize whatever a window asks, and a
minimized box was lost for good with the game waiting on it. Driven over the
accessibility bus, which works the same under Wayland.

With --nested, each compositor runs in a window of an X server instead, which
hands it the mouse and the keys that the scenario gives the X server: a
player's clicks on the main window's own buttons, in the frame Qt draws for
it, while a message box is up, which must do nothing.

Run with Debian's python3, which has the AT-SPI bindings:
  wayland.py EXECUTABLE OUTPUT_FOLDER COMPOSITOR     (weston, mutter or kwin)
  wayland.py --nested EXECUTABLE OUTPUT_FOLDER COMPOSITOR
                                 (inside tests/with_x_server.sh --screen 1400x900)
  wayland.py --list
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

from harness.bus import AccessibilityBus, actions, application, atspi, extents, find, text_roles
from harness.checks import Failure, check, wait_for
from harness.program import ProgramFolder
from harness.screen import peg_pixels, save_screenshot, steady_screenshot
from harness.x_server import click, key, move_pointer

COMPOSITORS = {
    # Pixman draws into memory, where weston's screenshooter reads it.
    "weston": ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--idle-time=0",
               "--width=1280", "--height=800", "--socket={socket}"],
    "mutter": ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x800",
               "--wayland-display", "{socket}"],
    "kwin": ["kwin_wayland", "--virtual", "--width", "1280", "--height", "800", "--socket", "{socket}"],
}
# The same compositors in a window of the X server, 1280 by 800 at its top
# left corner; weston's shell without its panel, and mutter's first screen
# that size, so that a maximized window's frame starts at the screen's top.
# The X server's screen is larger, for the pointer to come into the window
# from outside it, as weston takes the pointer as it comes in.
NESTED_WIDTH, NESTED_HEIGHT = 1280, 800
NESTED = {
    "weston": ["weston", "--backend=x11-backend.so", "--use-pixman", "--idle-time=0", "--width=1280",
               "--height=800", "--socket={socket}", "--config={config}"],
    "mutter": ["mutter", "--nested", "--wayland", "--no-x11", "--wayland-display", "{socket}"],
    "kwin": ["kwin_wayland", "--x11-display", "{display}", "--width", "1280", "--height", "800",
             "--socket", "{socket}"],
}
WESTON_CONFIG = "[core]\nidle-time=0\n[shell]\npanel-position=none\n"
SOCKET = "vantrel-wayland"
# What the runner returns when the compositor is not there (CTest's
# SKIP_RETURN_CODE): skipped, not passed.
SKIPPED = 77


def start_compositor(name, runtime, log, nested=False):
    """The compositor, headless or in a window of the X server, listening on
    a socket of its own; None when it is not installed."""
    config = os.path.join(runtime, "weston.ini")
    with open(config, "w") as file:
        file.write(WESTON_CONFIG)
    command = [part.format(socket=SOCKET, config=config, display=os.environ.get("DISPLAY", ""))
               for part in (NESTED if nested else COMPOSITORS)[name]]
    found = shutil.which(command[0])
    if not found:
        return None
    # kwin_wayland carries a file capability, which a process started with
    # no new privileges may not take on; a copy of its bytes carries none.
    if name == "kwin":
        found = shutil.copyfile(found, os.path.join(runtime, command[0]))
        os.chmod(found, 0o755)
    env = dict(os.environ, MUTTER_DEBUG_DUMMY_MODE_SPECS="1280x800") if nested else None
    process = subprocess.Popen([found] + command[1:], stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True, env=env)
    wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET)) or process.poll() is not None,
             f"{name} to listen", 30.0)
    check(process.poll() is None, f"{name} ended at once with status {process.returncode}")
    return process


def nodes(app, test):
    return find(app, test)


def named(app, name, role):
    return nodes(app, lambda n: n.get_name() == name and n.get_role() == role)


def showing(node):
    return node.get_state_set().contains(atspi().StateType.SHOWING)


def press(node):
    node.do_action(0)


def the_box(app):
    Atspi = atspi()
    return [n for n in nodes(app, lambda n: n.get_role() == Atspi.Role.ALERT and n.get_name() == "Vantrel")
            if showing(n)]


def scenario(app, out, compositor, runtime):
    Atspi = atspi()
    frame = wait_for(lambda: named(app, "Vantrel Game", Atspi.Role.FRAME), "the main window on the bus", 30.0)
    check(frame, "no main window")
    press(wait_for(lambda: named(app, "Start", Atspi.Role.MENU_ITEM), "the menu item Start")[0])
    hole6 = wait_for(lambda: nodes(app, lambda n: n.get_name() == "Hole 6"), "the board's holes")[0]
    # Two presses of one hole: a jump the list does not name, and its box.
    press(hole6)
    wait_for(lambda: hole6.get_state_set().contains(Atspi.StateType.SELECTED), "hole 6 chosen")
    press(hole6)
    box = wait_for(lambda: the_box(app), "the refusal's box")[0]
    if compositor == "weston":
        # What the player sees, kept beside the other screenshots.
        subprocess.run(["weston-screenshooter"], cwd=runtime, timeout=30, check=False, capture_output=True)
        for name in os.listdir(runtime):
            if name.startswith("wayland-screenshot"):
                shutil.move(os.path.join(runtime, name), os.path.join(out, "wayland-weston-message-box.png"))
    # Qt's bridge tells a title bar's role as text's.
    bars = [n for n in nodes(box, lambda n: n.get_name() == "Vantrel") if n.get_role() != Atspi.Role.ALERT]
    check(len(bars) == 1 and bars[0].get_name() == "Vantrel",
          f"the box has no title bar of its own: {[(n.get_role_name(), n.get_name()) for n in bars]}")
    check(actions(bars[0]) == ["close"], f"the box's title bar offers {actions(bars[0])}, not its close box alone")
    texts = [n.get_name() for n in nodes(box, lambda n: n.get_role() in text_roles())]
    check(any("Invalid move" in text for text in texts), f"the box says {texts}")
    # Its close box is OK: the box goes, and the game goes on.
    bars[0].do_action(0)
    wait_for(lambda: not the_box(app), "the box to close by its close box")
    press(wait_for(lambda: named(app, "Start", Atspi.Role.PUSH_BUTTON), "the board's Start")[0])
    box = wait_for(lambda: the_box(app), "the instructions")[0]
    press(wait_for(lambda: named(box, "OK", Atspi.Role.PUSH_BUTTON), "the box's OK")[0])
    wait_for(lambda: not the_box(app), "the instructions to close by OK")
    hole1 = nodes(app, lambda n: n.get_name() == "Hole 1")[0]
    press(hole1)
    wait_for(lambda: not hole1.get_state_set().contains(Atspi.StateType.CHECKED), "the first peg removed")


# Where Qt's own decoration draws a window's buttons (qtwayland's bradient,
# alike in Qt 6.4 and 6.8): 18 pixels square, 15 pixels down its title bar,
# their middles this far from the window's right edge.
DECORATION_BUTTONS = {"minimize": 63, "maximize": 40}


def behind_a_box(app, out, compositor):
    """A click on the main window's own minimize and maximize, at the top
    right of its frame while it fills the screen, while a message box is up,
    does nothing: the window stays maximized and in sight, and the box keeps
    the keyboard, whose Return closes it. (kwin draws windows' frames itself,
    as Qt asks of a compositor that offers to, and here none: the clicks
    fall on the main window's own top right.) Once the box has gone, the
    mouse plays again: a click on a peg removes it."""
    Atspi = atspi()
    frame = wait_for(lambda: named(app, "Vantrel Game", Atspi.Role.FRAME), "the main window on the bus", 30.0)[0]
    press(wait_for(lambda: named(app, "Start", Atspi.Role.MENU_ITEM), "the menu item Start")[0])
    wait_for(lambda: nodes(app, lambda n: n.get_name() == "Hole 6"), "the board's holes")
    wait_for(lambda: len(peg_pixels(steady_screenshot())) > 1000, "the board's pegs on the screen")
    size = extents(frame)[2:]
    press(wait_for(lambda: named(app, "Start", Atspi.Role.PUSH_BUTTON), "the board's Start")[0])
    wait_for(lambda: the_box(app), "the instructions")
    steady_screenshot()
    save_screenshot(os.path.join(out, f"wayland-{compositor}-behind-a-box.png"))
    move_pointer(NESTED_WIDTH + 50, 700)
    for button in ("maximize", "minimize"):
        move_pointer(NESTED_WIDTH - DECORATION_BUTTONS[button], 15)
        click(1)
    move_pointer(NESTED_WIDTH // 2, 700)
    # The keys come to the program after the clicks: once the box has gone by
    # Return, the clicks have done what they were going to.
    key("Return")
    wait_for(lambda: not the_box(app), "the box to close by Return after the clicks behind it")
    shot = steady_screenshot()
    save_screenshot(os.path.join(out, f"wayland-{compositor}-after-the-box.png"))
    check(extents(frame)[2:] == size, f"the main window was {size} and is {extents(frame)[2:]} after "
          "the clicks on its buttons behind the box")
    check(len(peg_pixels(shot)) > 1000, "the board is out of sight after the clicks on the main window's "
          "buttons behind the box")
    # The window fills the screen, inside the frame Qt draws for it where it
    # draws one, as wide on the left as on the right and the bottom.
    width, height = size
    left = (NESTED_WIDTH - width) // 2
    top = NESTED_HEIGHT - height - left
    hole1 = nodes(app, lambda n: n.get_name() == "Hole 1")[0]
    x, y, w, h = extents(hole1)
    move_pointer(left + x + w // 2, top + y + h // 2)
    click(1)
    wait_for(lambda: not hole1.get_state_set().contains(Atspi.StateType.CHECKED),
             "a click on hole 1 to remove its peg once the box had gone")


def main():
    nested = sys.argv[1:2] == ["--nested"]
    if nested:
        del sys.argv[1]
    if sys.argv[1:] == ["--list"]:
        print(";".join(COMPOSITORS))
        return 0
    if len(sys.argv) != 4 or sys.argv[3] not in COMPOSITORS:
        print(f"usage: {sys.argv[0]} EXECUTABLE OUTPUT_FOLDER COMPOSITOR", file=sys.stderr)
        return 2
    executable, out, compositor = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    runtime = tempfile.mkdtemp(prefix="vantrel-wayland-")
    os.chmod(runtime, 0o700)
    os.environ.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
    if not nested:
        for name in ("DISPLAY", "XAUTHORITY"):
            os.environ.pop(name, None)
    bus = AccessibilityBus()
    log = open(os.path.join(out, f"wayland-{compositor}.log"), "w")
    server = program = None
    folder = ProgramFolder(executable)
    try:
        server = start_compositor(compositor, runtime, log, nested)
        if server is None:
            print(f"skipped {compositor}: not installed")
            return SKIPPED
        program = subprocess.Popen([os.path.join(folder.path, os.path.basename(executable))],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        app = wait_for(application, "the program on the accessibility bus", 30.0)
        if nested:
            behind_a_box(app, out, compositor)
            print(f"passed {compositor}, nested: the main window's own buttons behind a message box do nothing")
        else:
            scenario(app, out, compositor, runtime)
            print(f"passed {compositor}: a message box with its own title bar, closed by its close box and by OK")
        return 0
    except Failure as failure:
        errors = ""
        if program is not None:
            program.kill()
            errors = program.communicate()[1]
        print(f"FAILED wayland {compositor}: {failure}\nthe program's error output:\n{errors}", file=sys.stderr)
        return 1
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        if server is not None:
            os.killpg(server.pid, signal.SIGTERM)
            server.wait()
        log.close()
        bus.stop()
        folder.remove()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
