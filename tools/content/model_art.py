"""The demo's character models: one small sprite sheet per model kind (heroes, the player of either sex and the
monsters) and the model configuration (config/modelConfig.inf) whose actions play them.

Every model is drawn facing right (direction 3; the engine mirrors it to face left) in the same eight poses, so
one action table serves them all: frames "p0" to "p7" of "model/<id>/<id>_3.atf" are, in order, standing, two
steps of walking, the swing's wind-up and strike, a flinch, a guard and a raised weapon. Breathing, dodging,
lying, falling and floating are those poses moved, squashed or turned by the actions' frame points. The feet
stand at the model's root point, (46, 120) in a 112 x 124 frame; eight frames fill a 512 x 256 sheet.

Characters are drawn in the windows' style: flat fills with a dark ink outline, big heads on small bodies.
"""
import math

from art import Canvas, rgb, solid, vertical
from ui_art import INK

W, H = 112, 124
FOOT_X, FOOT_Y = 46, 120
FRAME_COUNT = 8
SHEET = (512, 256)

# Pose of each frame: body bob (down), lean (forward), front and back foot offsets, front and back arm angles
# (degrees from hanging down, forward positive), the weapon's angle (degrees from pointing up, forward positive)
# and whether the eyes are shut.
POSES = [
    dict(bob=0, lean=0, feet=(7, -7), arms=(25, -12), weapon=35, shut=False),
    dict(bob=-1, lean=2, feet=(15, -13), arms=(45, -35), weapon=50, shut=False),
    dict(bob=0, lean=2, feet=(-9, 11), arms=(-10, 30), weapon=20, shut=False),
    dict(bob=0, lean=-4, feet=(10, -10), arms=(165, -20), weapon=-40, shut=False),
    dict(bob=2, lean=7, feet=(19, -15), arms=(85, -40), weapon=115, shut=False),
    dict(bob=1, lean=-7, feet=(5, -9), arms=(-25, -45), weapon=-10, shut=True),
    dict(bob=0, lean=0, feet=(11, -8), arms=(70, -15), weapon=0, shut=False),
    dict(bob=-2, lean=0, feet=(8, -8), arms=(170, -25), weapon=5, shut=False),
]


def tone(colour, k):
    return sum(min(int(((colour >> sh) & 255) * k), 255) << sh for sh in (16, 8, 0))


def inked_stroke(c, parts, width, colour):
    c.strokes(parts, width + 3, solid(INK))
    c.strokes(parts, width, solid(colour))


def inked_ellipse(c, cx, cy, rx, ry, paint):
    c.ellipse(cx, cy, rx + 1.5, ry + 1.5, solid(INK))
    c.ellipse(cx, cy, rx, ry, paint)


