"""The player's own pictures: the head portraits `ui/headUI/headIcon.atf` ("head_0" to "head_15" for players,
the first ten common and the last six VIP heads with a crown and a gold rim; "monster_N" for monsters) and the
attribute points window's atlas `ui/playerAttributePointUI/playerAttributePointUI.atf`.

Each head differs from its neighbours in its ground, skin, hair style and colour, and one feature (brows,
beard, glasses, scar, earrings), so a player tells them apart at a glance in the picker's grid.
"""
from art import Canvas, solid, vertical
from ui_art import CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, INSET_BOTTOM, INSET_TOP, SLATE, SLATE_LIGHT, WHITE, plate
from window_shapes import EMBLEMS, button_pair, emblem

HEAD_RES = "ui/headUI/headIcon.atf"
ATTRIBUTE_RES = "ui/playerAttributePointUI/playerAttributePointUI.atf"
# The picker fits two rows of cells in its lists (gap 10, padding 55, 220 high).
HEAD_SIZE = 76

# (ground, skin, hair colour, hair style, feature) of heads 0 to 15.
HEADS = [
    (0x4A7AC8, 0xF2D2B0, 0x3A2A1A, "short", "brows"),
    (0xC85A4A, 0xE8C29A, 0xC8902A, "long", "none"),
    (0x4AB85A, 0xD8A880, 0x1A1A22, "spiky", "scar"),
    (0x8A6AD0, 0xF2D2B0, 0xB04A2A, "bun", "earrings"),
    (0xD8A030, 0xC89870, 0x6A4A2A, "short", "beard"),
    (0x3A8AD8, 0xF6DCC0, 0xE8E0D0, "long", "glasses"),
    (0xD04A7A, 0xE0B890, 0x2A2A3A, "hood", "none"),
    (0x5AA8A0, 0xF2D2B0, 0x8A5A2A, "spiky", "brows"),
    (0x7A8A9A, 0xB88860, 0x202020, "bald", "beard"),
    (0xA86A3A, 0xF0C8A8, 0xD86A2A, "bun", "glasses"),
    (0x6A3AA8, 0xF2D2B0, 0x1A1A22, "long", "earrings"),
    (0x2A6A9A, 0xE8C29A, 0xE8E0D0, "short", "beard"),
    (0xA83A3A, 0xD8A880, 0xC8902A, "spiky", "none"),
    (0x2A8A5A, 0xF6DCC0, 0x6A4A2A, "bun", "brows"),
    (0x8A2A6A, 0xC89870, 0x2A2A3A, "hood", "scar"),
    (0x3A3A6A, 0xF2D2B0, 0xB04A2A, "long", "glasses"),
]
VIP_FIRST = 10
MONSTERS = [0x6AA84A, 0xA84A4A, 0x4A7AA8, 0xA88A3A]


def tone(colour, k):
    """The colour's channels times k, kept within 0..255 (k above 1 lightens)."""
    return sum(min(int(((colour >> sh) & 255) * k), 255) << sh for sh in (16, 8, 0))


class Scaled:
    """Draws on a canvas in the 100-unit square the heads are designed in, whatever the canvas's size."""

    def __init__(self, canvas, k):
        self.c, self.k = canvas, k

    def rrect(self, x0, y0, x1, y1, r, paint, inset=0.0):
        k = self.k
        self.c.rrect(x0 * k, y0 * k, x1 * k, y1 * k, r * k, paint, inset * k)

    def ellipse(self, cx, cy, rx, ry, paint):
        k = self.k
        self.c.ellipse(cx * k, cy * k, rx * k, ry * k, paint)

    def polygon(self, points, paint):
        self.c.polygon([(x * self.k, y * self.k) for x, y in points], paint)

    def strokes(self, parts, width, paint):
        k = self.k
        out = []
        for p in parts:
            if p[0] == "seg":
                out.append(("seg",) + tuple(v * k for v in p[1:]))
            elif p[0] == "arc":
                out.append(("arc", p[1] * k, p[2] * k, p[3] * k, p[4], p[5]))
            else:
                out.append(("dot", p[1] * k, p[2] * k))
        self.c.strokes(out, width * k, paint)


def _back_hair(c, style, colour, cx):
    paint = solid(colour)
    if style == "long":
        c.rrect(cx - 30, 26, cx + 30, 86, 20, paint)
    elif style == "bun":
        c.ellipse(cx, 20, 12, 11, paint)
    elif style == "hood":
        c.ellipse(cx, 52, 37, 40, paint)


