#!/usr/bin/env python3
"""The Windows program as a Windows user gets it: installed by its installer
into a private Wine prefix, started from Program Files and played as the
end-to-end tests play the Linux program, with the same helpers.

Run inside an X server (tests/with_x_server.sh):
  e2e_wine.py WINE64 PREFIX OUTPUT_FOLDER prefix
  e2e_wine.py WINE64 PREFIX OUTPUT_FOLDER install INSTALLER [COPY ...]
  e2e_wine.py WINE64 PREFIX OUTPUT_FOLDER SCENARIO
  e2e_wine.py WINE64 PREFIX OUTPUT_FOLDER widget_tests TEST_PROGRAM
  e2e_wine.py WINE64 PREFIX OUTPUT_FOLDER uninstall [COPY ...]
  e2e_wine.py --list

prefix makes PREFIX anew, as Wine makes one for a new user; install
installs into it and then copies it whole to each COPY (the path of another
prefix), so that scenarios can run side by side, each copy with a Wine
server of its own; uninstall runs the uninstaller in PREFIX and removes the
copies. A PREFIX of the form pool:FOLDER is the prefix in FOLDER that
CTest's resource allocation handed the test, the id of its wine_prefixes.
"""

import functools
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

from e2e import scenario_bad_data, scenario_board_exit, scenario_refusals, scenario_welcome, scenario_whole_game
from harness.board import Board
from harness.checks import Failure, check, tool, wait_for
from harness.data import BAD_DATA
from harness.player import (HELP_LINK, MAIN_MENU, NONE_MAXIMIZED, WELCOME, close_about, exit_cleanly, leave_help,
                            open_about, open_help)
from harness.program import Program, Start
from harness.runner import failed
from harness.screen import Screenshot, contrast, peg_pixels, save_screenshot, steady_screenshot
from harness.x_server import click, focus, key, move_pointer, visible_windows

PROGRAM_FOLDER = ("drive_c", "Program Files", "Vantrel")
START_MENU = ("drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Vantrel")
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel"
PE_ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pe_icons.py")


def set_up_wine(wine, prefix):
    os.environ.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                      WINEARCH="win64")
    return [wine]


def wineserver(wine):
    return os.path.join(os.path.dirname(wine), "wineserver")


def installed(prefix):
    return os.path.join(prefix, *PROGRAM_FOLDER)


