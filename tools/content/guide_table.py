"""The demo's novice guide table (config/noviceGuideConfig.inf): a new player is pointed from the town to the
campaign camp, whose tap opens the formation screen, and there to the battle button."""


def body():
    return [
        {
            "guideId": "g0001", "atUI": "mainMap",
            "condition": {"playerLevelLE": 5, "uiNotOpen": ["ContinualSkill"], "isInBattle": False,
                          "isPlayingPlot": False},
            "guideTarget": "F_mainFun_Go", "mainX": 0,
            "guideFrameUrd": "map/x00/guideBubble.png", "guideX": 58, "guideY": -262,
            "guideText": "点一下出征营地：整理阵型，然后出发作战！",
            "textX": 70, "textY": -250,
            "maskRect": [-80, -150, 160, 200], "maskTarget": "F_mainFun_Go",
        },
        {
            "guideId": "g0002", "atUI": "ContinualSkill",
            "condition": {"playerLevelLE": 5},
            "guideTarget": "btn_bettle",
            "guideText": "英雄站好位置后，点开始战斗",
            "textX": -240, "textY": -120,
        },
    ]
