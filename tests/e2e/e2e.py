#!/usr/bin/env python3
"""End-to-end tests of the real vantrel executable in a real X server.

Run inside an X server (tests/with_x_server.sh), with Debian's python3, which
has the libraries used here (python3-xlib, python3-pil, python3-gi):
  e2e.py EXECUTABLE OUTPUT_FOLDER SCENARIO
The program is driven as a player drives it, and as a player's own tools
drive it: mouse clicks and keys through XTest on the controls the
accessibility bus names and places (menu items, buttons, holes, links,
message boxes), and windows known by their titles. What is about pixels (a
peg or a hole, colours, contrast) is read off screenshots.
"""

import contextlib
import io
import os
import pwd
import re
import resource
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

import PIL.Image
import Xlib.X
import Xlib.XK
import Xlib.Xatom
import Xlib.display
import Xlib.error
import Xlib.ext.xtest

DATA_FILES = ("mpeg.dat", "red.bmp", "black.bmp")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
# How many pegs are left when the game rates the play.
RATED = {4, 3, 2, 1}
# The help page's link.
HELP_LINK = "http://www.orlwick.example/vtr/educat.php"
# The menu bar of the main window, as the welcome screen and the About box
# show it.
MAIN_MENU = ["Help", "Start", "About", "Exit"]
# The maximized child's buttons in the menu bar's corner, from the window's
# top right: minimize and restore (they have no name on the bus).
MINIMIZE_FROM_TOP_RIGHT = (-48, 9)
RESTORE_FROM_TOP_RIGHT = (-32, 9)

class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def tool(*args, check_status=True):
    result = subprocess.run(args, capture_output=True, text=True)
    if check_status and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def wait_for(probe, what, timeout=10.0):
    """The probe's first true answer. It is asked again after 50 ms, and then
    less and less often, up to every quarter of a second: most answers come
    within a few tenths, and a probe is a program started or a screenshot,
    whose cost four scenarios at a time on two cores feel when a long wait
    (a program starting under Wine) asks twenty times a second."""
    deadline = time.monotonic() + timeout
    pause = 0.05
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(pause)
        pause = min(pause * 1.3, 0.25)


_screen = None


class _XConnection:
    """One connection to the X server, kept for the whole scenario, through
    python3-xlib, with its XTest extension for the pointer and the keys: a
    screenshot costs some 5 ms of CPU time through it, a click, a key, a
    window searched or placed a fraction of that, where a program started
    for each (ImageMagick's import, xdotool, xwininfo) cost 15 to 130 ms."""

    def __init__(self):
        # The scenarios' X server is run without an authority file
        # (tests/with_x_server.sh), which python3-xlib notes on the
        # standard output.
        try:
            with contextlib.redirect_stdout(io.StringIO()):
                self.display = Xlib.display.Display()
        except Xlib.error.DisplayError as error:
            raise Failure(f"cannot reach the X server {os.environ.get('DISPLAY')!r}: {error}") from None
        check(self.display.query_extension("XTEST"), "the X server has no XTest extension")
        # An error the server sends back for a request without an answer (a
        # keyboard focus for a window gone) fails that request alone, as a
        # player's key then goes wherever the keyboard is.
        self.display.set_error_handler(lambda error, request: None)
        self.root = self.display.screen().root
        self.width, self.height = self.display.screen().width_in_pixels, self.display.screen().height_in_pixels
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8_string = self.display.intern_atom("UTF8_STRING")


def _x_screen():
    """The scenario's one connection, made at its first use."""
    global _screen
    if _screen is None:
        _screen = _XConnection()
    return _screen


# What an X request about a window that went in the meantime raises: the one
# request fails. Any error of the server's counts, as python3-xlib may give
# one of the core errors the class of an extension's error (a BadValue as
# RandR's BadRRModeError).
_GONE = Xlib.error.XError


def _window(window):
    return _x_screen().display.create_resource_object("window", int(window))


def window_property(window, name):
    """A property of a window as its values: a text, or a list of numbers or
    of atoms' names; None for a window gone or without it."""
    x = _x_screen()
    try:
        value = _window(window).get_full_property(x.display.intern_atom(name), Xlib.X.AnyPropertyType)
    except _GONE:
        return None
    if value is None:
        return None
    if value.format == 8:
        return bytes(value.value).decode("utf-8", "replace") if not isinstance(value.value, str) else value.value
    if value.property_type == Xlib.Xatom.ATOM:
        return [x.display.get_atom_name(atom) for atom in value.value]
    return list(value.value)


def window_name(window):
    """A window's title as the window manager reads it: _NET_WM_NAME, or
    else WM_NAME; None for a window gone."""
    name = window_property(window, "_NET_WM_NAME")
    return name if name is not None else window_property(window, "WM_NAME")


def window_shown(window):
    """Whether the window is mapped and all its ancestors with it."""
    try:
        return _window(window).get_attributes().map_state == Xlib.X.IsViewable
    except _GONE:
        return False


def visible_windows(pattern):
    """The shown windows whose title matches the pattern (case aside), as
    xdotool search --onlyvisible --name finds them: the whole tree, depth
    first, as ids in xdotool's form."""
    wanted = re.compile(pattern, re.IGNORECASE)
    found = []

    def walk(window):
        try:
            children = window.query_tree().children
        except _GONE:
            return
        for child in children:
            # What lies in a window not shown is not shown either.
            if window_shown(child.id):
                name = window_name(child.id)
                if name is not None and wanted.search(name):
                    found.append(str(child.id))
                walk(child)
    walk(_x_screen().root)
    return found


def window_geometry(window):
    """Where a window's inside is on the screen, and its size, as xwininfo
    reads them: x, y, width, height."""
    x = _x_screen()
    try:
        inside = _window(window).get_geometry()
        place = x.root.translate_coords(_window(window), -inside.border_width, -inside.border_width)
    except _GONE:
        raise Failure(f"no window {window}") from None
    return place.x, place.y, inside.width, inside.height


# The gap xdotool leaves between a button's or a key's press and release;
# and the least time from one click or key to the next, about what starting
# xdotool for each took (no player clicks twice within 50 ms either).
_PRESS_GAP, _INPUT_GAP = 0.012, 0.05
_last_input = 0.0
# A second press within the double-click time (Qt's 400 ms under X, unless
# the desktop sets another; Windows' 500 ms under Wine) and a few pixels of
# the first is a double click; the last click a scenario made, where and
# when.
_DOUBLE_CLICK_TIME, _DOUBLE_CLICK_DISTANCE = 0.6, 10
_last_click = (None, 0.0)


def _paced(presses):
    """Waits until the last click or key is _INPUT_GAP behind, presses,
    and notes when it was done."""
    global _last_input
    time.sleep(max(0.0, _last_input + _INPUT_GAP - time.monotonic()))
    presses()
    _last_input = time.monotonic()


def _fake(kind, detail=0, x=0, y=0):
    """One of XTest's fake events, at the server's current time; returns
    once the server has done it."""
    display = _x_screen().display
    Xlib.ext.xtest.fake_input(display, kind, detail, x=x, y=y)
    display.sync()


def pointer():
    """Where the pointer is on the screen."""
    place = _x_screen().root.query_pointer()
    return place.root_x, place.root_y


def move_pointer(x, y):
    """Moves the pointer there and waits until it is: to the nearest place
    on the screen, for a place off it, as the server keeps the pointer on the
    screen."""
    screen = _x_screen()
    x, y = min(max(int(x), 0), screen.width - 1), min(max(int(y), 0), screen.height - 1)
    if pointer() == (x, y):
        return
    _fake(Xlib.X.MotionNotify, x=x, y=y)
    wait_for(lambda: pointer() == (x, y), f"the pointer to reach {x}, {y}", 5.0)


def click(button=1, repeat=1, delay=0.0):
    """Presses and releases a mouse button where the pointer is, repeat
    times, delay seconds apart."""
    def presses():
        for n in range(repeat):
            if n:
                time.sleep(delay)
            _fake(Xlib.X.ButtonPress, int(button))
            time.sleep(_PRESS_GAP)
            _fake(Xlib.X.ButtonRelease, int(button))
    _paced(presses)


