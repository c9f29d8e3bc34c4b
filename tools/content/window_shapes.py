"""The shapes the window atlases are drawn with, in the palette and vector style of ui_art.py: the faces
and emblems of picture buttons (medallions: a frame and its "_down" frame differ only in the face's shade), plates,
ribbons, badges and the small icons many windows share; and `fitted`, the atlas size frames pack into.
"""
import math

from art import Canvas, discs, pack, solid, vertical
from ui_art import (BLUE_BOTTOM, BLUE_EDGE, BLUE_TOP, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_BOTTOM, GREEN_EDGE,
                    GREEN_TOP, INK, RED_BOTTOM, RED_TOP, SLATE, SLATE_LIGHT, WHITE, coin, plate, scale_part, shade,
                    star_on)


PURPLE_TOP, PURPLE_BOTTOM = 0x9A6AD8, 0x4E2E8A
TEAL_TOP, TEAL_BOTTOM = 0x5CC8C0, 0x1E6E78
ORANGE_TOP, ORANGE_BOTTOM = 0xF2A24A, 0xA8521A

FACES = {
    "red": (RED_TOP, RED_BOTTOM),
    "green": (GREEN_TOP, GREEN_BOTTOM),
    "blue": (BLUE_TOP, BLUE_BOTTOM),
    "purple": (PURPLE_TOP, PURPLE_BOTTOM),
    "teal": (TEAL_TOP, TEAL_BOTTOM),
    "orange": (ORANGE_TOP, ORANGE_BOTTOM),
    "slate": (SLATE_LIGHT, SLATE),
    "gold": (GOLD_LIGHT, GOLD),
}


# Emblems in a unit square: ("s", parts, width) strokes (parts as ui_art.scale_part takes them), ("p", points)
# a convex polygon, ("e", cx, cy, rx, ry) an ellipse.
def _person(cx, cy, k):
    return [("e", cx, cy - 0.14 * k, 0.11 * k, 0.11 * k),
            ("s", [("arc", cx, cy + 0.2 * k, 0.2 * k, 185, 355)], 0.09 * k)]


