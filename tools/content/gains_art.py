"""The gains and reveals' pictures: the reveal's atlas ui/mercenaryUI/mercenaryAddUI.atf (the backdrop, the
light burst and the light spot), the comparison's page headers in ui/fullAttrUI/fullAttrUI.atf (a panel with an
emblem per page kind), the single-item tip's plate, the showcase's title plates, the hero portraits
mercenary/image/<type>.atf, and the common frames their layouts name (attribute icons, rank badges, the card
ground). No frame holds words: captions come from the language pack."""
import math

from art import Canvas, discs, rgb, solid, vertical
from effect_art import looping_glow, radial
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, plate, shade, star_on
from window_shapes import EMBLEMS, emblem, title_plate

PORTRAIT_COLOURS = [0x3C8CE6, 0xD8503C, 0x52C25A, 0x8A6A4A, 0xE8E0D0, 0x9A5AD8, 0xE8B04A, 0x3CC0B0, 0x707080]
PAGE_KINDS = {"lv": ("soul", 0x7A4AC8), "eyes": ("hero", 0xC89A2A), "character": ("rank", 0x3C8CE6),
              "advance": ("weapon", 0xC84A3A)}
ATTRS = {170: 0xD8503C, 140: 0xE89A3A, 143: 0x9A5AD8, 150: 0x8A8A8A, 153: 0x3C8CE6, 300: 0x52C25A}


def backdrop(w, h):
    """The reveal's night sky: deep blue, lighter towards the middle, covering the whole view."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, vertical(0x0C1630, 0x1C1030, 0, h))
    c.rrect(0, 0, w, h, 0, radial(w / 2, h * 0.45, w * 0.55, 0x4A6AB0, 0x0C1630, 0.7, 0.0))
    return c


def light(w, h):
    """The burst: a soft beam widening downwards from its top centre."""
    c = Canvas(w, h)
    c.polygon([(w * 0.42, 0), (w * 0.58, 0), (w, h), (0, h)], lambda x, y: rgb(0xFFF4C8, 0.55 * (1 - y / h) + 0.1))
    c.ellipse(w / 2, 0, w * 0.3, w * 0.3, radial(w / 2, 0, w * 0.3, 0xFFFFFF, 0xFFF4C8, 0.9, 0.0))
    return c


def facula(size):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r, r, radial(r, r, r, 0xFFFFFF, 0xFFFFFF, 0.9, 0.0))
    return c


def page(w, h, kind):
    """A comparison panel: a dark plate with a gold rim and the page kind's emblem on a ribbon at the top."""
    mark, colour = PAGE_KINDS[kind]
    c = plate(w, h, 14, INK, (0x2A2438, 0x15121E), 2, (GOLD_LIGHT, GOLD_DARK), 3)
    ribbon_h = h * 0.1
    c.rrect(w * 0.3, 6, w * 0.7, 6 + ribbon_h, 8, vertical(colour, shade(colour, 0.55), 6, 6 + ribbon_h))
    size = ribbon_h * 0.9
    emblem(c, EMBLEMS[mark], (w - size) / 2, 6 + ribbon_h * 0.05, size, GOLD_LIGHT)
    for side in (-1, 1):
        star_on(c, w / 2 + side * w * 0.14, 6 + ribbon_h / 2, ribbon_h * 0.22, ribbon_h * 0.09, solid(GOLD_LIGHT))
    return c


def attribute_icon(size, colour):
    c, r = discs(size, (0.5, solid(INK)), (2.5, vertical(colour, shade(colour, 0.5), 0, size)))
    c.ellipse(r * 0.8, r * 0.75, r * 0.3, r * 0.22, solid(0xFFFFFF, 0.45))
    return c


def rank_badge(rank):
    """An equipment rank: a plate with one pip per rank, in rows of five."""
    w, h = 64, 30
    c = plate(w, h, 8, INK, (0x4A3A20, 0x2A2010), 2, (GOLD_LIGHT, GOLD_DARK), 1.5)
    rows = (rank + 4) // 5
    for i in range(rank):
        row, col = divmod(i, 5)
        y = h / 2 if rows == 1 else 8 + row * (h - 16) / max(rows - 1, 1)
        c.ellipse(12 + col * 10, y, 3.2, 3.2, solid(GOLD_LIGHT))
    return c


