"""The layouts of the task window (TaskUIMC) and of one task row (TaskBarUIMC), written like layout_table.py's
tables. The window is shown centred: its two lists stand at (-452, -192), 1000 x 526, with the tabs to their
left and the title above. A row is 980 x 120: icon, title and description, the award caption and its four
slots, the progress, and GO or the claim or finished stamp at the right."""
from layout_table import BTN, CBTN, CIMG, CREAM, GOLD, IMG, LP, S3, S9, TABS, TF, Layout, h, hbar, text

TASK_UI = Layout("TaskUIMC", "centre", [
    ("tabBtn", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"), ("dataProvider", ["daily", "main"]),
                       ("spacex", 0)), (-568, -190, 92, 240)),
    ("_tltleTex", TF, None, (-180, -268, 360, 36, text(28, GOLD, "center", True))),
    ("mainTaskDone", CIMG, h(("imageName", "redPoint")), (-494, -76, 24, 24)),
    ("Bg_1", S9, h(("imageSkin", "9s_0")), (-476, -214, 1048, 566)),
    ("Bg_2", S9, h(("imageSkin", "9s_1")), (-462, -200, 1020, 544)),
    ("dailyTaskDone", CIMG, h(("imageName", "redPoint")), (-494, -196, 24, 24)),
    ("Bg_3", S3, hbar("3s_0"), (-200, -282, 400, 64)),
    # Below the right menu's toggle, which stands over the window's top right corner.
    ("closeBtn", CBTN, h(("typeName", "back2")), (512, -226, 48, 48)),
], display=["Bg_1", "Bg_2", "Bg_3", "tabBtn", "closeBtn", "dailyTaskDone", "mainTaskDone", "_tltleTex"])

AWARD_Y = 86

TASK_BAR = Layout("TaskBarUIMC", "row", [
    ("goBtn", BTN, h(("buttonType", "redButton"), ("label", "前往")), (834, 28, 128, 64)),
    ("Bg_clear", CIMG, h(("imageName", "exp")), (604, AWARD_Y, 36, 36)),
    ("goldTxt", TF, None, (384, AWARD_Y + 4, 90, 30, text(20, CREAM))),
    ("getReward", IMG, h(("imageName", "getReward")), (848, 0, 120, 120)),
    ("Bg_pic", S9, h(("imageSkin", "9s_4")), (18, 14, 92, 92)),
    ("taskNumTxt", TF, None, (690, 24, 130, 30, text(22, CREAM, "center", True))),
    ("describeTxt", TF, None, (128, 50, 520, 30, text(20, CREAM))),
    ("integralTXt", TF, None, (254, AWARD_Y + 4, 90, 30, text(20, CREAM))),
    ("expTxt", TF, None, (514, AWARD_Y + 4, 90, 30, text(20, CREAM))),
    ("accomplishPic", CIMG, h(("imageName", "accomplish")), (848, 0, 120, 120)),
    ("clearTxt", TF, None, (644, AWARD_Y + 4, 90, 30, text(20, CREAM))),
    ("rewardTxt", TF, None, (128, AWARD_Y + 2, 90, 30, text(20, CREAM))),
    ("Bg_1", S9, h(("imageSkin", "9s_3")), (0, 0, 980, 120)),
    ("Bg_2", S9, h(("imageSkin", "9s_numBg")), (690, 18, 130, 40)),
    ("Bg_3", CIMG, h(("imageName", "coinIcon")), (214, AWARD_Y, 36, 36)),
    ("payBtn", BTN, h(("buttonType", "greenButton"), ("label", "支付")), (834, 28, 128, 64)),
    ("Bg_4", CIMG, h(("imageName", "glod1")), (344, AWARD_Y, 36, 36)),
    ("titleTxt", TF, None, (128, 12, 400, 34, text(26, GOLD, "left", True))),
    ("point0", LP, None, (254, 40, 0, 0)),
    ("Bg_exp", CIMG, h(("imageName", "exp")), (474, AWARD_Y, 36, 36)),
    ("point1", LP, None, (384, 40, 0, 0)),
    ("point2", LP, None, (514, 40, 0, 0)),
])

LAYOUTS = [TASK_UI, TASK_BAR]
ATLAS = {"TaskUIMC": "ui/task/taskUI.atf", "TaskBarUIMC": "ui/task/taskUI.atf"}


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
