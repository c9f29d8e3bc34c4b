"""The window atlases of the HUD, battle, chat, plot, formation, stamina, settings and item screens, and the
common frames their layouts name, in the palette and vector style of ui_art.py.

Picture buttons are medallions with an emblem drawn in cream strokes over a coloured face; a frame and its
"_down" frame differ only in the face's shade. Nothing here writes words: every caption of these windows comes
from the language pack.
"""
import math

from art import Canvas, pack, rgb, solid, vertical
from item_art import chest
from ui_art import (BLUE_BOTTOM, BLUE_EDGE, BLUE_TOP, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_BOTTOM, GREEN_EDGE,
                    GREEN_TOP, INK, INSET_BOTTOM, INSET_EDGE, INSET_TOP, PANEL_BOTTOM, PANEL_TOP, PARCHMENT_BOTTOM,
                    PARCHMENT_EDGE, PARCHMENT_TOP, RED_BOTTOM, RED_EDGE, RED_TOP, SLATE, SLATE_DARK, SLATE_LIGHT,
                    WHITE, coin, plate, scale_part, shade, star_on)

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
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(BLUE_EDGE))
    c.ellipse(r, r, r - 2.5, r - 2.5, vertical(BLUE_TOP, BLUE_BOTTOM, 0, size))
    star_on(c, r, r * 1.05, r * 0.62, r * 0.26, solid(CREAM))
    return c


def title_plate(w, h, face_top, face_bottom, mark):
    """A title ribbon for a pop-up: a plate with folded ends and an emblem in the middle."""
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
    emblem(c, EMBLEMS[mark], (w - size) / 2, h * 0.05, size, CREAM)
    for side in (-1, 1):
        star_on(c, w / 2 + side * w * 0.2, h * 0.42, h * 0.16, h * 0.065, solid(GOLD_LIGHT))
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
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(INK))
    c.ellipse(r, r, r - 2.5, r - 2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    c.ellipse(r, r, r - 5, r - 5, vertical(RED_TOP, RED_BOTTOM, 0, size))
    star_on(c, r, r * 1.06, r * 0.62, r * 0.26, vertical(GOLD_LIGHT, GOLD, 0, size))
    return c


def common_frames():
    """Frames of the common atlases that the layouts of these windows name."""
    return [
        ("levelBg", 56, 30, lambda: level_badge(56, 30)),
        ("fighting", 40, 40, lambda: fist_icon(40)),
        ("spIcon", 36, 36, lambda: sp_icon(36)),
        ("sp", 36, 36, lambda: sp_icon(36)),
        ("exp", 36, 36, lambda: exp_icon(36)),
        ("clearCoin", 36, 36, lambda: clear_coin(36)),
        ("masterSkill", 40, 40, lambda: master_skill(40)),
        ("img_soul", 400, 100, lambda: title_plate(400, 100, PURPLE_TOP, PURPLE_BOTTOM, "soul")),
        ("img_weapon", 400, 100, lambda: title_plate(400, 100, RED_TOP, RED_BOTTOM, "weapon")),
        ("img_achievement", 400, 100, lambda: title_plate(400, 100, 0xE8B04A, 0x9A5A14, "rank")),
        ("forenoticeTitle", 360, 90, lambda: title_plate(360, 90, BLUE_TOP, BLUE_BOTTOM, "activity")),
        ("copyTitle", 360, 90, lambda: title_plate(360, 90, TEAL_TOP, TEAL_BOTTOM, "fight")),
    ]


def function_bar_frames():
    """ui/functionBar/functionBar.atf: the bottom bar and the prompt strip of the main scene. The bar draws its
    pictures at 1.25 times their size, so that its own row fits the road below the town's buildings: 38 for the
    feature buttons (48 drawn), 43 for the fight button, 32 for the gear, a stamina bar 37 high."""
    frames = []
    for name, face in (("role", "blue"), ("weapon", "red"), ("fragment", "purple"), ("partner", "teal"),
                       ("soul", "purple"), ("activity", "orange"), ("task", "green"), ("more", "slate")):
        frames += button_pair(name, 38, 38, face)
    frames += button_pair("fight", 43, 43, "red", round_face=True)
    for name, face in (("bonus", "orange"), ("robB", "slate"), ("praiseB", "red"), ("FetchSp", "green")):
        frames += button_pair(name, 72, 72, face, round_face=True)
    frames += button_pair("frend", 38, 38, "teal", round_face=True)
    frames.append(("countBg", 30, 30, lambda: _count_bg(30)))
    frames.append(("spBar", 6, 37, lambda: plate(6, 37, 3, GREEN_EDGE, (0xB8F27A, 0x3E9A2E), 1)))
    frames.append(("gear", 32, 32, lambda: _gear(32)))
    return frames


def _gear(size):
    """The fold toggle of the function bar: a brass gear with a dark hub."""
    c = Canvas(size, size)
    r = size / 2
    teeth = 8
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = r - 1 if i % 4 in (1, 2) else r * 0.76
        points.append((r + radius * math.cos(angle), r + radius * math.sin(angle)))
    c.polygon(points, solid(GOLD_DARK))
    c.ellipse(r, r, r * 0.7, r * 0.7, vertical(GOLD_LIGHT, GOLD, 0, size))
    c.ellipse(r, r, r * 0.28, r * 0.28, solid(INK))
    return c


def _count_bg(size):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(0xFFE2D8))
    c.ellipse(r, r, r - 2, r - 2, vertical(0xFF6A50, 0xC8281A, 0, size))
    return c


def head_frames():
    """ui/head/head.atf: the head panel's buttons."""
    frames = []
    for name, face in (("notice", "blue"), ("charge", "purple"), ("firstCharge", "orange"), ("activity", "red"),
                       ("sign", "green")):
        frames += button_pair(name, 64, 64, face, round_face=True)
    return frames


