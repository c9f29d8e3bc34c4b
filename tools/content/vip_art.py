"""The VIP and login-bonus pictures: the VIP window's atlas ui/vipCharge/vipCharge.atf (the VIP crest, the
seven product pictures "co_1".."co_7", the offer tags, the strike line and the rebate tag), the login bonus
window's ui/loginBonus/loginBonus.atf (its title), the first-charge panel in ui/openServer/openServer.atf and
the common frames these screens name: the level badges "VIP1".."VIP10", the paging arrows and the offer tag."""
import math

from art import Canvas, solid, vertical
from ui_art import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, PARCHMENT_BOTTOM, PARCHMENT_EDGE, PARCHMENT_TOP, WHITE,
                    GLYPHS, plate, shade)
from window_shapes import _clockwise, title_plate

VIP_RES = "ui/vipCharge/vipCharge"
LOGIN_BONUS_RES = "ui/loginBonus/loginBonus"
OPEN_SERVER_RES = "ui/openServer/openServer"

# Letters drawn like the number fonts' glyphs (10 high, 6 wide, y down, angles in degrees).
LETTERS = dict(GLYPHS)
LETTERS.update({
    "V": [("seg", 0, 0, 3, 10), ("seg", 3, 10, 6, 0)],
    "I": [("seg", 3, 0, 3, 10)],
    "P": [("seg", 0.6, 0, 0.6, 10), ("seg", 0.6, 0, 3, 0), ("seg", 0.6, 5.6, 3, 5.6),
          ("arc", 3, 2.8, 2.8, 270, 450)],
})
GEMS = [0x7CC2F6, 0x52C25A, 0xB07CF0, 0xF2C84B, 0xF07C5A, 0xF04A8A, 0xE8E4D8]


def word(c, text, x, y, height, stroke, fill, edge):
    """Draws text in the stroke letters with its top-left at x, y; returns the x after it."""
    k = height / 10.0
    for ch in text:
        parts = []
        for p in LETTERS[ch]:
            if p[0] == "seg":
                parts.append(("seg", x + p[1] * k, y + p[2] * k, x + p[3] * k, y + p[4] * k))
            elif p[0] == "arc":
                parts.append(("arc", x + p[1] * k, y + p[2] * k, p[3] * k, p[4], p[5]))
            else:
                parts.append(("dot", x + p[1] * k, y + p[2] * k))
        c.strokes(parts, stroke + 3, solid(edge))
        c.strokes(parts, stroke, fill)
        x += (6 if ch != "I" else 3.5) * k + stroke + 3
    return x


def word_width(text, height, stroke):
    k = height / 10.0
    return sum((6 if ch != "I" else 3.5) * k + stroke + 3 for ch in text) - 3


def vip_badge(level):
    label = "VIP%d" % level
    h = 40
    w = int(math.ceil(word_width(label, 26, 4) + 22))
    c = plate(w, h, 12, INK, (0xB0342A, 0x6A1410), rim=(GOLD_LIGHT, GOLD_DARK), rim_width=2, gloss=0.18)
    word(c, label, 11, 7, 26, 4, vertical(GOLD_LIGHT, GOLD, 7, 33), INK)
    return c


