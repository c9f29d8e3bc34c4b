"""The atlases of the HUD panels (function bar and prompts, head, left column, right menu, running text),
of the formation screen and of the stamina window.
"""
import math

from art import Canvas, discs, solid, vertical
from ui_art import CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN_EDGE, INK, SLATE_DARK, SLATE_LIGHT, dot, plate
from window_shapes import _clockwise, _grown, button_pair, ribbon_bar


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
    frames.append(("countBg", 30, 30, lambda: dot(30)))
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
    c, r = discs(size, (0.5, solid(INK)), (2.5, vertical(GOLD_LIGHT, GOLD_DARK, 0, size)),
                 (5.5, vertical(SLATE_LIGHT, SLATE_DARK, 0, size)))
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
    c, r = discs(size, (0.5, solid(INK)), (2, vertical(GOLD_LIGHT, GOLD_DARK, 0, size)),
                 (4, vertical(0x3A4662, 0x222A3C, 0, size)))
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