def press(button=1):
    """Presses a mouse button where the pointer is and holds it down, as a
    player takes a window by its title bar."""
    _paced(lambda: _fake(Xlib.X.ButtonPress, int(button)))


def release(button=1):
    """Lets go of a mouse button held down."""
    _paced(lambda: _fake(Xlib.X.ButtonRelease, int(button)))


# xdotool's short names of the modifier keys.
_KEY_ALIASES = {"alt": "Alt_L", "ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L",
                "super": "Super_L", "meta": "Meta_L"}


def key(combination):
    """Presses a key, or keys together as xdotool names them ("alt+s",
    "ctrl+Tab", "Return"), in the window that has the keyboard: pressed in
    order, released the other way round."""
    display = _x_screen().display
    codes = []
    for name in combination.split("+"):
        symbol = Xlib.XK.string_to_keysym(_KEY_ALIASES.get(name.lower(), name))
        code = display.keysym_to_keycode(symbol) if symbol else 0
        check(code, f"no key on this keyboard gives {name!r}")
        codes.append(code)

    def presses():
        for code, kind in [(code, Xlib.X.KeyPress) for code in codes] + \
                [(code, Xlib.X.KeyRelease) for code in reversed(codes)]:
            _fake(kind, code)
            time.sleep(_PRESS_GAP)
    _paced(presses)


def focus(window, wait=False):
    """Hands the keyboard to the window (an id as xdotool prints it); with
    wait, until the server says it has it. A window already gone is left
    be, as a player's key then goes wherever the keyboard is."""
    display = _x_screen().display
    try:
        display.set_input_focus(_window(window), Xlib.X.RevertToParent, Xlib.X.CurrentTime)
        display.sync()
    except _GONE:
        return
    if wait:
        wait_for(lambda: display.get_input_focus().focus.id == int(window),
                 f"the keyboard to reach window {window}", 5.0)


class Screenshot:
    """The whole screen: a picture (python3-pil), and its pixels as rows of
    red, green and blue bytes."""

    def __init__(self):
        x = _x_screen()
        shot = x.root.get_image(0, 0, x.width, x.height, Xlib.X.ZPixmap, 0xFFFFFFFF)
        # Xvfb's 24-bit screen: four bytes a pixel, blue first.
        check(shot.depth == 24 and len(shot.data) == 4 * x.width * x.height,
              f"a screen of depth {shot.depth}, {len(shot.data)} bytes: not a 24-bit screen")
        self.image = PIL.Image.frombytes("RGB", (x.width, x.height), shot.data, "raw", "BGRX")
        self.width, self.height = x.width, x.height
        self.pixels = self.image.tobytes()

    def rgb(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])


def steady_screenshot(timeout=10.0):
    """The screen once it has stopped changing: two shots in a row alike."""
    before = Screenshot()
    deadline = time.monotonic() + timeout
    while True:
        now = Screenshot()
        if now.pixels == before.pixels:
            return now
        if time.monotonic() > deadline:
            raise Failure("the screen kept changing")
        before = now


def save_screenshot(path, width=None):
    """The screen as a PNG picture, once it has been drawn; width, when
    given, scales it down to that."""
    picture = steady_screenshot().image
    if width:
        picture = picture.resize((width, round(picture.height * width / picture.width)), PIL.Image.LANCZOS)
    picture.save(path)


def readable(shot, box):
    """The ground (the colour most of the box has) and the contrast of the
    colour that stands out from it most."""
    x0, y0, width, height = box
    left, top = max(0, x0), max(0, y0)
    right, bottom = min(shot.width, x0 + width), min(shot.height, y0 + height)
    check(right > left and bottom > top, f"nothing on the screen at {box}")
    counts = shot.image.crop((left, top, right, bottom)).getcolors(maxcolors=width * height)
    ground = max(counts)[1]
    return ground, max(contrast(rgb, ground) for _, rgb in counts)


def start_accessibility_bus(user=None):
    """A private D-Bus session with the accessibility bus on it, for this
    scenario and the program it starts; the programs that serve it, to be
    ended by stop_accessibility_bus. user: the user the program runs as,
    whose buses they are then (a bus takes its own user and the superuser
    only)."""
    as_user, env, home = {}, None, None
    if user is not None:
        # That user's own home and folders too: the launcher gives up on a
        # cache or runtime folder it may not write to (XDG_CACHE_HOME
        # naming one of the superuser's).
        group = pwd.getpwnam(user).pw_gid
        as_user = dict(user=user, group=group, extra_groups=[])
        home = tempfile.mkdtemp(prefix="vantrel-bus-")
        shutil.chown(home, user, group)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=home, XDG_CONFIG_HOME=home,
                   XDG_DATA_HOME=home)
    output = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                            capture_output=True, text=True, check=True, env=env, **as_user).stdout.split()
    address, pid = output[0], int(output[1])
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    # Qt speaks to the bus only when a screen reader is said to be on, or
    # when told to always.
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=None if env is None else dict(env, DBUS_SESSION_BUS_ADDRESS=address), **as_user)
    return pid, launcher, home


def stop_accessibility_bus(bus):
    pid, launcher, home = bus
    launcher.terminate()
    launcher.wait()
    os.kill(pid, signal.SIGTERM)
    if home is not None:
        shutil.rmtree(home, ignore_errors=True)


def TEXT_ROLES():
    """The roles of a text on the bus: a label, or a dialog's paragraph."""
    return (atspi().Role.LABEL, atspi().Role.PARAGRAPH)


def atspi():
    """Debian's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0)."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


def application():
    """The program on the accessibility bus, or None while it is not there."""
    desktop = atspi().get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and (app.get_name() or "").lower() == "vantrel":
            return app
    return None


def find(node, test, depth=0):
    """The nodes below node, node with them, that pass the test. A node that
    goes away while it is read (a box as it closes) is passed by."""
    if node is None or depth > 40:
        return []
    from gi.repository import GLib
    try:
        found = [node] if test(node) else []
        children = [node.get_child_at_index(index) for index in range(node.get_child_count())]
    except GLib.GError:
        return []
    for child in children:
        found += find(child, test, depth + 1)
    return found


def nodes(test):
    """The program's nodes on the bus that pass the test."""
    return find(wait_for(application, "the program on the accessibility bus", 20.0), test)


def states(node):
    Atspi = atspi()
    state_set = node.get_state_set()
    return {name for name, state in (("showing", Atspi.StateType.SHOWING), ("focused", Atspi.StateType.FOCUSED),
                                     ("selected", Atspi.StateType.SELECTED))
            if state_set.contains(state)}


def named(name, role=None, showing=False):
    """The nodes of that name, and of that role if one is given (an
    Atspi.Role value, never the library's wording of it); with showing, only
    those on the screen."""
    return nodes(lambda n: n.get_name() == name and (role is None or n.get_role() == role)
                 and (not showing or "showing" in states(n)))


