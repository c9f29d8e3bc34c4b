"""The demo's window art: the two common skin atlases and the ten bitmap number fonts, drawn as plain vector
shapes in one palette.

Frame sizes follow the skin tables of ui/common/CommonComponentManager.cpp: every scale-9 frame is larger than
its grid, and every scale-3 frame is long enough for its regions along both axes (the table slices each frame
horizontally and vertically), which is why the first atlas needs 1024 x 512 (the two large title plates alone
are wider than 512 together). Borders sit at the frame's edges and everything between is flat fill or a
vertical gradient, so any slicing stretches cleanly.
"""
import math

import item_art
from art import Canvas, atlas_xml, compose_bytes, discs, mix, pack, rgb, solid, vertical

INK = 0x161A24
GOLD_LIGHT, GOLD, GOLD_DARK = 0xF6E2A6, 0xD7AE5C, 0x7E5C24
SLATE_LIGHT, SLATE, SLATE_DARK = 0x8592AE, 0x56627E, 0x39435A
PANEL_TOP, PANEL_BOTTOM = 0x34405A, 0x222A3C
INSET_TOP, INSET_BOTTOM, INSET_EDGE = 0x121620, 0x1B2130, 0x46536E
RED_TOP, RED_BOTTOM, RED_EDGE = 0xD65A3E, 0x9A2F22, 0x4A120A
GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE = 0x74BC52, 0x3B7A2C, 0x163A0F
BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE = 0x7CC2F6, 0x2A6FC0, 0x12345E
PARCHMENT_TOP, PARCHMENT_BOTTOM, PARCHMENT_EDGE = 0xF6E9CB, 0xE8D5A8, 0x8A6A3A
CREAM = 0xF5E1AB
WHITE = 0xFFFFFF


def plate(w, h, radius, edge, fill, edge_width=2.0, rim=None, rim_width=0.0, gloss=0.0, alpha=1.0):
    """A rounded plate: an outline, an optional rim (a (top, bottom) gradient) and a vertical fill gradient,
    with an optional soft highlight over the upper half."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, radius, solid(edge, alpha))
    inner = edge_width
    if rim:
        c.rrect(0, 0, w, h, radius, fade(vertical(rim[0], rim[1], 0, h), alpha), inset=inner)
        inner += rim_width
    c.rrect(0, 0, w, h, radius, fade(vertical(fill[0], fill[1], inner, h - inner), alpha), inset=inner)
    if gloss:
        top = inner + 1
        c.rrect(top, top, w - top, top + (h - 2 * top) * 0.45, max(radius - top, 2), solid(WHITE, gloss))
    return c


def fade(paint, alpha):
    if alpha >= 1:
        return paint
    def faded(x, y):
        colour = paint(x, y)
        return colour[:3] + (colour[3] * alpha,)
    return faded


def button(w, h, radius, top, bottom, edge, rim=None, pressed=False):
    if pressed:
        top, bottom = shade(top, 0.78), shade(bottom, 0.72)
    return plate(w, h, radius, edge, (top, bottom), 2, rim, 4 if rim else 0, 0 if pressed else 0.16)


def shade(colour, k):
    r, g, b, _ = rgb(colour)
    return (int(r * k) << 16) | (int(g * k) << 8) | int(b * k)


def tab(w, h, top, bottom, edge):
    """A tab whose lower corners run off the frame, so it sits on the panel below it."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h + 20, 14, solid(edge))
    c.rrect(0, 0, w, h + 20, 14, vertical(top, bottom, 2, h), inset=2)
    c.rrect(3, 3, w - 3, h * 0.45, 11, solid(WHITE, 0.12))
    return c


def line(w, h, cap, colour):
    """A line that fades in over its first cap and out over its last."""
    c = Canvas(w, h)
    base = rgb(colour)

    def paint(x, _y):
        return base[:3] + (min(x / cap, (w - x) / cap, 1.0),)
    c.rrect(0, 0, w, h, h / 2, paint)
    return c


def band(w, h, colour, top_line):
    """A translucent band, clear at the top and deep at the bottom, under a bright line."""
    c = Canvas(w, h)
    base = rgb(colour)
    c.rrect(-10, 0, w + 10, h, 0, lambda _x, y: base[:3] + (0.35 + 0.5 * y / h,))
    c.rrect(-10, 0, w + 10, 3, 0, solid(top_line))
    return c


def bar_fill(w, h, top, bottom, edge):
    return plate(w, h, h / 2, edge, (top, bottom), 1.5, gloss=0.22)


