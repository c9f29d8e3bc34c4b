"""The card pub's atlas (ui/merAnalyzeUI/analyze: the resolve picture and the beer mug) and the stamina window's
reserve bar (its frame, fill and highlight in ui/sp/playerSp, each cut in three along its width). No frame
writes words: the captions come from the language pack."""
from art import Canvas, solid, vertical
from shop_art import mug
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE, plate
from window_shapes import fitted

PUB_RES = "ui/merAnalyzeUI/analyze"
SP_RES = "ui/sp/playerSp"
BAR_W, BAR_H = 120, 28


def broken_card(size):
    """A hero card split in two over a golden glow: what resolving does."""
    c = Canvas(size, size)
    s = size
    c.ellipse(s / 2, s / 2, s * 0.46, s * 0.46, solid(GOLD, 0.25))
    c.polygon([(s * 0.22, s * 0.14), (s * 0.5, s * 0.14), (s * 0.42, s * 0.5), (s * 0.52, s * 0.86),
               (s * 0.22, s * 0.86)], solid(INK))
    c.polygon([(s * 0.25, s * 0.18), (s * 0.46, s * 0.18), (s * 0.38, s * 0.5), (s * 0.47, s * 0.82),
               (s * 0.25, s * 0.82)], vertical(0x6A8AD8, 0x2A3A78, 0, s))
    c.polygon([(s * 0.58, s * 0.1), (s * 0.84, s * 0.1), (s * 0.84, s * 0.82), (s * 0.6, s * 0.82),
               (s * 0.5, s * 0.46)], solid(INK))
    c.polygon([(s * 0.61, s * 0.14), (s * 0.8, s * 0.14), (s * 0.8, s * 0.78), (s * 0.63, s * 0.78),
               (s * 0.54, s * 0.46)], vertical(0x6A8AD8, 0x2A3A78, 0, s))
    for x, y in ((0.5, 0.06), (0.9, 0.5), (0.12, 0.5)):
        c.ellipse(s * x, s * y, s * 0.05, s * 0.05, solid(GOLD_LIGHT))
    return c


def bar_frame():
    return plate(BAR_W, BAR_H, 12, GOLD_DARK, (0x2A2216, 0x3A3020), 2, rim=(GOLD_LIGHT, GOLD), rim_width=1.0)


def bar_fill():
    return plate(BAR_W, BAR_H - 8, 9, 0x1E5A1A, (0x9AE86A, 0x3E9A2E), 1)


def bar_bright():
    c = Canvas(BAR_W, BAR_H - 8)
    c.rrect(4, 2, BAR_W - 4, (BAR_H - 8) * 0.45, 6, solid(WHITE, 0.3))
    return c


def pub_frames():
    return [("break", 100, 100, lambda: broken_card(100)), ("beer", 48, 48, lambda: mug(48))]


def sp_frames():
    return [("bgSp", BAR_W, BAR_H, bar_frame), ("spRecover", BAR_W, BAR_H - 8, bar_fill),
            ("spBright", BAR_W, BAR_H - 8, bar_bright)]


def atlases():
    return [(res, fitted(frames), frames) for res, frames in ((PUB_RES, pub_frames()), (SP_RES, sp_frames()))]