def extents(node):
    box = node.get_extents(atspi().CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def middle(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


def control(name, role, what=None, timeout=10.0):
    """The one control of that name and role that is on the screen, once it
    is: its place and size there."""
    def shown():
        found = [extents(n) for n in named(name, role, showing=True)]
        return found if found and all(box[2] > 0 and box[3] > 0 for box in found) else None
    found = wait_for(shown, what or f"{name!r} on the screen, on the accessibility bus", timeout)
    check(len(found) == 1, f"{len(found)} of {name!r} on the screen: {found}")
    return found[0]


def options_reachable_by(options, folder):
    """The sanitizers' options, for a program run as another user: that
    user may not reach into this checkout (a clone in a private folder), so
    the file of suppressions they name goes with the program into a folder
    of its own."""
    reachable = []
    for option in filter(None, options.split(":")):
        key, _, value = option.partition("=")
        if key == "suppressions":
            copy = shutil.copy(value, folder)
            os.chmod(copy, 0o644)
            option = f"suppressions={copy}"
        reachable.append(option)
    return ":".join(reachable)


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


# A peg's red: more red than this, less green and blue than that.
PEG_RED_ABOVE, PEG_OTHERS_BELOW = 150, 100


def is_peg(rgb):
    r, g, b = rgb
    return r > PEG_RED_ABOVE and g < PEG_OTHERS_BELOW and b < PEG_OTHERS_BELOW


def _byte_range(low, high):
    return b"[" + re.escape(bytes([low])) + b"-" + re.escape(bytes([high])) + b"]"


# is_peg as a pattern over the screenshot's bytes, found at every offset
# (a lookahead), of which those at the start of a pixel count: the regular
# expression engine walks the screen's two million bytes in a few
# hundredths of a second, where a Python loop over its pixels takes half a
# second.
PEG_PIXEL = re.compile(b"(?=" + _byte_range(PEG_RED_ABOVE + 1, 255) + _byte_range(0, PEG_OTHERS_BELOW - 1) * 2 + b")")


def peg_pixels(shot):
    """The (x, y) of every pixel of the screenshot that is_peg takes for a
    peg's."""
    width = shot.width
    return {(at // 3 % width, at // 3 // width) for at in (m.start() for m in PEG_PIXEL.finditer(shot.pixels))
            if at % 3 == 0}


def is_hole(rgb):
    return max(rgb) < 90


def contrast(a, b):
    """The WCAG 2 contrast ratio of two colours."""
    def luminance(rgb):
        def channel(value):
            value /= 255
            return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
        r, g, b = rgb
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def snapshot(folder):
    """Every file and folder below folder, with its size, time and content."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = b""
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    content = file.read()
            entries[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns, content)
    return entries


class Program:
    # A Linux program writes its messages on its error stream.
    has_error_stream = True

    """The program started as a player's desktop starts it. user: a user of
    the system to run it as (its folders are then that user's); closed: the
    standard streams (0, 1, 2) it is started without; runtime_mode: the
    permissions of its runtime folder; path: its search path instead of the
    tools folder before the system's; watch: the program's folder is read
    before it starts, for a scenario to compare with afterwards; kde: the
    settings (kdeglobals) of a KDE desktop to start it in; full_error_stream:
    its error stream a pipe that is full and that nobody reads;
    broken_error_stream: its error stream a pipe whose reader has gone;
    runtime_mode None: started without XDG_RUNTIME_DIR; browser: what
    BROWSER names (nothing, unless told); desktop: what XDG_CURRENT_DESKTOP
    names (nothing, unless told)."""

    def __init__(self, folder, tools=None, command=None, user=None, closed=(), runtime_mode=0o700, path=None,
                 watch=False, kde=None, full_error_stream=False, broken_error_stream=False, browser=None,
                 desktop=None):
        self.folder = folder
        runtime = self.runtime = tempfile.mkdtemp(prefix="vantrel-runtime-")
        os.chmod(runtime, runtime_mode if runtime_mode is not None else 0o700)
        # The user's own folders, empty, so that anything written shows.
        self.config_home = tempfile.mkdtemp(prefix="vantrel-config-")
        self.data_home = tempfile.mkdtemp(prefix="vantrel-data-")
        if user is not None:
            group = pwd.getpwnam(user).pw_gid
            for own in (runtime, self.config_home, self.data_home):
                shutil.chown(own, user, group)
        self.folder_before = snapshot(folder) if watch else None
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.config_home,
                   XDG_DATA_HOME=self.data_home)
        if runtime_mode is None:
            del env["XDG_RUNTIME_DIR"]
        if user is not None and "LSAN_OPTIONS" in env:
            env["LSAN_OPTIONS"] = options_reachable_by(env["LSAN_OPTIONS"], runtime)
        if path is not None:
            env["PATH"] = path
        elif tools:
            env["PATH"] = tools + os.pathsep + "/usr/bin:/bin"
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("BROWSER", None)
        if browser is not None:
            env["BROWSER"] = browser
        env.pop("XDG_CURRENT_DESKTOP", None)
        if desktop is not None:
            env["XDG_CURRENT_DESKTOP"] = desktop
        if kde:
            shutil.copy(kde, os.path.join(self.config_home, "kdeglobals"))
            env.update(XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
        # What the program says on its error stream goes to a file, shown when
        # a test fails; a pipe nobody reads could fill up and stop it.
        self.errors = tempfile.TemporaryFile()
        self.unread = None
        errors = self.errors
        if full_error_stream:
            self.unread, errors = os.pipe()
            os.set_blocking(errors, False)
            try:
                while True:
                    os.write(errors, b"x" * 4096)
            except BlockingIOError:
                pass
            os.set_blocking(errors, True)
        if broken_error_stream:
            gone, errors = os.pipe()
            os.close(gone)
        as_user = dict(user=user, group=pwd.getpwnam(user).pw_gid, extra_groups=[]) if user is not None else {}
        self.process = subprocess.Popen(command or [os.path.join(folder, "vantrel")], env=env,
                                        stdout=subprocess.DEVNULL, stderr=errors,
                                        preexec_fn=(lambda: [os.close(stream) for stream in closed]) if closed else None,
                                        **as_user)
        if full_error_stream or broken_error_stream:
            os.close(errors)

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")[-2000:]

    def windows(self, pattern):
        return visible_windows(pattern)

    def main_window(self):
        def shown():
            if self.process.poll() is not None:
                raise Failure(f"the program ended with status {self.process.returncode} before its window "
                              f"showed: {self.error_output()}")
            return self.windows("^Vantrel Game")
        # A first start on a new machine builds the font caches: be patient.
        return wait_for(shown, "the main window", 60.0)[0]

    def title(self):
        return (window_name(self.main_window()) or "").strip()

    def wait_title(self, title):
        wait_for(lambda: self.title() == title, f"the title {title!r}", 30.0)

    def geometry(self, window):
        """Where the window's inside is on the screen, and its size."""
        return window_geometry(window)

    def message_box(self, timeout=30.0):
        return wait_for(lambda: self.windows("^Vantrel$"), "a message box", timeout)[0]

    def no_message_box(self):
        return not self.windows("^Vantrel$")

    def press_enter(self, box):
        # Under a window manager the keyboard reaches the box once the
        # server says it has it, not when it is asked for.
        focus(box, wait=True)
        key("Return")
        wait_for(lambda: box not in self.windows("^Vantrel$"), "the message box to close")

    def dismiss_message(self):
        self.press_enter(self.message_box())

    def message_text(self, box):
        """The box's text as a screen reader reads it: the texts (labels and
        paragraphs) of the dialog or alert named "Vantrel" on the
        accessibility bus. Where the box breaks a long path it may do so with
        zero-width spaces, which a reader passes over."""
        Atspi = atspi()

        def text():
            boxes = nodes(lambda n: n.get_name() == "Vantrel" and n.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG)
                          and "showing" in states(n))
            labels = [label.get_name() for found in boxes
                      for label in find(found, lambda n: n.get_role() in TEXT_ROLES() and n.get_name())]
            return "\n".join(labels).replace("\u200b", "")
        return wait_for(text, "the message box's text on the accessibility bus", 10.0)

    def click(self, x, y):
        """A click of its own, as a player clicks: a second click on the same
        place comes after the double-click time, as a double click counts as
        one click."""
        global _last_click
        place, at = _last_click
        if place is not None and abs(place[0] - x) <= _DOUBLE_CLICK_DISTANCE and \
                abs(place[1] - y) <= _DOUBLE_CLICK_DISTANCE:
            time.sleep(max(0.0, at + _DOUBLE_CLICK_TIME - time.monotonic()))
        move_pointer(x, y)
        click(1)
        _last_click = ((x, y), time.monotonic())

    def menu_item(self, caption):
        """Where the menu bar's item of that caption is, once it is drawn: a
        window just shown may not have drawn its menu bar yet."""
        box = control(caption, atspi().Role.MENU_ITEM, f"the menu item {caption!r}")
        wait_for(lambda: readable(Screenshot(), box)[1] > 3, f"the menu item {caption!r} drawn at {box}")
        return box

    def menu_shows(self, captions):
        """Whether the menu bar shows those items, from left to right, and no
        others."""
        items = nodes(lambda n: n.get_role() == atspi().Role.MENU_ITEM and "showing" in states(n))
        return [n.get_name() for n in sorted(items, key=lambda n: extents(n)[0])] == captions

    def choose(self, caption):
        """Clicks the menu bar's item of that caption."""
        self.click(*middle(self.menu_item(caption)))

    def press_button(self, caption, board):
        """Clicks the button of that caption."""
        self.click(*middle(control(caption, atspi().Role.PUSH_BUTTON)))

    def link_place(self, address):
        """Where the link to that address is on the screen."""
        return middle(control(address, atspi().Role.LINK))

    def board(self, where=None, what="the board's 15 pegs on the screen"):
        """The board, once its 15 holes are on the screen, each showing a
        peg, and, with where, once where says yes to it."""
        def shown():
            board = board_on_bus()
            return board if board and board.pegs(steady_screenshot()) == set(range(1, 16)) \
                and (where is None or where(board)) else None
        return wait_for(shown, what)

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for folder in (self.config_home, self.data_home, self.runtime):
            shutil.rmtree(folder, ignore_errors=True)
        if self.unread is not None:
            os.close(self.unread)
            self.unread = None


class Board:
    """The 15 holes: the middle of each one's picture on the screen, and what
    the pictures show."""

    def __init__(self, centres):
        self.centre = [None] + list(centres)
        check(len(self.centre) == 16, f"a board of {len(centres)} holes")

    def pegs(self, shot):
        """The holes holding a peg, or a text naming a hole that shows
        neither a peg nor a hole."""
        holes = {}
        for n in range(1, 16):
            rgb = shot.rgb(*self.centre[n])
            if not (is_peg(rgb) or is_hole(rgb)):
                return f"hole {n} shows neither a peg nor a hole: {rgb}"
            holes[n] = is_peg(rgb)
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
    for node in nodes(lambda n: re.fullmatch(r"Hole \d+", n.get_name() or "") and "showing" in states(n)):
        x, y, width, height = extents(node)
        if width > 0 and height > 0:
            holes[int(node.get_name().split()[1])] = middle((x, y, width, height))
    return Board([holes[n] for n in range(1, 16)]) if sorted(holes) == list(range(1, 16)) else None


def program_folder(executable, leave_out=(), name=None):
    """A folder of its own with the program and its data; name, when given,
    is the folder's own name as bytes, inside a temporary one."""
    folder = tempfile.mkdtemp(prefix="vantrel-program-")
    if name is not None:
        folder = os.path.join(folder, os.fsdecode(name))
        os.mkdir(folder)
    shutil.copy2(executable, folder)
    source = os.path.dirname(executable)
    for name in DATA_FILES:
        if name not in leave_out:
            shutil.copy2(os.path.join(source, name), folder)
    return folder


def start_game(program, board):
    """Presses Start and dismisses the instructions."""
    program.press_button("Start", board)
    program.dismiss_message()


def choose_start(program):
    """The main menu's Start, from the welcome screen."""
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Start")


def board_shown(program):
    program.wait_title("Vantrel Game - [Game Board]")
    return program.board()


def open_board(program):
    choose_start(program)
    return board_shown(program)


def scenario_welcome(program, out):
    program.wait_title("Vantrel Game - [Welcome]")
    save_screenshot(os.path.join(out, "welcome.png"))
    check(program.menu_shows(MAIN_MENU), f"the main menu does not show {MAIN_MENU}")
    program.choose("Exit")
    status = program.wait_exit()
    check(status == 0, f"Exit ended the program with status {status}")


def scenario_whole_game(program, out):
    board = open_board(program)
    start_game(program, board)

    pegs = set(range(1, 16))
    program.click(*board.centre[1])
    pegs.discard(1)
    board.wait_pegs(pegs, "hole 1 emptied by the first removal")
    save_screenshot(os.path.join(out, "board-first-removal.png"))
    check(program.no_message_box(), "the first removal showed a message")

    for number, (start, end) in enumerate(WINNING_GAME, 1):
        program.click(*board.centre[start])
        program.click(*board.centre[end])
        pegs -= {start, JUMPED[(start, end)]}
        pegs.add(end)
        if len(pegs) in RATED:
            program.press_enter(program.message_box())
        board.wait_pegs(pegs, f"the board after jump {number}, {start} to {end}")
        if len(pegs) not in RATED:
            time.sleep(0.2)
            check(program.no_message_box(), f"a message after jump {number} with {len(pegs)} pegs left")
        if number == 6:
            save_screenshot(os.path.join(out, "board-after-jump-6.png"))

    check(pegs == {13}, f"the game did not end on hole 13: {pegs}")
    save_screenshot(os.path.join(out, "board-last-jump.png"))
    program.choose("Exit")  # the board's Exit
    status = program.wait_exit()
    check(status == 0, f"the board's Exit ended the program with status {status}")


def scenario_refusals(program, out):
    """Both refusals, in their own wording: a pair the jump list does not
    name, and a listed jump the board does not allow now."""
    board = open_board(program)
    start_game(program, board)
    program.click(*board.centre[1])
    board.wait_pegs(set(range(2, 16)), "the first removal")
    for first, second, wording in ((6, 6, "Invalid move\n\nMove cancelled"),
                                   (11, 4, "Invalid Move\n\nMove Cancelled")):
        program.click(*board.centre[first])
        program.click(*board.centre[second])
        box = program.message_box()
        # The reader may give the first line only; whatever it gives must be
        # this wording's, capitals and all.
        lines = [line.strip() for line in program.message_text(box).splitlines() if line.strip()]
        wanted = [line for line in wording.splitlines() if line]
        check(wanted[0] in lines, f"{first} to {second} was refused with {lines}, not {wanted}")
        check(all(line in wanted for line in lines if line.startswith(("Invalid", "Move"))),
              f"{first} to {second} was refused with {lines}, not {wanted}")
        program.press_enter(box)
        board.wait_pegs(set(range(2, 16)), "the board unchanged after the refusal")
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def scenario_bursts(program, out):
    """A player's triple clicks, as the X server times them, act once: on a
    peg just after Start, one removes it and chooses nothing; on a peg in the
    game, one chooses it, and its third press, which Qt hands on as a plain
    press again, is not taken for the hole to jump into ("Invalid move").
    One click more then makes the jump."""
    board = open_board(program)
    start_game(program, board)
    move_pointer(*board.centre[1])
    click(1, repeat=3, delay=0.1)
    board.wait_pegs(set(range(2, 16)), "hole 1 emptied by a triple click")
    move_pointer(*board.centre[4])
    click(1, repeat=3, delay=0.1)
    hole4 = wait_for(lambda: named("Hole 4"), "hole 4 on the bus")[0]
    wait_for(lambda: "selected" in states(hole4), "hole 4 chosen by a triple click", 5.0)
    program.click(*board.centre[1])
    board.wait_pegs((set(range(1, 16)) - {2, 4}), "the jump from 4 over 2 into 1")
    check(program.no_message_box(), "a message after the jump that followed the triple clicks")
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def scenario_board_exit(program, out):
    open_board(program)
    program.choose("Exit")
    status = program.wait_exit()
    check(status == 0, f"the board's Exit ended the program with status {status}")


def scenario_missing_jump_list(program, out):
    choose_start(program)
    box = program.message_box()
    text = program.message_text(box)
    save_screenshot(os.path.join(out, "missing-jump-list.png"))
    check("mpeg.dat" in text and "missing" in text, f"the message does not name the missing file: {text!r}")
    check(program.title() == "Vantrel Game - [Welcome]", "a board was opened without its jump list")
    program.press_enter(box)
    status = program.wait_exit()
    check(status == 1, f"the program ended with status {status} after the fatal error, not 1")


def scenario_writes_nothing(program, out):
    scenario_whole_game(program, out)
    check(snapshot(program.folder) == program.folder_before, "the program folder changed during a game")
    for folder in (program.config_home, program.data_home):
        check(not os.listdir(folder), f"the program wrote into {folder}: {os.listdir(folder)}")


def fake_tool(folder, name):
    """A system information tool that leaves a marker file when it runs."""
    marker = os.path.join(folder, name + ".ran")
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write(f"#!/bin/sh\necho ran > '{marker}'\n")
    os.chmod(path, 0o755)
    return marker


def scenario_information(program, out):
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Help")
    program.wait_title("Vantrel Game - [Help 1 -- General Information]")
    save_screenshot(os.path.join(out, "help.png"))
    program.choose("Exit")  # the help screen's Exit
    program.wait_title("Vantrel Game - [Welcome]")

    program.choose("About")
    program.wait_title("Vantrel Game")
    save_screenshot(os.path.join(out, "about.png"))
    check(program.menu_shows(MAIN_MENU), "the main menu is not there while the About box is active")

    x, y, width, height = program.geometry(program.main_window())
    move_pointer(x + width // 2, y + height // 2)
    key("alt+s")
    wait_for(lambda: os.path.exists(program.tool_marker), "the system information tool to start")
    check(program.no_message_box(), "a message although the tool started")

    key("Return")
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Exit")
    check(program.wait_exit() == 0, "Exit did not end the program cleanly")


def expect_fatal(program, name, reason):
    box = program.message_box()
    text = program.message_text(box)
    check(name in text and reason in text, f"the message does not say {name} {reason}: {text!r}")
    program.press_enter(box)
    status = program.wait_exit()
    check(status > 0, f"after the message the program ended with status {status}, not a failure")
    # The message goes to the error stream as well, where the program has one.
    if program.has_error_stream:
        first = text.strip().splitlines()[0] if text.strip() else ""
        check(first and first in program.error_output(), f"the error stream does not say {first!r}")


def replace_file(name, data):
    def prepare(folder):
        content = data(folder) if callable(data) else data
        with open(os.path.join(folder, name), "wb") as file:
            file.write(content)
    return prepare


def remove_file(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def special_file(name, kind):
    """name replaced by something that is not an ordinary file."""
    def prepare(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        if kind == "pipe":
            os.mkfifo(path)
        elif kind == "device":
            os.symlink("/dev/zero", path)
    return prepare


def link_loop(name):
    """name a link to itself: the system gives up following it."""
    def prepare(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        os.symlink(name, path)
    return prepare


def no_permission(name):
    """name there, but not to be read by anyone but the superuser."""
    return lambda folder: os.chmod(os.path.join(folder, name), 0)


def bmp_header(width, height, bits=24, compression=0, colours=0, data_size=0):
    header_size = 14 + 40 + 4 * colours
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, data_size, 2835, 2835, colours, 0)
    return b"BM" + struct.pack("<IHHI", header_size + data_size, 0, 0, header_size) + info + b"\0\0\0\0" * colours


def folder_in_place_of(name):
    def prepare(folder):
        os.remove(os.path.join(folder, name))
        os.mkdir(os.path.join(folder, name))
    return prepare


def shipped(name, change=lambda data: data):
    def data(folder):
        with open(os.path.join(folder, name), "rb") as file:
            return change(file.read())
    return data


# Each case: how the program folder is spoilt, where the fault shows (at_open
# of the board, at_start, at_removal; or plays, refuses when the data is valid)
# and the file and reason the message must name.
BAD_DATA = {
    "jump_list_missing": (remove_file("mpeg.dat"), "at_open", "mpeg.dat", "missing"),
    "jump_list_empty": (replace_file("mpeg.dat", b""), "refuses", None, None),
    "jump_list_a_folder": (folder_in_place_of("mpeg.dat"), "at_open", "mpeg.dat", "folder"),
    "jump_list_binary": (replace_file("mpeg.dat", bytes(range(256)) * 8), "at_open", "mpeg.dat, line 1",
                         "a control byte 0x00 (NUL) at byte 1"),
    "jump_list_lone_cr_line_ends": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d.replace(b"\r\n", b"\r"))),
                                    "at_open", "mpeg.dat, line 1", "lone CR"),
    "jump_list_utf16": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d.decode().encode("utf-16"))),
                        "at_open", "mpeg.dat, line 1", "UTF-16"),
    "jump_list_nul_at_the_end": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d + b"\0")), "at_open",
                                 "mpeg.dat, line 37", "a control byte 0x00 (NUL)"),
    "jump_list_ctrl_z_at_the_end": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d + b"\x1a")), "at_open",
                                    "mpeg.dat, line 37", "a control byte 0x1A (Ctrl-Z"),
    "jump_list_padded_with_spaces": (
        replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: b"".join(
            line.ljust(116) + b"\r\n" for line in d.split(b"\r\n") if line))), "plays", None, None),
    "jump_list_word": (replace_file("mpeg.dat", b"1,4,2\r\nfour,1,2\r\n"), "at_open", "mpeg.dat, line 2", "not a number"),
    "jump_list_quoted": (replace_file("mpeg.dat", b'1,"4",2\r\n'), "at_open", "mpeg.dat, line 1", "quoted"),
    "jump_list_zero": (replace_file("mpeg.dat", b"0,4,2\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_sixteen": (replace_file("mpeg.dat", b"1,16,2\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_minus_one": (replace_file("mpeg.dat", b"1,4,-1\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_fraction": (replace_file("mpeg.dat", b"1,4,2.5\r\n"), "at_open", "mpeg.dat", "not a whole number"),
    "jump_list_41_records": (replace_file("mpeg.dat", b"1,4,2\r\n" * 41), "at_open", "mpeg.dat, line 41",
                             "record 41"),
    "jump_list_cut_short": (replace_file("mpeg.dat", b"1,4,2\r\n4,1\r\n"), "at_open", "mpeg.dat, line 2",
                            "cut short"),
    "jump_list_blank_lines_at_end": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d + b"\r\n\r\n  \r\n")),
                                     "plays", None, None),
    "jump_list_named_pipe": (special_file("mpeg.dat", "pipe"), "at_open", "mpeg.dat", "not a regular file"),
    "jump_list_link_to_a_device": (special_file("mpeg.dat", "device"), "at_open", "mpeg.dat", "not a regular file"),
    # Made only for its own scenario: 14 MB built as the table is read
    # would cost every scenario its time.
    "jump_list_far_too_large": (replace_file("mpeg.dat", lambda folder: b"1,4,2\r\n" * 2_000_000), "at_open",
                                "mpeg.dat", "too large"),
    "jump_list_hole_named_twice": (replace_file("mpeg.dat", b"1,4,2\r\n4,1,4\r\n"), "at_open", "mpeg.dat, line 2",
                                   "names a hole twice"),
    "jump_list_byte_order_mark": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: b"\xef\xbb\xbf" + d)),
                                  "plays", None, None),
    "jump_list_whole_numbers_as_decimals": (
        replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d.replace(b"4,1,2", b"4.0,1.0,2.0"))), "plays", None, None),
    "jump_list_lf_line_ends": (replace_file("mpeg.dat", shipped("mpeg.dat", lambda d: d.replace(b"\r\n", b"\n"))),
                               "plays", None, None),
    "peg_picture_missing": (remove_file("red.bmp"), "at_start", "red.bmp", "missing"),
    "peg_picture_truncated": (replace_file("red.bmp", shipped("red.bmp", lambda d: d[:2000])), "at_start", "red.bmp",
                              "cut short"),
    "peg_picture_not_a_bitmap": (replace_file("red.bmp", b"GIF89a" + bytes(2000)), "at_start", "red.bmp",
                                 "not a BMP picture"),
    "peg_picture_link_to_a_device": (special_file("red.bmp", "device"), "at_start", "red.bmp", "not a regular file"),
    "peg_picture_too_many_pixels": (replace_file("red.bmp", bmp_header(5000, 5000)), "at_start", "red.bmp",
                                    "5000 by 5000 pixels"),
    "peg_picture_rle_cut_short": (replace_file("red.bmp", bmp_header(40, 43, 8, 1, 1, 4) + b"\x28\x00\x00\x00"),
                                  "at_start", "red.bmp", "cut short"),
    "jump_list_link_loop": (link_loop("mpeg.dat"), "at_open", "mpeg.dat", "Too many levels of symbolic links"),
    "peg_picture_permission_refused": (no_permission("red.bmp"), "at_start", "red.bmp", "Permission denied"),
    "hole_picture_missing": (remove_file("black.bmp"), "at_removal", "black.bmp", "missing"),
    "hole_picture_named_pipe": (special_file("black.bmp", "pipe"), "at_removal", "black.bmp", "not a regular file"),
}