def grid_fill(cells, cell, h, top, bottom, edge):
    """A row of separate cells, one every `cell` pixels."""
    c = Canvas(cells * cell, h)
    for i in range(cells):
        x = i * cell
        c.rrect(x + 1, 0, x + cell - 1, h, 4, solid(edge))
        c.rrect(x + 1, 0, x + cell - 1, h, 4, vertical(top, bottom, 1.5, h - 1.5), inset=1.5)
    return c


def bar_end(w, h):
    """A bright cap that rides on the end of a fill."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, w / 2, solid(WHITE, 0.55))
    c.rrect(0, 0, w, h, w / 2, vertical(WHITE, 0xDDE2EA, 2, h - 2), inset=2)
    return c


def ring_frame(w, h, colour):
    """A glowing selection ring; the inside stays clear."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 16, solid(colour, 0.25))
    c.rrect(0, 0, w, h, 16, solid(colour, 0.5), inset=2)
    c.rrect(0, 0, w, h, 16, solid(colour), inset=4)
    clear_inside(c, 8, 8, w - 8, h - 8, 10)
    return c


def clear_inside(c, x0, y0, x1, y1, radius):
    """Punches a rounded hole (anti-aliased) into what is drawn so far."""
    hole = Canvas(c.width, c.height)
    hole.rrect(x0, y0, x1, y1, radius, solid(WHITE))
    for p, q in zip(c.px, hole.px):
        p[3] *= 1 - q[3]


def circle_button(size, top, bottom, edge, mark, pressed):
    c = Canvas(size, size)
    if pressed:
        top, bottom = shade(top, 0.78), shade(bottom, 0.72)
    r = size / 2
    c.ellipse(r, r, r - 1, r - 1, solid(edge))
    c.ellipse(r, r, r - 3, r - 3, solid(GOLD))
    c.ellipse(r, r, r - 6, r - 6, vertical(top, bottom, 6, size - 6))
    if not pressed:
        c.ellipse(r, r * 0.72, r * 0.58, r * 0.4, solid(WHITE, 0.14))
    mark(c, size, pressed)
    return c


def square_button(size, top, bottom, edge, mark, pressed):
    c = button(size, size, 12, top, bottom, edge, pressed=pressed)
    mark(c, size, pressed)
    return c


def mark_strokes(parts, width, colour=WHITE):
    """A mark drawn in a unit square (0..1) scaled to the button, with a dark under-stroke."""
    def draw(c, size, pressed):
        k = size
        scaled = [scale_part(p, k, 0.0) for p in parts]
        c.strokes(scaled, width * k + 3, solid(INK, 0.55))
        c.strokes(scaled, width * k, solid(colour if not pressed else shade(colour, 0.85)))
    return draw


def scale_part(part, k, offset):
    if part[0] == "seg":
        return ("seg",) + tuple(v * k + offset for v in part[1:])
    if part[0] == "arc":
        return ("arc", part[1] * k + offset, part[2] * k + offset, part[3] * k, part[4], part[5])
    return ("dot", part[1] * k + offset, part[2] * k + offset)


CROSS = [("seg", 0.33, 0.33, 0.67, 0.67), ("seg", 0.67, 0.33, 0.33, 0.67)]
PLUS = [("seg", 0.3, 0.5, 0.7, 0.5), ("seg", 0.5, 0.3, 0.5, 0.7)]
CHECK = [("seg", 0.28, 0.52, 0.44, 0.68), ("seg", 0.44, 0.68, 0.73, 0.34)]
ARROW_LEFT = [("seg", 0.3, 0.5, 0.7, 0.5), ("seg", 0.3, 0.5, 0.47, 0.33), ("seg", 0.3, 0.5, 0.47, 0.67)]


def arrow_button(size, down, pressed):
    c = plate(size, size, 8, INK, (SLATE_LIGHT, SLATE) if not pressed else (SLATE, SLATE_DARK), 1.5, gloss=0.12)
    s = size
    points = [(s * 0.5, s * 0.3), (s * 0.74, s * 0.66), (s * 0.26, s * 0.66)]
    if down:
        points = [(x, s - y) for x, y in reversed(points)]
    c.polygon(points, solid(CREAM))
    return c


def coin(size, face, dark, light):
    c, r = discs(size, (0.5, solid(dark)), (2.5, vertical(light, face, 2, size - 2)))
    c.ellipse(r, r, r * 0.58, r * 0.58, solid(dark, 0.45))
    c.ellipse(r, r, r * 0.58 - 1.5, r * 0.58 - 1.5, vertical(face, light, 0, size))
    c.ellipse(r * 0.8, r * 0.7, r * 0.22, r * 0.14, solid(WHITE, 0.55))
    return c


def badge(size):
    c, r = discs(size, (0.5, solid(WHITE)), (2.5, vertical(0xF0604A, 0xB82A1A, 0, size)))
    c.strokes([("seg", r, size * 0.26, r, size * 0.56)], size * 0.13, solid(WHITE))
    c.strokes([("dot", r, size * 0.73)], size * 0.15, solid(WHITE))
    return c


