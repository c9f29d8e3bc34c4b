"""The demo plots (config/battlePlotConfig.inf): the opening plot the story battle "Tstart00" stops for, the
plot a new player sees one second after first entering the world (numberSetting's "enterWorldPlot"), the
story the first stage a new player goes to opens with, the first time (STAGE_PLOT), the
story on the campaign map before the second level map's fifth stage (MAP_PLOT): a slime comes out onto the path,
walks up to the player's stage, speaks and goes, and the guide's word on the campaign map once the first level
map is passed (PASS_PLOT).

Every line is read from the language pack's "Plot" section, so what the player reads is written there once.
"""
import json
import pathlib

IDC = pathlib.Path(__file__).resolve().parents[2] / "demo" / "world" / "content" / "config" / "idc.json"

OPENING_PLOT = "Pstart00"
ENTER_WORLD_PLOT = "Pworld01"
# The first stage's own story (a new player starts on a0101 and goes to a0102): the town's welcome plays in the
# town, once.
STAGE_PLOT = "Pact0102"
MAP_PLOT = "Pmap02"
MAP_PLOT_STAGE = "a0205"
PASS_PLOT = "Pmap01"
# The story's slime on the campaign map: where it comes out and where it walks to, beside the stage.
MAP_ROLE = "storySlime"

GUIDE_HEAD = "ui/headUI/headIcon.atf#head_1@ui/headUI/headIcon.atf#head_6"
SLIME_HEAD = "ui/headUI/headIcon.atf#monster_1"


def texts():
    return json.loads(IDC.read_text(encoding="utf-8"))["Plot"]


def dialog(side, speaker, line, head):
    return {"plotType": 0, "dialogSide": side, "speaker": speaker, "speakContent": line,
            "speakerHeadFrameUrd": head}


def body():
    t = texts()
    opening = [
        {"plotType": 6, "fullScreenInfo": {
            "bgColor": 0x000000, "bgAlpha": "0.85", "textColor": 0xF4E6C0, "fontSize": 26,
            "fadeInTime": "300", "fadeOutTime": "400",
            "infoList": [
                {"text": t["storyTitle"], "showTime": "600", "pauseTime": "900"},
                {"text": "\n" + t["storyMore"], "keepText": True, "showTime": "300", "pauseTime": "1200"},
            ]}},
        dialog(0, t["guideName"], t["guideLine1"], GUIDE_HEAD),
        dialog(1, t["slimeName"], t["slimeLine1"], SLIME_HEAD),
        {"plotType": 17, "setRoleDir": {"roleId": "s1", "dir": 7}},
        {"plotType": 2, "bubbleDialog": {"bubbleRoleId": "s1", "bubbleType": 0, "speaker": t["slimeName"],
                                         "dialog": t["slimeBubble"], "headFrameUrd": SLIME_HEAD,
                                         "autoClear": True}},
        dialog(0, t["guideName"], t["guideLine2"], GUIDE_HEAD),
        {"plotType": 7, "userClick": {"effectList": [
            {"effectCode": "E_aura", "atX": 576, "atY": 420, "loop": -1}]}},
        dialog(0, t["guideName"], t["guideLine3"], GUIDE_HEAD),
    ]
    world = [
        dialog(0, t["guideName"], t["worldLine1"], GUIDE_HEAD),
        dialog(0, t["guideName"], t["worldLine2"], GUIDE_HEAD),
    ]
    first_stage = [
        dialog(0, t["guideName"], t["stageLine1"], GUIDE_HEAD),
        dialog(1, t["slimeName"], t["stageSlimeLine"], SLIME_HEAD),
    ]
    on_map = [
        {"plotType": 12, "addOrRemoveRoleToActMap": {"addRoleId": MAP_ROLE, "addRoleMonsterCode": "slime",
                                                     "addToX": 1000, "addToY": 560, "fadeInTime": "300"}},
        {"plotType": 15, "actMapRoleMove": {"roleId": MAP_ROLE, "moveToX": 900, "moveToY": 520, "moveTime": "900",
                                            "pauseTime": "300"}},
        dialog(1, t["slimeName"], t["mapSlimeLine"], SLIME_HEAD),
        {"plotType": 12, "addOrRemoveRoleToActMap": {"removeRoleId": MAP_ROLE, "fadeOutTime": "400"}},
    ]
    passed = [
        dialog(0, t["guideName"], t["passLine1"], GUIDE_HEAD),
        dialog(0, t["guideName"], t["passLine2"], GUIDE_HEAD),
    ]
    return [{"plotId": OPENING_PLOT, "plotPoint": opening}, {"plotId": ENTER_WORLD_PLOT, "plotPoint": world},
            {"plotId": STAGE_PLOT, "plotPoint": first_stage},
            {"plotId": MAP_PLOT, "plotPoint": on_map}, {"plotId": PASS_PLOT, "plotPoint": passed}]