# Cases that only an ordinary user meets: the superuser reads every file.
RUN_AS = {"peg_picture_permission_refused": "nobody"}


def scenario_bad_data(program, out, case):
    _, outcome, name, reason = BAD_DATA[case]
    choose_start(program)
    if outcome == "at_open":
        return expect_fatal(program, name, reason)
    board = board_shown(program)
    start_game(program, board)
    if outcome == "at_start":
        return expect_fatal(program, name, reason)
    program.click(*board.centre[1])
    if outcome == "at_removal":
        return expect_fatal(program, name, reason)
    board.wait_pegs(set(range(2, 16)), "the first removal")
    program.click(*board.centre[4])
    program.click(*board.centre[1])
    if outcome == "refuses":
        box = program.message_box()
        text = program.message_text(box)
        check("Invalid move" in text, f"an empty jump list did not refuse the move: {text!r}")
        program.press_enter(box)
        board.wait_pegs(set(range(2, 16)), "the board unchanged after the refusal")
    else:
        board.wait_pegs(set(range(1, 16)) - {2, 4}, "the jump from 4 to 1")
    program.choose("Exit")
    status = program.wait_exit()
    check(status == 0, f"the board's Exit ended the program with status {status}")


def scenario_restored_board(program, out):
    """Restore on the maximized board leaves a frame that shows it all."""
    board = open_board(program)
    x, y, width, _ = program.geometry(program.main_window())
    program.click(x + width + RESTORE_FROM_TOP_RIGHT[0], y + RESTORE_FROM_TOP_RIGHT[1])
    program.wait_title("Vantrel Game")
    shot = os.path.join(out, "restored-board.png")
    save_screenshot(shot)
    restored = program.board(lambda restored: restored.centre[1] != board.centre[1],
                             "the restored board's 15 pegs, moved from where the maximized board had them")
    start_game(program, restored)
    program.click(*restored.centre[5])
    restored.wait_pegs(set(range(1, 16)) - {5}, "the first removal on the restored board")
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def scenario_non_utf8_folder(program, out):
    """A folder named in Latin-1, not UTF-8: the program still finds its data."""
    board = open_board(program)
    start_game(program, board)
    program.click(*board.centre[4])
    board.wait_pegs(set(range(1, 16)) - {4}, "the first removal")
    program.click(*board.centre[11])
    program.click(*board.centre[4])
    board.wait_pegs(set(range(1, 16)) - {7, 11}, "the jump from 11 over 7 into 4")
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