def dot(size):
    c, r = discs(size, (0.5, solid(0xFFE2D8)), (2, vertical(0xFF6A50, 0xC8281A, 0, size)))
    return c


def padlock(size):
    c = Canvas(size, size)
    s = size
    c.strokes([("arc", s * 0.5, s * 0.42, s * 0.2, 180, 360), ("seg", s * 0.3, s * 0.42, s * 0.3, s * 0.5),
               ("seg", s * 0.7, s * 0.42, s * 0.7, s * 0.5)], s * 0.1, solid(SLATE_LIGHT))
    c.rrect(s * 0.2, s * 0.46, s * 0.8, s * 0.9, 5, solid(GOLD_DARK))
    c.rrect(s * 0.2, s * 0.46, s * 0.8, s * 0.9, 5, vertical(GOLD_LIGHT, GOLD, s * 0.46, s * 0.9), inset=1.5)
    c.strokes([("dot", s * 0.5, s * 0.62), ("seg", s * 0.5, s * 0.62, s * 0.5, s * 0.76)], s * 0.07,
              solid(GOLD_DARK))
    return c


def slot(size):
    c = Canvas(size, size)
    c.rrect(0, 0, size, size, 12, solid(SLATE_DARK))
    c.rrect(0, 0, size, size, 12, vertical(INSET_TOP, INSET_BOTTOM, 0, size), inset=2)
    c.rrect(5, 5, size - 5, size - 5, 8, solid(SLATE, 0.25))
    return c


def soft_ellipse(w, h, alpha):
    """A shadow that is deepest in the middle and fades out to its rim."""
    c = Canvas(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5

    def paint(x, y):
        k = min(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2, 1.0)
        return (0, 0, 0, alpha * (1 - k))
    c.ellipse(cx, cy, rx, ry, paint)
    return c


def stamina(size, quarter):
    """A stamina ball filled from the bottom by quarters (4 = full)."""
    c, r = discs(size, (0.5, solid(INK)), (2, solid(0x2A3348)))
    level = size - 2 - (size - 4) * quarter / 4
    light, deep = rgb(0xB8F27A), rgb(0x3E9A2E)

    def paint(_x, y):
        if y < level:
            return (0, 0, 0, 0)
        return mix(light, deep, min(max((y - 2) / (size - 4), 0.0), 1.0))
    c.ellipse(r, r, r - 2, r - 2, paint)
    c.ellipse(r * 0.78, r * 0.62, r * 0.3, r * 0.18, solid(WHITE, 0.4))
    return c


def star(size):
    return item_art.star_shape(size, 0xFFF2A0, 0xF0A020)


def stamp(w, h):
    c = Canvas(w, h)
    colour = 0xD23A2A
    c.rrect(0, 0, w, h, 10, solid(colour))
    c.rrect(0, 0, w, h, 10, solid(0xFFF4E0, 0.9), inset=3)
    c.rrect(0, 0, w, h, 10, solid(colour), inset=6)
    c.rrect(0, 0, w, h, 10, solid(0xFFF4E0, 0.95), inset=8)
    k = h
    c.strokes([("seg", w / 2 - 0.3 * k, 0.5 * k, w / 2 - 0.08 * k, 0.7 * k),
               ("seg", w / 2 - 0.08 * k, 0.7 * k, w / 2 + 0.32 * k, 0.3 * k)], 0.12 * k, solid(colour))
    return c


def up_arrow(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.5, s * 0.06), (s * 0.92, s * 0.5), (s * 0.08, s * 0.5)], vertical(0xB8F27A, 0x4CB04A, 0, s))
    c.rrect(s * 0.32, s * 0.46, s * 0.68, s * 0.94, 3, vertical(0x6CCB52, 0x2E7A22, s * 0.46, s))
    return c


def arrowhead(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.92, s * 0.2), (s * 0.5, s * 0.86), (s * 0.08, s * 0.2)], solid(GOLD_DARK))
    c.polygon([(s * 0.82, s * 0.26), (s * 0.5, s * 0.76), (s * 0.18, s * 0.26)], vertical(GOLD_LIGHT, GOLD, 0, s))
    return c


def spinner(size, phase):
    """The busy indicator: eight dots round a ring, brightest at the head; the two phases alternate."""
    c = Canvas(size, size)
    r = size / 2
    ring = r * 0.68
    for k in range(8):
        angle = math.pi * 2 * (k + phase * 0.5) / 8
        glow = 0.25 + 0.75 * (k / 7)
        x, y = r + ring * math.sin(angle), r - ring * math.cos(angle)
        dr = size * (0.07 + 0.04 * k / 7)
        c.ellipse(x, y, dr, dr, solid(GOLD_LIGHT, glow))
    return c


