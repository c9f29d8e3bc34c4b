"""The battle's own pictures: the chain total's panel in the second common atlas ("heapBG", the panel's top-left
quarter that the client mirrors into a whole panel, and "totlAdamageBG", the crossed-swords mark left of the
number) and the common battle effects every battle may show (codes C_*: the link flash, revenge, dodge, block,
weapon change, energy cells, suck blood, the hit-gold coin and the KO burst), one small atlas each under
`effect/` with their rows of the effect table.

Nothing here holds words: the numbers are drawn by the client in its number fonts.
"""
import math

from art import Canvas, rgb, solid, vertical
from effect_art import frame_track, frames, glow, point, radial
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE
from window_shapes import fitted

COMMON2 = "ui/Common/common2"


def heap_quarter():
    """The total panel's top-left quarter: its right and bottom edges are the panel's middle lines."""
    w, h = 178, 34
    c = Canvas(w, h)
    c.rrect(0, 0, w + 24, h + 24, 18, solid(INK, 0.85))
    c.rrect(0, 0, w + 24, h + 24, 18, vertical(GOLD_LIGHT, GOLD_DARK, 0, 24), inset=2)
    c.rrect(0, 0, w + 24, h + 24, 18, vertical(0x4A1620, 0x2A0A14, 4, h + 24), inset=4)
    c.rrect(14, 9, w + 24, 15, 3, solid(WHITE, 0.10))
    return c


def total_mark():
    """Two crossed swords on a red medallion, left of the chain's total."""
    w, h = 64, 56
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    c.ellipse(cx, cy, 26, 26, solid(INK))
    c.ellipse(cx, cy, 24, 24, vertical(GOLD_LIGHT, GOLD_DARK, cy - 24, cy + 24))
    c.ellipse(cx, cy, 20, 20, vertical(0xD65A3E, 0x7A1A12, cy - 20, cy + 20))
    for sign in (-1, 1):
        x0, y0 = cx - 13 * sign, cy + 13
        x1, y1 = cx + 12 * sign, cy - 12
        c.strokes([("seg", x0, y0, x1, y1)], 6.5, solid(INK))
        c.strokes([("seg", x0, y0, x1, y1)], 4, solid(0xE8EEF4))
        # The guard crosses the blade a little above the grip.
        gx, gy = cx - 7 * sign, cy + 7
        c.strokes([("seg", gx - 4, gy - 4 * sign, gx + 4, gy + 4 * sign)], 3.5, solid(GOLD))
    return c


def panel_frames():
    return [("heapBG", 178, 34, heap_quarter), ("totlAdamageBG", 64, 56, total_mark)]


# --- Effects ---------------------------------------------------------------------------------------------------

def ring(c, cx, cy, rx, ry, width, paint):
    def distance(x, y):
        return abs((math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)) - width / 2
    c.shade(distance, (cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width), paint)


def junction(step):
    """A golden ring that bursts outwards with rays: the link flash around the actor."""
    r = 64
    radius = [18, 32, 46, 56][step]
    bright = [1.0, 0.9, 0.6, 0.3][step]
    c = glow(2 * r, radius, 0xFFF4C0, 0xFFB030, 0.5 * bright)
    ring(c, r, r, radius, radius, [6, 5, 4, 2][step], lambda x, y: rgb(0xFFE080, bright))
    for i in range(8):
        a = math.radians(i * 45 + 22.5 * (step % 2))
        inner, outer = radius * 0.4, radius * 1.1
        c.strokes([("seg", r + math.cos(a) * inner, r + math.sin(a) * inner, r + math.cos(a) * outer,
                    r + math.sin(a) * outer)], 2.5, solid(0xFFFFFF, bright * 0.8))
    return c


def revenge_ring(step):
    """A flat red ring under the feet of a role that strikes back."""
    w, h = 128, 48
    c = Canvas(w, h)
    for rx, ry, alpha in [(58, 20, 0.8), (46, 15, 0.5)]:
        ring(c, w / 2, h / 2, rx, ry, 3.5 + step, lambda x, y, a=alpha: rgb(0xFF4030, a))
    return c


def revenge_flame(step):
    """Red flame tongues rising round a role that strikes back."""
    w, h = 96, 128
    c = Canvas(w, h)
    for i, (dx, height) in enumerate([(-30, 70), (-12, 96), (8, 84), (28, 64)]):
        lift = [0, 10, 20][step] + (i % 2) * 6
        top = h - height - lift
        base = h - 8
        x = w / 2 + dx
        c.polygon([(x - 10, base), (x, top), (x + 10, base)], lambda px, py, t=top: rgb(
            0xFFD060 if py < t + 20 else 0xFF3020, max(0.0, 0.85 - (base - py) / (base - t) * 0.6)))
    return c