def poly(c, points, paint):
    """A convex polygon in any order: sorted by angle round its centre, which is clockwise on screen."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    c.polygon(sorted(points, key=lambda p: math.atan2(p[1] - cy, p[0] - cx)), paint)


def inked_polygon(c, points, paint, cx, cy):
    """A convex polygon with an ink rim: the same polygon grown from its centre by 1.8 px behind it."""
    grown = []
    for x, y in points:
        d = math.hypot(x - cx, y - cy) or 1.0
        grown.append((x + (x - cx) / d * 1.8, y + (y - cy) / d * 1.8))
    poly(c, grown, solid(INK))
    poly(c, points, paint)


def along(x, y, angle, length):
    """The point `length` from (x, y) at `angle` degrees from up, clockwise."""
    a = math.radians(angle)
    return x + math.sin(a) * length, y - math.cos(a) * length


def arm_end(x, y, angle, length):
    """The hand of an arm hanging from (x, y), turned `angle` degrees forward."""
    return along(x, y, 180 - angle, length)


def weapon(c, kind, hx, hy, angle):
    if kind == "sword":
        tip = along(hx, hy, angle, 36)
        butt = along(hx, hy, angle + 180, 7)
        inked_stroke(c, [("seg", butt[0], butt[1], hx, hy)], 4, 0x6A4A2A)
        inked_stroke(c, [("seg", hx, hy, tip[0], tip[1])], 5, 0xE4ECF4)
        c.strokes([("seg", *along(hx, hy, angle, 6), *tip)], 1.5, solid(0xFFFFFF, 0.9))
        g0, g1 = along(hx, hy, angle + 90, 7), along(hx, hy, angle - 90, 7)
        inked_stroke(c, [("seg", g0[0], g0[1], g1[0], g1[1])], 3.5, 0xE0B040)
    elif kind == "spear":
        tip = along(hx, hy, angle, 44)
        butt = along(hx, hy, angle + 180, 20)
        inked_stroke(c, [("seg", butt[0], butt[1], tip[0], tip[1])], 3.5, 0x8A5A2A)
        a, b = along(*tip, angle + 90, 5), along(*tip, angle - 90, 5)
        point = along(*tip, angle, 14)
        inked_polygon(c, [a, point, b], solid(0xE4ECF4), *tip)
    elif kind == "staff":
        tip = along(hx, hy, angle, 36)
        butt = along(hx, hy, angle + 180, 14)
        inked_stroke(c, [("seg", butt[0], butt[1], tip[0], tip[1])], 3.5, 0x7A4A22)
        c.ellipse(tip[0], tip[1], 10, 10, lambda x, y: rgb(0x9AD8FF, max(0.0, 0.6 - math.hypot(x - tip[0], y - tip[1]) / 18)))
        inked_ellipse(c, tip[0], tip[1], 5, 5, vertical(0xE0F4FF, 0x3A8AE0, tip[1] - 5, tip[1] + 5))
    elif kind == "axe":
        tip = along(hx, hy, angle, 30)
        butt = along(hx, hy, angle + 180, 6)
        inked_stroke(c, [("seg", butt[0], butt[1], tip[0], tip[1])], 4, 0x7A4A22)
        back = along(*tip, angle, -12)
        edge0, edge1 = along(*tip, angle + 90, 15), along(*back, angle + 90, 17)
        pts = [tip, edge0, edge1, back]
        inked_polygon(c, pts, solid(0xC8D0DA), sum(p[0] for p in pts) / 4, sum(p[1] for p in pts) / 4)
    elif kind == "club":
        mid = along(hx, hy, angle, 18)
        tip = along(hx, hy, angle, 34)
        butt = along(hx, hy, angle + 180, 6)
        inked_stroke(c, [("seg", butt[0], butt[1], mid[0], mid[1])], 5, 0x8A5A2A)
        inked_stroke(c, [("seg", mid[0], mid[1], tip[0], tip[1])], 10, 0x9A6A3A)
        c.strokes([("dot", *along(hx, hy, angle, 28))], 2.5, solid(0x5A3A1A))


def humanoid(spec, pose, c=None):
    """The figure in `pose` on `c` (a new W x H canvas when None)."""
    c = c or Canvas(W, H)
    bulk = spec.get("bulk", 1.0)
    bob, lean = pose["bob"], pose["lean"]
    x = FOOT_X
    hip_y = 94 + bob
    shoulder_y = 70 + bob
    head_x, head_y = x + 2 + lean, 45 + bob
    torso_x = x + lean * 0.6
    front_foot, back_foot = pose["feet"]
    front_arm, back_arm = pose["arms"]
    # Shadowed far side first: back arm and back leg.
    back_shoulder = (torso_x - 7 * bulk, shoulder_y + 2)
    hand_b = arm_end(*back_shoulder, back_arm, 21)
    inked_stroke(c, [("seg", *back_shoulder, *hand_b)], 7 * bulk, tone(spec["sleeve"], 0.7))
    inked_ellipse(c, *hand_b, 3.5 * bulk, 3.5 * bulk, solid(tone(spec["skin"], 0.8)))
    for foot, shade in ((back_foot, 0.7), (front_foot, 1.0)):
        hip = (torso_x + (3 if shade == 1.0 else -3), hip_y)
        knee = ((hip[0] + x + foot) / 2 + 2, (hip_y + FOOT_Y) / 2)
        inked_stroke(c, [("seg", *hip, *knee), ("seg", *knee, x + foot, FOOT_Y - 5)], 8 * bulk,
                     tone(spec["pants"], shade))
        inked_ellipse(c, x + foot + 3, FOOT_Y - 3, 7 * bulk, 4, solid(tone(spec["boots"], shade)))
    if spec.get("robe"):
        hem = FOOT_Y - 10
        pts = [(torso_x - 12, shoulder_y), (torso_x + 12, shoulder_y), (torso_x + 20 + lean * 0.4, hem),
               (torso_x - 20 + lean * 0.4, hem)]
        inked_polygon(c, pts, vertical(spec["body"], spec["body_dark"], shoulder_y, hem), torso_x, (shoulder_y + hem) / 2)
        c.strokes([("seg", torso_x - 19 + lean * 0.4, hem - 3, torso_x + 19 + lean * 0.4, hem - 3)], 3,
                  solid(spec["trim"]))
    # The body: a rounded tunic or breastplate with a belt.
    half = 13 * bulk
    c.rrect(torso_x - half - 1.5, shoulder_y - 5, torso_x + half + 1.5, hip_y + 3, 9, solid(INK))
    c.rrect(torso_x - half, shoulder_y - 3.5, torso_x + half, hip_y + 1.5, 8,
            vertical(spec["body"], spec["body_dark"], shoulder_y, hip_y))
    c.rrect(torso_x - half, hip_y - 7, torso_x + half, hip_y - 2, 1, solid(spec["trim"]))
    c.strokes([("seg", torso_x, shoulder_y, torso_x + 4, shoulder_y + 14)], 2, solid(tone(spec["body"], 1.3), 0.6))
    # The head.
    if spec.get("long_hair"):
        inked_ellipse(c, head_x - 6, head_y + 10, 17, 24, solid(spec["hair"]))
    skin = spec["skin"]
    inked_ellipse(c, head_x, head_y, 19, 20, vertical(tone(skin, 1.08), tone(skin, 0.9), head_y - 20, head_y + 20))
    hair = spec["hair"]
    if spec.get("helmet"):
        c.ellipse(head_x - 1, head_y - 9, 21, 14, solid(INK))
        c.ellipse(head_x - 1, head_y - 9, 19.5, 12.5, vertical(tone(spec["helmet"], 1.3), spec["helmet"],
                                                               head_y - 22, head_y))
        c.rrect(head_x - 20, head_y - 6, head_x + 19, head_y - 1, 2, solid(tone(spec["helmet"], 0.8)))
    elif spec.get("hood"):
        c.ellipse(head_x - 3, head_y - 6, 22, 18, solid(INK))
        c.ellipse(head_x - 3, head_y - 6, 20.5, 16.5, solid(spec["hood"]))
        poly(c, [(head_x - 14, head_y - 20), (head_x - 4, head_y - 36), (head_x + 4, head_y - 18)], solid(spec["hood"]))
    else:
        c.ellipse(head_x - 2, head_y - 10, 19, 12, solid(hair))
        poly(c, [(head_x - 20, head_y - 10), (head_x - 6, head_y - 10), (head_x - 18, head_y + 8)], solid(hair))
        if spec.get("spiky"):
            for dx in (-14, -4, 6):
                poly(c, [(head_x + dx - 6, head_y - 16), (head_x + dx - 2, head_y - 30), (head_x + dx + 6, head_y - 17)],
                          solid(hair))
    eye_y = head_y + 2
    if pose["shut"]:
        for ex in (head_x + 5, head_x + 14):
            c.strokes([("seg", ex - 3, eye_y, ex + 3, eye_y)], 2, solid(INK))
    else:
        for ex in (head_x + 5, head_x + 14):
            c.ellipse(ex, eye_y, 2.3, 3, solid(INK))
            c.ellipse(ex + 0.7, eye_y - 1, 0.8, 0.8, solid(0xFFFFFF))
    c.ellipse(head_x + 8, eye_y + 8, 3, 1.6, solid(tone(skin, 0.7)))
    if spec.get("tusks"):
        for tx in (head_x + 6, head_x + 14):
            poly(c, [(tx - 2, eye_y + 10), (tx + 2, eye_y + 10), (tx, eye_y + 4)], solid(0xF4ECD0))
    c.ellipse(head_x + 1, eye_y + 6, 3, 2, solid(0xF08A8A, 0.35))
    # Front arm, then the weapon in its hand.
    front_shoulder = (torso_x + 5 * bulk, shoulder_y + 2)
    hand = arm_end(*front_shoulder, front_arm, 21)
    angle = pose["weapon"] + (spec.get("weapon_tilt", 0))
    weapon(c, spec["weapon"], hand[0], hand[1], angle)
    inked_stroke(c, [("seg", *front_shoulder, *hand)], 7 * bulk, spec["sleeve"])
    inked_ellipse(c, *hand, 3.8 * bulk, 3.8 * bulk, solid(skin))
    return c


def slime(spec, pose, index):
    c = Canvas(W, H)
    squash = [(30, 24), (26, 29), (34, 20), (25, 30), (36, 19), (35, 18), (28, 26), (27, 28)][index]
    hop = [0, -10, 0, -2, 0, 0, 0, -12][index]
    shift = pose["lean"]
    rx, ry = squash
    cx, cy = FOOT_X + shift, FOOT_Y - ry + hop
    body, dark = spec["body"], spec["body_dark"]
    inked_ellipse(c, cx, cy, rx, ry, vertical(tone(body, 1.25), dark, cy - ry, cy + ry))
    c.ellipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.28, ry * 0.18, solid(0xFFFFFF, 0.55))
    eye_y = cy - ry * 0.1
    for ex in (cx + rx * 0.15, cx + rx * 0.55):
        if pose["shut"]:
            c.strokes([("seg", ex - 4, eye_y - 3, ex + 4, eye_y + 3), ("seg", ex - 4, eye_y + 3, ex + 4, eye_y - 3)],
                      2, solid(INK))
        else:
            c.ellipse(ex, eye_y, 5, 6, solid(0xFFFFFF))
            c.ellipse(ex + 1.5, eye_y + 0.5, 2.5, 3.2, solid(INK))
    mouth_open = index in (3, 4)
    if mouth_open:
        c.ellipse(cx + rx * 0.38, eye_y + 11, 5, 4, solid(0x5A1A2A))
    else:
        c.strokes([("arc", cx + rx * 0.38, eye_y + 6, 5, 30, 150)], 2, solid(INK))
    return c


def wolf(spec, pose, index):
    c = Canvas(W, H)
    fur, dark, belly = spec["body"], spec["body_dark"], spec["belly"]
    crouch = [0, -2, 0, 5, -2, 1, 3, -4][index]
    reach = [0, 3, 0, -4, 10, -5, -2, 0][index]
    bx, by = 42 + reach, 88 + crouch
    legs = [(-6, 6), (-14, 14), (12, -10), (-8, 8), (-18, 18), (-4, 4), (-6, 6), (-6, 6)][index]
    # Far legs, tail, body, near legs, head.
    for base, swing in ((bx - 18, -legs[0]), (bx + 16, -legs[1])):
        inked_stroke(c, [("seg", base, by + 4, base + swing * 0.5, FOOT_Y - 2)], 6, tone(fur, 0.65))
    tail_up = 8 if index == 7 else 0
    inked_stroke(c, [("seg", bx - 26, by - 4, bx - 38, by - 16 - tail_up), ("seg", bx - 38, by - 16 - tail_up,
                                                                          bx - 42, by - 30 - tail_up)], 7, fur)
    inked_ellipse(c, bx, by, 28, 15, vertical(tone(fur, 1.15), dark, by - 15, by + 15))
    c.ellipse(bx + 2, by + 8, 20, 6, solid(belly, 0.8))
    for base, swing in ((bx - 16, legs[0]), (bx + 18, legs[1])):
        inked_stroke(c, [("seg", base, by + 6, base + swing * 0.5, FOOT_Y - 2)], 7, fur)
        inked_ellipse(c, base + swing * 0.5 + 2, FOOT_Y - 2, 5, 3, solid(tone(fur, 0.8)))
    head_lift = [0, -2, 0, 6, 4, -10, 2, -14][index]
    hx, hy = bx + 28 + reach * 0.3, by - 20 + head_lift
    poly(c, [(hx - 10, hy - 10), (hx - 4, hy - 28), (hx + 2, hy - 10)], solid(INK))
    poly(c, [(hx - 8, hy - 11), (hx - 4, hy - 24), (hx, hy - 11)], solid(dark))
    inked_ellipse(c, hx, hy, 14, 12, vertical(tone(fur, 1.15), fur, hy - 12, hy + 12))
    open_jaw = 6 if index in (3, 4) else 0
    inked_polygon(c, [(hx + 6, hy - 5), (hx + 26, hy + 2), (hx + 24, hy + 8), (hx + 6, hy + 8)], solid(fur), hx + 15,
                  hy + 3)
    if open_jaw:
        inked_polygon(c, [(hx + 6, hy + 8), (hx + 22, hy + 10 + open_jaw), (hx + 6, hy + 12 + open_jaw)],
                      solid(tone(fur, 0.85)), hx + 11, hy + 10)
        poly(c, [(hx + 12, hy + 8), (hx + 14, hy + 12), (hx + 16, hy + 8)], solid(0xFFFFFF))
    c.ellipse(hx + 25, hy + 2, 2.5, 2.5, solid(INK))
    if pose["shut"]:
        c.strokes([("seg", hx + 3, hy - 2, hx + 9, hy - 2)], 2, solid(INK))
    else:
        c.ellipse(hx + 6, hy - 2, 3, 2.6, solid(0xFFD040))
        c.ellipse(hx + 7, hy - 2, 1.2, 2.2, solid(INK))
    return c


# (model id, kind, drawing parameters). The player's body is "player_" and the sex (1 the boy, 0 the girl).
MODELS = [
    ("hero_sword", "humanoid", dict(skin=0xF2D2B0, hair=0x3A2A1A, body=0x4A7AC8, body_dark=0x2A4A8A, trim=0xE0B040,
                                    sleeve=0x3A62A8, pants=0x3A3A52, boots=0x5A3A22, weapon="sword", spiky=True)),
    ("hero_spear", "humanoid", dict(skin=0xE8C29A, hair=0xB04A2A, body=0xC85A4A, body_dark=0x8A2A22, trim=0xF0D070,
                                    sleeve=0xA8483A, pants=0x4A3A2A, boots=0x3A2A1A, weapon="spear",
                                    helmet=0xB8C0CC)),
    ("hero_mage", "humanoid", dict(skin=0xF6DCC0, hair=0xE8E0D0, body=0x7A5AC8, body_dark=0x3A2A7A, trim=0xE0C060,
                                   sleeve=0x6A4AB0, pants=0x2A2A4A, boots=0x2A2A3A, weapon="staff", robe=True,
                                   hood=0x5A3AA0)),
    ("hero_axe", "humanoid", dict(skin=0xC89870, hair=0x1A1A22, body=0x4AA85A, body_dark=0x2A6A3A, trim=0xC8902A,
                                  sleeve=0x3A8A4A, pants=0x5A4A3A, boots=0x3A2A1A, weapon="axe", bulk=1.1)),
    ("player_1", "humanoid", dict(skin=0xF2D2B0, hair=0x6A4A2A, body=0xD8A030, body_dark=0x9A6A1A, trim=0xF4ECD0,
                                  sleeve=0xC08A28, pants=0x3A4A6A, boots=0x5A3A22, weapon="sword")),
    ("player_0", "humanoid", dict(skin=0xF6DCC0, hair=0xC8902A, body=0xD04A7A, body_dark=0x8A2A4A, trim=0xF4ECD0,
                                  sleeve=0xB83A6A, pants=0x4A3A5A, boots=0x5A3A22, weapon="sword", long_hair=True)),
    # The player's bodies for the axe and the staff (config/weaponConfig.inf "roleModel" and the sex).
    ("player_axe_1", "humanoid", dict(skin=0xF2D2B0, hair=0x6A4A2A, body=0xC8783A, body_dark=0x8A4A1A, trim=0xF4ECD0,
                                      sleeve=0xB06A30, pants=0x3A4A6A, boots=0x5A3A22, weapon="axe")),
    ("player_axe_0", "humanoid", dict(skin=0xF6DCC0, hair=0xC8902A, body=0xC8783A, body_dark=0x8A4A1A, trim=0xF4ECD0,
                                      sleeve=0xB06A30, pants=0x4A3A5A, boots=0x5A3A22, weapon="axe", long_hair=True)),
    ("player_staff_1", "humanoid", dict(skin=0xF2D2B0, hair=0x6A4A2A, body=0x7A5AC8, body_dark=0x3A2A7A,
                                        trim=0xE0C060, sleeve=0x6A4AB0, pants=0x2A2A4A, boots=0x2A2A3A,
                                        weapon="staff", robe=True)),
    ("player_staff_0", "humanoid", dict(skin=0xF6DCC0, hair=0xC8902A, body=0x7A5AC8, body_dark=0x3A2A7A,
                                        trim=0xE0C060, sleeve=0x6A4AB0, pants=0x2A2A4A, boots=0x2A2A3A,
                                        weapon="staff", robe=True, long_hair=True)),
    ("mon_slime", "slime", dict(body=0x6AC84A, body_dark=0x2A7A2A)),
    ("mon_wolf", "wolf", dict(body=0x8A8A96, body_dark=0x4A4A56, belly=0xC8C8D0)),
    ("mon_orc", "humanoid", dict(skin=0x7AA84A, hair=0x2A2A1A, body=0x8A5A3A, body_dark=0x5A3A22, trim=0x3A2A1A,
                                 sleeve=0x7AA84A, pants=0x5A4A3A, boots=0x3A2A1A, weapon="club", bulk=1.25,
                                 tusks=True)),
]
# The soul equips' auras: parts a figure wearing the soul adds, behind its body.
import soul_tables  # noqa: E402

MODELS += soul_tables.aura_models()
# The heroes' types (mercenaryConfig "type", 1 to 8) wear these models in turn.
HERO_MODELS = ["hero_sword", "hero_spear", "hero_mage", "hero_axe"]


def hero_model(hero_type):
    return HERO_MODELS[(hero_type - 1) % len(HERO_MODELS)]


def aura(spec, index):
    """Wings of light and a glow around the figure, rising a little in every other frame."""
    c = Canvas(W, H)
    colour = spec["colour"]
    lift = index % 2
    cx, cy = FOOT_X, 66 - lift
    c.ellipse(cx, cy, 44, 56, solid(colour, 0.18))
    c.ellipse(cx, cy, 32, 44, solid(colour, 0.22))
    for side in (-1, 1):
        c.polygon([(cx + 4 * side, cy - 14), (cx + 48 * side, cy - 44), (cx + 54 * side, cy - 6),
                   (cx + 40 * side, cy + 16), (cx + 10 * side, cy + 4)], solid(colour, 0.75))
        c.polygon([(cx + 8 * side, cy - 10), (cx + 40 * side, cy - 32), (cx + 44 * side, cy - 6),
                   (cx + 12 * side, cy)], solid(0xFFFFFF, 0.35))
    return c


def draw(kind, spec, index):
    pose = POSES[index]
    if kind == "aura":
        return aura(spec, index)
    if kind == "slime":
        return slime(spec, pose, index)
    if kind == "wolf":
        return wolf(spec, pose, index)
    return humanoid(spec, pose)


def res_base(model_id):
    return "model/%s/%s" % (model_id, model_id)


def atlases():
    """(resource path without the extension, size, frames) of every model's sheet."""
    out = []
    for model_id, kind, spec in MODELS:
        frames = [("p%d" % i, W, H, (lambda i=i, kind=kind, spec=spec: draw(kind, spec, i)))
                  for i in range(FRAME_COUNT)]
        out.append((res_base(model_id) + "_3", SHEET, frames))
    return out


