"""The accessibility bus, through which screen readers reach the program:
started for a scenario, and the program's controls on it, found by their
names, roles and places as a player's own tools find them."""

import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile
import warnings

from harness.checks import check, wait_for


class AccessibilityBus:
    """A private D-Bus session with the accessibility bus on it, for this
    scenario and the programs it starts after it. user: the user the
    program runs as, whose buses they are then (a bus takes its own user
    and the superuser only)."""

    def __init__(self, user=None):
        as_user, env, self.home = {}, None, None
        if user is not None:
            # That user's own home and folders too: the launcher gives up on
            # a cache or runtime folder it may not write to (XDG_CACHE_HOME
            # naming one of the superuser's).
            group = pwd.getpwnam(user).pw_gid
            as_user = dict(user=user, group=group, extra_groups=[])
            self.home = tempfile.mkdtemp(prefix="vantrel-bus-")
            shutil.chown(self.home, user, group)
            env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home, XDG_CACHE_HOME=self.home,
                       XDG_CONFIG_HOME=self.home, XDG_DATA_HOME=self.home)
        output = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                capture_output=True, text=True, check=True, env=env, **as_user).stdout.split()
        address, self.pid = output[0], int(output[1])
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # Qt speaks to the bus only when a screen reader is said to be on, or
        # when told to always.
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         env=None if env is None else dict(env, DBUS_SESSION_BUS_ADDRESS=address),
                                         **as_user)

    def stop(self):
        self.launcher.terminate()
        self.launcher.wait()
        os.kill(self.pid, signal.SIGTERM)
        if self.home is not None:
            shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def atspi():
    """Debian's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0), loaded at
    their first use: a scenario without the bus never pays for them."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


def text_roles():
    """The roles of a text on the bus: a label, or a dialog's paragraph."""
    return (atspi().Role.LABEL, atspi().Role.PARAGRAPH)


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


def is_hole(node):
    """Whether the node is one of the board's holes ("Hole 7")."""
    return re.fullmatch(r"Hole \d+", node.get_name() or "") is not None


def hole_number(node):
    return int(node.get_name().split()[1])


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


def actions(node):
    """The names of what the node offers to do."""
    with warnings.catch_warnings():  # the names' call is the one Debian 12's bindings have
        warnings.simplefilter("ignore", DeprecationWarning)
        return [node.get_action_name(i) for i in range(node.get_n_actions())]


def message_box_text():
    """The text of the message box that is up, as a screen reader reads it:
    the texts (labels and paragraphs) of the dialog or alert named "Vantrel".
    Where the box breaks a long path it may do so with zero-width spaces,
    which a reader passes over."""
    Atspi = atspi()

    def text():
        boxes = nodes(lambda n: n.get_name() == "Vantrel" and n.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG)
                      and "showing" in states(n))
        labels = [label.get_name() for found in boxes
                  for label in find(found, lambda n: n.get_role() in text_roles() and n.get_name())]
        return "\n".join(labels).replace("\u200b", "")
    return wait_for(text, "the message box's text on the accessibility bus", 10.0)