EMBLEMS = {
    "role": _person(0.5, 0.5, 1.2),
    "hero": _person(0.5, 0.56, 1.1) + [("p", [(0.34, 0.14), (0.44, 0.26), (0.34, 0.26)]),
                                       ("p", [(0.5, 0.1), (0.58, 0.26), (0.42, 0.26)]),
                                       ("p", [(0.66, 0.14), (0.66, 0.26), (0.56, 0.26)])],
    "mercenary": [("p", [(0.3, 0.48), (0.5, 0.22), (0.7, 0.48), (0.66, 0.74), (0.34, 0.74)]),
                  ("s", [("seg", 0.5, 0.3, 0.5, 0.7)], 0.05)],
    "partner": _person(0.38, 0.5, 0.9) + _person(0.63, 0.52, 0.9),
    "friend": _person(0.38, 0.5, 0.9) + _person(0.63, 0.52, 0.9),
    "frend": _person(0.42, 0.52, 1.0) + [("s", [("seg", 0.66, 0.3, 0.82, 0.3), ("seg", 0.74, 0.22, 0.74, 0.38)], 0.06)],
    "weapon": [("s", [("seg", 0.3, 0.7, 0.72, 0.28)], 0.09), ("s", [("seg", 0.26, 0.52, 0.48, 0.74)], 0.07),
               ("s", [("seg", 0.22, 0.78, 0.32, 0.68)], 0.09)],
    "fight": [("s", [("seg", 0.26, 0.26, 0.72, 0.72), ("seg", 0.74, 0.26, 0.28, 0.72)], 0.09),
              ("s", [("seg", 0.24, 0.6, 0.4, 0.76), ("seg", 0.6, 0.76, 0.76, 0.6)], 0.07)],
    "fragment": [("p", [(0.22, 0.3), (0.48, 0.22), (0.4, 0.52)]), ("p", [(0.56, 0.26), (0.8, 0.46), (0.54, 0.56)]),
                 ("p", [(0.3, 0.62), (0.62, 0.6), (0.46, 0.82)])],
    "soul": [("e", 0.5, 0.6, 0.2, 0.2), ("p", [(0.5, 0.16), (0.69, 0.56), (0.31, 0.56)])],
    "activity": [("s", [("seg", 0.3, 0.2, 0.3, 0.82)], 0.07), ("p", [(0.3, 0.2), (0.76, 0.34), (0.3, 0.5)])],
    "task": [("s", [("seg", 0.3, 0.22, 0.7, 0.22), ("seg", 0.7, 0.22, 0.7, 0.8), ("seg", 0.7, 0.8, 0.3, 0.8),
                    ("seg", 0.3, 0.8, 0.3, 0.22)], 0.06),
             ("s", [("seg", 0.38, 0.4, 0.62, 0.4), ("seg", 0.38, 0.52, 0.62, 0.52), ("seg", 0.38, 0.64, 0.54, 0.64)],
              0.045)],
    "more": [("e", 0.28, 0.5, 0.07, 0.07), ("e", 0.5, 0.5, 0.07, 0.07), ("e", 0.72, 0.5, 0.07, 0.07)],
    "bonus": [("s", [("seg", 0.26, 0.42, 0.74, 0.42), ("seg", 0.3, 0.42, 0.3, 0.78), ("seg", 0.3, 0.78, 0.7, 0.78),
                     ("seg", 0.7, 0.78, 0.7, 0.42), ("seg", 0.5, 0.42, 0.5, 0.78)], 0.07),
              ("s", [("arc", 0.41, 0.34, 0.08, 120, 400), ("arc", 0.59, 0.34, 0.08, 140, 420)], 0.05)],
    "robB": [("e", 0.5, 0.6, 0.24, 0.22), ("p", [(0.38, 0.22), (0.62, 0.22), (0.56, 0.38), (0.44, 0.38)])],
    "praiseB": [("e", 0.38, 0.42, 0.14, 0.14), ("e", 0.62, 0.42, 0.14, 0.14),
                ("p", [(0.25, 0.48), (0.75, 0.48), (0.5, 0.78)])],
    "FetchSp": [("p", [(0.56, 0.14), (0.34, 0.54), (0.52, 0.54)]), ("p", [(0.48, 0.46), (0.66, 0.46), (0.44, 0.86)])],
    "notice": [("p", [(0.3, 0.4), (0.68, 0.22), (0.68, 0.78), (0.3, 0.6)]),
               ("s", [("seg", 0.24, 0.4, 0.24, 0.6)], 0.08)],
    "charge": [("p", [(0.3, 0.38), (0.4, 0.26), (0.6, 0.26), (0.7, 0.38), (0.5, 0.78)])],
    "firstCharge": [("p", [(0.3, 0.44), (0.4, 0.32), (0.6, 0.32), (0.7, 0.44), (0.5, 0.82)]),
                    ("s", [("seg", 0.5, 0.12, 0.5, 0.22), ("seg", 0.45, 0.17, 0.55, 0.17)], 0.04)],
    "sign": [("s", [("seg", 0.26, 0.28, 0.74, 0.28), ("seg", 0.74, 0.28, 0.74, 0.78), ("seg", 0.74, 0.78, 0.26, 0.78),
                    ("seg", 0.26, 0.78, 0.26, 0.28)], 0.06),
             ("s", [("seg", 0.36, 0.54, 0.46, 0.66), ("seg", 0.46, 0.66, 0.64, 0.42)], 0.07)],
    "rank": [("p", [(0.22, 0.56), (0.38, 0.56), (0.38, 0.78), (0.22, 0.78)]),
             ("p", [(0.42, 0.3), (0.58, 0.3), (0.58, 0.78), (0.42, 0.78)]),
             ("p", [(0.62, 0.46), (0.78, 0.46), (0.78, 0.78), (0.62, 0.78)])],
    "shop": [("p", [(0.26, 0.38), (0.74, 0.38), (0.7, 0.8), (0.3, 0.8)]),
             ("s", [("arc", 0.5, 0.38, 0.13, 180, 360)], 0.06)],
    "lottery": [("s", [("arc", 0.5, 0.5, 0.27, 0, 360)], 0.06),
                ("s", [("seg", 0.5, 0.25, 0.5, 0.75), ("seg", 0.25, 0.5, 0.75, 0.5), ("seg", 0.32, 0.32, 0.68, 0.68),
                       ("seg", 0.68, 0.32, 0.32, 0.68)], 0.035), ("e", 0.5, 0.5, 0.07, 0.07)],
    "loginBonus": [("s", [("seg", 0.26, 0.3, 0.74, 0.3), ("seg", 0.74, 0.3, 0.74, 0.78), ("seg", 0.74, 0.78, 0.26, 0.78),
                          ("seg", 0.26, 0.78, 0.26, 0.3), ("seg", 0.26, 0.44, 0.74, 0.44)], 0.06),
                   ("e", 0.5, 0.61, 0.08, 0.08)],
    "bag": [("e", 0.5, 0.6, 0.24, 0.22), ("p", [(0.38, 0.24), (0.62, 0.24), (0.56, 0.4), (0.44, 0.4)])],
    "martix": [("e", x, y, 0.07, 0.07) for x in (0.3, 0.5, 0.7) for y in (0.3, 0.5, 0.7)],
    "speedx1": [("p", [(0.36, 0.3), (0.64, 0.5), (0.36, 0.7)])],
    "speedx2": [("p", [(0.24, 0.3), (0.5, 0.5), (0.24, 0.7)]), ("p", [(0.5, 0.3), (0.76, 0.5), (0.5, 0.7)])],
    "skipBattle": [("p", [(0.22, 0.3), (0.46, 0.5), (0.22, 0.7)]), ("p", [(0.46, 0.3), (0.7, 0.5), (0.46, 0.7)]),
                   ("s", [("seg", 0.76, 0.3, 0.76, 0.7)], 0.07)],
    "chatButton": [("e", 0.5, 0.46, 0.28, 0.2), ("p", [(0.34, 0.58), (0.46, 0.6), (0.3, 0.78)])],
    "smiley": [("s", [("arc", 0.5, 0.5, 0.27, 0, 360), ("arc", 0.5, 0.5, 0.15, 20, 160)], 0.05),
               ("e", 0.41, 0.43, 0.04, 0.05), ("e", 0.59, 0.43, 0.04, 0.05)],
    "askbtn": [("s", [("arc", 0.5, 0.37, 0.14, 180, 400), ("seg", 0.58, 0.49, 0.5, 0.56), ("seg", 0.5, 0.56, 0.5, 0.62)],
                0.08), ("e", 0.5, 0.76, 0.05, 0.05)],
    "voice": [("p", [(0.24, 0.4), (0.38, 0.4), (0.52, 0.26), (0.52, 0.74), (0.38, 0.6), (0.24, 0.6)]),
              ("s", [("arc", 0.52, 0.5, 0.14, -50, 50), ("arc", 0.52, 0.5, 0.24, -50, 50)], 0.05)],
    "blacklist": _person(0.5, 0.52, 1.0) + [("s", [("seg", 0.26, 0.76, 0.74, 0.24)], 0.07)],
    "assemble": [("p", [(0.22, 0.5), (0.78, 0.5), (0.66, 0.62), (0.34, 0.62)]),
                 ("p", [(0.42, 0.62), (0.58, 0.62), (0.62, 0.8), (0.38, 0.8)]),
                 ("s", [("seg", 0.36, 0.2, 0.58, 0.42)], 0.09)],
}