def point(frame, time_p, **extra):
    p = {"frame": frame, "timeP": time_p}
    p.update(extra)
    return p


def actions(model_id):
    res = res_base(model_id)

    def act(time, *points):
        return {"actTime": time, "res": res, "framePoint": list(points)}
    stand = act(1200, point(0, 0), point(0, 50, scaleY=0.98, rootOffsetY=1))
    swing = act(500, point(3, 0), point(4, 40))
    skill = act(800, point(3, 0), point(7, 25), point(4, 55))
    lying = dict(rotation=-90, rootOffsetY=-8)
    return {
        "stand": stand, "leisure": stand, "leisure1": stand, "appear": stand,
        "walk": act(420, point(1, 0), point(2, 50)),
        "attack": swing, "skill1": skill, "skill2": skill, "skill3": skill,
        "stricken": act(300, point(5, 0)), "hurt": act(300, point(5, 0)),
        "dodge": act(300, point(5, 0, rootOffsetX=-14, rotation=-8)), "block": act(300, point(6, 0)),
        "fail": act(600, point(5, 0), point(5, 30, rotation=-30), point(5, 60, rotation=-65, rootOffsetY=-4),
                    point(5, 90, **lying)),
        "die": act(1000, point(5, 0, **lying)),
        "fall": act(500, point(5, 0, **lying)),
        "floatUp": act(300, point(5, 0, rotation=-20)),
        "floatDown": act(300, point(5, 0, rotation=-55)),
        "win": act(900, point(7, 0), point(0, 60)),
        "changeWeapon": act(400, point(6, 0), point(0, 60)),
    }


def model_table():
    """config/modelConfig.inf: every model with its actions and its root point at the feet."""
    rows = []
    for model_id, kind, _spec in MODELS:
        row = {"modelId": model_id, "modelResDir": "model/%s/" % model_id, "rootPX": FOOT_X, "rootPY": FOOT_Y,
               "depth": 0, "action": actions(model_id)}
        if kind == "aura":
            # One soul at a time, behind the body.
            row.update({"depth": -1, "modelKind": "soul"})
        rows.append(row)
    return rows