def left_frames():
    """ui/left/left.atf: the left column."""
    frames = []
    for name, face in (("hero", "blue"), ("rank", "orange"), ("shop", "green"), ("lottery", "purple"),
                       ("loginBonus", "red")):
        frames += button_pair(name, 80, 80, face)
    return frames


def right_show_frames():
    """ui/rightShow/rightShow.atf: the expandable right menu."""
    frames = []
    for name, face in (("friend", "teal"), ("bag", "orange"), ("task", "green"), ("martix", "blue"),
                       ("mercenary", "red")):
        frames += button_pair(name, 76, 76, face)
    frames.append(("clickOut", 68, 68, lambda: _toggle(68, True)))
    frames.append(("clickIn", 68, 68, lambda: _toggle(68, False)))
    return frames


def _toggle(size, closed):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(INK))
    c.ellipse(r, r, r - 2.5, r - 2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    c.ellipse(r, r, r - 5.5, r - 5.5, vertical(SLATE_LIGHT, SLATE_DARK, 0, size))
    s = size
    if closed:
        points = [(s * 0.36, s * 0.3), (s * 0.64, s * 0.3), (s * 0.5, s * 0.56)]
        second = [(s * 0.36, s * 0.48), (s * 0.64, s * 0.48), (s * 0.5, s * 0.74)]
    else:
        points = [(s * 0.5, s * 0.26), (s * 0.64, s * 0.52), (s * 0.36, s * 0.52)]
        second = [(s * 0.5, s * 0.44), (s * 0.64, s * 0.7), (s * 0.36, s * 0.7)]
    c.polygon(_clockwise(points), solid(CREAM))
    c.polygon(_clockwise(second), solid(CREAM, 0.7))
    return c


def running_text_frames():
    """ui/runningText/runningText.atf: the news ticker's band."""
    return [("textBg", 640, 40, lambda: ribbon_bar(640, 40, 0x141820, 0x0A0C12))]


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


def formation_ground(w, h):
    """The formation field: a dusk-green ground in a gold frame with nine pale sites, three by three."""
    c = plate(w, h, 18, INK, (0x34503A, 0x1E3024), 2, (GOLD, GOLD_DARK), 3)
    for row in range(3):
        for col in range(3):
            cx, cy = w * (0.25 + 0.25 * col), h * (0.28 + 0.22 * row)
            c.ellipse(cx, cy, w * 0.085, h * 0.055, solid(0x0C140E, 0.45))
            c.ellipse(cx, cy - 3, w * 0.08, h * 0.05, solid(0xB8D89A, 0.32))
            c.ellipse(cx, cy - 3, w * 0.06, h * 0.036, solid(0x1E3024, 0.5))
    return c


def fit_plate(w, h, lit):
    """The link-skill state plate: lit green when the heroes fit, dim slate when they do not."""
    if lit:
        return plate(w, h, h / 2, GREEN_EDGE, (0x8AD060, 0x3B7A2C), 2, (GOLD_LIGHT, GOLD_DARK), 2, 0.14)
    return plate(w, h, h / 2, INK, (0x4A5470, 0x2E364A), 2, (SLATE_LIGHT, SLATE_DARK), 2)


def chevron(size, up):
    c = Canvas(size, size)
    s = size
    points = [(s * 0.5, s * 0.2), (s * 0.88, s * 0.72), (s * 0.12, s * 0.72)]
    if not up:
        points = [(x, s - y) for x, y in reversed(points)]
    c.polygon(_clockwise(_grown(points, 1.5)), solid(INK, 0.7))
    c.polygon(_clockwise(points), vertical(GOLD_LIGHT, GOLD, 0, s))
    return c


def shade_band(w, h, alpha):
    """A band that darkens downwards, laid over the bottom of a list."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, lambda _x, y: (0, 0, 0, alpha * y / h))
    return c


def number_disc(size):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(INK))
    c.ellipse(r, r, r - 2, r - 2, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    c.ellipse(r, r, r - 4, r - 4, vertical(0x3A4662, 0x222A3C, 0, size))
    return c


def continual_skill_frames():
    """ui/continualSkill/continualSkill.atf: the formation screen and its hero-list rows."""
    return [
        ("bg_main", 600, 512, lambda: formation_ground(600, 512)),
        ("bg_fit", 148, 44, lambda: fit_plate(148, 44, True)),
        ("bg_noFit", 148, 44, lambda: fit_plate(148, 44, False)),
        ("m_up", 28, 28, lambda: chevron(28, True)),
        ("m_down", 28, 28, lambda: chevron(28, False)),
        ("mask2", 904, 24, lambda: shade_band(904, 24, 0.55)),
        ("bg_Numbg", 36, 36, lambda: number_disc(36)),
    ] + button_pair("askbtn", 76, 76, "blue", round_face=True)  # drawn at 0.8 by the window


def carving(w, h):
    """A small gold flourish beside a caption: a diamond between two tapering bars."""
    c = Canvas(w, h)
    cy = h / 2
    c.polygon([(w * 0.5, cy - h * 0.36), (w * 0.66, cy), (w * 0.5, cy + h * 0.36), (w * 0.34, cy)], solid(GOLD_DARK))
    c.polygon([(w * 0.5, cy - h * 0.26), (w * 0.6, cy), (w * 0.5, cy + h * 0.26), (w * 0.4, cy)],
              vertical(GOLD_LIGHT, GOLD, 0, h))
    c.polygon([(0, cy - 1), (w * 0.3, cy - 3), (w * 0.3, cy + 3), (0, cy + 1)], solid(GOLD_DARK))
    c.polygon([(w * 0.7, cy - 3), (w, cy - 1), (w, cy + 1), (w * 0.7, cy + 3)], solid(GOLD_DARK))
    return c


def player_sp_frames():
    """ui/sp/playerSp.atf: the stamina window."""
    return [("bg_carve", 48, 28, lambda: carving(48, 28))]


def backdrop(w, h, left, right, stripe=0.07):
    """A full-screen backdrop filled pixel by pixel (no shapes, so it stays quick at 1152 x 768): two flat
    colours split along a diagonal gold seam, with faint diagonal stripes. Flat fields keep the compressed
    texture free of the rings a smooth gradient gets."""
    c = Canvas(w, h)
    a, b = rgb(left), rgb(right)
    gold = rgb(GOLD)
    for y in range(h):
        row = y * w
        seam = w / 2 - (y - h / 2) * 0.35
        for x in range(w):
            d = x - seam
            if abs(d) < 3:
                colour = gold[:3]
            else:
                base = a if d < 0 else b
                k = 1.0 + (stripe if ((x + y) // 24) % 2 == 0 else 0.0)
                colour = (base[0] * k, base[1] * k, base[2] * k)
            c.px[row + x] = [colour[0], colour[1], colour[2], 1.0]
    return c


def metal_band(w, h, top, bottom, edge_at_bottom):
    """A wide band with a gold edge on its inner side, for the versus screen's sliding halves."""
    c = Canvas(w, h)
    a, b = rgb(top), rgb(bottom)
    gold, dark = rgb(GOLD), rgb(GOLD_DARK)
    for y in range(h):
        t = (y // 16) * 16 / max(h - 1, 1)
        edge = (h - 1 - y) if edge_at_bottom else y
        if edge < 3:
            colour = list(gold[:3])
        elif edge < 6:
            colour = list(dark[:3])
        else:
            colour = [a[i] + (b[i] - a[i]) * t for i in range(3)]
        row = y * w
        for x in range(w):
            c.px[row + x] = colour + [0.94]
    return c


def pip(size, state):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 0.5, r - 0.5, solid(INK))
    if state == "full":
        c.ellipse(r, r, r - 2, r - 2, vertical(0xFFF2A0, 0xF08A1A, 0, size))
        c.ellipse(r * 0.8, r * 0.7, r * 0.3, r * 0.2, solid(WHITE, 0.6))
    elif state == "empty":
        c.ellipse(r, r, r - 2, r - 2, vertical(0x3A4662, 0x1E2434, 0, size))
    else:
        c.ellipse(r, r, r - 2, r - 2, solid(0x141820))
        c.strokes([("seg", r * 0.55, r * 0.55, r * 1.45, r * 1.45), ("seg", r * 1.45, r * 0.55, r * 0.55, r * 1.45)],
                  size * 0.1, solid(SLATE))
    return c


def hp_bar(w, h, fill):
    if fill:
        return plate(w, h, h / 2, 0x4A120A, (0xF0604A, 0xB82A1A), 1.5, gloss=0.2)
    return plate(w, h, h / 2, INK, (0x0A0C12, 0x141820), 2, (GOLD, GOLD_DARK), 2)


def round_badge(w, h):
    c = Canvas(w, h)
    c.polygon([(0, 0), (w, 0), (w * 0.82, h), (w * 0.18, h)], solid(INK))
    c.polygon([(3, 2), (w - 3, 2), (w * 0.82 - 2, h - 3), (w * 0.18 + 2, h - 3)], vertical(GOLD_LIGHT, GOLD_DARK, 0, h))
    c.polygon([(7, 5), (w - 7, 5), (w * 0.82 - 5, h - 6), (w * 0.18 + 5, h - 6)], vertical(0x3A4662, 0x1E2434, 0, h))
    return c


def spinner(size):
    """The loading mark: eight dots around a ring, brightening clockwise."""
    c = Canvas(size, size)
    r = size / 2
    for k in range(8):
        angle = math.radians(-90 + 45 * k)
        c.ellipse(r + r * 0.7 * math.cos(angle), r + r * 0.7 * math.sin(angle), size * 0.09, size * 0.09,
                  solid(GOLD_LIGHT, 0.25 + 0.75 * k / 7))
    return c


def portrait_frame(w, h, top, bottom):
    """A tall framed panel for a fighter: a coloured field in a gold frame."""
    c = plate(w, h, 16, INK, (top, bottom), 2, (GOLD_LIGHT, GOLD_DARK), 4)
    c.ellipse(w / 2, h * 0.92, w * 0.34, h * 0.05, solid(0x000000, 0.35))
    return c


def ring_plate(size, top, bottom):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r - 1, r - 1, solid(INK))
    c.ellipse(r, r, r - 4, r - 4, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    c.ellipse(r, r, r - 10, r - 10, vertical(top, bottom, 0, size))
    c.ellipse(r, r * 0.7, r * 0.6, r * 0.3, solid(WHITE, 0.1))
    return c


def battle_frames():
    """ui/battle/battle.atf: the in-battle HUD, its energy pips, combo band and HP panels."""
    frames = button_pair("speedx1", 64, 64, "slate", round_face=True) + \
        button_pair("speedx2", 64, 64, "orange", round_face=True) + \
        button_pair("skipBattle", 64, 64, "red", round_face=True)
    frames += [
        ("energy", 24, 24, lambda: pip(24, "full")),
        ("energy_empty", 24, 24, lambda: pip(24, "empty")),
        ("energy_lock", 24, 24, lambda: pip(24, "lock")),
        ("bg", 280, 60, lambda: ribbon_bar(280, 60, 0x3A2C14, 0x1E160A, 0.9)),
        ("leftRound", 100, 60, lambda: round_badge(100, 60)),
        ("hpBarBG", 420, 30, lambda: hp_bar(420, 30, False)),
        ("hpBar", 412, 22, lambda: hp_bar(412, 22, True)),
        ("hpBarBleed", 412, 22, lambda: plate(412, 22, 11, 0x4A3A0A, (0xFFE08A, 0xD8A02A), 1.5)),
        ("skipBattleGray", 64, 64, lambda: medallion(64, 64, "slate", "skipBattle", False, True)),
        ("wave", 240, 72, lambda: title_plate(240, 72, 0xE8B04A, 0x9A5A14, "fight")),
        ("hitBG", 72, 72, lambda: _hit_band(72, 72)),
        ("awardBox", 100, 100, lambda: chest(0xA0602A)),
        ("comboBG", 128, 48, lambda: ribbon_bar(128, 48, 0x3A2C14, 0x1E160A, 0.8)),
        ("combo", 40, 40, lambda: _chain(40)),
        ("hitGold", 36, 36, lambda: coin(36, GOLD, GOLD_DARK, GOLD_LIGHT)),
        # The boss panel's long bar, drawn at double size, and the plate under each prize on it.
        ("bossHpBarBG", 184, 18, lambda: plate(184, 18, 9, INK, (0x0A0C12, 0x141820), 1.5, (GOLD, GOLD_DARK), 1)),
        ("bossHpBar", 178, 12, lambda: plate(178, 12, 6, 0x4A120A, (0xF0604A, 0xB82A1A), 1, gloss=0.2)),
        ("itemBG", 48, 48, lambda: ring_plate(48, 0x3A4662, 0x1E2434)),
    ]
    # The grades of a finished chain: one to five stars on a ribbon, no words.
    for stars, grade in enumerate(["good", "nice", "great", "perfect", "godlike"], start=1):
        frames.append((grade, 220, 64, lambda stars=stars: _grade(220, 64, stars)))
    # The chain positions of the link list, drawn as numerals.
    for n in range(1, 11):
        frames.append((str(n), 40, 48, lambda n=n: _numeral(40, 48, n)))
    return frames


def _hit_band(w, h):
    """The mark under the hit count: crossed blades on a burst of light."""
    c = Canvas(w, h)
    r = min(w, h) / 2
    for k in range(12):
        a = math.radians(30 * k)
        reach = r * (0.98 if k % 2 == 0 else 0.7)
        b0, b1 = math.radians(30 * k - 9), math.radians(30 * k + 9)
        c.polygon(_clockwise([(w / 2 + reach * math.cos(a), h / 2 + reach * math.sin(a)),
                              (w / 2 + r * 0.4 * math.cos(b1), h / 2 + r * 0.4 * math.sin(b1)),
                              (w / 2 + r * 0.4 * math.cos(b0), h / 2 + r * 0.4 * math.sin(b0))]),
                  solid(0xFFB040, 0.85))
    c.ellipse(w / 2, h / 2, r * 0.62, r * 0.62, vertical(0xFFE08A, 0xE0701A, h / 2 - r, h / 2 + r))
    size = r * 1.05
    emblem(c, EMBLEMS["fight"], w / 2 - size / 2, h / 2 - size / 2, size, 0x5A2418, under=False)
    return c


def _chain(size):
    """The link mark after a chain position: two gold rings interlocked."""
    c = Canvas(size, size)
    r = size * 0.22
    for cx, cy in ((size * 0.36, size * 0.6), (size * 0.64, size * 0.4)):
        c.strokes([("arc", cx, cy, r, 0, 360)], size * 0.14, solid(INK))
        c.strokes([("arc", cx, cy, r, 0, 360)], size * 0.08, solid(GOLD_LIGHT))
    return c


def _grade(w, h, stars):
    c = ribbon_bar(w, h, 0x5A2418, 0x2A0E08, 0.9)
    gap = w / 6.2
    first = w / 2 - gap * (stars - 1) / 2
    for k in range(stars):
        star_on(c, first + k * gap, h / 2, h * 0.36, h * 0.15, vertical(GOLD_LIGHT, GOLD_DARK, h * 0.14, h * 0.86))
    return c


# Seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
_SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
             8: "abcdefg", 9: "abcdfg"}


