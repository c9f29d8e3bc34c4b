"""The weapon screen's atlas ui/weaponUI/weaponUI.atf (the slot's ground and each weapon's attribute radar)
and the common pictures its slots and rows name (attribute marks, level and coin plates, the new mark and the
three role marks)."""
import math

from art import Canvas, solid, vertical
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, plate, shade
import weapons_tables

RES = "ui/weaponUI/weaponUI"
EQUIP_RES = "ui/weaponEquipUI/weaponEquipUI"
COMMON2 = "ui/Common/common2"
ROLES = {"attack": 0xD8503C, "recovery": 0x52C25A, "assistant": 0x3C8CE6}
# Each weapon's radar: attack, defence, health, speed, skill, in tenths.
RADAR = {"DaJian": [8, 6, 6, 5, 5], "JuFu": [10, 4, 7, 3, 4], "FaZhang": [5, 3, 4, 6, 10],
         "GongJian": [7, 3, 4, 9, 6]}


def slot_ground(w, h):
    return plate(w, h, 14, GOLD_DARK, (0x4A3422, 0x2A1C12), edge_width=3, rim=(GOLD_LIGHT, GOLD), rim_width=1.5)


def radar(values, colour, size=120):
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size * 0.42

    def corner(i, k):
        a = math.radians(-90 + 72 * i)
        return (cx + r * k * math.cos(a), cy + r * k * math.sin(a))
    c.polygon([corner(i, 1) for i in range(5)], solid(INK, 0.75))
    c.polygon([corner(i, 0.66) for i in range(5)], solid(0x3A3A4A, 0.8))
    c.polygon([corner(i, 0.33) for i in range(5)], solid(0x4A4A5A, 0.8))
    c.polygon([corner(i, v / 10) for i, v in enumerate(values)], solid(colour, 0.85))
    for i in range(5):
        x, y = corner(i, 1)
        c.strokes([("seg", cx, cy, x, y)], 1.2, solid(GOLD_LIGHT, 0.6))
    return c


def mark(size, colour, kind):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, solid(INK))
    c.ellipse(size / 2, size / 2, size / 2 - 3, size / 2 - 3, vertical(shade(colour, 0.35), shade(colour, -0.35), 0, size))
    s = size
    if kind == "hp":
        c.ellipse(s * 0.38, s * 0.42, s * 0.14, s * 0.14, solid(0xFFFFFF))
        c.ellipse(s * 0.62, s * 0.42, s * 0.14, s * 0.14, solid(0xFFFFFF))
        c.polygon([(s * 0.25, s * 0.47), (s * 0.75, s * 0.47), (s * 0.5, s * 0.78)], solid(0xFFFFFF))
    elif kind == "damage":
        c.strokes([("seg", s * 0.3, s * 0.72, s * 0.72, s * 0.3)], s * 0.12, solid(0xFFFFFF))
        c.strokes([("seg", s * 0.26, s * 0.56, s * 0.44, s * 0.74)], s * 0.1, solid(0xFFFFFF))
    elif kind == "defense":
        c.polygon([(s * 0.5, s * 0.22), (s * 0.76, s * 0.32), (s * 0.7, s * 0.62), (s * 0.5, s * 0.8),
                   (s * 0.3, s * 0.62), (s * 0.24, s * 0.32)], solid(0xFFFFFF))
    else:
        c.ellipse(s * 0.5, s * 0.5, s * 0.18, s * 0.18, solid(0xFFFFFF))
    return c


def coin_plate(w, h):
    c = plate(w, h, h / 2, INK, (0x3A2A1A, 0x22160C), edge_width=2)
    c.ellipse(h / 2, h / 2, h / 2 - 4, h / 2 - 4, vertical(0xFFE08A, 0xC0801A, 4, h - 4))
    return c


def level_plate(w, h):
    c = plate(w, h, 6, GOLD_DARK, (0xE8B04A, 0x9A5A14), edge_width=2)
    c.strokes([("seg", w * 0.3, h * 0.25, w * 0.3, h * 0.75), ("seg", w * 0.3, h * 0.75, w * 0.7, h * 0.75)], 3,
              solid(0xFFFFFF))
    return c


def new_mark(w, h):
    c = Canvas(w, h)
    c.polygon([(0, 0), (w, 0), (0, h)], vertical(0xF05A3A, 0xA8201A, 0, h))
    c.ellipse(w * 0.28, h * 0.28, w * 0.1, h * 0.1, solid(0xFFFFFF))
    return c


def weapon_frames():
    frames = [("slotBg", 400, 190, lambda: slot_ground(400, 190))]
    for weapon_id, _n, _l, _m, colour, _k in weapons_tables.WEAPONS:
        frames.append((weapon_id + "_Radar", 120, 120,
                       lambda values=RADAR[weapon_id], colour=colour: radar(values, colour)))
    return frames


def common_frames():
    frames = [(name, 30, 30, lambda name=name, colour=colour: mark(30, colour, name))
              for name, colour in (("hp", 0xD8403A), ("damage", 0xE08A2A), ("defense", 0x3A8AD8))]
    frames += [(name, 40, 40, lambda colour=colour, name=name: mark(40, colour, name)) for name, colour in ROLES.items()]
    frames += [
        ("equLv", 44, 30, lambda: level_plate(44, 30)),
        ("attrBg", 240, 120, lambda: plate(240, 120, 10, INK, (0x2A2018, 0x1A1410), edge_width=1.5, alpha=0.7)),
        ("coinBg", 110, 36, lambda: coin_plate(110, 36)),
        ("newArea", 56, 56, lambda: new_mark(56, 56)),
    ]
    return frames


def equip_frames():
    # The ground behind the equip being assembled and its fragment ring.
    return [("bg", 200, 200, lambda: plate(200, 200, 16, GOLD_DARK, (0x3A2A1C, 0x1E150C), edge_width=2.5,
                                           rim=(GOLD_LIGHT, GOLD), rim_width=1, alpha=0.9))]


def atlases(fitted):
    weapon = weapon_frames()
    common = common_frames()
    equip = equip_frames()
    return [(RES, fitted(weapon), weapon), (COMMON2, fitted(common), common), (EQUIP_RES, fitted(equip), equip)]