def emblem(c, ops, x0, y0, size, colour, under=True):
    """Draws an emblem into the square at (x0, y0) of side `size`, over a soft dark under-stroke."""
    passes = [(solid(INK, 0.55), 0.035 * size), (solid(colour), 0.0)] if under else [(solid(colour), 0.0)]
    for paint, grow in passes:
        for op in ops:
            if op[0] == "s":
                parts = [_offset(scale_part(p, size, 0.0), x0, y0) for p in op[1]]
                c.strokes(parts, op[2] * size + 2 * grow, paint)
            elif op[0] == "p":
                points = [(x0 + x * size, y0 + y * size) for x, y in op[1]]
                if grow:
                    points = _grown(points, grow)
                c.polygon(_clockwise(points), paint)
            else:
                _, cx, cy, rx, ry = op
                c.ellipse(x0 + cx * size, y0 + cy * size, rx * size + grow, ry * size + grow, paint)


def _offset(part, dx, dy):
    if part[0] == "seg":
        return ("seg", part[1] + dx, part[2] + dy, part[3] + dx, part[4] + dy)
    if part[0] == "arc":
        return ("arc", part[1] + dx, part[2] + dy) + part[3:]
    return ("dot", part[1] + dx, part[2] + dy)


def _clockwise(points):
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    return points if area > 0 else list(reversed(points))