def _numeral(w, h, n):
    """A number as gold seven-segment strokes with a dark outline, digits side by side."""
    c = Canvas(w, h)
    digits = [int(d) for d in str(n)]
    dw = w / len(digits)
    for i, d in enumerate(digits):
        x0, x1 = i * dw + dw * 0.22, (i + 1) * dw - dw * 0.22
        y0, y1, ym = h * 0.12, h * 0.88, h * 0.5
        ends = {"a": (x0, y0, x1, y0), "b": (x1, y0, x1, ym), "c": (x1, ym, x1, y1), "d": (x0, y1, x1, y1),
                "e": (x0, ym, x0, y1), "f": (x0, y0, x0, ym), "g": (x0, ym, x1, ym)}
        parts = [("seg",) + ends[s] for s in _SEGMENTS[d]]
        c.strokes(parts, dw * 0.3, solid(INK))
        c.strokes(parts, dw * 0.16, vertical(GOLD_LIGHT, GOLD_DARK, 0, h))
    return c


def battle_loading_frames():
    """ui/battleLoading/battleLoading.atf: the versus screen before a battle."""
    return [
        ("bg", 1152, 768, lambda: backdrop(1152, 768, 0x5A2418, 0x1E3A66)),
        ("bgUp", 1152, 176, lambda: metal_band(1152, 176, 0x141820, 0x262E42, True)),
        ("bgDown", 1152, 176, lambda: metal_band(1152, 176, 0x262E42, 0x141820, False)),
        ("roleBG", 320, 320, lambda: ring_plate(320, 0x3A4662, 0x1A2030)),
        ("loadingCircle", 56, 56, lambda: spinner(56)),
    ]