def dodge(step):
    """White speed lines sweeping behind a role that dodges."""
    w, h = 96, 64
    c = Canvas(w, h)
    alpha = [0.9, 0.7, 0.35][step]
    shift = [0, 10, 20][step]
    for i, y in enumerate([16, 30, 44]):
        length = [50, 64, 44][i]
        x1 = w - 10 - shift
        c.strokes([("seg", x1 - length, y, x1, y)], 3, lambda px, py, x0=x1 - length, l=length: rgb(
            0xFFFFFF, alpha * max(0.0, min(1.0, (px - x0) / l))))
    return c


def block(step):
    """A blue shield flash in front of a role that blocks."""
    w, h = 72, 80
    c = Canvas(w, h)
    k = [1.0, 0.55][step]
    cx, cy = w / 2, h / 2
    c.polygon([(cx - 24, cy - 26), (cx + 24, cy - 26), (cx + 24, cy + 2), (cx, cy + 32), (cx - 24, cy + 2)],
              lambda x, y: rgb(0x9AD0FF, 0.55 * k))
    ring(c, cx, cy - 4, 30, 34, 3, lambda x, y: rgb(0xE0F4FF, 0.9 * k))
    c.strokes([("seg", cx, cy - 20, cx, cy + 20), ("seg", cx - 16, cy - 6, cx + 16, cy - 6)], 3,
              solid(0xFFFFFF, 0.8 * k))
    return c


def sparkle(step):
    """Twinkling stars round a role that takes up another weapon."""
    size = 96
    c = Canvas(size, size)
    for i, (x, y, s) in enumerate([(30, 30, 10), (66, 24, 8), (50, 58, 12), (22, 66, 7), (74, 62, 9)]):
        k = [1.0, 0.6, 0.25][(step + i) % 3]
        c.strokes([("seg", x - s, y, x + s, y), ("seg", x, y - s, x, y + s)], 2.5, solid(0xFFF4C0, k))
        c.ellipse(x, y, s * 0.35, s * 0.35, solid(WHITE, k))
    return c


def energy_burst(step):
    """An energy cell filling: a bright blue-white burst."""
    reach = [10, 18, 23][step]
    bright = [1.0, 0.75, 0.35][step]
    c = glow(48, reach, 0xFFFFFF, 0x40A0FF, bright)
    ring(c, 24, 24, reach * 0.8, reach * 0.8, 2, lambda x, y: rgb(0xC0E8FF, bright))
    return c


def energy_spark(step):
    """An energy cell emptying: a small spark that flickers on its way."""
    return glow(32, [9, 12][step], 0xE0F0FF, 0x3070D0, 0.9)


def suck_glow(step):
    """Red life drawn into the actor."""
    r = 32
    k = [0.6, 1.0, 0.5][step]
    c = glow(2 * r, r - 1, 0xFFB0B0, 0xD02030, 0.85 * k)
    c.ellipse(r, r + 4, 7, 9, solid(0xFF5060, k))
    c.polygon([(r - 6, r - 1), (r, r - 12), (r + 6, r - 1)], solid(0xFF5060, k))
    return c


def suck_orb(step):
    """The drop of life flying from the target to the actor."""
    size = 24
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, [11, 9][step], [11, 9][step], radial(r, r, 11, 0xFFC0C0, 0xD02030, 0.95, 0.0))
    return c


def coin(step):
    """A gold coin spinning: its face narrows to the rim and widens again."""
    size = 32
    c = Canvas(size, size)
    r = size / 2
    width = [13, 9, 3, 9][step]
    c.ellipse(r, r, width + 1.5, 14.5, solid(INK))
    c.ellipse(r, r, width, 13, vertical(GOLD_LIGHT, GOLD_DARK, r - 13, r + 13))
    if width > 5:
        c.ellipse(r, r, width * 0.6, 8, vertical(GOLD, 0xF4D070, r - 8, r + 8))
    return c


def ko_burst(step):
    """The last enemy falls: a red and gold starburst over the battle."""
    r = 128
    reach = [60, 100, 120][step]
    bright = [1.0, 0.85, 0.4][step]
    c = glow(2 * r, reach, 0xFFF0C0, 0xE02020, bright)
    for i in range(12):
        a = math.radians(i * 30 + step * 8)
        b = math.radians(i * 30 + step * 8 + 9)
        tip = reach * (1.05 if i % 2 else 0.85)
        c.polygon([(r, r), (r + math.cos(a) * tip, r + math.sin(a) * tip), (r + math.cos(b) * tip * 0.5,
                                                                              r + math.sin(b) * tip * 0.5)],
                  solid(0xFFE070, bright * 0.8))
    ring(c, r, r, reach * 0.7, reach * 0.7, 6, lambda x, y: rgb(0xFFFFFF, bright * 0.7))
    return c


