"""The shops' atlases: the refreshing shop's goods-row plate (ui/shopRandomUI/shopRandomUI), the points shop's
row plates (ui/integralShop/integralShop), the exchange's banner and crit badge
(ui/coinToDiamondUI/coinToDiamond), and the beer and expedition currency icons of the common atlas. No frame
writes words: the captions come from the language pack."""
import math

from art import Canvas, solid, vertical
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE, coin, plate, shade
from window_shapes import fitted

ROW_W, ROW_H = 340, 140


def row_plate(w, h, top, bottom, pressed=False):
    if pressed:
        top, bottom = shade(top, 0.8), shade(bottom, 0.8)
    c = plate(w, h, 12, GOLD_DARK, (top, bottom), 2, rim=(GOLD_LIGHT, GOLD), rim_width=1.0, gloss=0.08)
    # The icon's well at the left, where the goods' icon stands.
    c.rrect(10, 16, 122, 128, 10, solid(INK, 0.35))
    return c


def mug(size):
    """The recruiting beer: a golden mug with a foam head."""
    c = Canvas(size, size)
    s = size
    c.rrect(s * 0.18, s * 0.28, s * 0.68, s * 0.94, 4, solid(GOLD_DARK))
    c.rrect(s * 0.21, s * 0.32, s * 0.65, s * 0.9, 3, vertical(0xF8C850, 0xC07818, s * 0.3, s))
    c.strokes([("arc", s * 0.7, s * 0.6, s * 0.16, -80, 80)], s * 0.08, solid(GOLD_DARK))
    for x in (0.28, 0.43, 0.58):
        c.ellipse(s * x, s * 0.27, s * 0.12, s * 0.1, solid(0xFFF8EC))
    return c


def expedition_coin(size):
    """The expedition currency: a bronze coin with a flag."""
    c = coin(size, 0xC8783A, 0x5A3010, 0xF0B080)
    s = size
    c.strokes([("seg", s * 0.4, s * 0.26, s * 0.4, s * 0.76)], s * 0.06, solid(0x3A2010))
    c.polygon([(s * 0.42, s * 0.26), (s * 0.72, s * 0.36), (s * 0.42, s * 0.48)], solid(0xD8342A))
    return c


def banner(w, h):
    """A premium coin, an arrow and a gold coin on a plate: what the exchange does."""
    c = plate(w, h, 14, GOLD_DARK, (0x3A2A4A, 0x241A30), 2, rim=(GOLD_LIGHT, GOLD), rim_width=1.0)
    r = h * 0.34
    for cx, face, dark, light in ((w * 0.22, 0xC8D0DC, 0x5A6478, 0xF4F8FF), (w * 0.78, GOLD, GOLD_DARK, GOLD_LIGHT)):
        c.ellipse(cx, h / 2, r, r, solid(dark))
        c.ellipse(cx, h / 2, r - 2, r - 2, vertical(light, face, 0, h))
        c.ellipse(cx, h / 2, r * 0.55, r * 0.55, vertical(face, light, 0, h))
    c.polygon([(w * 0.38, h * 0.42), (w * 0.56, h * 0.42), (w * 0.56, h * 0.3), (w * 0.66, h * 0.5),
               (w * 0.56, h * 0.7), (w * 0.56, h * 0.58), (w * 0.38, h * 0.58)], vertical(0xB8F27A, 0x3E9A2E, 0, h))
    return c


def crit_badge(w, h):
    """A red burst for a critical exchange."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    points = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        k = 1.0 if i % 2 == 0 else 0.62
        points.append((cx + math.cos(a) * (w / 2 - 1) * k, cy + math.sin(a) * (h / 2 - 1) * k))
    c.polygon(points, solid(0x7A1010))
    inner = [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.86) for x, y in points]
    c.polygon(inner, vertical(0xFF9A3A, 0xD8241A, 0, h))
    c.ellipse(cx, cy * 0.8, w * 0.2, h * 0.12, solid(WHITE, 0.35))
    return c


def shop_frames():
    return [("integralBg", ROW_W, ROW_H, lambda: row_plate(ROW_W, ROW_H, 0x5A3A22, 0x3A2412))]


def integral_frames():
    return [("integralBg", ROW_W, ROW_H, lambda: row_plate(ROW_W, ROW_H, 0x3A3A5A, 0x22223A)),
            ("integralBg_down", ROW_W, ROW_H, lambda: row_plate(ROW_W, ROW_H, 0x3A3A5A, 0x22223A, True))]


def exchange_frames():
    return [("coinTodiamond", 240, 80, lambda: banner(240, 80)), ("Crit", 64, 40, lambda: crit_badge(64, 40))]


def common_frames():
    return [("beer", 36, 36, lambda: mug(36)), ("expedition", 36, 36, lambda: expedition_coin(36))]


def atlases():
    out = []
    for res, frames in (("ui/shopRandomUI/shopRandomUI", shop_frames()), ("ui/integralShop/integralShop",
                                                                          integral_frames()),
                        ("ui/coinToDiamondUI/coinToDiamond", exchange_frames()), ("ui/Common/common2",
                                                                                  common_frames())):
        out.append((res, fitted(frames), frames))
    return out