def battle_match_frames():
    """ui/battleMatch/battleMatch.atf: the PvP opponents screen and its opponent cards."""
    return [
        ("bg", 1152, 768, lambda: backdrop(1152, 768, 0x23304A, 0x2E2A44)),
        ("roleBg", 160, 220, lambda: portrait_frame(160, 220, 0x34405A, 0x1E2434)),
        ("playerBg", 200, 400, lambda: plate(200, 400, 16, INK, (0x3A4662, 0x222A3C), 2, (SLATE_LIGHT, SLATE), 3)),
        ("playerBg_select", 200, 400,
         lambda: plate(200, 400, 16, INK, (0x4A5676, 0x2A3248), 2, (GOLD_LIGHT, GOLD_DARK), 4, 0.08)),
        ("levelBg", 56, 30, lambda: level_badge(56, 30)),
        ("fullSp", 40, 40, lambda: sp_icon(40)),
        ("emptySp", 40, 40, lambda: _empty_ball(40)),
    ]


def _empty_ball(size):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r * 1.1, r * 0.66, r * 0.66, solid(INK, 0.7))
    c.ellipse(r, r * 1.1, r * 0.58, r * 0.58, solid(0x2A3348))
    return c


def laurel_banner(w, h, lit):
    """The result banner: a ribbon with a laurel and a star when won, a dull ribbon with a broken blade when
    lost."""
    if lit:
        return title_plate(w, h, 0xE8B04A, 0x9A5A14, "fight")
    c = title_plate(w, h, 0x6A7088, 0x353A4C, "weapon")
    c.strokes([("seg", w * 0.46, h * 0.28, w * 0.54, h * 0.56)], h * 0.05, solid(0x353A4C))
    return c