def effect_atlases():
    """(resource path without the extension, size, frames) of the common battle effects."""
    out = []
    for res, draw, count, w, h in [
            ("effect/junction", junction, 4, 128, 128), ("effect/revengeRing", revenge_ring, 2, 128, 48),
            ("effect/revengeFlame", revenge_flame, 3, 96, 128), ("effect/dodge", dodge, 3, 96, 64),
            ("effect/block", block, 2, 72, 80), ("effect/sparkle", sparkle, 3, 96, 96),
            ("effect/energyBurst", energy_burst, 3, 48, 48), ("effect/energySpark", energy_spark, 2, 32, 32),
            ("effect/suckGlow", suck_glow, 3, 64, 64), ("effect/suckOrb", suck_orb, 2, 24, 24),
            ("effect/coin", coin, 4, 32, 32), ("effect/koBurst", ko_burst, 3, 256, 256)]:
        track = frames(draw, count, w, h)
        out.append((res, fitted(track), track))
    return out


def image(res, track, trans, blend="add"):
    out = {"textureRes": res + ".atf", "frameTimePoint": track, "transTimePoint": trans}
    if blend:
        out["blendMode"] = blend
    return out


def effect_rows():
    """The effect table's rows of the common battle effects. Effects on a role stand at its feet, so their
    images rise to the body; UI effects are centred on their point."""
    return [
        {"effectCode": "C_Junction", "pivotX": 64, "pivotY": 64, "effectImages": [image(
            "effect/junction", frame_track(4, 90),
            [point(0, 360, y=-60, scaleX=0.8, scaleY=0.8, transition="easeOut"),
             point(360, y=-60, scaleX=1.4, scaleY=1.4, alpha=0.4)])]},
        {"effectCode": "C_RevengeDown", "pivotX": 64, "pivotY": 24, "effectImages": [image(
            "effect/revengeRing", [point(0, 200, frame=0), point(200, 200, frame=1), point(400, 200, frame=0),
                                   point(600, frame=1)],
            [point(0, 800, scaleX=0.7, scaleY=0.7, transition="easeOut"),
             point(800, scaleX=1.2, scaleY=1.2, alpha=0)])]},
        {"effectCode": "C_RevengeUp", "pivotX": 48, "pivotY": 120, "effectImages": [image(
            "effect/revengeFlame", [point(0, 150, frame=0), point(150, 150, frame=1), point(300, 150, frame=2),
                                    point(450, 150, frame=1), point(600, frame=2)],
            [point(0, 800, alpha=1), point(800, alpha=0, y=-20)])]},
        {"effectCode": "C_Dodge", "pivotX": 48, "pivotY": 32, "effectImages": [image(
            "effect/dodge", frame_track(3, 90), [point(0, 270, x=-30, y=-60), point(270, x=-50, y=-60, alpha=0.3)])]},
        {"effectCode": "C_Block", "pivotX": 36, "pivotY": 40, "effectImages": [image(
            "effect/block", [point(0, 150, frame=0), point(150, frame=1)],
            [point(0, 300, x=24, y=-56, scaleX=0.9, scaleY=0.9, transition="easeOut"),
             point(300, x=24, y=-56, scaleX=1.1, scaleY=1.1, alpha=0.2)])]},
        {"effectCode": "C_ChangeWeapon", "pivotX": 48, "pivotY": 48, "effectImages": [image(
            "effect/sparkle", frame_track(3, 120), [point(0, 360, y=-60), point(360, y=-70, alpha=0.2)])]},
        {"effectCode": "C_UIEnergyAdd", "pivotX": 24, "pivotY": 24, "effectImages": [image(
            "effect/energyBurst", frame_track(3, 80), [point(0, 240), point(240, alpha=0.3)])]},
        {"effectCode": "C_UIEnergyRemove", "pivotX": 16, "pivotY": 16, "effectImages": [image(
            "effect/energySpark", [point(0, 80, frame=0), point(80, 80, frame=1), point(160, frame=0)],
            [point(0, 240), point(240, alpha=0.5)])]},
        {"effectCode": "C_SuckBlood", "pivotX": 32, "pivotY": 32, "effectImages": [image(
            "effect/suckGlow", [point(0, 150, frame=0), point(150, 150, frame=1), point(300, frame=2)],
            [point(0, 450, y=-50, alpha=0.4, transition="easeOut"), point(450, y=-70, alpha=0)])]},
        {"effectCode": "C_SuckBloodMove", "pivotX": 12, "pivotY": 12, "effectImages": [image(
            "effect/suckOrb", [point(0, 60, frame=0), point(60, 60, frame=1), point(120, frame=0)],
            [point(0, 180, y=-50), point(180, y=-50)])]},
        {"effectCode": "C_HitGoldCoin", "pivotX": 16, "pivotY": 16, "effectImages": [image(
            "effect/coin", frame_track(4, 80), [point(0, 320), point(320)], blend=None)]},
        {"effectCode": "C_Battle_Ko_Effect", "pivotX": 128, "pivotY": 128, "effectImages": [image(
            "effect/koBurst", [point(0, 120, frame=0), point(120, 200, frame=1), point(320, frame=2)],
            [point(0, 300, scaleX=0.4, scaleY=0.4, transition="easeOutBack"),
             point(300, 700, scaleX=1.2, scaleY=1.2), point(1000, scaleX=1.3, scaleY=1.3, alpha=0)])]},
    ]


def atlases():
    return [(COMMON2, None, panel_frames())] + effect_atlases()
