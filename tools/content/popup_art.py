"""The atlases of the friend screen and its news rows, the plot and bubble dialogs, the player settings,
the gained-items pop-up and the upgrade screen.
"""
from art import Canvas, solid, vertical
from ui_art import (CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, INSET_BOTTOM, INSET_TOP, PARCHMENT_BOTTOM, PARCHMENT_EDGE,
                    PARCHMENT_TOP, SLATE, SLATE_LIGHT, WHITE, plate)
from window_shapes import EMBLEMS, emblem, _clockwise, button_pair, level_badge, title_plate, hp_bar


def friend_frames():
    """ui/friend/friend.atf: the older friend screen's panel, cards, tabs and card menu."""
    frames = [
        ("friendUIbg", 1152, 330, lambda: plate(1152, 330, 18, INK, (0x3A3224, 0x231D14), 3, (GOLD, GOLD_DARK), 3)),
        ("bg", 200, 236, lambda: plate(200, 236, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)),
        ("bg_selected", 200, 236, lambda: plate(200, 236, 14, INK, (0x4A5A80, 0x34405C), 2, (GOLD, GOLD_DARK), 3)),
        ("level", 40, 24, lambda: level_badge(40, 24)),
    ]
    for name, w, h, face, mark in (("friend", 120, 56, "teal", "friend"), ("aboutPeople", 120, 56, "blue", "partner"),
                                   ("message", 120, 56, "green", "notice"), ("attackNews", 120, 56, "red", "fight"),
                                   ("friendUIClose", 56, 56, "slate", "blacklist"), ("addpoint", 76, 76, "green", "frend"),
                                   ("consultAttack", 60, 60, "orange", "fight"), ("addfriend", 60, 60, "green", "friend"),
                                   ("attack", 60, 60, "red", "robB"), ("lookOver", 60, 60, "blue", "askbtn"),
                                   ("delete", 60, 60, "slate", "blacklist")):
        frames += button_pair(name, w, h, face, mark)
    return frames


def news_frames():
    """ui/news/news.atf: the rows of the friend news list."""
    return [
        ("newsListbg", 780, 540, lambda: plate(780, 540, 18, INK, (0x3A3224, 0x231D14), 3, (GOLD, GOLD_DARK), 3)),
        ("bg_receiveAdd", 720, 110, lambda: plate(720, 110, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)),
        ("level", 40, 24, lambda: level_badge(40, 24)),
    ]


def plot_dialog_frames():
    """ui/plotDialogUI/plotDialogUI.atf: the story dialog (its "bg" is stretched to 1160 wide)."""
    return [
        ("bg", 580, 208, lambda: plate(580, 208, 0, GOLD_DARK, (0x1A1F2A, 0x0E1118), 3, alpha=0.9)),
        ("nameText", 240, 48, lambda: plate(240, 48, 22, INK, (0x6A4424, 0x3E2614), 2, (GOLD_LIGHT, GOLD_DARK), 3)),
        ("arrows", 40, 30, lambda: _down_arrow(40, 30)),
        ("arrowsRound", 48, 48, lambda: _touch_ring(48)),
    ]


def _down_arrow(w, h):
    c = Canvas(w, h)
    c.polygon(_clockwise([(w * 0.1, h * 0.1), (w * 0.9, h * 0.1), (w * 0.5, h * 0.9)]), solid(INK, 0.7))
    c.polygon(_clockwise([(w * 0.2, h * 0.18), (w * 0.8, h * 0.18), (w * 0.5, h * 0.76)]),
              vertical(GOLD_LIGHT, GOLD, 0, h))
    return c


def _touch_ring(size):
    c = Canvas(size, size)
    r = size / 2
    c.strokes([("arc", r, r, r * 0.78, 0, 360)], size * 0.08, solid(GOLD_LIGHT, 0.8))
    c.strokes([("arc", r, r, r * 0.55, 0, 360)], size * 0.04, solid(GOLD_LIGHT, 0.45))
    return c


def bubble_dialog_frames():
    """ui/bubbleDialog/bubbleDialog.atf: the speech bubble over a role."""
    return [
        ("nextTag", 20, 16, lambda: _down_arrow(20, 16)),
        ("bubbleBg", 360, 120, lambda: plate(360, 120, 18, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2)),
        # The bubble of each type ("bubbleBG" + type, drawn at 1.3) and its tail ("bubbleTag" + type).
        ("bubbleBG0", 300, 100, lambda: plate(300, 100, 18, PARCHMENT_EDGE, (PARCHMENT_TOP, PARCHMENT_BOTTOM), 2)),
        ("bubbleBG1", 300, 100, lambda: plate(300, 100, 18, INK, (0xF4F0E6, 0xD8D2C2), 2)),
        ("bubbleTag0", 24, 20, lambda: _bubble_tail(24, 20, PARCHMENT_EDGE, PARCHMENT_BOTTOM)),
        ("bubbleTag1", 24, 20, lambda: _bubble_tail(24, 20, INK, 0xD8D2C2)),
    ]