def card_ground(size):
    return plate(size, size, 12, INK, (0x3A3248, 0x1E1A28), 2, (GOLD, GOLD_DARK), 2)


def portrait(index, w, h):
    """A hero's full-length picture: a coloured ground, the figure and its own mark."""
    colour = PORTRAIT_COLOURS[index % len(PORTRAIT_COLOURS)]
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 18, vertical(shade(colour, 0.55), shade(colour, 0.2), 0, h))
    c.ellipse(w / 2, h * 0.22, w * 0.16, w * 0.18, solid(0xF1D2B0))
    c.polygon([(w * 0.22, h * 0.4), (w * 0.78, h * 0.4), (w * 0.9, h * 0.98), (w * 0.1, h * 0.98)],
              vertical(colour, shade(colour, 0.6), h * 0.4, h))
    sides = 3 + index % 4
    pts = [(w / 2 + w * 0.1 * math.sin(2 * math.pi * k / sides), h * 0.58 - w * 0.1 * math.cos(2 * math.pi * k / sides))
           for k in range(sides)]
    c.polygon(pts, solid(GOLD_LIGHT))
    c.ellipse(w * 0.44, h * 0.21, 3, 4, solid(INK))
    c.ellipse(w * 0.56, h * 0.21, 3, 4, solid(INK))
    return c


def atlases(hero_types):
    """(resource path without the extension, size, frames) of every atlas drawn here; the portraits are one
    atlas per hero type."""
    out = [
        ("ui/mercenaryUI/mercenaryAddUI", (1024, 512), [
            ("bg", 424, 282, lambda: backdrop(424, 282)),
            ("light", 160, 320, lambda: light(160, 320)),
            ("facula", 48, 48, lambda: facula(48)),
        ]),
        ("ui/fullAttrUI/fullAttrUI", (1024, 1024),
         [(kind, 330, 340, (lambda kind=kind: page(330, 340, kind))) for kind in PAGE_KINDS]),
        ("ui/itemAddTip/itemAddTip", (512, 256), [
            ("background", 500, 220, lambda: plate(500, 220, 16, INK, (0x3A3248, 0x1E1A28), 2,
                                                    (GOLD_LIGHT, GOLD_DARK), 3)),
        ]),
        ("ui/addNewItem/addNewItem", (512, 512), [
            ("img_soul", 400, 100, lambda: title_plate(400, 100, 0x9A5AD8, 0x4A2A78, "soul")),
            ("img_weapon", 400, 100, lambda: title_plate(400, 100, 0xD8503C, 0x7A2A1C, "weapon")),
            ("img_achievement", 400, 100, lambda: title_plate(400, 100, 0xE8B04A, 0x9A5A14, "rank")),
        ]),
    ]
    for index, hero_type in enumerate(hero_types):
        out.append(("mercenary/image/%d" % hero_type, (256, 512),
                    [("portrait", 192, 300, (lambda index=index: portrait(index, 192, 300)))]))
    return out


def common_frames():
    """Frames of the second common atlas that these layouts and windows name."""
    out = [("Attribute_%d" % attr, 34, 34, (lambda colour=colour: attribute_icon(34, colour)))
           for attr, colour in ATTRS.items()]
    out += [("equipRank%d" % rank, 64, 30, (lambda rank=rank: rank_badge(rank))) for rank in range(0, 14)]
    out.append(("itemBg", 124, 124, lambda: card_ground(124)))
    return out


def effect_rows():
    """The effect table's rows of the comparison's and the showcase's glows: looping sparkles that reuse the
    battle's sparkle frames, centred on their point."""
    def row(code, pivot, scale):
        return looping_glow(code, scale, scale * 1.3, 480, 0.9, 0.3, pivot=pivot)
    return [row("C_FullAttr_effect", 24, 2.0), row("C_newitem_eff_up", 24, 5.0)]
