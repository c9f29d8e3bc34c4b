"""The formation screen's atlas ui/continualSkill/continualSkill.atf: the hero heads' frame, cover, death mark,
HP bar and portraits, the direction marks "hmc_<colour>_<state>" (0 linked, 1 open, 2 not yet open), the link
bars "hmcc<colour>", the board, the count row, the detail toggle, the slide arrows and the help picture."""
import math

from art import Canvas, solid, vertical
from ui_art import (INK, GOLD, GOLD_DARK, GOLD_LIGHT, SLATE, SLATE_DARK, SLATE_LIGHT, PANEL_TOP, PANEL_BOTTOM,
                    INSET_TOP, INSET_BOTTOM, INSET_EDGE, WHITE, plate, shade)

RES = "ui/continualSkill/continualSkill"
# Link colours 0 (no table row) to 4: grey, red, blue, green, gold.
COLOURS = [0x9AA3B5, 0xE0503C, 0x3C8CE6, 0x52C25A, 0xF2C84B]
PORTRAITS = [0xC0504A, 0xD9822B, 0x4AA3C0, 0x5C6E8E, 0xE8E4D8, 0x9A5CC8, 0xD8B04A, 0x4AC08E]


def side_mark(colour, state):
    """A tab pointing up, drawn for the up side; the heads turn it for the other three."""
    w, h = 40, 14
    c = Canvas(w, h)
    if state == 2:
        c.polygon([(6, h), (10, 2), (w - 10, 2), (w - 6, h)], solid(0x5A6070))
        c.polygon([(9, h - 1), (12, 4), (w - 12, 4), (w - 9, h - 1)], solid(0x393D48))
        return c
    edge = shade(colour, 0.45)
    c.polygon([(4, h), (9, 0), (w - 9, 0), (w - 4, h)], solid(edge))
    fill = colour if state == 0 else shade(colour, 0.6)
    c.polygon([(7, h - 1), (11, 2), (w - 11, 2), (w - 7, h - 1)], vertical(WHITE if state == 0 else fill, fill, 2, h))
    if state == 0:
        c.rrect(12, 3, w - 12, 6, 1.5, solid(WHITE, 0.7))
    return c


def link_bar(colour):
    w, h = 16, 40
    c = Canvas(w, h)
    c.rrect(2, 0, w - 2, h, 5, solid(shade(colour, 0.4)))
    c.rrect(2, 0, w - 2, h, 5, vertical(colour, shade(colour, 0.75), 0, h), inset=2)
    c.rrect(6, 3, 9, h - 3, 1.5, solid(WHITE, 0.45))
    return c


def portrait(i):
    size = 84
    c = Canvas(size, size)
    colour = PORTRAITS[i]
    c.rrect(0, 0, size, size, 14, vertical(shade(colour, 0.5), shade(colour, 0.3), 0, size))
    c.ellipse(42, 34, 18, 20, solid(0xF1D2B0))
    c.ellipse(42, 86, 34, 30, vertical(colour, shade(colour, 0.6), 56, size))
    # Each hero's own mark on the chest: a shape per portrait.
    sides = 3 + i % 4
    pts = [(42 + 9 * math.sin(2 * math.pi * k / sides), 70 - 9 * math.cos(2 * math.pi * k / sides))
           for k in range(sides)]
    c.polygon(pts, solid(GOLD_LIGHT))
    c.ellipse(35, 33, 2.5, 3, solid(INK))
    c.ellipse(49, 33, 2.5, 3, solid(INK))
    return c


def head_frame():
    c = Canvas(100, 100)
    c.rrect(0, 0, 100, 100, 14, solid(GOLD_DARK))
    c.rrect(0, 0, 100, 100, 14, vertical(GOLD_LIGHT, GOLD, 0, 100), inset=2)
    c.rrect(0, 0, 100, 100, 12, vertical(INSET_TOP, INSET_BOTTOM, 0, 100), inset=6)
    return c


def cover():
    c = Canvas(100, 100)
    c.rrect(0, 0, 100, 100, 14, solid(0x000000, 0.62))
    return c


def death_mark():
    c = Canvas(60, 60)
    c.strokes([("seg", 14, 14, 46, 46), ("seg", 46, 14, 14, 46)], 9, solid(0x3A0A06))
    c.strokes([("seg", 14, 14, 46, 46), ("seg", 46, 14, 14, 46)], 5, solid(0xE0503C))
    return c


