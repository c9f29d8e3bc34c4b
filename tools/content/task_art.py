"""The task window's atlas (ui/task/taskUI: the claim stamp and the task icons), the forenotice's atlas
(ui/levelForenotice/levelForenotice: its two title ribbons) and the finished stamp of the common atlas. No
frame writes words: the captions come from the language pack."""
from art import Canvas, solid, vertical
from ui_art import shade
from window_shapes import (BLUE_BOTTOM, BLUE_TOP, TEAL_BOTTOM, TEAL_TOP, fitted, medallion, title_plate)

ICON = 64
# The icon frames the task table names (task_tables.ICONS), each a medallion with an emblem.
ICONS = [("iconBattle", "red", "fight"), ("iconArena", "purple", "rank"), ("iconShop", "orange", "shop"),
         ("iconFriend", "teal", "friend"), ("iconLogin", "blue", "sign"), ("iconLevel", "gold", "hero")]


def seal(w, h, colour, mark):
    """A round ink seal with a double rim; `mark` "check" or "star"."""
    c = Canvas(w, h)
    r = min(w, h) / 2
    c.ellipse(w / 2, h / 2, r - 1, r - 1, solid(colour, 0.92))
    c.ellipse(w / 2, h / 2, r - 5, r - 5, solid(0xFFF4E0, 0.95))
    c.ellipse(w / 2, h / 2, r - 8, r - 8, solid(colour, 0.92))
    c.ellipse(w / 2, h / 2, r - 11, r - 11, solid(0xFFF4E0, 0.95))
    k = r
    if mark == "check":
        c.strokes([("seg", w / 2 - 0.45 * k, h / 2, w / 2 - 0.1 * k, h / 2 + 0.35 * k),
                   ("seg", w / 2 - 0.1 * k, h / 2 + 0.35 * k, w / 2 + 0.5 * k, h / 2 - 0.35 * k)], 0.2 * k,
                  solid(colour))
    else:
        c.polygon([(w / 2, h / 2 - 0.55 * k), (w / 2 + 0.5 * k, h / 2 + 0.42 * k),
                   (w / 2 - 0.5 * k, h / 2 + 0.42 * k)], vertical(shade(colour, 1.2), colour, 0, h))
        c.ellipse(w / 2, h / 2 + 0.12 * k, 0.18 * k, 0.18 * k, solid(0xFFF4E0, 0.95))
    return c


def task_frames():
    frames = [("getReward", 120, 120, lambda: seal(120, 120, 0xD23A2A, "star"))]
    for name, face, mark in ICONS:
        frames.append((name, ICON, ICON, lambda face=face, mark=mark: medallion(ICON, ICON, face, mark, False)))
    return frames


def forenotice_frames():
    return [
        ("forenoticeTitle", 360, 90, lambda: title_plate(360, 90, BLUE_TOP, BLUE_BOTTOM, "activity")),
        ("copyTitle", 360, 90, lambda: title_plate(360, 90, TEAL_TOP, TEAL_BOTTOM, "fight")),
    ]


def common_frames():
    return [("accomplish", 120, 120, lambda: seal(120, 120, 0x3E9A2E, "check"))]


def atlases():
    out = []
    for res, frames in (("ui/task/taskUI", task_frames()), ("ui/levelForenotice/levelForenotice",
                                                              forenotice_frames()),
                        ("ui/Common/common2", common_frames())):
        out.append((res, fitted(frames), frames))
    return out
