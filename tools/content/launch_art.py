"""The pictures of the server-launch events and of the lottery: the events window's panel "bg" and the four tab
icons in ui/openServer/openServer.atf (beside the first-charge panel drawn by vip_art), and the lottery's atlas
ui/lotteryUI/lotteryUI.atf: the machine "bg", the rod and the three level buttons, each with its pressed frame."""
from art import Canvas, solid, vertical
from ui_art import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, PARCHMENT_BOTTOM, PARCHMENT_EDGE, PARCHMENT_TOP, WHITE,
                    plate, shade, button, clear_inside)
from window_shapes import EMBLEMS, emblem

OPEN_SERVER_RES = "ui/openServer/openServer"
LOTTERY_RES = "ui/lotteryUI/lotteryUI"

TAB_FACES = {"icon_level": (0x7CC2F6, 0x2A6FC0, "role"), "icon_login": (0x74BC52, 0x3B7A2C, "sign"),
             "icon_spend": (0xF2C84B, 0xB07A1A, "shop"), "icon_first": (0xD65A3E, 0x9A2F22, "bag")}
LEVEL_FACES = [(0xE8E4D8, 0x9A968A), (0xFFE154, 0xC09A1A), (0xCDB3FF, 0x7A5AC8)]


def panel(w, h):
    c = plate(w, h, 16, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), edge_width=3)
    c.rrect(8, 8, w - 8, h - 8, 12, solid(shade(PARCHMENT_BOTTOM, 0.9)), inset=0)
    c.rrect(8, 8, w - 8, h - 8, 12, solid(PARCHMENT_TOP), inset=3)
    return c


def tab_icon(name):
    top, bottom, mark = TAB_FACES[name]
    c = plate(100, 100, 22, INK, (top, bottom), edge_width=3, rim=(GOLD_LIGHT, GOLD_DARK), rim_width=4, gloss=0.2)
    emblem(c, EMBLEMS[mark], 18, 18, 64, 0xFFF6E0)
    return c


def machine(w, h):
    """The machine: a red cabinet with lamps and a clear window where the reels (behind it) show through. The
    window is the reel area of the layout: 450 x 300 at (60, 70) of the 800 x 560 the frame shows at."""
    c = plate(w, h, 30, INK, (0x8A2A22, 0x4A120E), edge_width=4, rim=(GOLD_LIGHT, GOLD_DARK), rim_width=8)
    x0, y0, x1, y1 = 60 * 0.9, 70 * 0.9, 510 * 0.9, 370 * 0.9
    c.rrect(x0 - 8, y0 - 8, x1 + 8, y1 + 8, 14, vertical(GOLD_LIGHT, GOLD_DARK, y0 - 8, y1 + 8))
    clear_inside(c, x0, y0, x1, y1, 6)
    for i in range(12):
        x = 50 + i * (w - 100) / 11.0
        c.ellipse(x, 30, 9, 9, solid(GOLD_LIGHT if i % 2 else 0xFFB040))
    c.rrect(34, h * 0.74, w - 34, h - 28, 14, solid(shade(0x4A120E, 0.7)))
    return c


def rod(pressed):
    w, h = 72, 180
    c = Canvas(w, h)
    c.rrect(31, 36, 41, h - 9, 4, vertical(0xE8E8F0, 0x80808C, 36, h))
    knob = 0xE83A2E if not pressed else 0xA8241C
    y = 29 if not pressed else 41
    c.ellipse(36, y, 23, 23, solid(INK))
    c.ellipse(36, y, 20, 20, vertical(shade(knob, 1.3), knob, y - 20, y + 20))
    c.ellipse(29, y - 7, 6, 5, solid(WHITE, 0.5))
    return c


def level_button(level, pressed):
    top, bottom = LEVEL_FACES[level]
    c = button(108, 54, 13, top, bottom, INK, rim=(GOLD_LIGHT, GOLD_DARK), pressed=pressed)
    for i in range(level + 1):
        x = 54 + (i - level / 2.0) * 24
        c.ellipse(x, 27, 9, 9, solid(INK))
        c.ellipse(x, 27, 7, 7, solid(GOLD_LIGHT))
    return c


def open_server_frames():
    frames = [("bg", 645, 470, lambda: panel(645, 470))]
    frames += [(name, 100, 100, lambda name=name: tab_icon(name)) for name in TAB_FACES]
    return frames


def lottery_frames():
    # The window takes its frames at texture scale 0.9: drawn 0.9 of the size they show at.
    frames = [("bg", 720, 504, lambda: machine(720, 504)),
              ("rod", 72, 180, lambda: rod(False)), ("rod_down", 72, 180, lambda: rod(True))]
    for level in range(3):
        frames.append(("lotterLevel%d" % level, 108, 54, lambda level=level: level_button(level, False)))
        frames.append(("lotterLevel%d_down" % level, 108, 54, lambda level=level: level_button(level, True)))
    return frames


def effect_rows():
    """The lottery rod's looping sparkle, on the effects' spark atlas."""
    from effect_art import frame_track
    return [{"effectCode": "C_LotteryRodEffect", "pivotX": 24, "pivotY": 24, "effectImages": [{
        "textureRes": "effect/spark.atf", "blendMode": "add", "frameTimePoint": frame_track(4, 90)}]}]


def atlases(fitted):
    """(resource, size, frames) of the atlases drawn here; the events frames join vip_art's atlas."""
    return [(OPEN_SERVER_RES, fitted(open_server_frames()), open_server_frames()),
            (LOTTERY_RES, fitted(lottery_frames()), lottery_frames())]
