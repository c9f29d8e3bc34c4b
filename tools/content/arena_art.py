"""The arena atlas (ui/arena/arena.atf): the gold, silver and bronze medals of the first three ranks (img1 to img3,
and "1st" for the row's default badge), the challenge marker of the selected row (chargeButton and its pressed
frame), and the booth's frames of the common atlas (the pedestal's backdrop and the name plate). Nothing here
writes words."""
from art import Canvas, solid, vertical
from window_shapes import fitted
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, PANEL_BOTTOM, PANEL_TOP, RED_BOTTOM, RED_EDGE, RED_TOP

ARENA_RES = "ui/arena/arena"
MEDALS = {1: (0xFFE27A, 0xC8901E), 2: (0xEEF2F6, 0x8C98A8), 3: (0xF0B27A, 0x9A5A2A)}


def medal(size, rank):
    light, dark = MEDALS[rank]
    c = Canvas(size, size)
    r = size / 2
    # Two ribbon tails under the disc.
    c.polygon([(r - 12, r), (r - 4, size - 2), (r, size - 10)], solid(RED_BOTTOM))
    c.polygon([(r + 12, r), (r + 4, size - 2), (r, size - 10)], solid(RED_TOP))
    c.ellipse(r, r - 4, r - 4, r - 4, solid(INK))
    c.ellipse(r, r - 4, r - 7, r - 7, vertical(light, dark, 4, size - 12))
    # A star on the disc, one point per rank below the first.
    star = [(r, r - 17), (r + 5, r - 8), (r + 14, r - 8), (r + 7, r - 1), (r + 10, r + 8), (r, r + 3),
            (r - 10, r + 8), (r - 7, r - 1), (r - 14, r - 8), (r - 5, r - 8)]
    c.polygon(star, solid(0xFFFFFF, 0.75))
    return c


def charge(w, h, pressed):
    c = Canvas(w, h)
    top, bottom = (RED_BOTTOM, RED_TOP) if pressed else (RED_TOP, RED_BOTTOM)
    c.rrect(1, 1, w - 1, h - 1, 12, solid(RED_EDGE))
    c.rrect(1, 1, w - 1, h - 1, 12, vertical(top, bottom, 0, h), inset=3)
    # Two crossed blades.
    c.strokes([("seg", w * 0.26, h * 0.74, w * 0.74, h * 0.26), ("seg", w * 0.26, h * 0.26, w * 0.74, h * 0.74)], 6,
              solid(GOLD_LIGHT))
    c.strokes([("seg", w * 0.2, h * 0.62, w * 0.38, h * 0.8), ("seg", w * 0.62, h * 0.8, w * 0.8, h * 0.62)], 5,
              solid(GOLD_DARK))
    return c


def backdrop(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 18, solid(INK, 0.85))
    c.rrect(0, 0, w, h, 18, vertical(PANEL_TOP, PANEL_BOTTOM, 0, h), inset=3)
    # The pedestal's top under the hero's feet.
    c.ellipse(w / 2, h - 28, w * 0.4, 14, vertical(GOLD, GOLD_DARK, h - 42, h - 14))
    return c


def name_plate(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, solid(INK))
    c.rrect(0, 0, w, h, h / 2, vertical(0x5A3A1E, 0x2E1C0E, 0, h), inset=2)
    return c


def atlases():
    """(resource path without the extension, size, frames) of the arena atlas and the common frames it adds."""
    arena = [("img%d" % rank, 56, 56, (lambda rank=rank: medal(56, rank))) for rank in (1, 2, 3)]
    arena += [
        ("1st", 56, 56, lambda: medal(56, 1)),
        ("chargeButton", 76, 72, lambda: charge(76, 72, False)),
        ("chargeButton_down", 76, 72, lambda: charge(76, 72, True)),
    ]
    common = [("arenaImagebg", 160, 220, lambda: backdrop(160, 220)), ("nameTitleBG", 160, 34, lambda: name_plate(160, 34))]
    return [(ARENA_RES, fitted(arena), arena), ("ui/Common/common2", fitted(common), common)]