# Program folders with names of their own, as bytes.
FOLDER_NAMES = {"non_utf8_folder": b"Sp\xe9l Vantrel", "files:long_folder_name": b"v" * 255}


def scenario_long_folder_name(program, out):
    """A folder named with 255 characters and no peg picture in it: the
    message wraps the path inside the box, on the screen, and reads whole."""
    board = open_board(program)
    start_game(program, board)
    box = program.message_box()
    x, y, width, height = program.geometry(box)
    shot = steady_screenshot()
    save_screenshot(os.path.join(out, "long-folder-name.png"))
    check(x >= 0 and y >= 0 and x + width <= shot.width and y + height <= shot.height,
          f"the box {width}x{height} at {x},{y} is not inside the {shot.width}x{shot.height} screen")
    expect_fatal(program, os.path.join(program.folder, "red.bmp"), "missing")


def play_a_jump(program, board, removed, start, end, over):
    """Start, the first removal and one jump; the board read after each."""
    start_game(program, board)
    program.click(*board.centre[removed])
    pegs = set(range(1, 16)) - {removed}
    board.wait_pegs(pegs, f"the first removal, hole {removed}")
    program.click(*board.centre[start])
    program.click(*board.centre[end])
    pegs = (pegs - {start, over}) | {end}
    board.wait_pegs(pegs, f"the jump from {start} over {over} into {end}")
    return pegs


