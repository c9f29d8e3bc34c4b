"""The hero roster's atlas ui/mercenaryUI/mercenaryUI.atf: the level plate and the up badge of a roster row,
the separator's line, and the three role marks (attack, recovery, assistant) shown beside each portrait."""
from art import Canvas, discs, solid, vertical
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, dot, shade
from window_shapes import level_badge

RES = "ui/mercenaryUI/mercenaryUI"
ROLES = {"attack": 0xD8503C, "recovery": 0x52C25A, "assistant": 0x3C8CE6}


def line(w, h):
    """A gold line fading out towards its left end (the separator mirrors it for the left side)."""
    c = Canvas(w, h)
    steps = 12
    for i in range(steps):
        x0, x1 = w * i / steps, w * (i + 1) / steps
        c.rrect(x0, 0, x1, h, 0, solid(GOLD_LIGHT, 0.15 + 0.85 * (i + 1) / steps))
    return c


def role_mark(name, size):
    colour = ROLES[name]
    c, r = discs(size, (0.5, solid(INK)), (2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, size)),
                 (5, vertical(colour, shade(colour, 0.55), 0, size)))
    if name == "attack":
        c.strokes([("seg", r - 6, r + 6, r + 6, r - 6), ("seg", r - 6, r - 2, r - 2, r + 6)], 3, solid(GOLD_LIGHT))
    elif name == "recovery":
        c.rrect(r - 2, r - 7, r + 2, r + 7, 1, solid(GOLD_LIGHT))
        c.rrect(r - 7, r - 2, r + 7, r + 2, 1, solid(GOLD_LIGHT))
    else:
        c.ellipse(r, r, 5, 5, solid(GOLD_LIGHT))
        c.ellipse(r, r, 2.5, 2.5, solid(shade(colour, 0.55)))
    return c


def frames():
    out = [
        ("levelBg", 90, 30, lambda: level_badge(90, 30)),
        ("redPoint", 24, 24, lambda: dot(24)),
        ("line3", 360, 4, lambda: line(360, 4)),
    ]
    for name in ROLES:
        out.append((name, 32, 32, lambda name=name: role_mark(name, 32)))
    return out


def atlas():
    return (RES, (512, 128), frames())
