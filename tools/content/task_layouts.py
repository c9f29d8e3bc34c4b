"""The layouts of the task window (TaskUIMC) and of one task row (TaskBarUIMC), written like layout_table.py's
tables. The window is shown centred: its two lists stand at (-452, -192), 1000 x 526, with the tabs to their
left and the title above. A row is 980 x 120: icon, title and description, the award caption and its four
slots, the progress, and GO or the claim or finished stamp at the right."""
from layout_table import BTN, CBTN, CIMG, CREAM, GOLD, IMG, LP, S3, S9, TABS, TF, Layout, h, hbar, text

TASK_UI = Layout("TaskUIMC", "centre", [
    ("tabBtn", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"), ("dataProvider", ["daily", "main"]),
                       ("spacex", 0))),
    ("_tltleTex", TF, None),
    ("mainTaskDone", CIMG, h(("imageName", "redPoint"))),
    ("Bg_1", S9, h(("imageSkin", "9s_0"))),
    ("Bg_2", S9, h(("imageSkin", "9s_1"))),
    ("dailyTaskDone", CIMG, h(("imageName", "redPoint"))),
    ("Bg_3", S3, hbar("3s_0")),
    ("closeBtn", CBTN, h(("typeName", "back2"))),
], {
    "Bg_1": (-476, -214, 1048, 566),
    "Bg_2": (-462, -200, 1020, 544),
    "Bg_3": (-200, -282, 400, 64),
    "_tltleTex": (-180, -268, 360, 36, text(28, GOLD, "center", True)),
    "tabBtn": (-568, -190, 92, 240),
    "dailyTaskDone": (-494, -196, 24, 24),
    "mainTaskDone": (-494, -76, 24, 24),
    # Below the right menu's toggle, which stands over the window's top right corner.
    "closeBtn": (512, -226, 48, 48),
}, display=["Bg_1", "Bg_2", "Bg_3", "tabBtn", "closeBtn", "dailyTaskDone", "mainTaskDone", "_tltleTex"])

AWARD_Y = 86

TASK_BAR = Layout("TaskBarUIMC", "row", [
    ("goBtn", BTN, h(("buttonType", "redButton"), ("label", "前往"))),
    ("Bg_clear", CIMG, h(("imageName", "exp"))),
    ("goldTxt", TF, None),
    ("getReward", IMG, h(("imageName", "getReward"))),
    ("Bg_pic", S9, h(("imageSkin", "9s_4"))),
    ("taskNumTxt", TF, None),
    ("describeTxt", TF, None),
    ("integralTXt", TF, None),
    ("expTxt", TF, None),
    ("accomplishPic", CIMG, h(("imageName", "accomplish"))),
    ("clearTxt", TF, None),
    ("rewardTxt", TF, None),
    ("Bg_1", S9, h(("imageSkin", "9s_3"))),
    ("Bg_2", S9, h(("imageSkin", "9s_numBg"))),
    ("Bg_3", CIMG, h(("imageName", "coinIcon"))),
    ("payBtn", BTN, h(("buttonType", "greenButton"), ("label", "支付"))),
    ("Bg_4", CIMG, h(("imageName", "glod1"))),
    ("titleTxt", TF, None),
    ("point0", LP, None),
    ("Bg_exp", CIMG, h(("imageName", "exp"))),
    ("point1", LP, None),
    ("point2", LP, None),
], {
    "Bg_1": (0, 0, 980, 120),
    "Bg_pic": (18, 14, 92, 92),
    "titleTxt": (128, 12, 400, 34, text(26, GOLD, "left", True)),
    "describeTxt": (128, 50, 520, 30, text(20, CREAM)),
    "rewardTxt": (128, AWARD_Y + 2, 90, 30, text(20, CREAM)),
    "Bg_3": (214, AWARD_Y, 36, 36),
    "integralTXt": (254, AWARD_Y + 4, 90, 30, text(20, CREAM)),
    "Bg_4": (344, AWARD_Y, 36, 36),
    "goldTxt": (384, AWARD_Y + 4, 90, 30, text(20, CREAM)),
    "Bg_exp": (474, AWARD_Y, 36, 36),
    "expTxt": (514, AWARD_Y + 4, 90, 30, text(20, CREAM)),
    "Bg_clear": (604, AWARD_Y, 36, 36),
    "clearTxt": (644, AWARD_Y + 4, 90, 30, text(20, CREAM)),
    "Bg_2": (690, 18, 130, 40),
    "taskNumTxt": (690, 24, 130, 30, text(22, CREAM, "center", True)),
    "goBtn": (834, 28, 128, 64),
    "payBtn": (834, 28, 128, 64),
    "getReward": (848, 0, 120, 120),
    "accomplishPic": (848, 0, 120, 120),
    "point0": (254, 40, 0, 0),
    "point1": (384, 40, 0, 0),
    "point2": (514, 40, 0, 0),
})

LAYOUTS = [TASK_UI, TASK_BAR]
ATLAS = {"TaskUIMC": "ui/task/taskUI.atf", "TaskBarUIMC": "ui/task/taskUI.atf"}


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