def bubble_tail(w, h):
    """The tail under a speech bubble, pointing down and to the left."""
    c = Canvas(w, h)
    c.polygon([(0, 0), (w, 0), (w * 0.3, h)], solid(PARCHMENT_EDGE))
    c.polygon([(w * 0.12, 0), (w * 0.88, 0), (w * 0.32, h * 0.78)], solid(PARCHMENT_BOTTOM))
    return c


def in_use_tag(w, h):
    """The tag of the thing in use: a green plate with a check mark."""
    c = plate(w, h, h * 0.3, GREEN_EDGE, (GREEN_TOP, GREEN_BOTTOM), 2, gloss=0.12)
    mark_strokes(CHECK, 0.1)(c, h, False)
    return c


def fading_bar(w, h, colour, alpha):
    c = Canvas(w, h)
    base = rgb(colour)
    cap = h * 1.5
    c.rrect(0, 0, w, h, 4, lambda x, _y: base[:3] + (alpha * min(x / cap, (w - x) / cap, 1.0),))
    return c


def common_frames():
    """(name, width, height, draw) of every frame of ui/Common/common.atf."""
    P = plate
    frames = [
        # Scale-9 skins: grid x, y, width, height in the comment; the frame leaves room on the far sides.
        ("9s_0", 74, 250, lambda: P(74, 250, 16, INK, (PANEL_TOP, PANEL_BOTTOM), 2, (GOLD_LIGHT, GOLD_DARK), 4)),  # 50,100,4,130
        ("9s_1", 58, 274, lambda: P(58, 274, 12, INK, (0x2E3850, 0x263046), 2, (SLATE_LIGHT, SLATE), 2)),  # 40,100,4,160
        ("9s_2", 64, 93, lambda: P(64, 93, 10, INK, (0x3A4662, 0x2C3650), 2, (SLATE, SLATE_DARK), 1)),  # 30,30,4,33
        ("9s_3", 64, 93, lambda: P(64, 93, 10, INK, (0x44546F, 0x313D57), 2, (GOLD, GOLD_DARK), 2)),  # 30,30,4,33
        # Parchment: the boxes, the toast and the notice write on it in dark brown.
        ("9s_4", 56, 56, lambda: P(56, 56, 12, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2)),  # 40,40,4,4
        ("9s_5", 62, 62, lambda: P(62, 62, 10, INK, (PANEL_TOP, PANEL_BOTTOM), 2, (GOLD, GOLD_DARK), 3)),
        ("9s_6", 62, 62, lambda: P(62, 62, 10, INK, (0x2A2F3C, 0x20242E), 2, (SLATE_LIGHT, SLATE), 3)),
        ("9s_7", 20, 20, lambda: P(20, 20, 5, INK, (SLATE_LIGHT, SLATE), 1)),  # 4,1,12,18
        ("9s_8", 46, 62, lambda: P(46, 62, 12, INK, (0x1E2433, 0x1A1F2C), 2, (GOLD_DARK, GOLD_DARK), 2, alpha=0.95)),
        ("9s_9", 34, 34, lambda: P(34, 34, 8, INSET_EDGE, (0x283042, 0x222938), 2)),  # 15,15,4,4
        ("9s_input", 34, 34, lambda: P(34, 34, 8, 0x6A7898, (INSET_TOP, INSET_BOTTOM), 1.5)),
        ("9s_numBg", 28, 28, lambda: P(28, 28, 12, INK, (0x141923, 0x141923), 1.5, alpha=0.85)),  # 12,12,4,4
        ("9s_numBg1", 28, 28, lambda: P(28, 28, 12, GOLD_DARK, (0x3A2C14, 0x2A1E0C), 1.5)),
        ("9s_txtbg", 50, 50, lambda: P(50, 50, 10, INSET_EDGE, (0x0C0F16, 0x0C0F16), 1.5, alpha=0.6)),  # 20,20,10,10
        ("9s_txtbg1", 120, 120, lambda: P(120, 120, 18, 0x6A4E22, (0xEAD9B0, 0xD6C08C), 2, (GOLD, GOLD_DARK), 3)),
        ("mainBg", 77, 28, lambda: P(77, 28, 8, GOLD_DARK, (0x1A1F2A, 0x141820), 1.5, alpha=0.92)),  # 61,12,4,4
        ("scrollBarSlot", 44, 44, lambda: P(44, 44, 10, SLATE_DARK, (0x0E1118, 0x151A24), 2)),  # 30,30,4,4
        ("scrollBarQuad", 65, 65, lambda: P(65, 65, 8, INK, (SLATE_LIGHT, SLATE), 2, gloss=0.14)),  # 20,20,37,37
        ("scrollBarQuad_down", 65, 65, lambda: P(65, 65, 8, INK, (0xA3AEC8, 0x6E7A96), 2)),
        ("scrollBarQuadYL", 65, 65, lambda: P(65, 65, 8, GOLD_DARK, (GOLD_LIGHT, GOLD), 2, gloss=0.14)),
        ("scrollBarQuadYL_down", 65, 65, lambda: P(65, 65, 8, GOLD_DARK, (0xFFF2CC, 0xE6C06C), 2)),
        ("touchTipsBox", 44, 39, lambda: P(44, 39, 8, GOLD_DARK, (0x12151C, 0x0E1016), 1.5, alpha=0.94)),  # 12,13,20,13
        # Scale-3 skins: long enough for the first and second regions along both axes.
        ("3s_0", 296, 296, lambda: P(296, 296, 18, INK, (0x6A4424, 0x3E2614), 2, (GOLD_LIGHT, GOLD_DARK), 4)),  # 150,126
        ("3s_1", 255, 255, lambda: P(255, 255, 12, INSET_EDGE, (0x222A3A, 0x1A2030), 2, alpha=0.95)),  # 15,225
        ("3s_goldBG", 98, 52, lambda: P(98, 52, 24, GOLD_DARK, (0x2A2010, 0x1E160A), 2, alpha=0.88)),  # 47,4
        ("3s_actName", 70, 56, lambda: P(70, 56, 12, INK, (0xC04A32, 0x7E2418), 1.5, (GOLD, GOLD_DARK), 2)),
        ("line", 208, 6, lambda: line(208, 6, 100, GOLD)),  # 100,8
        ("line2", 78, 4, lambda: line(78, 4, 36, SLATE_LIGHT)),  # 36,6
        ("line3", 208, 4, lambda: line(208, 4, 100, GOLD_DARK)),
        ("titleBg", 200, 36, lambda: fading_bar(200, 36, 0x0C0F16, 0.75)),
        ("assistant", 40, 40, lambda: P(40, 40, 10, INK, (GOLD_LIGHT, GOLD), 2, gloss=0.12)),
        ("tabButton", 70, 56, lambda: tab(70, 56, 0x46526E, 0x2E374E, INK)),  # 30,10
        ("tabButton_down", 70, 56, lambda: tab(70, 56, GOLD_LIGHT, GOLD, GOLD_DARK)),
        ("tabButton1", 48, 75, lambda: P(48, 75, 14, INK, (0x46526E, 0x2E374E), 2, gloss=0.1)),  # 36,3
        ("tabButton1_down", 48, 75, lambda: P(48, 75, 14, GOLD_DARK, (GOLD_LIGHT, GOLD), 2, gloss=0.1)),
        ("3s_numberBg", 36, 36, lambda: P(36, 36, 18, 0x6A7898, (0x0A0C12, 0x0A0C12), 1.5, alpha=0.7)),  # 16,4
        ("3s_number2Bg", 97, 56, lambda: P(97, 56, 26, GOLD_DARK, (0x1A1F2A, 0x141820), 2, alpha=0.88)),  # 44,9
        ("progressBG", 28, 24, lambda: P(28, 24, 12, SLATE_DARK, (0x0A0C12, 0x141820), 2)),  # 12,4
        ("blue", 28, 24, lambda: bar_fill(28, 24, BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE)),
        ("green", 28, 24, lambda: bar_fill(28, 24, 0x9ADF76, 0x3E9A2E, GREEN_EDGE)),
        ("bigBlue", 40, 37, lambda: bar_fill(40, 37, BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE)),  # 17,6
        ("3s_bar", 70, 64, lambda: band(70, 64, 0x0C0F16, GOLD)),  # 0,70
    ]
    # The image progress bars: "normalBar" insets its fill 5 and 2.2 pixels into the background; the grid fill
    # is ten cells of 19 pixels; the attribute fill and its end piece are near white, tinted by the layout.
    frames += [
        ("barBg", 220, 26, lambda: P(220, 26, 13, SLATE_DARK, (0x0A0C12, 0x141820), 2)),
        ("barFill", 210, 22, lambda: bar_fill(210, 22, 0x9ADF76, 0x3E9A2E, GREEN_EDGE)),
        ("gridBarBg", 196, 24, lambda: P(196, 24, 6, SLATE_DARK, (0x0A0C12, 0x141820), 2)),
        ("gridBarFill", 190, 20, lambda: grid_fill(10, 19, 20, 0xFFE08A, 0xD7862C, GOLD_DARK)),
        ("attrBarBg", 200, 20, lambda: P(200, 20, 10, INK, (0x0A0C12, 0x141820), 2)),
        ("attrBar", 190, 14, lambda: bar_fill(190, 14, WHITE, 0xB8BCC4, 0x8A8E96)),
        ("attrBarCorner", 12, 14, lambda: bar_end(12, 14)),
    ]
    # Button skins (scale-3, horizontal): the caps are the first region, the middle 3 pixels stretch.
    for colour, top, bottom, edge in (("red", RED_TOP, RED_BOTTOM, RED_EDGE),
                                      ("green", GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE)):
        for pressed in (False, True):
            suffix = "_down" if pressed else ""
            frames.append(("%sButton%s" % (colour, suffix), 73, 56,
                           lambda t=top, b=bottom, e=edge, p=pressed: button(73, 56, 22, t, b, e, pressed=p)))
            frames.append(("%sButtonRim%s" % (colour, suffix), 123, 72,
                           lambda t=top, b=bottom, p=pressed: button(123, 72, 28, t, b, INK, (GOLD_LIGHT, GOLD_DARK), p)))
    # Picture buttons of the common atlas (a frame and its "_down" frame).
    for pressed in (False, True):
        s = "_down" if pressed else ""
        frames += [
            ("close" + s, 52, 52, lambda p=pressed: circle_button(52, RED_TOP, RED_BOTTOM, INK, mark_strokes(CROSS, 0.1), p)),
            ("back" + s, 52, 52, lambda p=pressed: circle_button(52, SLATE_LIGHT, SLATE, INK, mark_strokes(ARROW_LEFT, 0.1, CREAM), p)),
            ("back2" + s, 48, 48, lambda p=pressed: square_button(48, SLATE_LIGHT, SLATE, INK, mark_strokes(ARROW_LEFT, 0.1, CREAM), p)),
            ("add" + s, 44, 44, lambda p=pressed: circle_button(44, GREEN_TOP, GREEN_BOTTOM, INK, mark_strokes(PLUS, 0.12), p)),
            ("add2" + s, 44, 44, lambda p=pressed: square_button(44, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, mark_strokes(PLUS, 0.12), p)),
            ("cancel" + s, 48, 48, lambda p=pressed: square_button(48, RED_TOP, RED_BOTTOM, RED_EDGE, mark_strokes(CROSS, 0.1), p)),
            ("confirm" + s, 48, 48, lambda p=pressed: square_button(48, GREEN_TOP, GREEN_BOTTOM, GREEN_EDGE, mark_strokes(CHECK, 0.1), p)),
            ("scrollBarUp" + s, 32, 32, lambda p=pressed: arrow_button(32, False, p)),
            ("scrollBarDown" + s, 32, 32, lambda p=pressed: arrow_button(32, True, p)),
        ]
    frames += [
        ("glod1", 36, 36, lambda: coin(36, GOLD, GOLD_DARK, GOLD_LIGHT)),
        ("prompt", 28, 28, lambda: badge(28)),
        ("redPoint", 18, 18, lambda: dot(18)),
        ("lock", 40, 40, lambda: padlock(40)),
        ("selected", 72, 72, lambda: ring_frame(72, 72, GOLD_LIGHT)),
        ("iconBag", 72, 72, lambda: slot(72)),
        ("Lv", 44, 24, lambda: P(44, 24, 12, INK, (0x2A3348, 0x1E2434), 1.5, alpha=0.9)),
        ("nameBg", 100, 28, lambda: fading_bar(100, 28, 0x0C0F16, 0.75)),
        ("shadow", 80, 30, lambda: soft_ellipse(80, 30, 0.5)),
        ("bigYellowStar", 40, 40, lambda: star(40)),
    ]
    frames += [("bubbleTag0", 24, 20, lambda: bubble_tail(24, 20)), ("using", 80, 40, lambda: in_use_tag(80, 40))]
    # The reconnect screen: the spinner's two phases and its panel.
    frames += [
        ("re1", 60, 60, lambda: spinner(60, 0)),
        ("re2", 60, 60, lambda: spinner(60, 1)),
        ("connectBG", 160, 60, lambda: P(160, 60, 8, INK, (0x12151C, 0x0E1016), 2, (GOLD_DARK, GOLD_DARK), 1, alpha=0.9)),
    ]
    for quarter, name in enumerate(("sp25", "sp50", "sp75", "sp100"), start=1):
        frames.append((name, 28, 28, lambda q=quarter: stamina(28, q)))
    return frames


