"""The friends atlas (ui/friendNewUI/FriendNewUI.atf): the praise and raid buttons with their pressed faces,
the friend stamina bar, its trough and its scale, and the rank plates of the hero tip in the common atlas.
Nothing here writes words."""
from art import Canvas, solid, vertical
from window_shapes import fitted
from ui_art import GOLD, GOLD_DARK, INK, RED_BOTTOM, RED_TOP

FRIENDS_RES = "ui/friendNewUI/FriendNewUI"
GREEN_TOP, GREEN_BOTTOM = 0x9BEA6A, 0x2F8F2A
BLUE_TOP, BLUE_BOTTOM = 0x8FD0FF, 0x2A6FC0


def round_button(size, top, bottom, pressed, mark):
    c = Canvas(size, size)
    r = size / 2
    shade = 0.8 if pressed else 1.0
    c.ellipse(r, r, r - 1, r - 1, solid(INK))
    c.ellipse(r, r + (2 if pressed else 0), r - 4, r - 4, vertical(top, bottom, 4, size - 4))
    if shade < 1:
        c.ellipse(r, r + 2, r - 4, r - 4, solid(0x000000, 0.2))
    mark(c, r, r + (2 if pressed else 0))
    return c


def thumb(c, x, y):
    """A raised thumb: the praise."""
    c.rrect(x - 14, y - 2, x + 12, y + 16, 4, solid(0xFFF4D8))
    c.rrect(x - 4, y - 18, x + 6, y + 2, 4, solid(0xFFF4D8))
    c.rrect(x - 20, y - 2, x - 14, y + 16, 2, solid(0xE6D2A8))


def fist(c, x, y):
    """A grabbing hand: the raid."""
    c.polygon([(x - 16, y + 12), (x - 4, y - 18), (x + 4, y - 18), (x + 16, y + 12)], solid(0xFFF4D8))
    c.ellipse(x, y + 10, 14, 8, solid(0xE6D2A8))


def bar(w, h, top, bottom):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, vertical(top, bottom, 0, h))
    c.rrect(2, 2, w - 2, h / 2, h / 4, solid(0xFFFFFF, 0.25))
    return c


def trough(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, solid(INK))
    c.rrect(2, 2, w - 2, h - 2, h / 2 - 2, solid(0x2A2F3C))
    return c


def scale(w, h):
    c = Canvas(w, h)
    c.rrect(0, h / 2 - 1, w, h / 2 + 1, 1, solid(GOLD_DARK))
    for i in range(3):
        x = 1 + i * (w - 2) / 2
        c.rrect(x - 1, 0, x + 1, h, 1, solid(GOLD))
    return c


def plate(w, h, level, top, bottom):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 6, solid(INK))
    c.rrect(1, 1, w - 1, h - 1, 6, vertical(top, bottom, 0, h), inset=2)
    for i in range(max(0, level)):
        cx = 10 + i * 10
        c.polygon([(cx, h / 2 - 5), (cx + 4, h / 2), (cx, h / 2 + 5), (cx - 4, h / 2)], solid(0xFFF4D8))
    return c


def atlases():
    """(resource path without the extension, size, frames) of the friends atlas and the common plates."""
    friends = [
        ("praise", 64, 64, lambda: round_button(64, GREEN_TOP, GREEN_BOTTOM, False, thumb)),
        ("praise_down", 64, 64, lambda: round_button(64, GREEN_TOP, GREEN_BOTTOM, True, thumb)),
        ("rob", 64, 64, lambda: round_button(64, RED_TOP, RED_BOTTOM, False, fist)),
        ("rob_down", 64, 64, lambda: round_button(64, RED_TOP, RED_BOTTOM, True, fist)),
        ("spRecover", 340, 24, lambda: bar(340, 24, GREEN_TOP, GREEN_BOTTOM)),
        ("bg_sp", 360, 40, lambda: trough(360, 40)),
        ("bg_carve", 360, 12, lambda: scale(360, 12)),
    ]
    common = []
    for level in range(6):
        common.append(("nameRank%d" % level, 66, 32,
                       lambda level=level: plate(66, 32, level, BLUE_TOP, BLUE_BOTTOM)))
        common.append(("equipRank%d" % level, 60, 30,
                       lambda level=level: plate(60, 30, level, GOLD, GOLD_DARK)))
    return [(FRIENDS_RES, fitted(friends), friends), ("ui/Common/common2", fitted(common), common)]
