"""A scenario script's command line, and one scenario's run: the program
started for it as its Start says, played, and what came of it told."""

import os
import re
import shutil
import sys

from harness.bus import AccessibilityBus
from harness.checks import Failure, check
from harness.program import Program, ProgramFolder, Start
from harness.screen import save_screenshot
from harness.stand_ins import StandIns


def command_line(names, usage="EXECUTABLE OUTPUT_FOLDER SCENARIO"):
    """The executable (its absolute path), the output folder (made) and the
    scenario that the command line names. --list prints the names, with ";"
    between them as CMake reads a list, and ends the script; a command line
    that names no scenario ends it with the usage and status 2."""
    if sys.argv[1:] == ["--list"]:
        print(";".join(names))
        raise SystemExit(0)
    if len(sys.argv) != 4 or sys.argv[3] not in names:
        print(f"usage: {sys.argv[0]} {usage}\nscenarios: {' '.join(names)}", file=sys.stderr)
        raise SystemExit(2)
    executable, out, name = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    return executable, out, name


def failed(out, name, failure, error_output=None, screenshot=True):
    """Tells that the scenario NAME failed and why, with the program's own
    error output when it has one, and keeps the screen as the failure left it
    in OUT; the exit status the scenario's runner returns."""
    if screenshot:
        save_screenshot(os.path.join(out, re.sub(r"[: ]", "-", name) + "-failed.png"))
    print(f"FAILED {name}: {failure}", file=sys.stderr)
    if error_output is not None:
        print(f"the program's error output:\n{error_output}", file=sys.stderr)
    return 1


def sanitizer_report(errors):
    """A build with sanitizers reports on the error stream; nothing there may
    come from them."""
    for mark in ("Sanitizer", "runtime error:"):
        check(mark not in errors, f"the sanitizers reported:\n{errors}")


def run(executable, out, name, play, start=Start(), told_as=None):
    """Plays a scenario, play(program, out), on the program started as start
    says, from a folder of its own, with its stand-ins and an accessibility
    bus of its own: 0 when it passed; 1 when it failed, told as told_as (or
    its name) on the error stream, with a screenshot. A program that has
    ended by then has had nothing reported by the sanitizers."""
    folder = ProgramFolder(executable, start)
    stand_ins = StandIns(start.tools, start.broken_tools, start.opener)
    bus = AccessibilityBus(start.user)
    program = Program(folder.path, start, stand_ins)
    try:
        play(program, out)
        if program.process.poll() is not None:
            sanitizer_report(program.error_output())
    except Failure as failure:
        return failed(out, told_as or name, failure, program.error_output())
    finally:
        program.stop()
        bus.stop()
        folder.remove()
        # Where a scenario moved it.
        shutil.rmtree(program.folder, ignore_errors=True)
        stand_ins.remove()
    print(f"passed {name}")
    return 0
