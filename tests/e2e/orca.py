#!/usr/bin/python3
"""What a player who cannot see the screen hears: the real program with the
real screen reader, Orca, speaking through speech-dispatcher, whose generic
module writes each utterance to a file instead of to a sound card. Driven by
the keyboard alone: the board opened from the menu bar, Tab onto its holes, a
peg removed, a hole chosen and a jump, the links of the help page and the
About box. What is heard is set against what the screen and the
accessibility bus show, never against words of the program's code.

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

import e2e

# Orca's word for a check box that is not checked, and for one that is: the
# holes read as check boxes checked while they hold a peg.
NOT_CHECKED, CHECKED, SELECTED = "not checked", "checked", "selected"


class Speech:
    """speech-dispatcher, in a home of its own, with Orca's words going to a
    file, and Orca itself."""

    def __init__(self, home):
        self.said = os.path.join(home, "said.txt")
        open(self.said, "w").close()
        config = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as file:
            file.write(f'AddModule "said" "sd_generic" "said.conf"\nDefaultModule said\n'
                       f'AudioOutputMethod "alsa"\nLogDir "{home}"\n')
        # Each utterance on a line of its own, as the module hands it over.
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
        self.environment = environment
        self.orca = subprocess.Popen(["orca", "--replace"], env=environment, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        e2e.wait_for(lambda: self.heard_all(), "Orca to speak at all", 60.0)
        self.mark = 0

    def heard_all(self):
        with open(self.said, encoding="utf-8", errors="replace") as file:
            return file.read()

    def since_mark(self):
        return self.heard_all()[self.mark:]

    def new_part(self):
        """Forgets what was heard so far."""
        self.mark = len(self.heard_all())

    # Orca on a loaded machine answers the program's keys late: Qt waits for
    # it before it takes a key.
    def after(self, keys, expect, what, timeout=40.0):
        """Presses the keys, then waits until what Orca says after them
        holds: expect(text) is true; returns the text."""
        self.new_part()
        for name in keys:
            e2e.key(name)
            time.sleep(0.1)
        return e2e.wait_for(lambda: expect(spoken(self.since_mark())) and spoken(self.since_mark()),
                            f"Orca to say {what}", timeout)

    def stop(self):
        if self.orca.poll() is None:
            os.killpg(self.orca.pid, signal.SIGTERM)
            self.orca.wait()
        subprocess.run(["pkill", "-f", f"speech-dispatcher.*{re.escape(self.environment['HOME'])}"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# Orca echoes each key by its name; those are not what the program says.
KEY_ECHO = re.compile(r"^((left |right )?(alt|control|shift)|tab|space|return|down|up|left|right|f10|escape)\s*$", re.I)


def spoken(text):
    """The utterances, a line each, without Orca's echo of the keys."""
    return "\n".join(line.strip() for line in text.splitlines() if line.strip() and not KEY_ECHO.match(line.strip()))


def focused(app):
    Atspi = e2e.atspi()
    return [n for n in e2e.find(app, lambda n: n.get_state_set().contains(Atspi.StateType.FOCUSED))]


def heard_focus(app, text, role):
    """Whether the bus has the focus on a control of the role and what was
    heard names it and its role, as the bus has them."""
    on = [n for n in focused(app) if n.get_role() == role]
    return bool(on) and f"{on[-1].get_name()} {on[-1].get_role_name()}" in text


def child_title(program):
    """The title of the maximized child window, as the main window's title
    shows it, or "" while none is."""
    shown = re.fullmatch(r".* - \[(.*)\]", program.title())
    return shown.group(1) if shown else ""


def state(node, kind):
    return node.get_state_set().contains(kind)


