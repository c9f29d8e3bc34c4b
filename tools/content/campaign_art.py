"""The campaign screen's atlas (ui/actMap/actMap): GO and the world button with their pressed faces, the header
icons the layout names, the stage-name banner border, the elite marker, the chest picture of the chest pop-up,
one ground tile per ground type (the second form of a ground, ten times it plus one, a darker tile of its own)
and one path dot per first form. Nothing here writes words."""
import math

from art import Canvas, discs, solid, vertical
from window_shapes import fist_icon, fitted, level_badge, sp_icon
from item_art import chest
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, RED_BOTTOM, RED_TOP, coin

ACT_MAP_RES = "ui/actMap/actMap"

# (top, bottom, rim) of each ground's tile: lawn, tile, slate, pillar, plaza, plank, sand, lava.
GROUNDS = {
    1: (0x8FD05A, 0x4F8A2E, 0x3B6A22),
    2: (0xD9B27C, 0xA87C48, 0x7A5430),
    3: (0x9AA4B0, 0x66707C, 0x4A525C),
    4: (0xC8C0B0, 0x8E8472, 0x5E5648),
    5: (0xE6D6B0, 0xB8A47A, 0x8A7650),
    6: (0xB88A58, 0x7E5830, 0x583C20),
    7: (0xF0D890, 0xC8A860, 0x9A7E40),
    8: (0xE8643A, 0x8A2A1A, 0x4A1A10),
}
TILE_W, TILE_H = 120, 64
DOT = 20


def darker(colour, f=0.78):
    return tuple(int(((colour >> s) & 255) * f) for s in (16, 8, 0))


def pack_rgb(parts):
    return (parts[0] << 16) | (parts[1] << 8) | parts[2]


def tile(colours):
    """A stage piece's ground: an oval platform with a rim below it."""
    top, bottom, rim = colours
    c = Canvas(TILE_W, TILE_H)
    cx, rx = TILE_W / 2, TILE_W / 2 - 2
    c.ellipse(cx, TILE_H * 0.6, rx, TILE_H * 0.36, solid(INK, 0.55))
    c.ellipse(cx, TILE_H * 0.54, rx, TILE_H * 0.36, solid(rim))
    c.ellipse(cx, TILE_H * 0.44, rx - 3, TILE_H * 0.32, vertical(top, bottom, 4, TILE_H * 0.8))
    c.ellipse(cx - rx * 0.3, TILE_H * 0.34, rx * 0.3, TILE_H * 0.08, solid(0xFFFFFF, 0.25))
    return c


def path_dot(colours):
    top, bottom, rim = colours
    c = Canvas(DOT, DOT)
    r = DOT / 2
    c.ellipse(r, r, r - 1, r * 0.7, solid(rim))
    c.ellipse(r, r - 1, r - 3, r * 0.5, vertical(top, bottom, 2, DOT))
    return c


def round_button(size, pressed, face, mark):
    """A round gold-rimmed button; pressed, it sits lower and darker."""
    c = Canvas(size, size)
    r = size / 2
    dy = 3 if pressed else 0
    c.ellipse(r, r + 4, r - 2, r - 6, solid(INK, 0.5))
    c.ellipse(r, r + dy, r - 4, r - 8, vertical(GOLD_LIGHT, GOLD_DARK, 0, size))
    top, bottom = face
    if pressed:
        top, bottom = pack_rgb(darker(top)), pack_rgb(darker(bottom))
    c.ellipse(r, r + dy, r - 12, r - 16, vertical(top, bottom, 12, size - 12))
    mark(c, r, r + dy, r - 16)
    return c


def go_mark(c, cx, cy, r):
    """Two bold chevrons pointing on: the next stage."""
    for off in (-0.42, 0.08):
        x0, x1 = cx + r * off, cx + r * (off + 0.36)
        c.strokes([("seg", x0, cy - r * 0.5, x1, cy), ("seg", x1, cy, x0, cy + r * 0.5)], r * 0.2,
                  vertical(0xFFF6D0, GOLD, cy - r * 0.5, cy + r * 0.5))


def world_mark(c, cx, cy, r):
    """A globe: meridians and the equator over a blue sphere."""
    c.ellipse(cx, cy, r * 0.78, r * 0.78, vertical(0x8FD0FF, 0x2A6FC0, cy - r, cy + r))
    parts = [("seg", cx - r * 0.78, cy, cx + r * 0.78, cy), ("seg", cx, cy - r * 0.78, cx, cy + r * 0.78)]
    for k in range(24):
        a0, a1 = math.pi * 2 * k / 24, math.pi * 2 * (k + 1) / 24
        parts.append(("seg", cx + r * 0.4 * math.cos(a0), cy + r * 0.78 * math.sin(a0),
                      cx + r * 0.4 * math.cos(a1), cy + r * 0.78 * math.sin(a1)))
    c.strokes(parts, 2.0, solid(0xE8F6FF, 0.85))