def results_frames():
    """ui/battleResult/battleResult.atf: the result screens and their hero rows."""
    return [
        ("win", 420, 120, lambda: laurel_banner(420, 120, True)),
        ("lose", 420, 120, lambda: laurel_banner(420, 120, False)),
        ("txtBg", 660, 52, lambda: ribbon_bar(660, 52, 0x141820, 0x0A0C12)),
        ("remarkBg", 660, 44, lambda: ribbon_bar(660, 44, 0x2A2010, 0x1E160A)),
        ("starBg", 300, 64, lambda: ribbon_bar(300, 64, 0x3A2C14, 0x1E160A)),
        ("HerostarBg", 660, 90, lambda: plate(660, 90, 14, INK, (0x222A3A, 0x1A2030), 2, alpha=0.9)),
        ("hideImg", 320, 150, lambda: _lost_field(320, 150)),
        ("barBg", 310, 96, lambda: plate(310, 96, 12, INK, (0x2E3850, 0x222A3C), 2, (SLATE_LIGHT, SLATE), 2)),
        ("exp", 30, 30, lambda: exp_icon(30)),
        ("Lv", 44, 24, lambda: level_badge(44, 24)),
        ("itemBg", 80, 80, lambda: plate(80, 80, 12, INK, (0x3A4662, 0x1E2434), 2, (GOLD, GOLD_DARK), 2)),
    ]


def _lost_field(w, h):
    """The lost battle's picture: a fallen banner over dark ground."""
    c = plate(w, h, 14, INK, (0x2A2F3C, 0x14171E), 2, (SLATE, SLATE_DARK), 2)
    c.strokes([("seg", w * 0.3, h * 0.82, w * 0.62, h * 0.3)], h * 0.05, solid(SLATE_LIGHT))
    c.polygon(_clockwise([(w * 0.62, h * 0.3), (w * 0.8, h * 0.42), (w * 0.55, h * 0.46)]), solid(RED_BOTTOM))
    emblem(c, EMBLEMS["weapon"], w * 0.36, h * 0.2, h * 0.6, SLATE_LIGHT)
    return c


def bonus_frames():
    """ui/battleBonus/battleBonus.atf: the card-flip bonus screen."""
    return [
        ("cclose", 52, 52, lambda: medallion(52, 52, "red", "more", False, True)),
        ("cardBack", 220, 300, lambda: _card(220, 300, False)),
        ("cardFront", 220, 300, lambda: _card(220, 300, True)),
        # The window draws these at texture scale 0.8: 760 x 500 and 220 x 300 on screen.
        ("bg", 608, 400, lambda: plate(608, 400, 20, INK, (0x2A3046, 0x161A26), 2, (GOLD, GOLD_DARK), 3, alpha=0.94)),
        ("card", 176, 240, lambda: _card(176, 240, True)),
        ("card_back", 176, 240, lambda: _card(176, 240, False)),
        ("goldcard_back", 176, 240, lambda: _card(176, 240, False, True)),
        ("card_selected", 176, 240, lambda: _card(176, 240, True, True)),
    ]


def _card(w, h, face_up, golden=False):
    if face_up:
        if golden:
            # The picked card: a gold rim and a warm face.
            return plate(w, h, 16, GOLD_DARK, (0xFFF2C0, 0xF0C860), 2, (GOLD_LIGHT, GOLD_DARK), 8)
        return plate(w, h, 16, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2, (GOLD_LIGHT, GOLD_DARK), 4)
    back = (0xC08A2A, 0x6A4A12) if golden else (0x8A3A2A, 0x4A1A12)
    c = plate(w, h, 16, INK, back, 2, (GOLD_LIGHT, GOLD_DARK), 4, 0.08)
    star_on(c, w / 2, h / 2, w * 0.26, w * 0.11, vertical(GOLD_LIGHT, GOLD_DARK, h * 0.3, h * 0.7))
    return c


def trusteeship_frames():
    """ui/trusteeship/trusteeship.atf: the settlement panel."""
    return [("settle", 120, 120, lambda: _seal(120))]


def _seal(size):
    c = ring_plate(size, 0x74BC52, 0x3B7A2C)
    emblem(c, EMBLEMS["sign"], size * 0.2, size * 0.2, size * 0.6, CREAM)
    return c


def fighting_eff_frames():
    """ui/fightingEff/fightingEff.atf: the combat-power pop-up."""
    return [
        ("bg", 520, 100, lambda: ribbon_bar(520, 100, 0x2A1A10, 0x120A06, 0.92)),
        ("bg_fight", 80, 80, lambda: fist_icon(80)),
        ("add", 40, 40, lambda: _up(40)),
    ]


