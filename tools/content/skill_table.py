"""The demo skills (config/skillConfig.inf): a dozen timelines over the demo effects (effect_art.py) and sounds
that together use every key a skill point may hold, so battle playback has real skills to play.

Codes are numbers kept as text (10001 ...). Times are milliseconds; "timeP" is a percentage of its phase.
"""


def effect(code, target, depth=1, time_p=None, loop=1):
    e = {"effCode": code, "target": target, "effDepth": depth, "loop": loop}
    if time_p is not None:
        e["effTimeP"] = time_p
    return e


def sound(res, **extra):
    return dict({"soundRes": res}, **extra)


def bolt(move_type, **extra):
    return dict({"effCode": "E_orb", "endEffCode": "E_hit", "moveType": move_type, "moveTime": 400,
                 "from": "self", "target": "target", "fromOffsetY": -30}, **extra)


def hit(damage, target="target"):
    return {"numberEffect": {"target": target, "damageNumber": damage}}


# The names the battle's link list shows.
SKILL_NAMES = {10001: "斩击", 10002: "三连斩", 10003: "雷矢", 10004: "连环雷", 10005: "曲光弹", 10006: "治愈之光",
               10007: "自愈", 10008: "影袭", 10009: "飞刃", 10010: "战吼", 10011: "护盾", 10012: "爆裂",
               10013: "冲锋"}


def skill(code, sing_time, cast_time, sing, cast, hits=None):
    row = {"skillCode": str(code), "skillName": SKILL_NAMES.get(code, ""), "singTime": sing_time,
           "castTime": cast_time, "visual": {"sing": sing, "cast": cast}}
    if hits is not None:
        row["hits"] = hits  # the hits the result screens count for the skill
    return row