def add_icon(size):
    c, r = discs(size, (1, solid(INK)), (3, vertical(0xB8F27A, 0x3E9A2E, 0, size)))
    c.rrect(r - 2.5, size * 0.24, r + 2.5, size * 0.76, 2, solid(0xFFFFFF))
    c.rrect(size * 0.24, r - 2.5, size * 0.76, r + 2.5, 2, solid(0xFFFFFF))
    return c


def banner_border(w, h):
    """The stage-name banner: a dark band with gold edges that fades at both ends."""
    c = Canvas(w, h)
    c.rrect(0, h * 0.12, w, h * 0.88, h * 0.2, solid(INK, 0.7))
    c.rrect(6, h * 0.16, w - 6, h * 0.84, h * 0.18, vertical(0x3A2A1A, 0x1A120A, 0, h))
    c.strokes([("seg", 20, h * 0.2, w - 20, h * 0.2), ("seg", 20, h * 0.8, w - 20, h * 0.8)], 2.5,
              solid(GOLD_LIGHT, 0.9))
    return c


def elite_marker(size):
    """A crowned skull badge over an elite stage."""
    c = Canvas(size, size)
    s = size
    c.ellipse(s / 2, s * 0.56, s * 0.4, s * 0.4, solid(INK))
    c.ellipse(s / 2, s * 0.56, s * 0.36, s * 0.36, vertical(RED_TOP, RED_BOTTOM, s * 0.2, s))
    c.polygon([(s * 0.2, s * 0.34), (s * 0.3, s * 0.06), (s * 0.42, s * 0.24), (s * 0.5, s * 0.02),
               (s * 0.58, s * 0.24), (s * 0.7, s * 0.06), (s * 0.8, s * 0.34)], vertical(GOLD_LIGHT, GOLD_DARK, 0, s * 0.34))
    c.ellipse(s * 0.4, s * 0.56, s * 0.07, s * 0.08, solid(INK))
    c.ellipse(s * 0.6, s * 0.56, s * 0.07, s * 0.08, solid(INK))
    return c


def exp_orb(size):
    """Experience: a blue orb with a bright star in it."""
    c, r = discs(size, (1, solid(INK)), (3, vertical(0x8FD0FF, 0x2A5FC0, 0, size)))
    c.polygon([(r, r * 0.35), (r * 1.18, r * 0.82), (r * 1.65, r), (r * 1.18, r * 1.18), (r, r * 1.65),
               (r * 0.82, r * 1.18), (r * 0.35, r), (r * 0.82, r * 0.82)], solid(0xFFF6D0))
    return c


def crossed_swords(size):
    """Arena challenges: two crossed blades over a red disc."""
    c, r = discs(size, (1, solid(INK)), (3, vertical(RED_TOP, RED_BOTTOM, 0, size)))
    c.strokes([("seg", size * 0.25, size * 0.25, size * 0.75, size * 0.75),
               ("seg", size * 0.75, size * 0.25, size * 0.25, size * 0.75)], size * 0.1, solid(0xF4F6FA))
    c.strokes([("seg", size * 0.22, size * 0.62, size * 0.38, size * 0.78),
               ("seg", size * 0.78, size * 0.62, size * 0.62, size * 0.78)], size * 0.08, solid(GOLD_LIGHT))
    return c


def chest_mark(c, cx, cy, r):
    """A small treasure box: a brown body, a lid, a gold band and lock."""
    x0, x1 = cx - r * 0.7, cx + r * 0.7
    c.rrect(x0, cy - r * 0.15, x1, cy + r * 0.6, r * 0.1, vertical(0xC8843A, 0x6A3A14, cy - r * 0.15, cy + r * 0.6))
    c.rrect(x0 - 2, cy - r * 0.6, x1 + 2, cy - r * 0.05, r * 0.2, vertical(0xD8944A, 0x8A4A1A, cy - r * 0.6, cy))
    c.rrect(x0 - 2, cy - r * 0.12, x1 + 2, cy + r * 0.02, 1, solid(GOLD_LIGHT))
    c.rrect(cx - r * 0.14, cy - r * 0.25, cx + r * 0.14, cy + r * 0.22, 2, vertical(GOLD_LIGHT, GOLD_DARK,
                                                                                     cy - r * 0.25, cy + r * 0.22))