def _front_hair(c, style, colour, cx):
    paint = solid(colour)
    if style in ("short", "long", "bun"):
        c.ellipse(cx, 33, 25, 12, paint)
        c.polygon([(cx - 25, 33), (cx - 6, 33), (cx - 22, 48)], paint)
    elif style == "spiky":
        c.ellipse(cx, 34, 25, 11, paint)
        for dx in (-20, -8, 4, 16):
            c.polygon([(cx + dx - 6, 32), (cx + dx + 2, 14), (cx + dx + 8, 32)], paint)
    elif style == "bald":
        c.ellipse(cx - 23, 50, 4, 9, paint)
        c.ellipse(cx + 23, 50, 4, 9, paint)


def _feature(c, feature, hair, cx, eye_y):
    if feature == "brows":
        c.strokes([("seg", cx - 15, eye_y - 9, cx - 6, eye_y - 11), ("seg", cx + 6, eye_y - 11, cx + 15, eye_y - 9)],
                  3, solid(tone(hair, 0.7)))
    elif feature == "beard":
        c.polygon([(cx - 18, eye_y + 12), (cx + 18, eye_y + 12), (cx + 10, eye_y + 30), (cx - 10, eye_y + 30)],
                  solid(hair))
    elif feature == "glasses":
        c.strokes([("arc", cx - 10, eye_y, 7, 0, 360), ("arc", cx + 10, eye_y, 7, 0, 360),
                   ("seg", cx - 3, eye_y, cx + 3, eye_y)], 2, solid(INK))
    elif feature == "scar":
        c.strokes([("seg", cx + 8, eye_y - 10, cx + 16, eye_y + 10)], 2.5, solid(0xA0403A))
    elif feature == "earrings":
        c.ellipse(cx - 23, eye_y + 12, 3, 3, solid(GOLD))
        c.ellipse(cx + 23, eye_y + 12, 3, 3, solid(GOLD))


def head(index):
    ground, skin, hair, style, feature = HEADS[index]
    vip = index >= VIP_FIRST
    canvas = Canvas(HEAD_SIZE, HEAD_SIZE)
    c = Scaled(canvas, HEAD_SIZE / 100)
    rim = vertical(GOLD_LIGHT, GOLD_DARK, 0, HEAD_SIZE) if vip else solid(INK)
    c.rrect(0, 0, 100, 100, 12, rim)
    c.rrect(0, 0, 100, 100, 12, vertical(tone(ground, 1.25), tone(ground, 0.55), 0, HEAD_SIZE), inset=5 if vip else 2)
    cx = 50
    _back_hair(c, style, hair, cx)
    c.ellipse(cx, 112, 38, 30, solid(tone(ground, 0.35)))
    c.ellipse(cx, 56, 23, 27, solid(skin))
    _front_hair(c, style, hair, cx)
    eye_y = 58
    c.ellipse(cx - 10, eye_y, 3, 3.5, solid(INK))
    c.ellipse(cx + 10, eye_y, 3, 3.5, solid(INK))
    c.strokes([("arc", cx, eye_y + 8, 8, 30, 150)], 2, solid(tone(skin, 0.55)))
    _feature(c, feature, hair, cx, eye_y)
    if vip:
        c.polygon([(cx - 20, 22), (cx - 20, 6), (cx - 10, 15), (cx, 4), (cx + 10, 15), (cx + 20, 6), (cx + 20, 22)],
                  vertical(GOLD_LIGHT, GOLD_DARK, 4 * HEAD_SIZE / 100, 22 * HEAD_SIZE / 100))
        c.ellipse(cx, 16, 3, 3, solid(0xE0304A))
    return canvas


def monster(colour):
    canvas = Canvas(HEAD_SIZE, HEAD_SIZE)
    c = Scaled(canvas, HEAD_SIZE / 100)
    c.rrect(0, 0, 100, 100, 12, vertical(0x3A2A3A, 0x1A1020, 0, HEAD_SIZE))
    c.ellipse(50, 58, 32, 30, solid(colour))
    c.polygon([(22, 38), (32, 10), (40, 35)], solid(0xF0E0C0))
    c.polygon([(78, 38), (68, 10), (60, 35)], solid(0xF0E0C0))
    c.ellipse(39, 54, 5, 5, solid(0xFFE040))
    c.ellipse(61, 54, 5, 5, solid(0xFFE040))
    c.polygon([(40, 72), (60, 72), (56, 78), (44, 78)], solid(INK))
    return canvas


