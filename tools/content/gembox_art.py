"""The draw-box window's atlas ui/gemBox/gemBoxUI.atf (the two panels' grounds, the boxes, their banners and
ribbons) and the item icons of the hero cards the boxes give."""
from art import Canvas, solid, vertical
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, plate
import gembox_layouts
import item_art

RES = "ui/gemBox/gemBoxUI"
ITEM_RES = "icon/item"


def tone(colour, k):
    """The colour lighter (k > 0) or darker (k < 0) by the fraction k, each channel kept in 0..255."""
    out = 0
    for shift in (16, 8, 0):
        c = (colour >> shift) & 255
        c = c + (255 - c) * k if k > 0 else c * (1 + k)
        out |= max(0, min(255, int(c))) << shift
    return out


def ground(w, h, top, bottom):
    c = plate(w, h, 16, GOLD_DARK, (top, bottom), edge_width=3, rim=(GOLD_LIGHT, GOLD), rim_width=1.5)
    for k in range(6):
        y = h * (0.1 + 0.15 * k)
        c.ellipse(w * (0.2 + 0.12 * (k % 3)), y, 3, 3, solid(GOLD_LIGHT, 0.35))
        c.ellipse(w * (0.8 - 0.1 * (k % 2)), y + 20, 2, 2, solid(GOLD_LIGHT, 0.3))
    return c


def box(w, h, body, band):
    """A closed treasure box on a glow."""
    c = Canvas(w, h)
    c.ellipse(w / 2, h * 0.55, w * 0.48, h * 0.45, solid(band, 0.18))
    c.ellipse(w / 2, h * 0.9, w * 0.36, h * 0.07, solid(INK, 0.5))
    x0, x1 = w * 0.18, w * 0.82
    c.rrect(x0, h * 0.42, x1, h * 0.9, 10, solid(0x2A1808))
    c.rrect(x0 + 4, h * 0.42 + 4, x1 - 4, h * 0.9 - 4, 8, vertical(tone(body, 0.25), tone(body, -0.45), h * 0.42, h * 0.9))
    c.rrect(x0 - 6, h * 0.22, x1 + 6, h * 0.48, 14, solid(0x2A1808))
    c.rrect(x0 - 2, h * 0.22 + 4, x1 + 2, h * 0.48 - 4, 12, vertical(tone(body, 0.4), tone(body, -0.2), h * 0.22, h * 0.48))
    c.rrect(x0 - 6, h * 0.44, x1 + 6, h * 0.52, 2, vertical(tone(band, 0.3), tone(band, -0.3), h * 0.44, h * 0.52))
    c.rrect(w * 0.45, h * 0.38, w * 0.55, h * 0.62, 4, vertical(tone(band, 0.3), tone(band, -0.3), h * 0.38, h * 0.62))
    c.ellipse(w / 2, h * 0.5, 4, 6, solid(0x2A1808))
    return c


def banner(w, h, colour):
    c = Canvas(w, h)
    c.polygon([(0, h * 0.2), (w * 0.12, h * 0.5), (0, h * 0.8), (w * 0.2, h * 0.8), (w * 0.2, h * 0.2)],
              solid(tone(colour, -0.4)))
    c.polygon([(w, h * 0.2), (w * 0.88, h * 0.5), (w, h * 0.8), (w * 0.8, h * 0.8), (w * 0.8, h * 0.2)],
              solid(tone(colour, -0.4)))
    c.rrect(w * 0.1, 0, w * 0.9, h, 8, solid(GOLD_DARK))
    c.rrect(w * 0.1 + 3, 3, w * 0.9 - 3, h - 3, 6, vertical(tone(colour, 0.3), tone(colour, -0.3), 0, h))
    for k in (0.3, 0.5, 0.7):
        c.polygon([(w * k, h * 0.25), (w * k + 8, h * 0.5), (w * k, h * 0.75), (w * k - 8, h * 0.5)],
                  solid(GOLD_LIGHT, 0.8))
    return c


def frames():
    return [
        ("bg1", 334, 520, lambda: ground(334, 520, 0x4A3018, 0x20140A)),
        ("bg2", 334, 520, lambda: ground(334, 520, 0x2C2450, 0x120E24)),
        ("goldTitle", 200, 40, lambda: banner(200, 40, 0xC88A2A)),
        ("gemTitle", 200, 40, lambda: banner(200, 40, 0x7A4AC8)),
        ("title1", 240, 48, lambda: banner(240, 48, 0xB87A22)),
        ("title2", 240, 48, lambda: banner(240, 48, 0x6A3AB8)),
        ("box1", 200, 150, lambda: box(200, 150, 0x8A4A1A, 0xFFD04A)),
        ("box2", 200, 150, lambda: box(200, 150, 0x3A2A7A, 0x9AE0FF)),
    ]


def card_frames():
    return [(code, 100, 100, lambda colour=colour: item_art.card(colour))
            for code, _name, colour, _rank in gembox_layouts.CARDS]


def atlases(fitted):
    own = frames()
    cards = card_frames()
    return [(RES, fitted(own), own), (ITEM_RES, (512, 512), cards)]