def scenario(program, speech, out):
    Atspi = e2e.atspi()
    program.wait_title("Vantrel Game - [Welcome]")
    app = e2e.wait_for(e2e.application, "the program on the accessibility bus", 20.0)
    e2e.steady_screenshot()
    e2e.move_pointer(0, 0)

    # The board from the menu bar: its title heard once, no container named.
    heard = speech.after(["F10", "Right", "Return"], lambda text: heard_focus(app, text, Atspi.Role.PUSH_BUTTON),
                         "the board's Start once it is open")
    board = e2e.board_shown(program)
    title = re.fullmatch(r"Vantrel Game - \[(.*)\]", program.title()).group(1)
    e2e.check(heard.count(title) == 1, f"the board's title {title!r} is heard {heard.count(title)} times: {heard!r}")
    e2e.check("layered pane" not in heard and "filler" not in heard, f"a container is heard: {heard!r}")

    # Start: the instructions box is read out, as the bus holds its text.
    heard = speech.after(["Return"], lambda text: "OK" in text, "the instructions and their OK")
    box = e2e.wait_for(lambda: [n for n in e2e.find(app, lambda n: n.get_role() == Atspi.Role.ALERT)
                                if state(n, Atspi.StateType.SHOWING)], "the box on the bus")[0]
    text = [n.get_name() for n in e2e.find(box, lambda n: n.get_role() == Atspi.Role.LABEL)][0]
    first = text.splitlines()[0]
    e2e.check(first in heard, f"the box's text {first!r} is not heard: {heard!r}")
    e2e.check(heard.count(first) == 1, f"the box's text is heard {heard.count(first)} times: {heard!r}")
    speech.after(["Return"], lambda text: heard_focus(app, text, Atspi.Role.PUSH_BUTTON), "the focus back on Start")
    program.wait_title("Vantrel Game - [Game Board]")

    # Tab onto hole 1: the hole is heard by its name, not the window.
    heard = speech.after(["Tab", "Tab"], lambda text: "Hole 1" in text, "the hole the focus is on")
    on = focused(app)
    e2e.check([n.get_name() for n in on] == ["Hole 1"], f"the bus has the focus on {[n.get_name() for n in on]}")
    e2e.check("frame" not in heard.split("Hole 1", 1)[1], f"the window is heard after the hole: {heard!r}")
    hole1 = on[0]
    e2e.check(state(hole1, Atspi.StateType.CHECKED), "hole 1 holds a peg but does not read so")

    # Space removes its peg: heard on the focused hole as the screen has it.
    heard = speech.after(["space"], lambda text: NOT_CHECKED in text, "the peg removed")
    board.wait_pegs(set(range(2, 16)), "hole 1 emptied from the keyboard")
    e2e.check(not state(hole1, Atspi.StateType.CHECKED), "hole 1 is empty but reads as a peg")

    # Down twice to hole 4, and Space chooses it.
    speech.after(["Down", "Down"], lambda text: "Hole 4" in text, "hole 4 reached by the arrows")
    hole4 = focused(app)[0]
    e2e.check(hole4.get_name() == "Hole 4", f"the arrows went to {hole4.get_name()}")
    speech.after(["space"], lambda text: SELECTED in text, "hole 4 chosen")
    e2e.check(state(hole4, Atspi.StateType.SELECTED), "the bus does not hold hole 4 chosen")

    # Up twice to hole 1, and Space jumps 4 over 2 into it.
    heard = speech.after(["Up", "Up"], lambda text: "Hole 1" in text, "hole 1 reached again")
    e2e.check(NOT_CHECKED in heard, f"hole 1 is not heard as empty on arrival: {heard!r}")
    heard = speech.after(["space"], lambda text: re.search(r"(^|\n)checked", text), "the jump into hole 1")
    board.wait_pegs(set(range(1, 16)) - {2, 4}, "the jump from 4 over 2 into 1")
    e2e.check(state(hole1, Atspi.StateType.CHECKED), "hole 1 holds the peg but does not read so")

    # The help page's link and the About box's: heard as links, by name.
    # Each step waits until the window it comes to is heard, so that what
    # is said of it is not taken for what the next key brings.
    speech.after(["ctrl+Tab"], lambda text: child_title(program) == "Welcome" and "Welcome" in text,
                 "the welcome screen")
    # The help page gives its one control, the link, the focus as it opens.
    heard = speech.after(["F10", "Return"], lambda text: heard_focus(app, text, Atspi.Role.LINK),
                         "the help page's link")
    program.wait_title("Vantrel Game - [Help 1 -- General Information]")
    link = focused(app)[0]
    e2e.check(link.get_role() == Atspi.Role.LINK and link.get_name() in heard,
              f"the link {link.get_name()!r} ({link.get_role_name()}) is not what is heard: {heard!r}")
    e2e.check("frame" not in heard, f"the window is heard on the link: {heard!r}")
    speech.after(["F10", "Return"], lambda text: child_title(program) == "Welcome" and "Welcome" in text,
                 "the help page's Exit")
    speech.after(["F10", "Right", "Right", "Return"], lambda text: "OK" in text, "the About box")
    program.wait_title("Vantrel Game")
    heard = speech.after(["Tab", "Tab"], lambda text: heard_focus(app, text, Atspi.Role.LINK), "the About box's link")
    link = focused(app)[0]
    e2e.check(link.get_role() == Atspi.Role.LINK and link.get_name() in heard and "frame" not in heard,
              f"the About box's link is heard as {heard!r}")
    e2e.save_screenshot(os.path.join(out, "orca-about-link.png"))
    speech.after(["Escape"], lambda text: bool(text), "the welcome screen again")
    program.wait_title("Vantrel Game - [Welcome]")
    e2e.check("layered pane" not in speech.heard_all(), "a container is heard")
    e2e.key("F10")
    e2e.key("Left")
    e2e.key("Return")  # Exit
    e2e.check(program.wait_exit() == 0, "Exit from the keyboard did not end the program cleanly")


def main():
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} EXECUTABLE OUTPUT_FOLDER", file=sys.stderr)
        return 2
    executable, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(out, exist_ok=True)
    home = tempfile.mkdtemp(prefix="vantrel-orca-")
    bus = e2e.start_accessibility_bus()
    folder = e2e.program_folder(executable)
    speech = program = None
    try:
        speech = Speech(home)
        program = e2e.Program(folder)
        scenario(program, speech, out)
        # What Orca said, kept beside the screenshots for whoever reads them.
        with open(os.path.join(out, "orca-said.txt"), "w", encoding="utf-8") as file:
            file.write(speech.heard_all())
        print("passed orca: the board, its holes, a removal, a choice, a jump and the links, as Orca says them")
        return 0
    except e2e.Failure as failure:
        heard = speech.heard_all() if speech else ""
        return e2e.failed(out, "orca", failure, f"{program.error_output() if program else ''}\nOrca said:\n{heard}")
    finally:
        if program is not None:
            program.stop()
        if speech is not None:
            speech.stop()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(home, ignore_errors=True)
        e2e.stop_accessibility_bus(bus)


if __name__ == "__main__":
    sys.exit(main())
