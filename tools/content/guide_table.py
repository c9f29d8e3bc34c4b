"""The demo's novice guide table (config/noviceGuideConfig.inf): a new player is pointed from the town to the
campaign camp, whose tap opens the campaign screen with the formation screen over it, there told how to arrange
the heroes and pointed to the battle button, then, back on the campaign screen, pointed to GO. Positions are
relative to the target's corner; the parchment is 264 x 110."""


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
            # Left of the button, on the empty part of the bottom panel: clear of the hero list on every tab.
            "guideFrameUrd": "map/x00/guideBubble.png", "guideX": -380, "guideY": 0,
            "guideText": "点英雄上阵或下阵，拖动英雄调换位置，然后点开始战斗！",
            "textX": -368, "textY": 12,
        },
        {
            "guideId": "g0003", "atUI": "actMapUI",
            "condition": {"playerLevelLE": 5, "uiNotOpen": ["ContinualSkill"], "isInBattle": False,
                          "isPlayingPlot": False},
            "guideTarget": "goButton",
            "guideFrameUrd": "map/x00/guideBubble.png", "guideX": -250, "guideY": -96,
            "guideText": "点GO，走向下一关！",
            "textX": -238, "textY": -84,
        },
    ]