def star_on(c, cx, cy, outer, inner, paint):
    """A five-pointed star, point up, as its inner pentagon and five convex points."""
    def at(radius, k):
        angle = math.radians(-90 + 36 * k)
        return (cx + radius * math.cos(angle), cy + radius * math.sin(angle))
    c.polygon([at(inner, k) for k in range(1, 10, 2)], paint)
    for k in range(0, 10, 2):
        c.polygon([at(outer, k), at(inner, k + 1), at(inner, k - 1)], paint)


def crest(w, h):
    """The game's emblem for the login scene: a gold-rimmed red banner across a blue shield with a star."""
    c = Canvas(w, h)
    top, bottom = h * 0.42, h * 0.82
    c.rrect(2, top, w - 2, bottom, 12, solid(INK))
    c.rrect(2, top, w - 2, bottom, 12, vertical(GOLD_LIGHT, GOLD_DARK, top, bottom), inset=2)
    c.rrect(2, top, w - 2, bottom, 12, vertical(RED_TOP, RED_BOTTOM, top + 6, bottom - 6), inset=6)
    cx, half = w / 2, h * 0.3
    for inset, paint in ((0, solid(INK)), (3, vertical(GOLD_LIGHT, GOLD_DARK, 0, h)),
                         (7, vertical(BLUE_TOP, BLUE_BOTTOM, 0, h))):
        shield_top, shoulder, tip = 2 + inset, h * 0.55, h - 2 - inset * 1.4
        c.polygon([(cx - half + inset, shield_top), (cx + half - inset, shield_top),
                   (cx + half - inset, shoulder), (cx, tip), (cx - half + inset, shoulder)], paint)
    star_on(c, cx, h * 0.36, h * 0.2, h * 0.08, solid(CREAM))
    return c


