"""The skill upgrade's content: what the two skills a new character knows level with (their experience and
gold libraries, the scrolls they accept, one detail per level), and the scrolls and the charge tome that a new
character carries on the bag's second page (the world's bag, server/WorldBag.cpp, names the same cells).

The tome opens the upgrade screen on the charge from the bag's tips; the scrolls are what the screen offers."""
from art import Canvas, solid, vertical
from item_art import ITEM_RES, book, shade

EXP_LIB = "skillExp"
GOLD_LIB = "skillGold"
# Experience each skill level needs (entry = level), and the gold one fed scroll costs at that level.
EXP_STEPS = [0, 50, 80, 120, 160, 200]
GOLD_STEPS = [0, 40, 60, 90, 120, 150]
SCROLL = "scrollInsight"
GREAT_SCROLL = "scrollWisdom"
TOME = "tomeCharge"

# The skills the world teaches a new character, with what each level does.
SKILLS = {
    "10013": {"rank": 3, "details": ["冲向目标连击两次，造成普通伤害。", "冲锋伤害提升10%。", "冲锋伤害提升20%。",
                                     "冲锋伤害提升30%，击飞更远。", "冲锋伤害提升45%，击飞更远。"]},
    "10007": {"rank": 2, "details": ["恢复自身少量生命。", "恢复量提升10%。", "恢复量提升20%。", "恢复量提升30%。",
                                     "恢复量提升50%。"]},
}


def skill_columns(rows):
    """The skill rows, the learned skills given what their upgrade reads."""
    out = []
    for row in rows:
        extra = SKILLS.get(row.get("skillCode"))
        if extra:
            row = dict(row, rank=extra["rank"], expLibId=EXP_LIB, goldLibId=GOLD_LIB,
                       upgradeItems=[SCROLL, GREAT_SCROLL],
                       levelInfo=[{"detail": detail} for detail in extra["details"]])
        out.append(row)
    return out


def libraries():
    return {"expLibs": {EXP_LIB: EXP_STEPS}, "goldLibs": {GOLD_LIB: GOLD_STEPS}}


def collection_rows():
    return [
        {"code": SCROLL, "icon": ITEM_RES + "#" + SCROLL, "name": "悟道卷轴", "type": 2, "subtype": 513, "rank": 2,
         "iconType": 1, "canRecycle": False, "baseExp": 60, "remark": "记载武技心得，可提升技能经验。",
         "properties": {}},
        {"code": GREAT_SCROLL, "icon": ITEM_RES + "#" + GREAT_SCROLL, "name": "秘传卷轴", "type": 2, "subtype": 513,
         "rank": 4, "iconType": 1, "canRecycle": False, "baseExp": 80, "remark": "宗师的秘传，可大幅提升技能经验。",
         "properties": {}},
    ]


def expendable_rows():
    return [{"code": TOME, "icon": ITEM_RES + "#" + TOME, "name": "冲锋秘籍", "type": 1, "subtype": 257, "rank": 3,
             "starNum": 1, "canRecycle": False, "remark": "已学会冲锋时，可由此提升冲锋。",
             "properties": {"skillCode": "10013", "skillName": "冲锋"}}]


def scroll(colour):
    c = Canvas(100, 100)
    c.rrect(24, 22, 76, 80, 4, solid(0x161A24))
    c.rrect(27, 24, 73, 78, 3, vertical(0xFBF2D8, 0xE2CFA0, 24, 78))
    for y in (36, 46, 56, 66):
        c.rrect(34, y, 66, y + 3, 1, solid(shade(colour, -0.3)))
    for y in (16, 78):
        c.rrect(18, y, 82, y + 8, 4, vertical(shade(colour, 0.3), shade(colour, -0.4), y, y + 8))
    return c


def item_frames():
    return [(SCROLL, 100, 100, lambda: scroll(0x4A9AF0)), (GREAT_SCROLL, 100, 100, lambda: scroll(0xB46AF0)),
            (TOME, 100, 100, lambda: book(0x8A6AD0))]


def atlases(fitted):
    frames = item_frames()
    return [(ITEM_RES[:-4], fitted(frames), frames)]