def chest_button(size, pressed):
    """The chest marker: a chest on a gold-rimmed round button."""
    return round_button(size, pressed, (0x5A3A1A, 0x2A1A0A), chest_mark)


# The town shortcuts of the prompt column: a round button per feature with its mark.
def prompt_mark(kind):
    def mark(c, cx, cy, r):
        if kind == "gem":
            c.polygon([(cx, cy - r * 0.7), (cx + r * 0.6, cy - r * 0.1), (cx, cy + r * 0.7),
                       (cx - r * 0.6, cy - r * 0.1)], vertical(0xC8F0FF, 0x3A8AE0, cy - r, cy + r))
        elif kind == "arena":
            c.strokes([("seg", cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5),
                       ("seg", cx + r * 0.5, cy - r * 0.5, cx - r * 0.5, cy + r * 0.5)], r * 0.18, solid(0xF4F6FA))
        else:
            c.polygon([(cx, cy - r * 0.7), (cx + r * 0.2, cy - r * 0.2), (cx + r * 0.7, cy - r * 0.2),
                       (cx + r * 0.3, cy + r * 0.15), (cx + r * 0.45, cy + r * 0.7), (cx, cy + r * 0.38),
                       (cx - r * 0.45, cy + r * 0.7), (cx - r * 0.3, cy + r * 0.15), (cx - r * 0.7, cy - r * 0.2),
                       (cx - r * 0.2, cy - r * 0.2)], vertical(0xFFF6D0, GOLD, cy - r, cy + r))
    return mark


PROMPTS = {"F_mainFun_Gem": ("gem", (0x4A6AB0, 0x223260)), "F_mainFun_Arena": ("arena", (0xC84A3A, 0x6A1A10)),
           "F_mainFun_Activity": ("activity", (0x52A24A, 0x22541A))}

# The features the advance bars preview, each an icon of the icon atlas below: (frame, face colours, mark).
FUNC_ADVANCE_RES = "icon/funcAdvance"
FUNC_ADVANCE = [("faTask", (0x3C8CE6, 0x1A4A8A), "activity"), ("faEquip", (0xE8B04A, 0x8A5A1A), "gem"),
                ("faWeapon", (0xC84A3A, 0x6A1A10), "arena"), ("faActivity", (0x52C25A, 0x22641A), "activity"),
                ("faGem", (0x9A5AD8, 0x4A1A8A), "gem"), ("faArena", (0xD8503C, 0x7A2010), "arena")]


def func_advance_frames():
    return [(name, 96, 96, lambda face=face, kind=kind: round_button(96, False, face, prompt_mark(kind)))
            for name, face, kind in FUNC_ADVANCE]


def effect_rows():
    """The campaign's effects on the shared effect atlases: the flying balls of a pass's gains, the level map's
    celebration and the glow of an opened feature."""
    def track(res, frames, step, loop_scale, alpha=1.0, pivot=24):
        return {"textureRes": res, "blendMode": "add",
                "frameTimePoint": [{"timeMS": i * step, "timeLimit": step, "frame": i} for i in range(frames - 1)] +
                                  [{"timeMS": (frames - 1) * step, "frame": frames - 1}],
                "transTimePoint": [{"timeMS": 0, "timeLimit": frames * step, "scaleX": loop_scale,
                                    "scaleY": loop_scale, "alpha": alpha},
                                   {"timeMS": frames * step, "scaleX": loop_scale, "scaleY": loop_scale,
                                    "alpha": alpha}]}
    return [
        {"effectCode": "C_UIExpBall", "pivotX": 16, "pivotY": 16,
         "effectImages": [track("effect/orb.atf", 2, 100, 1.0)]},
        {"effectCode": "C_UIGoldBall", "pivotX": 24, "pivotY": 24,
         "effectImages": [track("effect/spark.atf", 4, 60, 0.8)]},
        {"effectCode": "C_PassLevelMap", "pivotX": 24, "pivotY": 24, "effectImages": [{
            "textureRes": "effect/spark.atf", "blendMode": "add",
            "frameTimePoint": [{"timeMS": i * 150, "timeLimit": 150, "frame": i} for i in range(3)] +
                              [{"timeMS": 450, "frame": 3}],
            "transTimePoint": [{"timeMS": 0, "timeLimit": 600, "scaleX": 2, "scaleY": 2, "alpha": 1,
                                "transition": "easeOut"},
                               {"timeMS": 600, "scaleX": 7, "scaleY": 7, "alpha": 0.2}]}]},
        {"effectCode": "Matrix_site_eff", "pivotX": 48, "pivotY": 20, "effectImages": [{
            "textureRes": "effect/aura.atf", "blendMode": "add",
            "frameTimePoint": [{"timeMS": 0, "timeLimit": 300, "frame": 0}, {"timeMS": 300, "timeLimit": 300,
                                                                             "frame": 1},
                               {"timeMS": 600, "frame": 0}],
            "transTimePoint": [{"timeMS": 0, "timeLimit": 600, "x": 48, "y": 48, "scaleX": 1.1, "scaleY": 2.4,
                                "alpha": 0.8},
                               {"timeMS": 600, "x": 48, "y": 48, "scaleX": 1.1, "scaleY": 2.4, "alpha": 0.8}]}]},
    ]


