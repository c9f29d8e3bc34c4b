"""The window atlases of the HUD, formation and stamina (hud_art.py), battle (battle_window_art.py), chat
(chat_art.py), and friend, plot, settings and item screens (popup_art.py), and the common frames their layouts
name. Nothing here writes words: every caption of these windows comes from the language pack.
"""
from ui_art import BLUE_BOTTOM, BLUE_TOP, RED_BOTTOM, RED_TOP
from window_shapes import (PURPLE_TOP, PURPLE_BOTTOM, TEAL_TOP, TEAL_BOTTOM, sp_icon, fist_icon, level_badge, exp_icon,
                           title_plate, clear_coin, master_skill, fitted)
from battle_window_art import (battle_frames, battle_loading_frames, battle_match_frames, bonus_frames,
                               fighting_eff_frames, results_frames, trusteeship_frames)
from chat_art import chat_frames
from hud_art import (continual_skill_frames, function_bar_frames, head_frames, left_frames, player_sp_frames,
                     right_show_frames, running_text_frames)
from popup_art import (bubble_dialog_frames, friend_frames, item_add_frames, news_frames, player_setting_frames,
                       plot_dialog_frames, upgrade_frames)


def common_frames():
    """Frames of the common atlases that the layouts of these windows name."""
    return [
        ("levelBg", 56, 30, lambda: level_badge(56, 30)),
        ("fighting", 40, 40, lambda: fist_icon(40)),
        ("spIcon", 36, 36, lambda: sp_icon(36)),
        ("sp", 36, 36, lambda: sp_icon(36)),
        ("exp", 36, 36, lambda: exp_icon(36)),
        ("clearCoin", 36, 36, lambda: clear_coin(36)),
        ("masterSkill", 40, 40, lambda: master_skill(40)),
        ("img_soul", 400, 100, lambda: title_plate(400, 100, PURPLE_TOP, PURPLE_BOTTOM, "soul")),
        ("img_weapon", 400, 100, lambda: title_plate(400, 100, RED_TOP, RED_BOTTOM, "weapon")),
        ("img_achievement", 400, 100, lambda: title_plate(400, 100, 0xE8B04A, 0x9A5A14, "rank")),
        ("forenoticeTitle", 360, 90, lambda: title_plate(360, 90, BLUE_TOP, BLUE_BOTTOM, "activity")),
        ("copyTitle", 360, 90, lambda: title_plate(360, 90, TEAL_TOP, TEAL_BOTTOM, "fight")),
    ]


# Each window atlas: the resource path without its extension, and the function that lists its frames.
WINDOW_ATLASES = [
    ("ui/functionBar/functionBar", function_bar_frames),
    ("ui/head/head", head_frames),
    ("ui/left/left", left_frames),
    ("ui/rightShow/rightShow", right_show_frames),
    ("ui/runningText/runningText", running_text_frames),
    ("ui/continualSkill/continualSkill", continual_skill_frames),
    ("ui/sp/playerSp", player_sp_frames),
    ("ui/battle/battle", battle_frames),
    ("ui/battleLoading/battleLoading", battle_loading_frames),
    ("ui/battleMatch/battleMatch", battle_match_frames),
    ("ui/battleResult/battleResult", results_frames),
    ("ui/battleBonus/battleBonus", bonus_frames),
    ("ui/trusteeship/trusteeship", trusteeship_frames),
    ("ui/fightingEff/fightingEff", fighting_eff_frames),
    ("ui/news/news", news_frames),
    ("ui/friend/friend", friend_frames),
    ("ui/chat/chat", chat_frames),
    ("ui/plotDialogUI/plotDialogUI", plot_dialog_frames),
    ("ui/bubbleDialog/bubbleDialog", bubble_dialog_frames),
    ("ui/playerSetting/playerSetting", player_setting_frames),
    ("ui/itemAdd/itemAdd", item_add_frames),
    ("ui/upgrade/upgrade", upgrade_frames),
]


def atlases():
    """(resource path without the extension, size, frames) of every window atlas made here."""
    out = []
    for res, make in WINDOW_ATLASES:
        frames = make()
        out.append((res, fitted(frames), frames))
    return out
