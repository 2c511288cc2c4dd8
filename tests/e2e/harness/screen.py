"""What the screen shows, read off screenshots: pegs and holes, colours,
and how well a text stands out from its ground."""

import re
import time

import PIL.Image
import Xlib.X

from harness.checks import Failure, check
from harness.x_server import connection


class Screenshot:
    """The whole screen: a picture (python3-pil), and its pixels as rows of
    red, green and blue bytes."""

    def __init__(self):
        x = connection()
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


def colours(shot):
    """Every colour the screen shows."""
    return {rgb for _, rgb in shot.image.getcolors(shot.width * shot.height)}


# A peg's red: more red than this, less green and blue than that.
PEG_RED_ABOVE, PEG_OTHERS_BELOW = 150, 100


def is_peg_colour(rgb):
    r, g, b = rgb
    return r > PEG_RED_ABOVE and g < PEG_OTHERS_BELOW and b < PEG_OTHERS_BELOW


def is_hole_colour(rgb):
    return max(rgb) < 90


def _byte_range(low, high):
    return b"[" + re.escape(bytes([low])) + b"-" + re.escape(bytes([high])) + b"]"


# is_peg_colour as a pattern over the screenshot's bytes, found at every
# offset (a lookahead), of which those at the start of a pixel count: the
# regular expression engine walks the screen's two million bytes in a few
# hundredths of a second, where a Python loop over its pixels takes half a
# second.
_PEG_PIXEL = re.compile(b"(?=" + _byte_range(PEG_RED_ABOVE + 1, 255) + _byte_range(0, PEG_OTHERS_BELOW - 1) * 2 + b")")


def peg_pixels(shot):
    """The (x, y) of every pixel of the screenshot that is_peg_colour takes
    for a peg's."""
    width = shot.width
    return {(at // 3 % width, at // 3 // width) for at in (m.start() for m in _PEG_PIXEL.finditer(shot.pixels))
            if at % 3 == 0}