def _up(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.5, s * 0.04), (s * 0.94, s * 0.5), (s * 0.06, s * 0.5)], vertical(0xB8F27A, 0x4CB04A, 0, s))
    c.rrect(s * 0.3, s * 0.46, s * 0.7, s * 0.96, 3, vertical(0x6CCB52, 0x2E7A22, s * 0.46, s))
    return c


def friend_frames():
    """ui/friend/friend.atf: the older friend screen's panel, cards, tabs and card menu."""
    frames = [
        ("friendUIbg", 1152, 330, lambda: plate(1152, 330, 18, INK, (0x3A3224, 0x231D14), 3, (GOLD, GOLD_DARK), 3)),
        ("bg", 200, 236, lambda: plate(200, 236, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)),
        ("bg_selected", 200, 236, lambda: plate(200, 236, 14, INK, (0x4A5A80, 0x34405C), 2, (GOLD, GOLD_DARK), 3)),
        ("level", 40, 24, lambda: level_badge(40, 24)),
    ]
    for name, w, h, face, mark in (("friend", 120, 56, "teal", "friend"), ("aboutPeople", 120, 56, "blue", "partner"),
                                   ("message", 120, 56, "green", "notice"), ("attackNews", 120, 56, "red", "fight"),
                                   ("friendUIClose", 56, 56, "slate", "blacklist"), ("addpoint", 76, 76, "green", "frend"),
                                   ("consultAttack", 60, 60, "orange", "fight"), ("addfriend", 60, 60, "green", "friend"),
                                   ("attack", 60, 60, "red", "robB"), ("lookOver", 60, 60, "blue", "askbtn"),
                                   ("delete", 60, 60, "slate", "blacklist")):
        frames += button_pair(name, w, h, face, mark)
    return frames


def news_frames():
    """ui/news/news.atf: the rows of the friend news list."""
    return [
        ("newsListbg", 780, 540, lambda: plate(780, 540, 18, INK, (0x3A3224, 0x231D14), 3, (GOLD, GOLD_DARK), 3)),
        ("bg_receiveAdd", 720, 110, lambda: plate(720, 110, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)),
        ("level", 40, 24, lambda: level_badge(40, 24)),
    ]


# Emoticon faces: (face top, face bottom, eyes, mouth, extra).
FACES_OF_EMOTICONS = {
    "jAcid_smiley": (0xC8F27A, 0x6CB03A, "dots", "wave", None),
    "jCool_smiley": (0xFFE27A, 0xF0A21A, "shades", "smile", None),
    "jEyelash_smiley": (0xFFE27A, 0xF0A21A, "lashes", "smile", None),
    "jGawp_smiley": (0xFFE27A, 0xF0A21A, "wide", "o", None),
    "jGrin_smiley": (0xFFE27A, 0xF0A21A, "dots", "grin", None),
    "jHmm_smiley": (0xFFE27A, 0xF0A21A, "flat", "flat", None),
    "jHuh_smiley": (0xFFE27A, 0xF0A21A, "raised", "flat", None),
    "jKiss_smiley": (0xFFE27A, 0xF0A21A, "closed", "kiss", "heart"),
    "jLaugh_smiley": (0xFFE27A, 0xF0A21A, "closed", "grin", None),
    "jSad_smiley": (0xFFE27A, 0xF0A21A, "dots", "frown", "tear"),
    "jShocked_smiley": (0xFFE27A, 0xF0A21A, "wide", "O", None),
    "jUnhappy_smiley": (0xF2C27A, 0xD0822A, "flat", "frown", None),
    "jWhat_smiley": (0xFFE27A, 0xF0A21A, "raised", "o", None),
    "jWink_smiley": (0xFFE27A, 0xF0A21A, "wink", "smile", None),
    "jPebble_smiley": (0xC8CCD6, 0x8A909E, "dots", "smile", None),
}