def board():
    w, h = 372, 372
    c = plate(w, h, 18, INSET_EDGE, (PANEL_TOP, PANEL_BOTTOM), 2)
    # The seven site wells on the 3 x 3 grid (the bottom corners stay empty).
    for col, row in [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (1, 2)]:
        x, y = 12 + col * 124, 12 + row * 124
        c.rrect(x, y, x + 100, y + 100, 12, solid(SLATE_DARK))
        c.rrect(x, y, x + 100, y + 100, 12, vertical(INSET_TOP, INSET_BOTTOM, y, y + 100), inset=2)
    return c


def arrow(down):
    w, h = 56, 30
    c = plate(w, h, 8, GOLD_DARK, (GOLD_LIGHT, GOLD), 2)
    c.polygon([(16, 9), (40, 9), (28, 21)] if down else [(16, 21), (28, 9), (40, 21)], solid(INK))
    return c


def ask_button(pressed):
    size = 56
    c = Canvas(size, size)
    top, bottom = (0x7CC2F6, 0x2A6FC0) if not pressed else (0x5A94C0, 0x1E5090)
    c.ellipse(28, 28, 27, 27, solid(0x12345E))
    c.ellipse(28, 28, 24, 24, vertical(top, bottom, 4, 52))
    c.strokes([("arc", 28, 22, 8, 180, 400), ("seg", 28, 30, 28, 35)], 5, solid(WHITE))
    c.strokes([("dot", 28, 43)], 6, solid(WHITE))
    return c


def help_picture():
    """How links form, without words: two heads whose facing sides share a colour, joined by a bar."""
    w, h = 420, 220
    c = plate(w, h, 16, GOLD_DARK, (0xF6E9CB, 0xE8D5A8), 3)
    for x, colour in [(60, COLOURS[1]), (260, COLOURS[1])]:
        c.rrect(x, 60, x + 100, 160, 12, vertical(INSET_TOP, INSET_BOTTOM, 60, 160))
    c.polygon([(160, 96), (172, 92), (172, 128), (160, 124)], solid(COLOURS[1]))
    c.polygon([(248, 92), (260, 96), (260, 124), (248, 128)], solid(COLOURS[1]))
    c.rrect(172, 104, 248, 116, 5, solid(COLOURS[1]))
    c.strokes([("seg", 190, 180, 230, 180)], 6, solid(GOLD_DARK))
    return c


def count_row():
    return plate(104, 112, 12, INSET_EDGE, (PANEL_TOP, PANEL_BOTTOM), 2)


def toggle(pressed):
    top, bottom = (0x74BC52, 0x3B7A2C) if not pressed else (0xD7AE5C, 0x7E5C24)
    return plate(150, 40, 10, INK, (top, bottom), 2, gloss=0.16)


def frames():
    out = [
        ("bg_zw", 100, 100, head_frame),
        ("mask", 100, 100, cover),
        ("die", 60, 60, death_mark),
        ("blood_down", 84, 10, lambda: plate(84, 10, 5, INK, (0x2A0E0A, 0x1A0806), 1)),
        ("blood_up", 84, 10, lambda: plate(84, 10, 5, 0x163A0F, (0x8CE060, 0x3B9A2C), 1)),
        ("bg_9", 372, 372, board),
        ("bg_Numbg", 104, 112, count_row),
        ("m_up", 56, 30, lambda: arrow(False)),
        ("m_down", 56, 30, lambda: arrow(True)),
        ("askbtn", 56, 56, lambda: ask_button(False)),
        ("askbtn_down", 56, 56, lambda: ask_button(True)),
        ("ask", 420, 220, help_picture),
        ("mask2", 64, 64, lambda: plate(64, 64, 4, 0x000000, (0x0A0C12, 0x0A0C12), 0, alpha=0.7)),
        ("masterSkill", 80, 80, lambda: plate(80, 80, 14, GOLD_DARK, (SLATE, SLATE_DARK), 3, gloss=0.1)),
        ("changeInfoBtn", 150, 40, lambda: toggle(False)),
        ("changeInfoBtn_down", 150, 40, lambda: toggle(True)),
    ]
    for colour in range(len(COLOURS)):
        for state in range(3):
            out.append(("hmc_%d_%d" % (colour, state), 40, 14,
                        lambda colour=colour, state=state: side_mark(COLOURS[colour], state)))
        out.append(("hmcc%d" % colour, 16, 40, lambda colour=colour: link_bar(COLOURS[colour])))
    for i in range(len(PORTRAITS)):
        out.append(("head%d" % (i + 1), 84, 84, lambda i=i: portrait(i)))
    return out


def atlas():
    return (RES, (1024, 512), frames())