def brand(w, h):
    """The studio's small mark in the corner: a slate plate with three gold bars."""
    c = plate(w, h, 10, INK, (SLATE, SLATE_DARK), 2, (SLATE_LIGHT, SLATE_DARK), 2, 0.12)
    for k in range(3):
        x = w * (0.3 + 0.2 * k)
        c.rrect(x - 4, h * 0.25, x + 4, h * 0.75, 3, vertical(GOLD_LIGHT, GOLD_DARK, h * 0.25, h * 0.75))
    return c


def common2_frames():
    """Frames the first atlas lacks, asked for through the second one."""
    return [
        ("logo", 240, 120, lambda: crest(240, 120)),
        ("Tazologo", 80, 40, lambda: brand(80, 40)),
        ("fetched", 96, 48, lambda: stamp(96, 48)),
        ("levelup", 48, 48, lambda: up_arrow(48)),
        ("arrowhead", 32, 32, lambda: arrowhead(32)),
        ("coinIcon", 36, 36, lambda: coin(36, 0xC8D0DC, 0x5A6478, 0xF4F8FF)),
        ("mini_hpBarBG", 64, 10, lambda: plate(64, 10, 5, INK, (0x2A0E0A, 0x1A0806), 1)),
        ("mini_hpBar", 64, 10, lambda: plate(64, 10, 5, 0x4A120A, (0xF0604A, 0xB82A1A), 1)),
    ]