def emoticon(size, name):
    top, bottom, eyes, mouth, extra = FACES_OF_EMOTICONS[name]
    c = Canvas(size, size)
    s = size
    r = s / 2
    c.ellipse(r, r, r - 1, r - 1, solid(0x6A3A0A))
    c.ellipse(r, r, r - 2.5, r - 2.5, vertical(top, bottom, 0, s))
    c.ellipse(r * 0.8, r * 0.6, r * 0.4, r * 0.24, solid(WHITE, 0.3))
    ink = solid(0x3A1E06)
    lx, rx, ey = s * 0.36, s * 0.64, s * 0.42
    w = s * 0.07
    if eyes == "dots":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.ellipse(rx, ey, s * 0.05, s * 0.07, ink)
    elif eyes == "wide":
        for x in (lx, rx):
            c.ellipse(x, ey, s * 0.09, s * 0.1, solid(WHITE))
            c.ellipse(x, ey, s * 0.045, s * 0.05, ink)
    elif eyes == "shades":
        c.rrect(s * 0.2, s * 0.34, s * 0.48, s * 0.5, 4, solid(0x141820))
        c.rrect(s * 0.52, s * 0.34, s * 0.8, s * 0.5, 4, solid(0x141820))
        c.strokes([("seg", s * 0.46, s * 0.38, s * 0.54, s * 0.38)], w * 0.7, solid(0x141820))
    elif eyes == "lashes":
        for x in (lx, rx):
            c.ellipse(x, ey, s * 0.05, s * 0.07, ink)
            c.strokes([("seg", x - s * 0.06, ey - s * 0.1, x - s * 0.02, ey - s * 0.06),
                       ("seg", x + s * 0.06, ey - s * 0.1, x + s * 0.02, ey - s * 0.06)], w * 0.5, ink)
    elif eyes == "flat":
        c.strokes([("seg", lx - s * 0.06, ey, lx + s * 0.06, ey), ("seg", rx - s * 0.06, ey, rx + s * 0.06, ey)],
                  w * 0.8, ink)
    elif eyes == "raised":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.ellipse(rx, ey, s * 0.05, s * 0.07, ink)
        c.strokes([("seg", rx - s * 0.07, ey - s * 0.16, rx + s * 0.07, ey - s * 0.2)], w * 0.6, ink)
    elif eyes == "closed":
        c.strokes([("arc", lx, ey + s * 0.03, s * 0.06, 200, 340), ("arc", rx, ey + s * 0.03, s * 0.06, 200, 340)],
                  w * 0.7, ink)
    elif eyes == "wink":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.strokes([("seg", rx - s * 0.06, ey, rx + s * 0.06, ey)], w * 0.8, ink)
    my = s * 0.66
    if mouth == "smile":
        c.strokes([("arc", r, s * 0.5, s * 0.2, 30, 150)], w * 0.8, ink)
    elif mouth == "grin":
        c.polygon(_clockwise([(s * 0.28, s * 0.58), (s * 0.72, s * 0.58), (s * 0.5, s * 0.8)]), ink)
    elif mouth == "frown":
        c.strokes([("arc", r, s * 0.82, s * 0.16, 215, 325)], w * 0.8, ink)
    elif mouth == "flat":
        c.strokes([("seg", s * 0.36, my, s * 0.64, my)], w * 0.8, ink)
    elif mouth == "o":
        c.ellipse(r, my + s * 0.02, s * 0.06, s * 0.07, ink)
    elif mouth == "O":
        c.ellipse(r, my + s * 0.02, s * 0.1, s * 0.12, ink)
    elif mouth == "kiss":
        c.ellipse(r, my, s * 0.05, s * 0.045, solid(0xC8281A))
    elif mouth == "wave":
        c.strokes([("arc", s * 0.4, my, s * 0.08, 180, 360), ("arc", s * 0.56, my, s * 0.08, 0, 180)], w * 0.7, ink)
    if extra == "tear":
        c.ellipse(lx, s * 0.56, s * 0.04, s * 0.06, solid(0x7CC2F6))
    elif extra == "heart":
        c.ellipse(s * 0.74, s * 0.62, s * 0.05, s * 0.05, solid(0xE8403A))
        c.ellipse(s * 0.82, s * 0.62, s * 0.05, s * 0.05, solid(0xE8403A))
        c.polygon(_clockwise([(s * 0.7, s * 0.64), (s * 0.86, s * 0.64), (s * 0.78, s * 0.74)]), solid(0xE8403A))
    return c


def chat_frames():
    """ui/chat/chat.atf: the chat button, the chat window's buttons (drawn at 0.8 by the windows), the fifteen
    emoticons and the picker's background."""
    frames = button_pair("chatButton", 80, 80, "teal", round_face=True)
    frames += button_pair("smiley", 80, 80, "orange", round_face=True)
    for name in FACES_OF_EMOTICONS:
        frames.append((name, 48, 48, lambda n=name: emoticon(48, n)))
    frames.append(("smileyBg", 280, 176, lambda: plate(280, 176, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)))
    import chat_art
    return frames + chat_art.blink_frames()


def plot_dialog_frames():
    """ui/plotDialogUI/plotDialogUI.atf: the story dialog (its "bg" is stretched to 1160 wide)."""
    return [
        ("bg", 580, 208, lambda: plate(580, 208, 0, GOLD_DARK, (0x1A1F2A, 0x0E1118), 3, alpha=0.9)),
        ("nameText", 240, 48, lambda: plate(240, 48, 22, INK, (0x6A4424, 0x3E2614), 2, (GOLD_LIGHT, GOLD_DARK), 3)),
        ("arrows", 40, 30, lambda: _down_arrow(40, 30)),
        ("arrowsRound", 48, 48, lambda: _touch_ring(48)),
    ]


def _down_arrow(w, h):
    c = Canvas(w, h)
    c.polygon(_clockwise([(w * 0.1, h * 0.1), (w * 0.9, h * 0.1), (w * 0.5, h * 0.9)]), solid(INK, 0.7))
    c.polygon(_clockwise([(w * 0.2, h * 0.18), (w * 0.8, h * 0.18), (w * 0.5, h * 0.76)]),
              vertical(GOLD_LIGHT, GOLD, 0, h))
    return c


def _touch_ring(size):
    c = Canvas(size, size)
    r = size / 2
    c.strokes([("arc", r, r, r * 0.78, 0, 360)], size * 0.08, solid(GOLD_LIGHT, 0.8))
    c.strokes([("arc", r, r, r * 0.55, 0, 360)], size * 0.04, solid(GOLD_LIGHT, 0.45))
    return c


def bubble_dialog_frames():
    """ui/bubbleDialog/bubbleDialog.atf: the speech bubble over a role."""
    return [
        ("nextTag", 20, 16, lambda: _down_arrow(20, 16)),
        ("bubbleBg", 360, 120, lambda: plate(360, 120, 18, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2)),
        # The bubble of each type ("bubbleBG" + type, drawn at 1.3) and its tail ("bubbleTag" + type).
        ("bubbleBG0", 300, 100, lambda: plate(300, 100, 18, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2)),
        ("bubbleBG1", 300, 100, lambda: plate(300, 100, 18, INK, (0xF4F0E6, 0xD8D2C2), 2)),
        ("bubbleTag0", 24, 20, lambda: _bubble_tail(24, 20, PARCHMENT_EDGE, PARCHMENT_BOTTOM)),
        ("bubbleTag1", 24, 20, lambda: _bubble_tail(24, 20, INK, 0xD8D2C2)),
    ]