def head_frames():
    frames = [("head_%d" % i, HEAD_SIZE, HEAD_SIZE, lambda i=i: head(i)) for i in range(len(HEADS))]
    frames += [("monster_%d" % (i + 1), HEAD_SIZE, HEAD_SIZE, lambda m=m: monster(m)) for i, m in enumerate(MONSTERS)]
    return frames


# --- The attribute points window ------------------------------------------------------------------------------

ATTRIBUTES = {
    "strength": (0xD8502A, [("s", [("seg", 0.3, 0.7, 0.72, 0.28)], 0.1), ("s", [("seg", 0.26, 0.52, 0.48, 0.74)], 0.08)]),
    "vitality": (0x4AB85A, [("e", 0.38, 0.42, 0.14, 0.14), ("e", 0.62, 0.42, 0.14, 0.14),
                            ("p", [(0.25, 0.47), (0.75, 0.47), (0.5, 0.8)])]),
    "wisdom": (0x3A8AD8, [("p", [(0.5, 0.16), (0.8, 0.5), (0.5, 0.84), (0.2, 0.5)]), ("e", 0.5, 0.5, 0.1, 0.1)]),
    "agility": (0xD8A030, [("p", [(0.56, 0.14), (0.34, 0.54), (0.52, 0.54)]), ("p", [(0.48, 0.46), (0.66, 0.46), (0.44, 0.86)])]),
}
ADD_MARK = [("s", [("seg", 0.5, 0.26, 0.5, 0.74), ("seg", 0.26, 0.5, 0.74, 0.5)], 0.14)]
EMBLEMS.setdefault("addpoint", ADD_MARK)
EMBLEMS.setdefault("sendvalue", [("s", [("arc", 0.5, 0.5, 0.24, 40, 320)], 0.1),
                                 ("p", [(0.62, 0.22), (0.8, 0.34), (0.6, 0.44)])])


def attribute_picture(name, size):
    colour, ops = ATTRIBUTES[name]
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, solid(INK))
    c.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, vertical(tone(colour, 1.3), tone(colour, 0.55), 0, size))
    emblem(c, ops, size * 0.12, size * 0.12, size * 0.76, CREAM)
    return c


def intro(name, w, h):
    """An attribute's introduction: its mark large on a parchment card with a band of its colour."""
    colour, ops = ATTRIBUTES[name]
    c = plate(w, h, 14, INK, (0xF4E6C4, 0xD8C08A), 2, (GOLD, GOLD_DARK), 3)
    c.rrect(10, 10, w - 10, 50, 10, vertical(tone(colour, 1.2), tone(colour, 0.7), 10, 50))
    size = min(w, h) * 0.6
    emblem(c, ops, (w - size) / 2, 60 + (h - 60 - size) / 2, size, tone(colour, 0.8))
    return c


def icon_back(size, lit):
    ring = (GOLD_LIGHT, GOLD_DARK) if lit else (SLATE_LIGHT, SLATE)
    face = (0x5A6A8A, 0x2A3450) if lit else (INSET_TOP, INSET_BOTTOM)
    return plate(size, size, 16, INK, face, 2, ring, 4)


def have_mark(size):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, solid(INK))
    c.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, vertical(0xB8F27A, 0x4A9A2A, 0, size))
    c.ellipse(size / 2, size * 0.4, size * 0.2, size * 0.12, solid(WHITE, 0.4))
    return c


def attribute_frames():
    frames = [
        ("background", 760, 520, lambda: plate(760, 520, 24, INK, (0x3A4662, 0x1E2436), 2, (GOLD, GOLD_DARK), 4)),
        ("pointbackground", 96, 96, lambda: icon_back(96, False)),
        ("selectpoint", 96, 96, lambda: icon_back(96, True)),
        ("havepoint", 24, 24, lambda: have_mark(24)),
    ]
    for name in ATTRIBUTES:
        frames.append((name, 64, 64, lambda n=name: attribute_picture(n, 64)))
        frames.append((name + "intro", 220, 300, lambda n=name: intro(n, 220, 300)))
    return frames + button_pair("addpoint", 56, 56, "green", round_face=True) + button_pair("sendvalue", 150, 60, "red")


def atlases(fitted):
    """(resource path without the extension, size, frames) of the player's atlases."""
    heads = head_frames()
    attributes = attribute_frames()
    return [(HEAD_RES[:-4], fitted(heads), heads), (ATTRIBUTE_RES[:-4], fitted(attributes), attributes)]