# Digit strokes on a 6 x 10 grid (y down); arcs in degrees clockwise from the right.
GLYPHS = {
    "0": [("arc", 3, 3, 3, 180, 360), ("arc", 3, 7, 3, 0, 180), ("seg", 0, 3, 0, 7), ("seg", 6, 3, 6, 7)],
    "1": [("seg", 3.4, 0, 3.4, 10), ("seg", 3.4, 0, 1.0, 2.2)],
    "2": [("arc", 3, 3, 3, 170, 390), ("seg", 5.6, 4.5, 0, 10), ("seg", 0, 10, 6, 10)],
    "3": [("arc", 3, 2.5, 2.5, 190, 450), ("arc", 3, 7.5, 2.5, 270, 520), ("seg", 1.8, 5, 3, 5)],
    "4": [("seg", 4.6, 10, 4.6, 0), ("seg", 4.6, 0, 0, 7), ("seg", 0, 7, 6.2, 7)],
    "5": [("seg", 5.6, 0, 1, 0), ("seg", 1, 0, 0.7, 4.5), ("arc", 3, 6.9, 3.05, 232, 510)],
    "6": [("arc", 3, 7, 3, 0, 360), ("arc", 8.2, 7, 8.2, 180, 232)],
    "7": [("seg", 0, 0, 6, 0), ("seg", 6, 0, 2.2, 10)],
    "8": [("arc", 3, 2.55, 2.45, 0, 360), ("arc", 3, 7.35, 2.65, 0, 360)],
    "9": [("arc", 3, 3, 3, 0, 360), ("arc", -2.2, 3, 8.2, 0, 52)],
    "+": [("seg", 0.4, 5.6, 5.6, 5.6), ("seg", 3, 3, 3, 8.2)],
    "-": [("seg", 0.8, 5.6, 5.2, 5.6)],
    "/": [("seg", 5.2, 0, 0.8, 10)],
    "%": [("arc", 1.4, 1.9, 1.3, 0, 360), ("arc", 4.6, 8.1, 1.3, 0, 360), ("seg", 5.6, 0.4, 0.4, 9.6)],
    ":": [("dot", 3, 2.8), ("dot", 3, 8)],
}