class LeaseHolders:
    """A process for each data file, holding a write lease on it as a file
    server does for a client, and giving it up a second and a half after the
    program opens the file."""

    def __init__(self, folder):
        self.markers = tempfile.mkdtemp(prefix="vantrel-leases-")
        holder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lease_holder.py")
        self.processes = [subprocess.Popen([sys.executable, holder, os.path.join(folder, name),
                                            os.path.join(self.markers, name)], stdout=subprocess.PIPE, text=True)
                          for name in DATA_FILES]
        for process in self.processes:
            check(process.stdout.readline().strip() == "holding", "a lease could not be taken")

    def asked(self):
        return sorted(os.listdir(self.markers))

    def stop(self):
        for process in self.processes:
            process.terminate()
            process.wait()
        shutil.rmtree(self.markers, ignore_errors=True)


def scenario_leased_files(program, out):
    """Every data file held by another process when the program first opens
    it: the program waits for each to be given up, as any reader does, and
    the game plays."""
    holders = LeaseHolders(program.folder)
    try:
        board = open_board(program)
        play_a_jump(program, board, 1, 4, 1, 2)
        check(holders.asked() == sorted(DATA_FILES),
              f"the program did not open every file while it was held: {holders.asked()}")
    finally:
        holders.stop()
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def scenario_folder_moved(program, out):
    """The program's folder renamed in the middle of a game: the game goes
    on from the folder where it is now, and a message names it there."""
    board = open_board(program)
    start_game(program, board)
    program.click(*board.centre[4])
    board.wait_pegs(set(range(1, 16)) - {4}, "the first removal")
    moved = program.folder + " moved"
    os.rename(program.folder, moved)
    program.folder = moved
    program.click(*board.centre[11])
    program.click(*board.centre[4])
    board.wait_pegs(set(range(1, 16)) - {7, 11}, "the jump from 11 over 7 into 4, after the move")
    os.remove(os.path.join(moved, "red.bmp"))
    start_game(program, board)
    expect_fatal(program, os.path.join(moved, "red.bmp"), "missing")


def scenario_folder_deleted(program, out):
    """The program's folder deleted in the middle of a game, its files with
    it: the next move needs a picture, and the message names the folder
    where it was, as deleted, not with the system's " (deleted)" after it."""
    board = open_board(program)
    start_game(program, board)
    program.click(*board.centre[4])
    board.wait_pegs(set(range(1, 16)) - {4}, "the first removal")
    for name in os.listdir(program.folder):
        os.remove(os.path.join(program.folder, name))
    os.rmdir(program.folder)
    program.click(*board.centre[11])
    program.click(*board.centre[4])
    box = program.message_box()
    text = program.message_text(box)
    check("(deleted)" not in text, f"the message names the folder as the system does: {text!r}")
    program.press_enter(box)
    check(program.wait_exit() == 1, "the program did not end with status 1 after the message")
    said = f"is missing: the program's folder, {program.folder}, has been deleted."
    check(said in text and said in program.error_output(), f"the message does not say {said!r}: {text!r}")


def scenario_long_folder(program, out):
    """A folder whose path is long enough that a full file name in it is too
    long to open: the program opens its files in the folder, and plays."""
    check(len(os.fsencode(program.folder)) + len("/black.bmp") >= 4096, "the folder's path is not long enough")
    board = open_board(program)
    play_a_jump(program, board, 1, 4, 1, 2)
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def scenario_without_streams(program, out):
    """Started without some standard streams, with Qt warning at start (its
    runtime folder open to all) and after a link with no browser to open it:
    the game plays, and the program ends as it should."""
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Help")
    program.wait_title("Vantrel Game - [Help 1 -- General Information]")
    program.click(*program.link_place(HELP_LINK))
    program.choose("Exit")  # the help screen's Exit
    board = open_board(program)
    play_a_jump(program, board, 1, 4, 1, 2)
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def interpreter_of(executable):
    """The dynamic loader an ELF program of 64 bits names (PT_INTERP)."""
    with open(executable, "rb") as file:
        elf = file.read()
    check(elf[:5] == b"\x7fELF\x02", f"{executable} is no 64-bit ELF program")
    offset, = struct.unpack_from("<Q", elf, 0x20)
    size, count = struct.unpack_from("<HH", elf, 0x36)
    for k in range(count):
        kind, _, at, _, _, length = struct.unpack_from("<IIQQQQ", elf, offset + k * size)
        if kind == 3:
            return elf[at:at + length].rstrip(b"\0").decode()
    raise Failure(f"{executable} names no dynamic loader")