def _bubble_tail(w, h, edge, fill):
    c = Canvas(w, h)
    c.polygon(_clockwise([(0, 0), (w, 0), (w * 0.3, h)]), solid(edge))
    c.polygon(_clockwise([(w * 0.12, 0), (w * 0.88, 0), (w * 0.32, h * 0.78)]), solid(fill))
    return c


def switch(w, h, on):
    """An on/off switch: a pill track with a knob at the left (off, slate) or at the right (on, green)."""
    top, bottom = ((0x8AD060, 0x3B7A2C) if on else (0x3A4662, 0x222A3C))
    c = plate(w, h, h / 2, INK, (top, bottom), 2, (GOLD, GOLD_DARK), 2)
    r = h / 2 - 5
    cx = w - h / 2 if on else h / 2
    c.ellipse(cx, h / 2, r, r, solid(INK))
    c.ellipse(cx, h / 2, r - 2, r - 2, vertical(WHITE, 0xC8CCD6, 0, h))
    emblem(c, EMBLEMS["voice"], (w - h) / 2 + (-h * 0.3 if on else h * 0.3), 0, h, CREAM if on else SLATE_LIGHT,
           under=False)
    return c


def checkbox(size, checked):
    c = plate(size, size, 10, INK, (INSET_TOP, INSET_BOTTOM), 2, (GOLD, GOLD_DARK), 3)
    if checked:
        c.strokes([("seg", size * 0.26, size * 0.52, size * 0.44, size * 0.7),
                   ("seg", size * 0.44, size * 0.7, size * 0.76, size * 0.3)], size * 0.14, solid(INK, 0.6))
        c.strokes([("seg", size * 0.26, size * 0.52, size * 0.44, size * 0.7),
                   ("seg", size * 0.44, size * 0.7, size * 0.76, size * 0.3)], size * 0.09, solid(0xB8F27A))
    return c


def player_setting_frames():
    """ui/playerSetting/playerSetting.atf: the player settings and the switches window."""
    return [
        ("voice", 100, 48, lambda: switch(100, 48, False)),
        ("voice_down", 100, 48, lambda: switch(100, 48, True)),
        ("select", 52, 52, lambda: checkbox(52, False)),
        ("select_down", 52, 52, lambda: checkbox(52, True)),
    ] + button_pair("blacklist", 64, 64, "slate", round_face=True)


def item_add_frames():
    """ui/itemAdd/itemAdd.atf: the gained-items pop-up and its rows."""
    return [
        ("bg_title", 400, 80, lambda: title_plate(400, 80, 0xE8B04A, 0x9A5A14, "bonus")),
        ("itemBg", 500, 110, lambda: plate(500, 110, 14, INK, (0x3A4662, 0x262E42), 2, (SLATE_LIGHT, SLATE), 2)),
    ]


def upgrade_background():
    """The window's plate with a sunken well on the left for the twelve material slots."""
    c = plate(1100, 700, 24, INK, (0x3A4662, 0x1E2436), 2, (GOLD, GOLD_DARK), 4)
    c.rrect(18, 38, 428, 578, 14, solid(INK))
    c.rrect(20, 40, 426, 576, 12, vertical(0x141820, 0x0A0C12, 40, 576))
    # Coins before the gold held and the gold the feed costs.
    for cy in (489, 525):
        c.ellipse(518, cy, 14, 14, solid(GOLD_DARK))
        c.ellipse(518, cy, 11, 11, vertical(GOLD_LIGHT, GOLD, cy - 11, cy + 11))
        c.ellipse(518, cy, 6, 6, solid(GOLD_DARK, 0.5))
    return c


def upgrade_frames():
    """ui/upgrade/upgrade.atf: the feed-materials upgrade screen: its plate, the promote button and the
    experience bar's groove, fill and preview fill."""
    return button_pair("assemble", 80, 80, "orange") + [
        ("background", 1100, 700, upgrade_background),
        ("bar1", 200, 24, lambda: hp_bar(200, 24, False)),
        ("bar2", 195, 19, lambda: plate(195, 19, 9.5, 0x0E3A5A, (0x6AD0FF, 0x1E7AC8), 1.5, gloss=0.2)),
        ("bar3", 195, 19, lambda: plate(195, 19, 9.5, 0x1E4A12, (0xA8F27A, 0x4E9A2E), 1.5, alpha=0.8)),
    ]