def crest(size):
    c = Canvas(size, size)
    r = size / 2
    pts = [(r + (r - 2) * math.cos(math.radians(90 + 60 * i)), r - (r - 2) * math.sin(math.radians(90 + 60 * i)))
           for i in range(6)]
    pts = _clockwise(pts)
    c.polygon(pts, solid(INK))
    inner = [(r + (x - r) * 0.9, r + (y - r) * 0.9) for x, y in pts]
    c.polygon(inner, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    core = [(r + (x - r) * 0.76, r + (y - r) * 0.76) for x, y in pts]
    c.polygon(core, vertical(0xC8402E, 0x6A1410, 0, size))
    width = word_width("VIP", size * 0.3, 5)
    word(c, "VIP", r - width / 2, r - size * 0.15, size * 0.3, 5, vertical(WHITE, GOLD_LIGHT, 0, size), INK)
    return c


def gem(c, cx, cy, s, colour):
    pts = [(cx - s, cy - s * 0.3), (cx - s * 0.55, cy - s), (cx + s * 0.55, cy - s), (cx + s, cy - s * 0.3),
           (cx, cy + s)]
    c.polygon(pts, solid(shade(colour, 0.4)))
    inner = [(cx + (x - cx) * 0.82, cy + (y - cy) * 0.82) for x, y in pts]
    c.polygon(inner, vertical(WHITE, colour, cy - s, cy + s * 0.4))
    c.polygon([(cx - s * 0.5, cy - s * 0.5), (cx - s * 0.1, cy - s * 0.8), (cx, cy - s * 0.3)], solid(WHITE, 0.7))


def product(n):
    """A heap of gems that grows with the product's rank."""
    w, h = 100, 96
    c = Canvas(w, h)
    c.ellipse(50, 82, 42, 10, solid(INK, 0.35))
    colour = GEMS[(n - 1) % len(GEMS)]
    places = [(50, 56, 22), (28, 66, 16), (72, 66, 16), (38, 40, 14), (62, 40, 14), (50, 26, 12), (20, 48, 10)]
    for cx, cy, s in places[:min(n + 1, len(places))][::-1]:
        gem(c, cx, cy, s, colour)
    return c


def corner_tag(colour):
    c = Canvas(64, 64)
    c.polygon([(0, 0), (64, 0), (0, 64)], solid(shade(colour, 0.45)))
    c.polygon([(0, 0), (58, 0), (0, 58)], vertical(colour, shade(colour, 0.7), 0, 58))
    c.polygon([(6, 14), (14, 6), (20, 12), (12, 20)], solid(WHITE, 0.9))
    return c


def strike_line():
    c = Canvas(80, 4)
    c.rrect(0, 0, 80, 4, 2, solid(0xE0302A))
    return c


def rebate_tag():
    w, h = 72, 52
    c = Canvas(w, h)
    c.polygon([(0, h / 2), (14, 0), (w, 0), (w, h), (14, h)], solid(INK))
    c.polygon([(3, h / 2), (15, 2), (w - 2, 2), (w - 2, h - 2), (15, h - 2)], vertical(0xF06040, 0xA02818, 0, h))
    c.ellipse(13, h / 2, 4, 4, solid(INK))
    # The figure fits between the hole and the right edge (at 22 high it ran past the tag's end).
    label, height, stroke = "-90%", 14, 2
    left, right = 18, w - 4
    x = left + (right - left - word_width(label, height, stroke)) / 2
    word(c, label, x, (h - height) / 2, height, stroke, solid(WHITE), shade(0xA02818, 0.5))
    return c


def arrow(up):
    """A chevron pointing up (or down); the privileges page turns them a quarter to point right and left."""
    size = 56
    c = Canvas(size, size)
    top, bottom = (14, 40) if up else (42, 16)
    parts = [("seg", 10, bottom, 28, top), ("seg", 28, top, 46, bottom)]
    c.strokes(parts, 14, solid(INK))
    c.strokes(parts, 9, vertical(GOLD_LIGHT, GOLD_DARK, 10, 46))
    return c


def gift_box(c, cx, cy, s):
    c.rrect(cx - s, cy - s * 0.4, cx + s, cy + s, 6, solid(INK))
    c.rrect(cx - s, cy - s * 0.4, cx + s, cy + s, 6, vertical(0xE04A3A, 0x8A1A12, cy - s, cy + s), inset=3)
    c.rrect(cx - s * 1.1, cy - s * 0.7, cx + s * 1.1, cy - s * 0.3, 5, vertical(0xF06050, 0xA02818, 0, cy))
    c.rrect(cx - s * 0.15, cy - s * 0.7, cx + s * 0.15, cy + s, 2, vertical(GOLD_LIGHT, GOLD_DARK, cy - s, cy + s))
    c.ellipse(cx - s * 0.35, cy - s * 0.85, s * 0.35, s * 0.2, solid(GOLD))
    c.ellipse(cx + s * 0.35, cy - s * 0.85, s * 0.35, s * 0.2, solid(GOLD))


def first_charge_panel():
    w, h = 600, 420
    c = plate(w, h, 24, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), edge_width=4,
              rim=(GOLD_LIGHT, GOLD_DARK), rim_width=6)
    c.rrect(30, 24, w - 30, 130, 18, vertical(0xC8402E, 0x7A1A12, 24, 130))
    c.rrect(30, 24, w - 30, 130, 18, solid(WHITE, 0.08), inset=4)
    gift_box(c, 90, 82, 34)
    gift_box(c, w - 90, 82, 34)
    for i in range(9):
        x = 170 + i * 33
        c.ellipse(x, 77 + 12 * math.sin(i), 5, 5, solid(GOLD_LIGHT, 0.9))
    c.rrect(40, 170, w - 40, 300, 14, solid(shade(PARCHMENT_BOTTOM, 0.8)))
    c.rrect(40, 170, w - 40, 300, 14, solid(PARCHMENT_TOP), inset=3)
    return c


def vip_frames():
    frames = [("img_VIP", 120, 120, lambda: crest(120))]
    frames += [("co_%d" % n, 100, 96, lambda n=n: product(n)) for n in range(1, 8)]
    frames += [("img_favorable", 64, 64, lambda: corner_tag(0xE8502E)),
               ("img_recommend", 64, 64, lambda: corner_tag(0xE8A02E)),
               ("delete_line", 80, 4, strike_line), ("img_rebate", 72, 52, rebate_tag)]
    return frames


def common_frames():
    frames = []
    for level in range(1, 11):
        badge = vip_badge(level)
        frames.append(("VIP%d" % level, badge.width, badge.height, lambda b=badge: b))
    frames += [("arrowUp", 56, 56, lambda: arrow(True)), ("arrowDown", 56, 56, lambda: arrow(False))]
    # The tile's tag is a common image in its layout: the window draws it from its own atlas, the common one
    # has it too.
    frames += [("img_favorable", 64, 64, lambda: corner_tag(0xE8502E))]
    return frames


def atlases(fitted):
    """(resource, size, frames) of the atlases drawn here; the common frames join the second common atlas."""
    common = common_frames()
    out = [
        (VIP_RES, fitted(vip_frames()), vip_frames()),
        (LOGIN_BONUS_RES, None, [("bg_title", 340, 84, lambda: title_plate(340, 84, 0xE8A04A, 0x9A5014, None))]),
        (OPEN_SERVER_RES, None, [("firstCharge", 600, 420, first_charge_panel)]),
    ]
    return [(res, size or fitted(frames), frames) for res, size, frames in out], common