def table():
    return [
        # A plain slash: action, sound, slash on the target, one number.
        skill(10001, 0, 500, [], [
            {"timeP": 0, "faceToTarget": {"target": "self", "faceTarget": "target"},
             "playAction": [{"target": "self", "action": "attack", "actTimeP": 80, "loop": 1}]},
            {"timeP": 40, "effect": [effect("E_slash", "target")], "playSound": [sound("sound/effect/slash.wav")]},
            dict({"timeP": 60, "effect": [effect("E_hit", "target")],
                  "playSound": [sound("sound/effect/hit.wav", dodgeOff=1)]}, **hit(100)),
        ], hits=1),
        # Three slashes: the damage split 30/30/40.
        skill(10002, 200, 900, [
            {"timeP": 0, "effect": [effect("E_aura", "self", depth=0, time_p=100)]},
        ], [
            dict({"timeP": 20, "effect": [effect("E_slash", "target")]}, **hit(30)),
            dict({"timeP": 50, "effect": [effect("E_slash", "target")]}, **hit(30)),
            dict({"timeP": 80, "effect": [effect("E_hit", "map_target")],
                  "mapShake": {"timeMS": 200, "shakeRangeX": 6, "shakeRangeY": 4}}, **hit(40)),
        ]),
        # A bolt on a line, with the caster's voice by sex.
        skill(10003, 300, 700, [
            {"timeP": 0, "playSound": [sound("sound/effect/cast0.wav", sex0Res="sound/effect/cast0.wav",
                                             sex1Res="sound/effect/cast1.wav")],
             "effect": [effect("E_aura", "map_self", depth=0)]},
        ], [
            {"timeP": 0, "moveEffect": [bolt("line", lineTrans="easeIn")],
             "playSound": [sound("sound/effect/bolt.wav")]},
            dict({"timeP": 60, "effect": [effect("E_hit", "target")]}, **hit(100)),
        ]),
        # Three bolts on a parabola, 200 ms apart.
        skill(10004, 0, 1000, [], [
            {"timeP": 0, "moveEffect": [bolt("parabola", paraHeight=80, launchCount=3, launchTimeInv=200,
                                             targetOffsetXRangeL=-10, targetOffsetXRangeG=10)]},
            dict({"timeP": 50}, **hit(50)),
            dict({"timeP": 90}, **hit(50)),
        ]),
        # A curving bolt drawn under the roles.
        skill(10005, 0, 800, [], [
            {"timeP": 0, "moveEffect": [bolt("bezier", showAt="down", bezierYRangeL=-160, bezierYRangeG=-80,
                                             bezierXRangeL=40, bezierXRangeG=120)]},
            dict({"timeP": 70, "effect": [effect("E_hit", "target")]}, **hit(100)),
        ]),
        # A heal on the target with particles.
        skill(10006, 400, 600, [
            {"timeP": 0, "playAction": [{"target": "self", "action": "attack", "actTimeP": 100}]},
        ], [
            {"timeP": 10, "effect": [effect("E_heal", "target"), effect("P_heal", "target")],
             "playSound": [sound("sound/effect/heal.wav")],
             "numberEffect": {"target": "target", "healthNumber": 100}},
        ]),
        # A self heal split over both phases.
        skill(10007, 500, 500, [
            {"timeP": 50, "effect": [effect("E_heal", "self")], "numberEffect": {"target": "self", "healthNumber": 40}},
        ], [
            {"timeP": 50, "effect": [effect("P_heal", "self")], "numberEffect": {"target": "self", "healthNumber": 60}},
        ]),
        # A vanishing strike: the caster fades, the map darkens, time slows.
        skill(10008, 300, 900, [
            {"timeP": 0, "setAlpha": {"target": "self", "toAlpha": 0.2, "timeMS": 200, "trans": "easeOut"},
             "mapBGMask": {"color": 0x000000, "alpha": 0.5, "showAtTime": 200}},
        ], [
            dict({"timeP": 10, "controlTime": {"timeMule": 0.5, "timeMS": 300},
                  "effect": [effect("E_slash", "target"), effect("P_spark", "target")]}, **hit(100)),
            {"timeP": 60, "setAlpha": {"target": "self", "toAlpha": 1, "timeMS": 200},
             "mapBGMask": {"clearMask": 1, "showAtTime": 200}},
        ]),
        # A weapon thrown: the weapon part hidden while it flies.
        skill(10009, 0, 800, [], [
            {"timeP": 0, "setPartVisible": [{"target": "self", "partType": "weapon", "visible": 0,
                                             "autoResetTime": 600}],
             "moveEffect": [bolt("line", moveTime=300)]},
            dict({"timeP": 40, "effect": [effect("E_hit", "target")]}, **hit(100)),
        ]),
        # A battle cry shown on the battle screen, the targets turned toward the caster.
        skill(10010, 0, 600, [], [
            {"timeP": 0, "otherEffect": [{"effectType": "E_aura"}],
             "faceToTarget": {"target": "target", "faceTarget": "self"},
             "playAction": [{"target": "target", "action": "hurt", "actTimeP": 50}]},
        ]),
        # A shield for battle roles: a key of their own, handled in their hook.
        skill(10011, 0, 500, [], [
            {"timeP": 0, "effect": [effect("E_aura", "target", depth=0, loop=2)], "addBuff": {"buffId": 1}},
        ]),
        # A spark burst on the map where the target stands, a critical hit.
        skill(10012, 200, 600, [
            {"timeP": 50, "effect": [effect("P_spark", "map_self")]},
        ], [
            dict({"timeP": 30, "effect": [effect("P_spark", "map_target"), effect("E_hit", "target")],
                  "mapShake": {"timeMS": 300, "shakeRangeX": 10, "shakeRangeY": 6},
                  "playSound": [sound("sound/effect/hit.wav")]}, **hit(100)),
        ]),
        # A charge for battle roles: the caster runs to the target, strikes twice (the second knocks the
        # target up) and walks back; the damage split 30/70.
        skill(10013, 0, 1000, [], [
            {"timeP": 0, "moveToTarget": {"target": "target", "type": "move", "moveInTime": 200, "px": 110, "py": 0}},
            dict({"timeP": 30, "effect": [effect("E_slash", "target")],
                  "stricken": {"target": "target", "type": "normal", "actTime": 300}}, **hit(30)),
            dict({"timeP": 55, "effect": [effect("E_hit", "target")], "playSound": [sound("sound/effect/hit.wav")],
                  "stricken": {"target": "target", "type": "knock", "pSpeed": 8, "gravity": 9.8,
                               "fallBounce": 1, "fallTime": 200},
                  "mapShake": {"timeMS": 150, "shakeRangeX": 6, "shakeRangeY": 3}}, **hit(70)),
            {"timeP": 80, "moveBack": {"type": "move", "moveInTime": 200}},
        ], hits=2),
    ]