class WineProgram(Program):
    """The program started through Wine. Wine has no accessibility bus: its
    controls are found by what the screen shows, and a message box's text
    is read from the clipboard, where the box copies it on Ctrl+C."""

    # A Windows program with windows of its own has no console to write to.
    has_error_stream = False

    def __init__(self, wine, folder):
        # Wine hands a web address to the host's opener: a stand-in first on
        # the search path writes down what it is given.
        self.opener_folder, self.opener_record = stand_in_opener()
        self.command = [wine, os.path.join(folder, "vantrel.exe")]
        super().__init__(folder, Start(command=tuple(self.command), path=(self.opener_folder, "/usr/bin", "/bin")))

    def stop(self):
        super().stop()
        shutil.rmtree(self.opener_folder, ignore_errors=True)

    def message_text(self, box):
        # An empty clipboard first; xclip stays behind to serve it, so it
        # gets no pipe to hold open.
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        focus(box, wait=True)
        # On a loaded machine one Ctrl+C brought nothing in ten seconds, with
        # the box on the screen and the keyboard its own: it is pressed again
        # every two seconds until the text is there, as a player would.
        pressed = []

        def copied():
            if not pressed or time.monotonic() - pressed[-1] > 2.0:
                key("ctrl+c")
                pressed.append(time.monotonic())
            return tool("xclip", "-o", "-selection", "clipboard", check_status=False)
        return wait_for(copied, "the message's text on the clipboard", 15.0).replace("\r\n", "\n")

    def menu_captions(self):
        """What the menu bar holds now: the main menu on the welcome screen
        and under the About box, the one Exit of the board and the help
        page."""
        return MAIN_MENU if self.title() in (WELCOME, NONE_MAXIMIZED) else ["Exit"]

    def menu_drawn(self, expected_items):
        """The menu bar's words and their height, once it shows them all: a
        window just shown may not have drawn its menu bar yet."""
        def drawn():
            words, y = menu_words(self)
            return (words, y) if len(words) >= expected_items else None
        return wait_for(drawn, f"the menu bar's {expected_items} items drawn")

    def menu_item(self, caption):
        captions = self.menu_captions()
        words, y = self.menu_drawn(len(captions))
        left, right = words[captions.index(caption)]
        return left, y - 9, right - left + 1, 18

    def menu_shows(self, captions):
        """Whether the menu bar shows as many words as captions, once it has
        drawn them: the title comes before the bar is drawn, and on a loaded
        machine a look at once found the bar still empty."""
        try:
            words, _ = self.menu_drawn(len(captions))
        except Failure:
            return False
        return len(words) == len(captions)

    def press_button(self, caption, board):
        check(caption == "Start", f"no place known for the button {caption!r} under Wine")
        x, y = board.centre[1]
        self.click(x + START_FROM_HOLE1[0], y + START_FROM_HOLE1[1])

    def link_place(self, address):
        """The middle of the pure blue link text on the screen."""
        shot = steady_screenshot()
        x0, y0, width, height = self.geometry(self.main_window())
        blue = [(x, y) for y in range(y0, y0 + height // 2, 2) for x in range(x0, x0 + width, 2)
                if shot.rgb(x, y) == (0, 0, 255)]
        check(blue, "no link to be seen")
        return sum(x for x, _ in blue) // len(blue), sum(y for _, y in blue) // len(blue)

    def board(self, where=None, what="the board's 15 pegs on the screen"):
        def shown():
            board = board_by_pegs(steady_screenshot())
            return board if board and (where is None or where(board)) else None
        return wait_for(shown, what)


# Start's centre from hole 1's centre, in the board's pixels.
START_FROM_HOLE1 = (228 - 310, 384 - 30)


def menu_words(program):
    """Left ends and right ends of the words on the menu bar, and their
    height: the words stand out from the bar's own colour, dark on light or
    light on dark, whatever the colour scheme."""
    x0, y0, width, height = program.geometry(program.main_window())
    # The pointer off the bar, so that no item is drawn hovered.
    move_pointer(x0 + width // 2, y0 + height - 8)
    shot = Screenshot()
    strip = [shot.rgb(x, y) for y in range(y0 + 2, y0 + 17) for x in range(x0, x0 + width, 3)]
    ground = max(set(strip), key=strip.count)
    columns = [any(contrast(shot.rgb(x, y), ground) > 3 for y in range(y0 + 2, y0 + 17))
               for x in range(x0, x0 + width)]
    # A maximized child's icon stands at the left of the bar: coloured,
    # where the words are grey.
    coloured = [any(max(shot.rgb(x, y)) - min(shot.rgb(x, y)) > 80 for y in range(y0 + 2, y0 + 17))
                for x in range(x0, x0 + width)]
    words, start = [], None
    for x, dark in enumerate(columns + [False]):
        if dark and start is None:
            start, last = x, x
        elif dark:
            last = x
        elif start is not None and x - last > 6:
            if not any(coloured[start:last + 1]):
                words.append((x0 + start, x0 + last))
            start = None
    return words, y0 + 9


def board_by_pegs(shot):
    """The 15 holes, found on the screen by their red pegs, or None while
    not all 15 are there."""
    red, seen, centres = peg_pixels(shot), set(), []
    for y, x in sorted((y, x) for x, y in red):
        if (x, y) in seen:
            continue
        stack, area, sx, sy = [(x, y)], 0, 0, 0
        seen.add((x, y))
        while stack:
            px, py = stack.pop()
            area, sx, sy = area + 1, sx + px, sy + py
            for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                if (nx, ny) in red and (nx, ny) not in seen:
                    seen.add((nx, ny))
                    stack.append((nx, ny))
        if area > 200:
            centres.append((sx // area, sy // area))
    rows = []
    for centre in sorted(centres, key=lambda c: c[1]):
        if rows and centre[1] - rows[-1][0][1] < 20:
            rows[-1].append(centre)
        else:
            rows.append([centre])
    if [len(row) for row in rows] != [1, 2, 3, 4, 5]:
        return None
    return Board([centre for row in rows for centre in sorted(row)])


def pegs_on_screen():
    """How many pixels of the screen are a peg's red."""
    return len(peg_pixels(Screenshot()))


def installer_pages(wine, installer, out):
    """The installer, run as a player runs it: its first page shows the
    game's picture, and the next the game's licence, under the game's pegs.
    Its script names the licence it shows; that is the game's own."""
    script = os.path.join(os.path.dirname(installer), "_CPack_Packages", "win64", "NSIS", "project.nsi")
    with open(script, encoding="utf-8", errors="replace") as file:
        pages = [line.split('"')[1] for line in file if "MUI_PAGE_LICENSE" in line and '"' in line]
    check(len(pages) == 1, f"the installer has no licence page, or more than one: {pages}")
    with open(pages[0], encoding="utf-8") as file:
        licence = file.read()
    check("given away freely" in licence and "Orlwick Associates" in licence,
          f"the installer's licence page shows {pages[0]}, not the game's licence")
    before = pegs_on_screen()
    shown = subprocess.Popen([wine, installer], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = wait_for(lambda: visible_windows("Vantrel"), "the installer's window", 60.0)[0]
        focus(window)
        # The welcome page's picture is the board: 14 pegs of some 380 pixels.
        wait_for(lambda: pegs_on_screen() - before > 3000, "the game's picture on the installer's first page",
                 30.0)
        save_screenshot(os.path.join(out, "wine-installer-welcome.png"))
        key("Return")  # past the welcome
        # The header's five small pegs, and no longer the board.
        wait_for(lambda: 300 < pegs_on_screen() - before < 3000, "the game's pegs above the licence", 30.0)
        save_screenshot(os.path.join(out, "wine-installer-licence.png"))
    finally:
        shown.kill()
        subprocess.run([wineserver(wine), "-k"], capture_output=True)


def allotted(prefix):
    """The prefix named, or the one of a pool that CTest allotted the test:
    CTEST_RESOURCE_GROUP_n names the kinds of group n, and
    CTEST_RESOURCE_GROUP_n_WINE_PREFIXES its prefix, as id:NAME,slots:1."""
    if not prefix.startswith("pool:"):
        return prefix
    for group in range(int(os.environ.get("CTEST_RESOURCE_GROUP_COUNT", "0"))):
        if "wine_prefixes" in os.environ.get(f"CTEST_RESOURCE_GROUP_{group}", "").split(","):
            given = dict(field.split(":", 1) for field in
                         os.environ[f"CTEST_RESOURCE_GROUP_{group}_WINE_PREFIXES"].split(";")[0].split(","))
            return os.path.join(prefix[len("pool:"):], given["id"])
    raise SystemExit(f"e2e_wine.py: {prefix} names a pool, and CTest allotted this run no prefix of it")


def make_prefix(wine, prefix):
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    subprocess.run([wine, "wineboot", "-i"], capture_output=True, check=True)
    print(f"made the prefix {prefix}")


def install(wine, prefix, installer, out, copies=()):
    check(os.path.isdir(os.path.join(prefix, "drive_c")), f"no prefix made in {prefix} to install into")
    for place in copies:
        shutil.rmtree(place, ignore_errors=True)
    installer_pages(wine, installer, out)
    subprocess.run([wine, "wineboot", "-i"], capture_output=True, check=True)
    subprocess.run([wine, installer, "/S"], capture_output=True, check=True, timeout=300)
    subprocess.run([wineserver(wine), "-w"], capture_output=True, timeout=120)
    folder = installed(prefix)
    for name in ("vantrel.exe", "mpeg.dat", "red.bmp", "black.bmp", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                 os.path.join("platforms", "qwindows.dll"),
                 "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "Uninstall.exe"):
        check(os.path.isfile(os.path.join(folder, name)), f"the installer did not install {name}")
    # The Windows Vista style, in its own plugin (Qt 6.6 and before) or in
    # the one it shares with the Windows 11 style (Qt 6.7 on).
    styles = os.listdir(os.path.join(folder, "styles")) if os.path.isdir(os.path.join(folder, "styles")) else []
    check([name for name in styles if name in ("qwindowsvistastyle.dll", "qmodernwindowsstyle.dll")],
          f"the installer installed no Windows style plugin: {styles}")
    menu = os.path.join(prefix, *START_MENU)
    check(os.path.isfile(os.path.join(menu, "Vantrel.lnk")), f"no Start menu entry in {menu}")
    with open(os.path.join(menu, "Vantrel.lnk"), "rb") as link:
        check(b"vantrel.exe" in link.read().lower(), "the Start menu entry does not start vantrel.exe")
    check_notices(folder, "the installed folder")
    version = os.path.basename(installer).split("-")[1]
    check_uninstall_entry(wine, folder, version)
    zipped = installer[:-len(".exe")] + ".zip"
    unpacked = tempfile.mkdtemp(prefix="vantrel-zip-")
    try:
        with zipfile.ZipFile(zipped) as archive:
            archive.extractall(unpacked)
        check_notices(os.path.join(unpacked, os.path.basename(zipped)[:-len(".zip")]), "the ZIP")
    finally:
        shutil.rmtree(unpacked, ignore_errors=True)
    icon = os.path.join(os.path.dirname(installer), "app", "vantrel.ico")
    for program in (installer, os.path.join(folder, "Uninstall.exe"), os.path.join(folder, "vantrel.exe")):
        same = subprocess.run([sys.executable, PE_ICONS, program, "--same-as", icon], capture_output=True, text=True)
        check(same.returncode == 0, same.stdout.strip())
    print("passed install: the installer put the program under Program Files with its licence and notices, a "
          "Start menu entry and an uninstall entry; the installer, the uninstaller and the program carry the "
          "game's icon")
    # Copied with the Wine server gone, so that every file is as it left it.
    subprocess.run([wineserver(wine), "-k"], capture_output=True)
    subprocess.run([wineserver(wine), "-w"], capture_output=True, timeout=120)
    for copy in copies:
        shutil.copytree(prefix, copy, symlinks=True)
    if copies:
        print(f"copied the prefix for the scenarios to {', '.join(copies)}")


def check_notices(folder, where):
    """The game's licence and the notices are there, and the notices name
    every DLL and plugin the folder holds."""
    for name in ("LICENSE.txt", "THIRD-PARTY-NOTICES.txt"):
        check(os.path.isfile(os.path.join(folder, name)), f"{where} holds no {name}")
    with open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as file:
        notices = file.read()
    shipped = [os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
               for root, _, files in os.walk(folder) for name in files if name.lower().endswith(".dll")]
    check(shipped, f"{where} holds no DLL at all")
    missing = [name for name in shipped if name not in notices]
    check(not missing, f"the notices of {where} do not name {missing}")
    for words in ("GNU Lesser General Public License", "GCC Runtime Library Exception", "winpthreads",
                  "apt-get source qt6-base", "tools/build_qt_mingw.sh"):
        check(words in notices, f"the notices of {where} do not say {words!r}")
    # Shipped without debugging information, whatever Qt's configure made of
    # its own -strip.
    for name in shipped + ["vantrel.exe"]:
        sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", os.path.join(folder, name)],
                                  capture_output=True, text=True, check=True).stdout
        check(".debug" not in sections, f"{name} in {where} carries debugging information")


def check_uninstall_entry(wine, folder, version):
    """The entry in the list of installed programs names the publisher, the
    version, the game's icon and the room it takes."""
    listed = subprocess.run([wine, "reg", "query", UNINSTALL_KEY], capture_output=True, text=True,
                            errors="replace").stdout
    values = {}
    for line in listed.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2].strip()
    check(values.get("Publisher") == "Orlwick Associates", f"the uninstall entry's publisher: {values}")
    check(values.get("DisplayVersion") == version,
          f"the uninstall entry's version: {values}")
    check(values.get("DisplayIcon", "").lower().endswith("\\vantrel.exe"), f"the uninstall entry's icon: {values}")
    size = int(values.get("EstimatedSize", "0"), 0)
    on_disk = sum(os.path.getsize(os.path.join(root, name)) for root, _, files in os.walk(folder) for name in files)
    check(abs(size * 1024 - on_disk) < on_disk // 10, f"the uninstall entry's size {size} KiB for {on_disk} bytes")


def uninstall(wine, prefix, out, copies=()):
    for copy in copies:
        shutil.rmtree(copy, ignore_errors=True)
    folder = installed(prefix)
    subprocess.run([wine, os.path.join(folder, "Uninstall.exe"), "/S"], capture_output=True, timeout=300)
    subprocess.run([wineserver(wine), "-w"], capture_output=True, timeout=120)
    # The uninstaller copies itself away and finishes from there.
    wait_for(lambda: not os.path.exists(os.path.join(folder, "vantrel.exe")), "the program to be removed", 60)
    left = [os.path.join(root, name) for root, _, files in os.walk(folder) for name in files] \
        if os.path.exists(folder) else []
    check(not left, f"the uninstaller left files behind: {left}")
    check(not os.path.exists(os.path.join(prefix, *START_MENU)), "the Start menu entry is still there")
    listed = subprocess.run([wine, "reg", "query", UNINSTALL_KEY], capture_output=True, text=True, errors="replace")
    check(listed.returncode != 0, f"the uninstall entry is still there: {listed.stdout}")
    print("passed uninstall: the uninstaller removed the program, its Start menu entry and its uninstall entry")


def copy_of_installed(prefix, spoil=None):
    """A copy of the installed folder, for a scenario that spoils its data."""
    folder = os.path.join(tempfile.mkdtemp(prefix="vantrel-wine-"), "Vantrel")
    shutil.copytree(installed(prefix), folder)
    if spoil:
        spoil(folder)
    return folder


def stand_in_opener():
    """A folder with an xdg-open that writes down the address Wine hands it,
    and the file it writes."""
    folder = tempfile.mkdtemp(prefix="vantrel-opener-")
    record = os.path.join(folder, "opened.txt")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as file:
        file.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" > '{record}'\n")
    os.chmod(opener, 0o755)
    return folder, record


def widget_tests(wine, prefix, tests, out):
    """Widget tests of the Windows build, run beside the installed program:
    its Qt, its plugins, its data and Wine's fonts, as the player gets them;
    the links they open reach a stand-in for the desktop's opener."""
    folder = copy_of_installed(prefix)
    opener, record = stand_in_opener()
    try:
        shutil.copy(tests, folder)
        env = dict(os.environ, PATH=opener + os.pathsep + os.environ["PATH"],
                   VANTREL_OPENED_RECORD="Z:" + record.replace("/", "\\"))
        result = subprocess.run([wine, os.path.basename(tests)], cwd=folder, capture_output=True, text=True,
                                errors="replace", timeout=240, env=env)
        print(result.stdout)
        print(result.stderr, file=sys.stderr)
        check(result.returncode == 0, f"the widget tests failed under Wine (status {result.returncode})")
    finally:
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
        shutil.rmtree(opener, ignore_errors=True)
    print("passed widget_tests: the Windows build's widget tests, beside the installed program")


MSINFO = r"HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO"
MSINFO_LOCATION = r"HKLM\SOFTWARE\Microsoft\Shared Tools Location"


def reg(wine, *args):
    subprocess.run([wine, "reg", *args], capture_output=True)


def processes_of_prefix(name):
    """The processes of this prefix's Wine whose command line holds name, in
    any case. Another test's Wine, in a prefix of its own, runs programs of
    the same name at the same time (the launcher's tests start a stand-in
    msinfo32.exe): what it runs is neither looked for nor stopped here."""
    mine = f"WINEPREFIX={os.environ['WINEPREFIX']}".encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                command = file.read()
            with open(f"/proc/{pid}/environ", "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:  # gone, or not ours to read
            continue
        if name.lower().encode() in command.lower() and mine in environment:
            found.append(int(pid))
    return found


def msinfo_running():
    return bool(processes_of_prefix("msinfo32"))


def stop_msinfo():
    for pid in processes_of_prefix("msinfo32"):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def scenario_information(program, out):
    """Help and its link, handed by the shell to the desktop's opener; About
    with OK and Esc; System Info... starting Wine's own msinfo32.exe, which
    the registry names, and the message when the registry names none."""
    wine = program.command[0]
    program.wait_title(WELCOME)
    steady_screenshot()
    open_help(program)
    save_screenshot(os.path.join(out, "wine-help.png"))
    program.click(*program.link_place(HELP_LINK))
    opened = wait_for(lambda: os.path.exists(program.opener_record) and open(program.opener_record).read(),
                      "the link to reach the desktop's opener", 30)
    check(opened.strip() == HELP_LINK, f"the opener was handed {opened!r}, not {HELP_LINK}")
    leave_help(program)

    for close in ("Return", "Escape"):
        open_about(program)
        save_screenshot(os.path.join(out, "wine-about.png"))
        close_about(program, close)

    reg(wine, "add", MSINFO, "/v", "PATH", "/t", "REG_SZ", "/d", r"C:\windows\system32\msinfo32.exe", "/f")
    open_about(program)
    steady_screenshot()
    key("alt+s")
    wait_for(msinfo_running, "Wine's msinfo32.exe to start", 30)
    check(program.no_message_box(), "a message although the tool started")
    stop_msinfo()

    reg(wine, "delete", MSINFO, "/f")
    reg(wine, "delete", MSINFO_LOCATION, "/f")
    x, y, width, height = program.geometry(program.main_window())
    move_pointer(x + width // 2, y + height // 2)
    click(1)
    key("alt+s")
    box = program.message_box()
    text = program.message_text(box)
    check("System Information Is Unavailable At This Time" in text, f"not the launcher's message: {text!r}")
    program.press_enter(box)
    close_about(program)
    exit_cleanly(program)


# The Linux program's own scenarios (e2e.py), and one of Windows' own.
SCENARIOS = {
    "welcome": scenario_welcome,
    "whole_game": scenario_whole_game,
    "board_exit": scenario_board_exit,
    "refusals": scenario_refusals,
    "information": scenario_information,
}
# The broken data cases (harness/data.py) played under Windows too: faults
# as the board opens, at Start and at the first removal.
BAD_DATA_CASES = ("jump_list_missing", "jump_list_word", "peg_picture_not_a_bitmap", "hole_picture_missing")


def names():
    return list(SCENARIOS) + [f"bad_data:{case}" for case in BAD_DATA_CASES]


def run(wine, prefix, out, name):
    copied = None
    if name.startswith("bad_data:"):
        case = name.split(":", 1)[1]
        copied = folder = copy_of_installed(prefix, BAD_DATA[case].spoil)
        scenario = functools.partial(scenario_bad_data, case)
    else:
        folder = installed(prefix)
        scenario = SCENARIOS[name]
    program = WineProgram(wine, folder)
    try:
        scenario(program, out)
    except Failure as failure:
        return failed(out, f"wine {name}", failure, program.error_output())
    finally:
        program.stop()
        subprocess.run([wineserver(wine), "-k"], capture_output=True)
        if copied:
            shutil.rmtree(os.path.dirname(copied), ignore_errors=True)
    print(f"passed wine {name}")
    return 0


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(names()))
        return 0
    wine, prefix, out, name = sys.argv[1:5]
    prefix = allotted(prefix)
    os.makedirs(out, exist_ok=True)
    set_up_wine(wine, prefix)
    try:
        if name == "prefix":
            make_prefix(wine, prefix)
        elif name == "install":
            install(wine, prefix, sys.argv[5], out, sys.argv[6:])
        elif name == "widget_tests":
            widget_tests(wine, prefix, sys.argv[5], out)
        elif name == "uninstall":
            uninstall(wine, prefix, out, sys.argv[5:])
        else:
            return run(wine, prefix, out, name)
    except (Failure, subprocess.SubprocessError) as failure:
        return failed(out, f"wine {name}", failure)
    finally:
        subprocess.run([wineserver(wine), "-k"], capture_output=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
