"""The login road's own window atlases: the login scene's `ui/login/login.atf` (its emblem, the studio's mark and
the start button) and character creation's `ui/createRole/createRole.atf` (the backdrop, the random-name and
create buttons and the light field the name is typed on), drawn in the palette of ui_art.py.

The create-role window shows one picture for both button states (pressed, it moves 3 units right and down), so
each button frame keeps a margin that the shifted picture and its shadow stay inside.
"""
import math

from art import Canvas, solid, vertical
from ui_art import (BLUE_BOTTOM, BLUE_TOP, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_BOTTOM, GREEN_EDGE, GREEN_TOP,
                    INK, PARCHMENT_BOTTOM, PARCHMENT_EDGE, PARCHMENT_TOP, RED_BOTTOM, RED_TOP, WHITE, brand, button,
                    crest, plate, star_on)

DUSK_TOP, DUSK_MIDDLE, DUSK_LOW = 0x1B2440, 0x45406A, 0xC9785A
RANGE_FAR, RANGE_NEAR = 0x3A3556, 0x221E34


def backdrop(w, h):
    """A dusk sky over two mountain ranges, soft enough to be stretched over any screen."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h * 0.55, 0, vertical(DUSK_TOP, DUSK_MIDDLE, 0, h * 0.55))
    c.rrect(0, h * 0.55 - 1, w, h, 0, vertical(DUSK_MIDDLE, DUSK_LOW, h * 0.55, h * 0.8))
    c.ellipse(w * 0.7, h * 0.4, h * 0.08, h * 0.08, solid(0xF6D9A0, 0.9))
    for k in range(7):
        x = (k * 0.16 + 0.04) * w
        c.ellipse(x, h * (0.1 + 0.05 * (k % 3)), w / 240, w / 240, solid(WHITE, 0.7))
    # Each range is a row of overlapping triangles standing on a flat base.
    for base, peaks, colour in ((0.78, ((0.0, 0.52), (0.18, 0.44), (0.38, 0.56), (0.6, 0.46), (0.82, 0.5),
                                        (1.0, 0.45)), RANGE_FAR),
                                (0.92, ((0.08, 0.66), (0.3, 0.6), (0.55, 0.7), (0.76, 0.62), (0.98, 0.68)),
                                 RANGE_NEAR)):
        c.rrect(0, h * base, w, h, 0, solid(colour))
        for px, py in peaks:
            half = w * 0.16
            c.polygon([(px * w, py * h), (px * w + half, base * h + 1), (px * w - half, base * h + 1)],
                      solid(colour))
    return c


def dice(c, cx, cy, size):
    """A die showing five, the random-name mark."""
    half = size / 2
    c.rrect(cx - half, cy - half, cx + half, cy + half, size * 0.2, solid(INK))
    c.rrect(cx - half, cy - half, cx + half, cy + half, size * 0.2, vertical(WHITE, CREAM, cy - half, cy + half),
            inset=2)
    pip = size * 0.09
    for dx, dy in ((-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)):
        c.ellipse(cx + dx * size * 0.25, cy + dy * size * 0.25, pip, pip, solid(RED_BOTTOM))


def rename_button(size):
    c = Canvas(size, size)
    r = size / 2 - 4
    c.ellipse(size / 2 + 1, size / 2 + 2, r, r, solid(INK, 0.4))
    c.ellipse(size / 2, size / 2, r, r, solid(INK))
    c.ellipse(size / 2, size / 2, r - 2, r - 2, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    c.ellipse(size / 2, size / 2, r - 5, r - 5, vertical(BLUE_TOP, BLUE_BOTTOM, 6, size - 6))
    dice(c, size / 2, size / 2, size * 0.42)
    return c


def go_button(w, h):
    """A round seal with a forward arrow, inside the frame's margins."""
    c = Canvas(w, h)
    cx, cy = w / 2 - 2, h / 2 - 2
    r = min(w, h) / 2 - 10
    c.ellipse(cx + 3, cy + 4, r, r, solid(INK, 0.45))
    c.ellipse(cx, cy, r, r, solid(INK))
    c.ellipse(cx, cy, r - 3, r - 3, vertical(GOLD_LIGHT, GOLD_DARK, cy - r, cy + r))
    c.ellipse(cx, cy, r - 10, r - 10, vertical(RED_TOP, RED_BOTTOM, cy - r, cy + r))
    c.ellipse(cx, cy - r * 0.35, r * 0.62, r * 0.4, solid(WHITE, 0.14))
    for k in range(8):
        angle = math.radians(22.5 + 45 * k)
        star_on(c, cx + math.cos(angle) * (r - 6.5), cy + math.sin(angle) * (r - 6.5), 3.2, 1.3, solid(CREAM))
    shaft, head = r * 0.2, r * 0.42
    c.rrect(cx - r * 0.5, cy - shaft, cx + r * 0.1, cy + shaft, 3, solid(INK))
    c.polygon([(cx + r * 0.55, cy), (cx + r * 0.02, cy + head), (cx + r * 0.02, cy - head)], solid(INK))
    c.rrect(cx - r * 0.46, cy - shaft + 3, cx + r * 0.12, cy + shaft - 3, 2, solid(CREAM))
    c.polygon([(cx + r * 0.47, cy), (cx + r * 0.06, cy + head - 5), (cx + r * 0.06, cy - head + 5)], solid(CREAM))
    return c


def name_field(size):
    """Parchment with a gold rim: the dark brown name reads on it."""
    return plate(size, size, 10, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2, (GOLD_LIGHT, GOLD), 2)


def create_role_frames():
    """(name, width, height, draw) of every frame of ui/createRole/createRole.atf."""
    return [
        # Stretched over the whole screen: at half the design size it stays smooth.
        ("bg", 576, 384, lambda: backdrop(576, 384)),
        ("go", 160, 150, lambda: go_button(160, 150)),
        ("rename", 64, 64, lambda: rename_button(64)),
        ("nameField", 40, 40, lambda: name_field(40)),
    ]


def login_frames():
    """(name, width, height, draw) of every frame of ui/login/login.atf."""
    return [
        ("logo", 400, 200, lambda: crest(400, 200)),
        ("Tazologo", 160, 80, lambda: brand(160, 80)),
        ("startGame", 160, 64, lambda: button(160, 64, 24, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE)),
    ]


def atlases():
    """(resource path without the extension, size, frames) of the login road's atlases."""
    return [
        ("ui/login/login", (1024, 256), login_frames()),
        ("ui/createRole/createRole", (1024, 512), create_role_frames()),
    ]