def _bubble_tail(w, h, edge, fill):
    c = Canvas(w, h)
    c.polygon(_clockwise([(0, 0), (w, 0), (w * 0.3, h)]), solid(edge))
    c.polygon(_clockwise([(w * 0.12, 0), (w * 0.88, 0), (w * 0.32, h * 0.78)]), solid(fill))
    return c


def switch(w, h, on):
    """An on/off switch: a pill track with a knob at the left (off, slate) or at the right (on, green)."""
    top, bottom = ((0x8AD060, 0x3B7A2C) if on else (0x3A4662, 0x222A3C))
    c = plate(w, h, h / 2, INK, (top, bottom), 2, (GOLD, GOLD_DARK), 2)
    r = h / 2 - 5
    cx = w - h / 2 if on else h / 2
    c.ellipse(cx, h / 2, r, r, solid(INK))
    c.ellipse(cx, h / 2, r - 2, r - 2, vertical(WHITE, 0xC8CCD6, 0, h))
    emblem(c, EMBLEMS["voice"], (w - h) / 2 + (-h * 0.3 if on else h * 0.3), 0, h, CREAM if on else SLATE_LIGHT,
           under=False)
    return c


def checkbox(size, checked):
    c = plate(size, size, 10, INK, (INSET_TOP, INSET_BOTTOM), 2, (GOLD, GOLD_DARK), 3)
    if checked:
        c.strokes([("seg", size * 0.26, size * 0.52, size * 0.44, size * 0.7),
                   ("seg", size * 0.44, size * 0.7, size * 0.76, size * 0.3)], size * 0.14, solid(INK, 0.6))
        c.strokes([("seg", size * 0.26, size * 0.52, size * 0.44, size * 0.7),
                   ("seg", size * 0.44, size * 0.7, size * 0.76, size * 0.3)], size * 0.09, solid(0xB8F27A))
    return c


def player_setting_frames():
    """ui/playerSetting/playerSetting.atf: the player settings and the switches window."""
    return [
        ("voice", 100, 48, lambda: switch(100, 48, False)),
        ("voice_down", 100, 48, lambda: switch(100, 48, True)),
        ("select", 52, 52, lambda: checkbox(52, False)),
        ("select_down", 52, 52, lambda: checkbox(52, True)),
    ] + button_pair("blacklist", 64, 64, "slate", round_face=True)


def item_add_frames():
    """ui/itemAdd/itemAdd.atf: the gained-items pop-up and its rows."""
    return [
        ("bg_title", 400, 80, lambda: title_plate(400, 80, 0xE8B04A, 0x9A5A14, "bonus")),
        ("itemBg", 500, 110, lambda: plate(500, 110, 14, INK, (0x3A4662, 0x262E42), 2, (SLATE_LIGHT, SLATE), 2)),
    ]


def upgrade_background():
    """The window's plate with a sunken well on the left for the twelve material slots."""
    c = plate(1100, 700, 24, INK, (0x3A4662, 0x1E2436), 2, (GOLD, GOLD_DARK), 4)
    c.rrect(18, 38, 428, 578, 14, solid(INK))
    c.rrect(20, 40, 426, 576, 12, vertical(0x141820, 0x0A0C12, 40, 576))
    # Coins before the gold held and the gold the feed costs.
    for cy in (489, 525):
        c.ellipse(518, cy, 14, 14, solid(GOLD_DARK))
        c.ellipse(518, cy, 11, 11, vertical(GOLD_LIGHT, GOLD, cy - 11, cy + 11))
        c.ellipse(518, cy, 6, 6, solid(GOLD_DARK, 0.5))
    return c


def upgrade_frames():
    """ui/upgrade/upgrade.atf: the feed-materials upgrade screen: its plate, the promote button and the
    experience bar's groove, fill and preview fill."""
    return button_pair("assemble", 80, 80, "orange") + [
        ("background", 1100, 700, upgrade_background),
        ("bar1", 200, 24, lambda: hp_bar(200, 24, False)),
        ("bar2", 195, 19, lambda: plate(195, 19, 9.5, 0x0E3A5A, (0x6AD0FF, 0x1E7AC8), 1.5, gloss=0.2)),
        ("bar3", 195, 19, lambda: plate(195, 19, 9.5, 0x1E4A12, (0xA8F27A, 0x4E9A2E), 1.5, alpha=0.8)),
    ]


# Each window atlas: the resource path without its extension, and the function that lists its frames.
WINDOW_ATLASES = [
    ("ui/functionBar/functionBar", function_bar_frames),
    ("ui/head/head", head_frames),
    ("ui/left/left", left_frames),
    ("ui/rightShow/rightShow", right_show_frames),
    ("ui/runningText/runningText", running_text_frames),
    ("ui/continualSkill/continualSkill", continual_skill_frames),
    ("ui/sp/playerSp", player_sp_frames),
    ("ui/battle/battle", battle_frames),
    ("ui/battleLoading/battleLoading", battle_loading_frames),
    ("ui/battleMatch/battleMatch", battle_match_frames),
    ("ui/battleResult/battleResult", results_frames),
    ("ui/battleBonus/battleBonus", bonus_frames),
    ("ui/trusteeship/trusteeship", trusteeship_frames),
    ("ui/fightingEff/fightingEff", fighting_eff_frames),
    ("ui/news/news", news_frames),
    ("ui/friend/friend", friend_frames),
    ("ui/chat/chat", chat_frames),
    ("ui/plotDialogUI/plotDialogUI", plot_dialog_frames),
    ("ui/bubbleDialog/bubbleDialog", bubble_dialog_frames),
    ("ui/playerSetting/playerSetting", player_setting_frames),
    ("ui/itemAdd/itemAdd", item_add_frames),
    ("ui/upgrade/upgrade", upgrade_frames),
]


def atlases():
    """(resource path without the extension, size, frames) of every window atlas made here."""
    out = []
    for res, make in WINDOW_ATLASES:
        frames = make()
        out.append((res, fitted(frames), frames))
    return out
