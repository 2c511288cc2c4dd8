#!/usr/bin/python3
"""What a player who cannot see the screen hears: the real program with the
real screen reader, Orca, speaking through speech-dispatcher, whose generic
module writes each utterance to a file instead of to a sound card. Played by
the keyboard, the mouse and the screen reader's own presses: the board
opened from the menu bar, a peg removed, holes chosen and dropped, jumps,
refusals and a rating, the help page and the About box. What each move did
is heard with the score, wherever the focus is; every box's text once; the
windows' texts as they open. The holes, scores, texts and roles are read off
the accessibility bus and the screen; the program's own sentences are the
ones README.md gives.

Orca runs in a process namespace of its own, where it sees no other Orca
(it ends every other Orca of its user when told to replace one, and refuses
to start beside one otherwise): the player's own screen reader, or another
run of this scenario, is left alone.

Run inside an X server with a window manager
(tests/with_x_server.sh --window-manager --screen 1280x800), with Debian's
python3, which has the AT-SPI bindings:
  orca.py EXECUTABLE OUTPUT_FOLDER
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness.board import ALL_HOLES, JUMPED, RATED, WINNING_GAME, after_jump
from harness.bus import AccessibilityBus, application, atspi, find, named, states
from harness.checks import Failure, check, wait_for
from harness.player import BOARD, HELP, NONE_MAXIMIZED, WELCOME, board_shown
from harness.program import Program, ProgramFolder
from harness.runner import failed
from harness.screen import save_screenshot, steady_screenshot
from harness.x_server import key, keys, move_pointer

# Orca's words for a check box's states: the holes read as check boxes
# checked while they hold a peg, selected while chosen.
NOT_CHECKED, CHECKED, SELECTED = "not checked", "checked", "selected"


def in_a_namespace_of_its_own(command):
    """The command in new process and mount namespaces, with /proc of its
    own: as the superuser, or as anyone where the system lets users make
    namespaces. Inside a chroot the root's mounts are left as they are."""
    for own in (["unshare", "--pid", "--fork", "--mount-proc", "--propagation", "unchanged"],
                ["unshare", "--user", "--map-root-user", "--pid", "--fork", "--mount-proc",
                 "--propagation", "unchanged"]):
        if subprocess.run(own + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return own + command
    raise Failure("no process namespace can be made here (unshare), so Orca would meet the user's own")


class Speech:
    """speech-dispatcher, in a home of its own, with Orca's words going to a
    file, and Orca itself, in a namespace of its own."""

    def __init__(self, home):
        self.said = os.path.join(home, "said.txt")
        open(self.said, "w").close()
        config = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as file:
            file.write(f'AddModule "said" "sd_generic" "said.conf"\nDefaultModule said\n'
                       f'AudioOutputMethod "alsa"\nLogDir "{home}"\n')
        # Each utterance on a line of its own, as the module hands it over:
        # a sentence at a time.
        with open(os.path.join(config, "modules", "said.conf"), "w") as file:
            file.write("GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + self.said + '"\n'
                       'AddVoice "en" "MALE1" "a"\nGenericLanguage "en" "english" "utf-8"\n')
        # No sound card: ALSA's null device takes what is played.
        with open(os.path.join(home, ".asoundrc"), "w") as file:
            file.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                           XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                           XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
        # Orca starts speech-dispatcher itself, inside its namespace: both
        # end with it.
        self.orca = subprocess.Popen(in_a_namespace_of_its_own(["orca"]), env=environment,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for(lambda: self.heard_all(), "Orca to speak at all", 60.0)
        self.mark = 0

    def heard_all(self):
        """Everything said so far. The module writes UTF-8 where it takes
        the language Orca asks for as English, and Latin-1 (its default)
        where it does not, as Debian 13's does: each line is read as it was
        written."""
        with open(self.said, "rb") as file:
            lines = file.read().split(b"\n")
        return "\n".join(decoded(line) for line in lines)

    def since_mark(self):
        return utterances(self.heard_all()[self.mark:])

    def new_part(self):
        """Forgets what was heard so far."""
        self.mark = len(self.heard_all())

    # Orca on a loaded machine answers the program's keys late: Qt waits for
    # it before it takes a key.
    def after(self, act, expect, what, timeout=40.0):
        """Does what act does (a list of keys to press, or a function), then
        waits until what Orca says after it holds: expect(lines) is true;
        returns the lines."""
        self.new_part()
        if callable(act):
            act()
        else:
            for name in act:
                key(name)
                time.sleep(0.1)
        return wait_for(lambda: expect(self.since_mark()) and self.since_mark(), f"Orca to say {what}", timeout)

    def quiet(self, still=1.0, timeout=20.0):
        """What was heard since the mark, once Orca has said nothing new for
        a second: all it says of what came before."""
        last = [None, time.monotonic()]

        def settled():
            now = self.since_mark()
            if now != last[0]:
                last[:] = [now, time.monotonic()]
            return time.monotonic() - last[1] >= still
        wait_for(settled, "Orca to finish speaking", timeout)
        return self.since_mark()

    def stop(self):
        # The namespace ends with its first process, and everything in it.
        if self.orca.poll() is None:
            os.killpg(self.orca.pid, signal.SIGTERM)
            try:
                self.orca.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.orca.pid, signal.SIGKILL)
                self.orca.wait()


def decoded(line):
    try:
        return line.decode("utf-8")
    except UnicodeDecodeError:
        return line.decode("latin-1")


# Orca echoes each key by its name; those are not what the program says.
KEY_ECHO = re.compile(r"^((left |right )?(alt|control|shift)|tab|space|return|down|up|left|right|f10|escape)$", re.I)


def utterances(text):
    """What was said, a line at a time, without Orca's echo of the keys:
    speech-dispatcher hands over a sentence at a time."""
    return [line.strip() for line in text.splitlines() if line.strip() and not KEY_ECHO.match(line.strip())]


def sentences(text):
    """A text cut where speech-dispatcher cuts it into what it hands over a
    line at a time: at a line's end, and after a sentence's full stop."""
    return [part.strip() for part in re.split(r"(?<=[.?!])\s+|\n", text) if part.strip()]


def in_line(sentence, line):
    """Whether the line holds the sentence whole: Orca puts a role or a
    window's name before what it reads, and may leave a full stop out."""
    return re.search(r"(^|\s)" + re.escape(sentence.rstrip(".")) + r"\.?(\s|$)", line) is not None


def said(lines, text):
    """Whether the text was said: each of its sentences heard, in order,
    whatever came between (speech-dispatcher was once seen to write the end
    of an earlier utterance between two of a later one's)."""
    wanted = sentences(text)
    at = 0
    for line in lines:
        if at < len(wanted) and in_line(wanted[at], line):
            at += 1
    return at == len(wanted)


def times_said(lines, text):
    """How often the text's first sentence was heard."""
    first = sentences(text)[0]
    return sum(in_line(first, line) for line in lines)


def heard_control(lines, node):
    """Whether the node was heard by its name, with its role: Orca 43 says
    "Start push button", Orca 48 "Start button"."""
    role = node.get_role_name()
    names = {f"{node.get_name()} {role}", f"{node.get_name()} {role.split()[-1]}"}
    return any(line.rstrip(".") in names or any(line.startswith(n + ".") for n in names) for line in lines)


def focused(app):
    Atspi = atspi()
    return find(app, lambda n: n.get_state_set().contains(Atspi.StateType.FOCUSED))


def focused_control(app, role):
    on = [n for n in focused(app) if n.get_role() == role]
    return on[-1] if on else None


def heard_focus(app, lines, role):
    """Whether the bus has the focus on a control of the role and it was
    heard by its name and role."""
    on = focused_control(app, role)
    return on is not None and heard_control(lines, on)


def child_title(program):
    """The title of the maximized child window, as the main window's title
    shows it, or "" while none is."""
    shown = re.fullmatch(r".* - \[(.*)\]", program.title())
    return shown.group(1) if shown else ""


def state(node, kind):
    return node.get_state_set().contains(kind)


def score(app):
    """The score as the board shows it on the bus: the label below "Score"."""
    Atspi = atspi()
    labels = find(app, lambda n: n.get_role() == Atspi.Role.LABEL and re.fullmatch(r"\s*-?\d+", n.get_name() or "")
                  and "showing" in states(n))
    check(len(labels) == 1, f"the board shows {len(labels)} scores")
    return labels[0].get_name().strip()


def hole(app, n):
    return named(f"Hole {n}", atspi().Role.CHECK_BOX, showing=True)[0]


def expect_said(lines, text, what):
    check(said(lines, text), f"{what}: {text!r} is not what was heard: {lines!r}")


def nothing_of_the_window(lines, what):
    check(not any(line.endswith("frame") or line.endswith("frame.") for line in lines),
          f"{what}: a window is heard: {lines!r}")


def open_the_board(program, speech, app):
    """The board from the menu bar: its title heard once, no container
    named, and no control on the way to Start."""
    Atspi = atspi()
    heard = speech.after(["F10", "Right", "Return"], lambda lines: heard_focus(app, lines, Atspi.Role.PUSH_BUTTON),
                         "the board's Start once it is open")
    board = board_shown(program)
    title = child_title(program)
    check(sum(line.rstrip(".") == title for line in heard) == 1, f"the board's title {title!r}: {heard!r}")
    check(not any("layered pane" in line or "filler" in line for line in heard), f"a container is heard: {heard!r}")
    controls = [line for line in heard if re.search(r"(push )?button\.?$|check box", line)]
    check(len(controls) == 1, f"the board opened through other controls than Start: {heard!r}")
    return board


def box_heard_once(program, speech, app, act, what):
    """What act does brings a message box: its text, as the bus holds it, is
    heard with its OK, and once; returns the box, its text and what was
    heard."""
    speech.new_part()
    if callable(act):
        act()
    else:
        for name in act:
            key(name)
    box = program.message_box()
    text = program.message_text(box)
    wait_for(lambda: any(line.startswith("OK") for line in speech.since_mark()) and
             said(speech.since_mark(), text), f"Orca to say {what}, with its OK", 40.0)
    heard = speech.quiet()
    check(times_said(heard, text) == 1, f"{what}: the box's text {text!r} is heard "
                                        f"{times_said(heard, text)} times: {heard!r}")
    return box, text, heard


def scenario(program, speech, out):
    Atspi = atspi()
    program.wait_title(WELCOME)
    app = wait_for(application, "the program on the accessibility bus", 20.0)
    steady_screenshot()
    move_pointer(0, 0)

    board = open_the_board(program, speech, app)

    # Start: the instructions heard once; dismissed, a new game with its score.
    box, text, _ = box_heard_once(program, speech, app, ["Return"], "the instructions")
    heard = speech.after(["Return"], lambda lines: said(lines, "Score 14."), "the new game")
    check(program.no_message_box(), "the instructions stayed up")
    expect_said(heard, f"New game: remove any peg to begin. Score {score(app)}.", "Start")
    program.wait_title(BOARD)

    # Tab onto hole 1: the hole is heard by its name, not the window; Space
    # removes its peg, heard on the hole and as the move, with the score.
    heard = speech.after(["Tab", "Tab"], lambda lines: any("Hole 1" in line for line in lines), "hole 1")
    on = [n for n in focused(app) if n.get_role() == Atspi.Role.CHECK_BOX]
    check([n.get_name() for n in on] == ["Hole 1"], f"the bus has the focus on {[n.get_name() for n in on]}")
    nothing_of_the_window(heard[heard.index(next(line for line in heard if "Hole 1" in line)):], "on hole 1")
    hole1 = on[0]
    heard = speech.after(["space"], lambda lines: said(lines, "Score 14."), "the peg removed")
    board.wait_pegs(ALL_HOLES - {1}, "hole 1 emptied from the keyboard")
    check(NOT_CHECKED in heard, f"hole 1 is not heard as emptied: {heard!r}")
    expect_said(heard, f"Removed the peg in hole 1. Score {score(app)}.", "the removal")

    # Down twice to hole 4, and Space chooses it; heard as chosen when the
    # focus comes back to it.
    speech.after(["Down", "Down"], lambda lines: any("Hole 4" in line for line in lines), "hole 4")
    hole4 = focused(app)[-1]
    check(hole4.get_name() == "Hole 4", f"the arrows went to {hole4.get_name()}")
    heard = speech.after(["space"], lambda lines: said(lines, "Hole 4 chosen."), "hole 4 chosen")
    check(state(hole4, Atspi.StateType.SELECTED), "the bus does not hold hole 4 chosen")
    # Orca 48 says again what it said of a control within the last two
    # seconds: back and forth until what it says of hole 4 is new.
    def back_to_hole_4():
        speech.after(["Up"], lambda lines: any("Hole 2" in line for line in lines), "hole 2")
        heard = speech.after(["Down"], lambda lines: any("Hole 4" in line for line in lines) and len(lines) > 1,
                             "hole 4 again")
        return [line for line in heard if line.rstrip(".") == hole4.get_description()]
    check("chosen" in hole4.get_description(), f"hole 4 is described as {hole4.get_description()!r}")
    wait_for(back_to_hole_4, "hole 4 heard as chosen when the focus comes back", 20.0)

    # Cancel Move from the mouse drops it; the focus stays on hole 4 for a
    # click on a hole: a mouse move is heard as the move, not the window.
    heard = speech.after(lambda: program.press_button("Cancel Move", board),
                         lambda lines: said(lines, "Hole 4 no longer chosen."), "the move cancelled")
    check(not state(hole4, Atspi.StateType.SELECTED), "hole 4 still reads as chosen")
    heard = speech.after(lambda: board.click(4), lambda lines: said(lines, "Hole 4 chosen."),
                         "hole 4 chosen by the mouse")
    nothing_of_the_window(heard, "a click on hole 4")
    heard = speech.after(lambda: board.click(1), lambda lines: said(lines, "Score 13."),
                         "the jump made with the mouse")
    board.wait_pegs(ALL_HOLES - {2, 4}, "the jump from 4 over 2 into 1")
    expect_said(heard, f"Jumped 4 over 2 into 1. Score {score(app)}.", "the mouse's jump")
    nothing_of_the_window(heard, "the mouse's jump")

    # The screen reader's own presses on the holes: the jump from 6 over 5
    # into 4, heard wherever the focus is.
    def press(n):
        hole(app, n).get_action_iface().do_action(0)
    heard = speech.after(lambda: press(6), lambda lines: said(lines, "Hole 6 chosen."), "hole 6 pressed")
    heard = speech.after(lambda: press(4), lambda lines: said(lines, "Score 12."), "the jump pressed")
    board.wait_pegs(ALL_HOLES - {2, 5, 6}, "the jump from 6 over 5 into 4")
    expect_said(heard, f"Jumped 6 over 5 into 4. Score {score(app)}.", "the screen reader's jump")

    # A refusal by the mouse: its box heard once, however quickly it came.
    board.click(3)
    box, text, heard = box_heard_once(program, speech, app, lambda: board.click(3),
                                      "the refusal of a hole chosen twice")
    speech.after(lambda: program.press_enter(box), lambda lines: said(lines, "Hole 3 no longer chosen."),
                 "the choice dropped, after the box")

    # The rest of the game by the mouse, to the first rating: heard once.
    jumps = WINNING_GAME[2:]
    pegs = ALL_HOLES - {2, 5, 6}
    for start, end in jumps:
        pegs = after_jump(pegs, start, end)
        board.click(start)
        if len(pegs) in RATED:
            box, text, heard = box_heard_once(program, speech, app, lambda: board.click(end),
                                              f"the rating at {len(pegs)} pegs")
            # The jump is told once its rating is dismissed.
            heard = speech.after(lambda: program.press_enter(box), lambda lines: said(lines, f"Score {len(pegs)}."),
                                 "the rated jump, after its box")
            expect_said(heard, f"Jumped {start} over {JUMPED[start, end]} into {end}. Score {len(pegs)}.",
                        "the rated jump")
            break
        board.click(end)
        board.wait_pegs(pegs, f"the jump from {start} into {end}")

    # The help page: its notes read as it opens, then its link, as a link.
    speech.after(["ctrl+Tab"], lambda lines: child_title(program) == "Welcome" and "Welcome" in " ".join(lines),
                 "the welcome screen")
    heard = speech.after(["F10", "Return"], lambda lines: heard_focus(app, lines, Atspi.Role.LINK),
                         "the help page's link")
    program.wait_title(HELP)
    help_page = named("Help 1 -- General Information", showing=True)[0]
    for note in texts_of(help_page):
        expect_said(heard, note, "the help page as it opens")
    link = focused(app)[-1]
    check(link.get_role() == Atspi.Role.LINK and any(link.get_name() in line for line in heard),
          f"the link {link.get_name()!r} ({link.get_role_name()}) is not what is heard: {heard!r}")
    nothing_of_the_window(heard, "the help page's link")
    speech.after(["F10", "Return"], lambda lines: child_title(program) == "Welcome" and "Welcome" in " ".join(lines),
                 "the help page's Exit")

    # The About box: its texts read as it opens, its controls in the order
    # they stand.
    heard = speech.after(["F10", "Right", "Right", "Return"], lambda lines: any(line.startswith("OK") for line in lines),
                         "the About box")
    program.wait_title(NONE_MAXIMIZED)
    about = named("About Vantrel", showing=True)[0]
    for note in texts_of(about):
        expect_said(heard, note, "the About box as it opens")
    heard = speech.after(["Tab", "Tab"], lambda lines: heard_focus(app, lines, Atspi.Role.LINK), "the About box's link")
    link = focused(app)[-1]
    check(link.get_role() == Atspi.Role.LINK and any(link.get_name() in line for line in heard),
          f"the About box's link is heard as {heard!r}")
    nothing_of_the_window(heard, "the About box's link")
    save_screenshot(os.path.join(out, "orca-about-link.png"))
    speech.after(["Escape"], lambda lines: bool(lines), "the welcome screen again")
    program.wait_title(WELCOME)

    # The menu bar's items, each heard by its name, which Orca says alone
    # for a menu item.
    heard = speech.after(["F10", "Right", "Right"], lambda lines: "About" in " ".join(lines), "the menu items")
    for name in ("Help", "Start", "About"):
        check(said(heard, name), f"the menu item {name} is not heard: {heard!r}")
    check(not any("layered pane" in line for line in utterances(speech.heard_all())), "a container is heard")
    keys("Escape", "F10", "Left", "Return")  # Exit
    check(program.wait_exit() == 0, "Exit from the keyboard did not end the program cleanly")


def texts_of(window):
    """The texts a window shows, as the bus holds them: its labels and
    paragraphs, in the order it holds them."""
    Atspi = atspi()
    return [n.get_name() for n in find(window, lambda n: n.get_role() in (Atspi.Role.LABEL, Atspi.Role.PARAGRAPH)
                                          and (n.get_name() or "").strip())]


def main():
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} EXECUTABLE OUTPUT_FOLDER", file=sys.stderr)
        return 2
    executable, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(out, exist_ok=True)
    home = tempfile.mkdtemp(prefix="vantrel-orca-")
    bus = AccessibilityBus()
    folder = ProgramFolder(executable)
    speech = program = None
    try:
        speech = Speech(home)
        program = Program(folder.path)
        scenario(program, speech, out)
        # What Orca said, kept beside the screenshots for whoever reads them.
        with open(os.path.join(out, "orca-said.txt"), "w", encoding="utf-8") as file:
            file.write(speech.heard_all())
        print("passed orca: each move with its score, by the keyboard, the mouse and the screen reader; every "
              "box's text once; the help page and the About box as they open; the links and menu items")
        return 0
    except Failure as failure:
        heard = speech.heard_all() if speech else ""
        return failed(out, "orca", failure, f"{program.error_output() if program else ''}\nOrca said:\n{heard}")
    finally:
        if program is not None:
            program.stop()
        if speech is not None:
            speech.stop()
        folder.remove()
        shutil.rmtree(home, ignore_errors=True)
        bus.stop()


if __name__ == "__main__":
    sys.exit(main())
