"""The atlases of the battle screens: the battle HUD, loading, matching, results, bonus, auto play and
the fighting-power rise.
"""
import math

from art import Canvas, rgb, solid, vertical
from item_art import chest
from ui_art import (CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, PARCHMENT_BOTTOM, PARCHMENT_EDGE, PARCHMENT_TOP,
                    RED_BOTTOM, SLATE, SLATE_DARK, SLATE_LIGHT, WHITE, coin, plate, star_on)
from window_shapes import (EMBLEMS, emblem, _clockwise, medallion, button_pair, ribbon_bar, sp_icon, fist_icon,
                           level_badge, exp_icon, title_plate, hp_bar, portrait_frame, ring_plate)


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