def _grown(points, d):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        length = math.hypot(x - cx, y - cy) or 1.0
        out.append((x + (x - cx) / length * d, y + (y - cy) / length * d))
    return out


def medallion(w, h, face, name, pressed, round_face=False):
    """A picture button: gold-rimmed face with the emblem `name`."""
    top, bottom = FACES[face]
    if pressed:
        top, bottom = shade(top, 0.78), shade(bottom, 0.72)
    c = Canvas(w, h)
    if round_face:
        r = min(w, h) / 2
        c.ellipse(w / 2, h / 2, r - 0.5, r - 0.5, solid(INK))
        c.ellipse(w / 2, h / 2, r - 2.5, r - 2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, h))
        c.ellipse(w / 2, h / 2, r - 5.5, r - 5.5, vertical(top, bottom, 0, h))
        if not pressed:
            c.ellipse(w / 2, h * 0.36, r * 0.6, r * 0.36, solid(WHITE, 0.14))
    else:
        radius = min(w, h) * 0.22
        c.rrect(0, 0, w, h, radius, solid(INK))
        c.rrect(0, 0, w, h, radius, vertical(GOLD_LIGHT, GOLD_DARK, 0, h), inset=2)
        c.rrect(0, 0, w, h, radius, vertical(top, bottom, 5, h - 5), inset=5)
        if not pressed:
            c.rrect(7, 7, w - 7, 7 + (h - 14) * 0.42, max(radius - 7, 2), solid(WHITE, 0.13))
    size = min(w, h) * 0.86
    emblem(c, EMBLEMS[name], (w - size) / 2, (h - size) / 2, size, CREAM if not pressed else shade(CREAM, 0.85))
    return c


def button_pair(name, w, h, face, emblem_name=None, round_face=False):
    """The frames `name` and `name`_down of one picture button."""
    mark = emblem_name or name
    return [(name, w, h, lambda: medallion(w, h, face, mark, False, round_face)),
            (name + "_down", w, h, lambda: medallion(w, h, face, mark, True, round_face))]


def flat_plate(w, h, top, bottom, edge, radius=8, alpha=1.0):
    return plate(w, h, radius, edge, (top, bottom), 2, alpha=alpha)


def ribbon_bar(w, h, colour_top, colour_bottom, alpha=0.85):
    """A rounded band with a thin gold edge, for tickers and captions."""
    return plate(w, h, min(h / 2, 24), GOLD_DARK, (colour_top, colour_bottom), 1.5, alpha=alpha)


def sp_icon(size):
    """The stamina mark: a green drop with a light core."""
    c = Canvas(size, size)
    s = size
    c.ellipse(s / 2, s * 0.62, s * 0.33, s * 0.33, solid(GREEN_EDGE))
    c.polygon([(s * 0.5, s * 0.04), (s * 0.8, s * 0.5), (s * 0.2, s * 0.5)], solid(GREEN_EDGE))
    c.ellipse(s / 2, s * 0.62, s * 0.29, s * 0.29, vertical(0xB8F27A, 0x3E9A2E, s * 0.3, s))
    c.polygon([(s * 0.5, s * 0.12), (s * 0.74, s * 0.52), (s * 0.26, s * 0.52)], vertical(0xB8F27A, 0x7ACB52, 0, s * 0.6))
    c.ellipse(s * 0.42, s * 0.56, s * 0.08, s * 0.12, solid(WHITE, 0.5))
    return c


def fist_icon(size):
    """Combat power: a red shield with crossed blades."""
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.1, s * 0.1), (s * 0.9, s * 0.1), (s * 0.9, s * 0.5), (s * 0.5, s * 0.96), (s * 0.1, s * 0.5)],
              solid(INK))
    c.polygon([(s * 0.16, s * 0.15), (s * 0.84, s * 0.15), (s * 0.84, s * 0.48), (s * 0.5, s * 0.88),
               (s * 0.16, s * 0.48)], vertical(RED_TOP, RED_BOTTOM, 0, s))
    emblem(c, EMBLEMS["fight"], s * 0.18, s * 0.12, s * 0.64, GOLD_LIGHT, under=False)
    return c


def level_badge(w, h):
    return plate(w, h, h / 2, INK, (0x3A4662, 0x222A3C), 2, (GOLD_LIGHT, GOLD_DARK), 2)