def scenario_through_the_loader(program, out):
    """Started through its dynamic loader, the system names the loader as the
    program: the program says so, and where to start, instead of looking for
    its data beside the loader."""
    expect_fatal(program, "started through its dynamic loader", "Start the program itself.")


def recording_opener(path):
    """An opener that writes down what it is handed: the address, when it is
    handed that one argument; and, beside it, the signals it was started
    with ignored (its SigIgn line)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    record = os.path.join(os.path.dirname(path), "opened.txt")
    with open(path, "w") as file:
        # Shell builtins alone: the opener's search path may hold no grep.
        file.write(f"#!/bin/sh\nwhile read -r line; do case $line in SigIgn:*) echo \"$line\";; esac; done "
                   f"< /proc/$$/status > '{record}.signals'\n"
                   f"if [ $# -eq 1 ]; then printf '%s\\n' \"$1\" >> '{record}'; "
                   f"else echo \"handed $# arguments\" >> '{record}'; fi\n")
    os.chmod(path, 0o755)
    return record


SIGPIPE_IGNORED = 1 << (signal.SIGPIPE - 1)


def ignored_signals(status_line):
    """The mask of a SigIgn line of /proc/PID/status."""
    return int(status_line.split(":", 1)[1].strip(), 16)


def program_ignores(pid):
    with open(f"/proc/{pid}/status") as status:
        return ignored_signals(next(line for line in status if line.startswith("SigIgn:")))


# The openers a link may find, each in a folder whose name has a space in it:
# the program at the first word of that name (tools/my) must never run. Each
# gives the program's options and where its opener writes, or None.
def opener_on_path(tools):
    return dict(path=os.path.join(tools, "my tools") + os.pathsep + tools), recording_opener(
        os.path.join(tools, "my tools", "xdg-open"))


def opener_in_browser(tools):
    browser = os.path.join(tools, "my browser", "fox")
    return dict(path=tools, browser=os.path.join(tools, "gone") + os.pathsep + browser), recording_opener(browser)


def no_opener(tools):
    return dict(path=tools, browser=os.path.join(tools, "my browser", "fox")), None


OPENERS = {"links:xdg_open_in_folder_with_space": opener_on_path,
           "links:browser_in_folder_with_space": opener_in_browser,
           "links:no_opener": no_opener}


def scenario_link_opener(program, out):
    """The help page's link, clicked: the opener starts as one program with
    the address as its one argument; with none, nothing shows, the error
    stream has a line, and the game goes on."""
    address = HELP_LINK
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Help")
    program.wait_title("Vantrel Game - [Help 1 -- General Information]")
    program.click(*program.link_place(HELP_LINK))
    if program.opener_record:
        opened = wait_for(lambda: os.path.exists(program.opener_record) and open(program.opener_record).read(),
                          "the opener to be started")
        check(opened == address + "\n", f"the opener was handed {opened!r}, not {address}")
        # The program ignores SIGPIPE, so that an error stream with no reader
        # never ends it; what it starts gets the default back.
        check(program_ignores(program.process.pid) & SIGPIPE_IGNORED, "the program does not ignore SIGPIPE")
        with open(program.opener_record + ".signals") as signals:
            check(not ignored_signals(signals.read()) & SIGPIPE_IGNORED, "the opener was started with SIGPIPE ignored")
    else:
        wait_for(lambda: address in program.error_output(), "a line on the error stream saying no browser started")
        check(program.no_message_box(), "a message box for a link with no browser")
    check(not os.path.exists(program.decoy_marker), "the program at the first word of the opener's folder ran")
    program.choose("Exit")  # the help screen's Exit
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Exit")
    check(program.wait_exit() == 0, "Exit did not end the program cleanly")


def large_peg_picture(folder):
    """red.bmp as the largest picture the program takes: 512 by 511 pixels
    of 32 bits, all red."""
    pixels = b"\x00\x00\xff\x00" * (512 * 511)
    with open(os.path.join(folder, "red.bmp"), "wb") as file:
        file.write(bmp_header(512, 511, 32, data_size=len(pixels)) + pixels)


def address_space(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise Failure(f"no VmSize for process {pid}")


def highest_descriptor(pid):
    return max(int(fd) for fd in os.listdir(f"/proc/{pid}/fd"))


def scenario_memory_limit(program, out, headroom):
    """The program's address space limited to what it uses on the board,
    and a little more, before the first pictures are read: the message names
    memory running out, and the file; the program ends with a failure."""
    board = open_board(program)
    limit = address_space(program.process.pid) + headroom
    resource.prlimit(program.process.pid, resource.RLIMIT_AS, (limit, limit))
    start_game(program, board)
    expect_fatal(program, "red.bmp", "memory ran out while reading " + os.path.join(program.folder, "red.bmp"))


def scenario_descriptor_limit(program, out):
    """No descriptor left for the program to open the jump list with: the
    message is drawn and takes Return, and the program ends with a failure."""
    program.wait_title("Vantrel Game - [Welcome]")
    # Drawn first: held to its descriptors before its first paint, the
    # program may never paint (on a loaded machine the title came up first,
    # and the window stayed black).
    for caption in MAIN_MENU:
        program.menu_item(caption)
    limit = highest_descriptor(program.process.pid) + 1
    resource.prlimit(program.process.pid, resource.RLIMIT_NOFILE, (limit, limit))
    choose_start(program)
    expect_fatal(program, "mpeg.dat", "(Too many open files)")


# The program's own process held to a limit; each with how its folder is made.
LIMITS = {
    "limits:memory_8mib": (lambda program, out: scenario_memory_limit(program, out, 8 << 20), large_peg_picture),
    "limits:memory_2mib": (lambda program, out: scenario_memory_limit(program, out, 2 << 20), large_peg_picture),
    "limits:descriptors": (scenario_descriptor_limit, None),
}


def broken_tool(folder, name):
    """A system information tool that is there but cannot start: its
    interpreter is missing."""
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write("#!/nonexistent/interpreter\n")
    os.chmod(path, 0o755)


# Each case: the desktop, the tools on PATH that work, those that cannot
# start, and the one the About box's System Info must start (None: none
# starts, and the box says so).
TOOLS = {
    "tools:kde_first": ("KDE", ("kinfocenter", "gnome-control-center", "hardinfo"), (), "kinfocenter"),
    "tools:gnome_first": ("GNOME", ("kinfocenter", "gnome-control-center", "hardinfo"), (), "gnome-control-center"),
    "tools:xfce_first": ("XFCE", ("kinfocenter", "xfce4-about", "hardinfo"), (), "xfce4-about"),
    "tools:broken_gives_way": ("KDE", ("hardinfo",), ("kinfocenter",), "hardinfo"),
    "tools:none_starts": ("GNOME", (), ("gnome-control-center", "hardinfo"), None),
}


def tools_setup(name, tools):
    desktop, working, broken, _ = TOOLS[name]
    os.remove(os.path.join(tools, "hardinfo"))
    markers = {tool: fake_tool(tools, tool) for tool in working}
    for tool in broken:
        broken_tool(tools, tool)
    return dict(desktop=desktop, path=tools), markers


def scenario_tools(program, out):
    """System Info under a desktop, with the stand-ins the case puts on
    PATH: the desktop's own tool first, one that cannot start gives way to
    the next, and the message only when none starts."""
    expected = TOOLS[program.case][3]
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("About")
    program.wait_title("Vantrel Game")
    x, y, width, height = program.geometry(program.main_window())
    move_pointer(x + width // 2, y + height // 2)
    key("alt+s")
    if expected:
        wait_for(lambda: os.path.exists(program.markers[expected]), f"{expected} to start")
        check(program.no_message_box(), f"a message although {expected} started")
    else:
        box = program.message_box()
        text = program.message_text(box)
        check("System Information Is Unavailable At This Time" in text, f"the box says {text!r}")
        program.press_enter(box)
    ran = [tool for tool, marker in program.markers.items() if os.path.exists(marker)]
    check(ran == ([expected] if expected else []), f"the tools that ran: {ran}")
    key("Escape")  # OK
    program.wait_title("Vantrel Game - [Welcome]")
    program.choose("Exit")
    check(program.wait_exit() == 0, "Exit did not end the program cleanly")


def long_program_folder(executable, length=4086):
    """A program folder whose path is length bytes long: made a step at a
    time, each step named from the one before, as no full name that long can
    be opened."""
    top = tempfile.mkdtemp(prefix="vantrel-long-")
    path, fd = top, os.open(top, os.O_PATH | os.O_DIRECTORY)
    while len(os.fsencode(path)) < length:
        step = "d" * min(200, length - len(os.fsencode(path)) - 1)
        os.mkdir(step, dir_fd=fd)
        inner = os.open(step, os.O_PATH | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        path, fd = path + "/" + step, inner
    source = os.path.dirname(executable)
    for name, mode in (("vantrel", 0o755),) + tuple((name, 0o644) for name in DATA_FILES):
        with open(os.path.join(source, name), "rb") as file:
            data = file.read()
        out = os.open(name, os.O_WRONLY | os.O_CREAT, mode, dir_fd=fd)
        os.write(out, data)
        os.close(out)
    os.close(fd)
    return path, top

SCENARIOS = {
    "welcome": (scenario_welcome, ()),
    "whole_game": (scenario_whole_game, ()),
    "board_exit": (scenario_board_exit, ()),
    "refusals": (scenario_refusals, ()),
    "bursts": (scenario_bursts, ()),
    "missing_jump_list": (scenario_missing_jump_list, ("mpeg.dat",)),
    "information": (scenario_information, ()),
    "writes_nothing": (scenario_writes_nothing, ()),
    "non_utf8_folder": (scenario_non_utf8_folder, ()),
    "restored_board": (scenario_restored_board, ()),
    "files:leased": (scenario_leased_files, ()),
    "files:folder_moved": (scenario_folder_moved, ()),
    "files:folder_deleted": (scenario_folder_deleted, ()),
    "files:long_folder": (scenario_long_folder, ()),
    "files:long_folder_name": (scenario_long_folder_name, ("red.bmp",)),
    "files:closed_stdin": (scenario_without_streams, ()),
    "files:closed_stdout": (scenario_without_streams, ()),
    "files:closed_stderr": (scenario_without_streams, ()),
    "files:closed_all": (scenario_without_streams, ()),
    "files:full_error_stream": (scenario_without_streams, ()),
    "files:through_the_loader": (scenario_through_the_loader, ()),
    "files:broken_error_stream": (scenario_without_streams, ()),
    "files:broken_error_stream_fatal": (scenario_missing_jump_list, ("mpeg.dat",)),
    **{name: (scenario_link_opener, ()) for name in OPENERS},
    **{name: (scenario, ()) for name, (scenario, _) in LIMITS.items()},
    **{name: (scenario_tools, ()) for name in TOOLS},
}

# How the scenarios that start the program otherwise start it.
PROGRAM_OPTIONS = {
    f"files:closed_{which}": dict(closed=streams, runtime_mode=0o755, path="/nonexistent")
    for which, streams in (("stdin", (0,)), ("stdout", (1,)), ("stderr", (2,)), ("all", (0, 1, 2)))
}
# Its error stream full, and Qt warning at start and at the link: nothing it
# writes there stops the game.
PROGRAM_OPTIONS["files:full_error_stream"] = dict(full_error_stream=True, runtime_mode=0o755, path="/nonexistent")
# Its error stream a pipe whose reader has gone, and Qt warning at start (no
# runtime folder named) and at the link, or a fatal error: a write there
# fails, and the game goes on, or the box shows and ends it.
PROGRAM_OPTIONS["files:broken_error_stream"] = dict(broken_error_stream=True, runtime_mode=None, path="/nonexistent")
PROGRAM_OPTIONS["files:broken_error_stream_fatal"] = dict(broken_error_stream=True, runtime_mode=None)


def scenario_installed(program, out):
    """The installed program finds its data beside its real executable."""
    board = open_board(program)
    start_game(program, board)
    program.click(*board.centre[5])
    board.wait_pegs(set(range(1, 16)) - {5}, "the first removal")
    program.choose("Exit")
    check(program.wait_exit() == 0, "the board's Exit did not end the program cleanly")


def run_installed(command, out):
    folder = tempfile.mkdtemp(prefix="vantrel-installed-")
    bus = start_accessibility_bus()
    program = Program(folder, command=shlex.split(command))
    try:
        scenario_installed(program, out)
    except Failure as failure:
        return failed(out, "installed", failure)
    finally:
        program.stop()
        stop_accessibility_bus(bus)
        shutil.rmtree(folder, ignore_errors=True)
    print("passed installed: started from its desktop entry, played from its own data")
    return 0


def sanitizer_report(errors):
    """A build with sanitizers reports on the error stream; nothing there may
    come from them."""
    for mark in ("Sanitizer", "runtime error:"):
        check(mark not in errors, f"the sanitizers reported:\n{errors}")


def main():
    names = list(SCENARIOS) + [f"bad_data:{case}" for case in BAD_DATA]
    if sys.argv[1:] == ["--list"]:
        print(";".join(names))
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "--installed":
        return run_installed(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 4 or sys.argv[3] not in names:
        print(f"usage: {sys.argv[0]} EXECUTABLE OUTPUT_FOLDER SCENARIO\nscenarios: {' '.join(names)}", file=sys.stderr)
        return 2
    executable, out, name = sys.argv[1:]
    executable = os.path.abspath(executable)
    os.makedirs(out, exist_ok=True)
    case = name.split(":", 1)[1] if name.startswith("bad_data:") else None
    if case:
        scenario, leave_out = (lambda program, out: scenario_bad_data(program, out, case)), ()
    else:
        scenario, leave_out = SCENARIOS[name]
    if name == "files:long_folder":
        folder, top = long_program_folder(executable)
    else:
        folder = program_folder(executable, leave_out, FOLDER_NAMES.get(name))
        top = folder if name not in FOLDER_NAMES else os.path.dirname(folder)
    user = RUN_AS.get(case)
    if case:
        BAD_DATA[case][0](folder)
    if LIMITS.get(name, (None, None))[1]:
        LIMITS[name][1](folder)
    if user:
        for place in {top, folder}:
            os.chmod(place, 0o755)
    tools = tempfile.mkdtemp(prefix="vantrel-tools-")
    marker = fake_tool(tools, "hardinfo")
    decoy = fake_tool(tools, "my")
    options, opener_record = OPENERS[name](tools) if name in OPENERS else ({}, None)
    markers = {}
    if name in TOOLS:
        options, markers = tools_setup(name, tools)
    bus = start_accessibility_bus(user)
    if name == "files:through_the_loader":
        options["command"] = [interpreter_of(executable), os.path.join(folder, "vantrel")]
    program = Program(folder, tools, user=user, watch=name == "writes_nothing",
                      **PROGRAM_OPTIONS.get(name, {}), **options)
    program.tool_marker, program.decoy_marker, program.opener_record = marker, decoy, opener_record
    program.case, program.markers = name, markers
    try:
        scenario(program, out)
        if program.process.poll() is not None:
            sanitizer_report(program.error_output())
    except Failure as failure:
        return failed(out, name, failure, program.error_output())
    finally:
        program.stop()
        stop_accessibility_bus(bus)
        for place in {top, program.folder}:
            shutil.rmtree(place, ignore_errors=True)
        shutil.rmtree(tools, ignore_errors=True)
    print(f"passed {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
