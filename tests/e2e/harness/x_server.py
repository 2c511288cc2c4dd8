"""The X server the scenario runs in: its windows, known by their titles as
a window manager knows them; the pointer and the keys, given through XTest
as a player gives them; and the keyboard's focus."""

import contextlib
import io
import os
import re
import time

import Xlib.X
import Xlib.XK
import Xlib.Xatom
import Xlib.display
import Xlib.error
import Xlib.ext.xtest

from harness.checks import Failure, check, wait_for

_connection = None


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


def connection():
    """The scenario's one connection, made at its first use."""
    global _connection
    if _connection is None:
        _connection = _XConnection()
    return _connection


def screen_size():
    """The screen's width and height."""
    x = connection()
    return x.width, x.height


# What an X request about a window that went in the meantime raises: the one
# request fails. Any error of the server's counts, as python3-xlib may give
# one of the core errors the class of an extension's error (a BadValue as
# RandR's BadRRModeError).
_GONE = Xlib.error.XError


def _window(window):
    return connection().display.create_resource_object("window", int(window))


def window_property(window, name):
    """A property of a window as its values: a text, or a list of numbers or
    of atoms' names; None for a window gone or without it."""
    x = connection()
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
    walk(connection().root)
    return found


def window_geometry(window):
    """Where a window's inside is on the screen, and its size, as xwininfo
    reads them: x, y, width, height."""
    x = connection()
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
    display = connection().display
    Xlib.ext.xtest.fake_input(display, kind, detail, x=x, y=y)
    display.sync()


def pointer():
    """Where the pointer is on the screen."""
    place = connection().root.query_pointer()
    return place.root_x, place.root_y


def move_pointer(x, y):
    """Moves the pointer there and waits until it is: to the nearest place
    on the screen, for a place off it, as the server keeps the pointer on the
    screen."""
    screen = connection()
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


def click_at(x, y):
    """A click of its own there, as a player clicks: a second click on the
    same place comes after the double-click time, as a double click counts
    as one click."""
    global _last_click
    place, at = _last_click
    if place is not None and abs(place[0] - x) <= _DOUBLE_CLICK_DISTANCE and \
            abs(place[1] - y) <= _DOUBLE_CLICK_DISTANCE:
        time.sleep(max(0.0, at + _DOUBLE_CLICK_TIME - time.monotonic()))
    move_pointer(x, y)
    click(1)
    _last_click = ((x, y), time.monotonic())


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
    display = connection().display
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


def keys(*combinations):
    """Presses each key, or keys together, one after the other."""
    for combination in combinations:
        key(combination)


def focus(window, wait=False):
    """Hands the keyboard to the window (an id as xdotool prints it); with
    wait, until the server says it has it. A window already gone is left
    be, as a player's key then goes wherever the keyboard is."""
    display = connection().display
    try:
        display.set_input_focus(_window(window), Xlib.X.RevertToParent, Xlib.X.CurrentTime)
        display.sync()
    except _GONE:
        return
    if wait:
        wait_for(lambda: display.get_input_focus().focus.id == int(window),
                 f"the keyboard to reach window {window}", 5.0)