def exp_icon(size):
    """Experience: a blue orb with a star."""
    c, r = discs(size, (0.5, solid(BLUE_EDGE)), (2.5, vertical(BLUE_TOP, BLUE_BOTTOM, 0, size)))
    star_on(c, r, r * 1.05, r * 0.62, r * 0.26, solid(CREAM))
    return c


def title_plate(w, h, face_top, face_bottom, mark):
    """A title ribbon for a pop-up: a plate with folded ends and an emblem in the middle. With no `mark` the
    middle is left for the window's title, written over the plate, and the stars stand wider apart."""
    c = Canvas(w, h)
    fold = h * 0.3
    c.polygon([(0, fold), (w * 0.18, fold), (w * 0.18, h - 2), (w * 0.06, h * 0.82), (0, h - 2)],
              solid(shade(face_bottom, 0.6)))
    c.polygon([(w * 0.82, fold), (w, fold), (w, h - 2), (w * 0.94, h * 0.82), (w * 0.82, h - 2)],
              solid(shade(face_bottom, 0.6)))
    c.rrect(w * 0.1, 0, w * 0.9, h * 0.84, 10, solid(INK))
    c.rrect(w * 0.1, 0, w * 0.9, h * 0.84, 10, vertical(GOLD_LIGHT, GOLD_DARK, 0, h), inset=2)
    c.rrect(w * 0.1, 0, w * 0.9, h * 0.84, 10, vertical(face_top, face_bottom, 0, h), inset=5)
    size = h * 0.74
    if mark:
        emblem(c, EMBLEMS[mark], (w - size) / 2, h * 0.05, size, CREAM)
    for side in (-1, 1):
        star_on(c, w / 2 + side * w * (0.2 if mark else 0.32), h * 0.42, h * 0.16, h * 0.065, solid(GOLD_LIGHT))
    return c


def clear_coin(size):
    """The recycle mark on a coin: the gold coin with a green arrow ring."""
    c = coin(size, GOLD, GOLD_DARK, GOLD_LIGHT)
    r = size / 2
    c.strokes([("arc", r, r, r * 0.42, 200, 480)], size * 0.1, solid(GREEN_EDGE))
    c.strokes([("arc", r, r, r * 0.42, 200, 480)], size * 0.06, solid(0xB8F27A))
    c.polygon([(r - r * 0.62, r - r * 0.05), (r - r * 0.2, r - r * 0.05), (r - r * 0.41, r + r * 0.3)],
              solid(0xB8F27A))
    return c


def master_skill(size):
    """The leader's skill mark: a gold star on a red disc."""
    c, r = discs(size, (0.5, solid(INK)), (2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, size)),
                 (5, vertical(RED_TOP, RED_BOTTOM, 0, size)))
    star_on(c, r, r * 1.06, r * 0.62, r * 0.26, vertical(GOLD_LIGHT, GOLD, 0, size))
    return c


def fitted(frames):
    """The smallest atlas of power-of-two sides (wider first) that packs the frames."""
    sizes = [(name, w, h) for name, w, h, _ in frames]
    for area in range(12, 24):
        for wide in range(area // 2 + area % 2, area - 4 + 1):
            w, h = 1 << wide, 1 << (area - wide)
            if w > 2048 or h > 2048:
                continue
            try:
                pack(sizes, w, h)
                return (w, h)
            except ValueError:
                pass
    raise ValueError("frames do not fit in 2048 x 2048")


def hp_bar(w, h, fill):
    if fill:
        return plate(w, h, h / 2, 0x4A120A, (0xF0604A, 0xB82A1A), 1.5, gloss=0.2)
    return plate(w, h, h / 2, INK, (0x0A0C12, 0x141820), 2, (GOLD, GOLD_DARK), 2)


def portrait_frame(w, h, top, bottom):
    """A tall framed panel for a fighter: a coloured field in a gold frame."""
    c = plate(w, h, 16, INK, (top, bottom), 2, (GOLD_LIGHT, GOLD_DARK), 4)
    c.ellipse(w / 2, h * 0.92, w * 0.34, h * 0.05, solid(0x000000, 0.35))
    return c


def ring_plate(size, top, bottom):
    c, r = discs(size, (1, solid(INK)), (4, vertical(GOLD_LIGHT, GOLD_DARK, 0, size)),
                 (10, vertical(top, bottom, 0, size)))
    c.ellipse(r, r * 0.7, r * 0.6, r * 0.3, solid(WHITE, 0.1))
    return c
