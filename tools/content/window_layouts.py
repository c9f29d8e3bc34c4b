"""The layout documents (ui/layout/<class>.json) of the HUD panels, the formation and stamina windows
(hud_layouts.py), the battle screens (battle_layouts.py), chat and plot (chat_layouts.py), the settings and the
item pop-ups (settings_layouts.py), all in layout_table.py's table form; and the atlas each of those layouts'
own pictures come from.
"""
from battle_layouts import BATTLE
from chat_layouts import CHAT_AND_PLOT
from hud_layouts import FORMATION, HUD
from settings_layouts import SETTINGS_AND_ITEMS

# The atlas each layout's own pictures and picture buttons come from (the window's UI_RES).
ATLAS = {
    "FunctionBarUIMC": "ui/functionBar/functionBar.atf",
    "FuncationPromptMC": "ui/functionBar/functionBar.atf",
    "HeadUIMC": "ui/head/head.atf",
    "leftUIMC": "ui/left/left.atf",
    "rightShowUIMC": "ui/rightShow/rightShow.atf",
    "RunningTextUIMC": "ui/runningText/runningText.atf",
    "ContinualSkillUIMC": "ui/continualSkill/continualSkill.atf",
    "HeadNumBarUIMC": "ui/continualSkill/continualSkill.atf",
    "PlayerSpUIMC": "ui/sp/playerSp.atf",
    "BattleUIMC": "ui/battle/battle.atf",
    "BattleEnergyUIMC": "ui/battle/battle.atf",
    "BattleComboUIMC": "ui/battle/battle.atf",
    "BattleUIHpMC": "ui/battle/battle.atf",
    "BattleUIHpItemMC": "ui/battle/battle.atf",
    "BattleLoadingUIMC": "ui/battleLoading/battleLoading.atf",
    "BattleMatchUIMC": "ui/battleMatch/battleMatch.atf",
    "MatchPlayerUIMC": "ui/battleMatch/battleMatch.atf",
    "BattleWinLoseUIMC": "ui/battleResult/battleResult.atf",
    "BattleMercenaryBarUIMC": "ui/battleResult/battleResult.atf",
    "CommonWinLoseUIMC": "ui/battleResult/battleResult.atf",
    "BattleBonusUIMC": "ui/battleBonus/battleBonus.atf",
    "TrusteeshipUIMC": "ui/trusteeship/trusteeship.atf",
    "FightingEffUIMC": "ui/fightingEff/fightingEff.atf",
    "BattleNewsMC": "ui/news/news.atf",
    "BattleReportMC": "ui/news/news.atf",
    "ChatBtnUIMC": "ui/chat/chat.atf",
    "ChatUIMC": "ui/chat/chat.atf",
    "PlotDialogUIMC": "ui/plotDialogUI/plotDialogUI.atf",
    "bubbleDialogUIMC": "ui/bubbleDialog/bubbleDialog.atf",
    "playerSettingUIMC": "ui/playerSetting/playerSetting.atf",
    "selectSettingUIMC": "ui/playerSetting/playerSetting.atf",
    "playerAttributePointUIMC": "ui/playerAttributePointUI/playerAttributePointUI.atf",
    "playerAttributeIconUI": "ui/playerAttributePointUI/playerAttributePointUI.atf",
    "ItemAddNewUIMC": "ui/itemAdd/itemAdd.atf",
    "AddItemInfoUIMC": "ui/itemAdd/itemAdd.atf",
    "UpgradeUIMC": "ui/upgrade/upgrade.atf",
}


def layouts():
    return HUD + FORMATION + BATTLE + CHAT_AND_PLOT + SETTINGS_AND_ITEMS


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in layouts()]