# Each font: resource, glyph height in pixels, stroke and outline in grid units, fill top, fill bottom,
# outline, atlas size, glyphs.
NUMBERS = "0123456789+-"
UI_NUMBERS = NUMBERS + "/%:"
FONTS = [
    ("smallNumber", 20, 1.3, 0.8, 0xFFFFFF, 0xD8DCE6, 0x141820, (128, 64), UI_NUMBERS),
    ("numberFont1", 28, 1.5, 0.8, 0xFFF0A8, 0xE09A2A, 0x3E2206, (256, 64), UI_NUMBERS),
    ("numberFont2", 28, 1.5, 0.8, 0xD8FFB0, 0x4CB04A, 0x10300C, (256, 64), UI_NUMBERS),
    ("numberFont3", 28, 1.5, 0.8, 0xD0ECFF, 0x3C8DDE, 0x0C2440, (256, 64), UI_NUMBERS),
    ("numberFont4", 28, 1.5, 0.8, 0xFFFFFF, 0xB8C2F0, 0x22284E, (256, 64), UI_NUMBERS),
    ("normalDamageNumberFont", 40, 1.7, 0.9, 0xFFD884, 0xF05A2A, 0x340800, (128, 128), NUMBERS),
    ("csDamageNumberFont", 40, 1.9, 0.9, 0xFFF6A0, 0xFF8A10, 0x4E0C00, (128, 128), NUMBERS),
    ("healthFont", 40, 1.7, 0.9, 0xE0FFA8, 0x3EC24A, 0x0C340E, (128, 128), NUMBERS),
    ("comboNumberFont", 40, 1.8, 0.9, 0xFFE6B0, 0xFF8C1A, 0x421A00, (128, 128), NUMBERS),
    ("hitNumberFont", 40, 1.7, 0.9, 0xF2F8FF, 0x8AB8FF, 0x14204A, (128, 128), NUMBERS),
]


def glyph(char, height, stroke, outline, top, bottom, edge):
    margin = stroke / 2 + outline + 0.3
    k = height / (10 + 2 * margin)
    w = int(math.ceil((6 + 2 * margin) * k))
    c = Canvas(w, height)
    parts = [scale_part(p, k, 0.0) for p in GLYPHS[char]]
    parts = [shift(p, margin * k) for p in parts]
    c.strokes(parts, (stroke + 2 * outline) * k, solid(edge))
    c.strokes(parts, stroke * k, vertical(top, bottom, margin * k, height - margin * k))
    return c


def shift(part, d):
    if part[0] == "seg":
        return ("seg", part[1] + d, part[2] + d, part[3] + d, part[4] + d)
    if part[0] == "arc":
        return ("arc", part[1] + d, part[2] + d) + part[3:]
    return ("dot", part[1] + d, part[2] + d)


def font_frames(height, stroke, outline, top, bottom, edge, chars):
    frames = []
    for ch in chars:
        c = glyph(ch, height, stroke, outline, top, bottom, edge)
        frames.append((ch, c.width, c.height, lambda c=c: c))
    return frames


def build_atlas(frames, size, image_name):
    """Draws and packs the frames: (rgba bytes, atlas XML)."""
    width, height = size
    drawn = [(name, draw()) for name, _w, _h, draw in frames]
    for (name, w, h, _), (_, canvas) in zip(frames, drawn):
        assert (canvas.width, canvas.height) == (w, h), name
    places = pack([(name, c.width, c.height) for name, c in drawn], width, height)
    pixels = compose_bytes(width, height, [(name, c, places[name][0], places[name][1]) for name, c in drawn])
    entries = sorted((name, places[name][0], places[name][1], c.width, c.height) for name, c in drawn)
    return pixels, atlas_xml(image_name, entries)


def atlases():
    """(resource path without the extension, size, frames) of every generated atlas."""
    out = [
        ("ui/Common/common", (1024, 1024), common_frames()),
        ("ui/Common/common2", (1024, 512), common2_frames() + item_art.common_icon_frames()),
    ]
    for name, height, stroke, outline, top, bottom, edge, size, chars in FONTS:
        out.append(("ui/font/" + name, size, font_frames(height, stroke, outline, top, bottom, edge, chars)))
    import formation_art
    out.append(formation_art.atlas())
    return out