def frames():
    out = [
        ("go", 160, 160, lambda: round_button(160, False, (0xE8643A, 0xA8281A), go_mark)),
        ("go_down", 160, 160, lambda: round_button(160, True, (0xE8643A, 0xA8281A), go_mark)),
        ("world", 120, 120, lambda: round_button(120, False, (0x3A4662, 0x222A3C), world_mark)),
        ("world_down", 120, 120, lambda: round_button(120, True, (0x3A4662, 0x222A3C), world_mark)),
        ("glod1", 36, 36, lambda: coin(36, GOLD, GOLD_DARK, GOLD_LIGHT)),
        ("levelBg", 56, 30, lambda: level_badge(56, 30)),
        ("fighting", 40, 40, lambda: fist_icon(40)),
        ("spIcon", 36, 36, lambda: sp_icon(36)),
        ("add", 32, 32, lambda: add_icon(32)),
        ("mapNameBorder", 420, 150, lambda: banner_border(420, 150)),
        ("elite_monster", 44, 44, lambda: elite_marker(44)),
        ("bg2", 100, 100, lambda: chest(0xB8742A)),
        ("chest", 96, 96, lambda: chest_button(96, False)),
        ("chest_down", 96, 96, lambda: chest_button(96, True)),
        ("exp", 36, 36, lambda: exp_orb(36)),
        ("sp", 36, 36, lambda: sp_icon(36)),
        ("arenaTimes", 36, 36, lambda: crossed_swords(36)),
    ]
    for name, (kind, face) in PROMPTS.items():
        out.append((name, 80, 80, lambda kind=kind, face=face: round_button(80, False, face, prompt_mark(kind))))
        out.append((name + "_down", 80, 80,
                    lambda kind=kind, face=face: round_button(80, True, face, prompt_mark(kind))))
    for ground, colours in sorted(GROUNDS.items()):
        second = tuple(pack_rgb(darker(v, 0.8)) for v in colours)
        out.append(("ground%d" % ground, TILE_W, TILE_H, lambda colours=colours: tile(colours)))
        out.append(("ground%d" % (ground * 10 + 1), TILE_W, TILE_H, lambda second=second: tile(second)))
        out.append(("ground%d_path" % ground, DOT, DOT, lambda colours=colours: path_dot(colours)))
    return out


def atlases():
    """(resource path without the extension, size, frames) of the campaign screen's atlas."""
    made = frames()
    icons = func_advance_frames()
    return [(ACT_MAP_RES, fitted(made), made), (FUNC_ADVANCE_RES, fitted(icons), icons)]


# The level maps' pictures, one per ground of the demo campaign: (top, bottom, patch) colours.
FIELDS = {
    0: (0x6E9A4E, 0x3F6A32, 0x86B45E),
    1: (0xA88A5E, 0x6E5636, 0xC0A070),
    2: (0x7A8490, 0x4C5560, 0x929CA8),
}
FIELD_SIZE = (1152, 768)


def field_res(ground):
    return "map/actMap/field%d.png" % ground


def field(colours):
    """A level map's ground seen from above: a shaded plain with soft patches and a darker rim at the bottom."""
    top, bottom, patch = colours
    w, h = FIELD_SIZE
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, vertical(top, bottom, 0, h))
    for i, (x, y, rx, ry) in enumerate([(180, 200, 150, 60), (620, 150, 220, 70), (980, 260, 140, 55),
                                        (360, 470, 200, 70), (860, 560, 230, 80), (120, 660, 160, 50)]):
        c.ellipse(x, y, rx, ry, solid(patch, 0.35 if i % 2 else 0.25))
    return c


def map_layers():
    """(resource path, canvas) of each level map's picture."""
    return [(field_res(ground), field(colours)) for ground, colours in sorted(FIELDS.items())]
