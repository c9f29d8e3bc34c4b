"""The chat's atlas: the chat button, the chat window's buttons, the fifteen emoticons and the picker's
background. Each smiley is a frame animation: its picture is the first frame; a second frame of the same face
with its eyes closed, named "<smiley>_1", makes it blink.
"""
from art import Canvas, solid, vertical
from ui_art import GOLD, GOLD_DARK, INK, WHITE, plate
from window_shapes import _clockwise, button_pair


# Emoticon faces: (face top, face bottom, eyes, mouth, extra).
FACES_OF_EMOTICONS = {
    "jAcid_smiley": (0xC8F27A, 0x6CB03A, "dots", "wave", None),
    "jCool_smiley": (0xFFE27A, 0xF0A21A, "shades", "smile", None),
    "jEyelash_smiley": (0xFFE27A, 0xF0A21A, "lashes", "smile", None),
    "jGawp_smiley": (0xFFE27A, 0xF0A21A, "wide", "o", None),
    "jGrin_smiley": (0xFFE27A, 0xF0A21A, "dots", "grin", None),
    "jHmm_smiley": (0xFFE27A, 0xF0A21A, "flat", "flat", None),
    "jHuh_smiley": (0xFFE27A, 0xF0A21A, "raised", "flat", None),
    "jKiss_smiley": (0xFFE27A, 0xF0A21A, "closed", "kiss", "heart"),
    "jLaugh_smiley": (0xFFE27A, 0xF0A21A, "closed", "grin", None),
    "jSad_smiley": (0xFFE27A, 0xF0A21A, "dots", "frown", "tear"),
    "jShocked_smiley": (0xFFE27A, 0xF0A21A, "wide", "O", None),
    "jUnhappy_smiley": (0xF2C27A, 0xD0822A, "flat", "frown", None),
    "jWhat_smiley": (0xFFE27A, 0xF0A21A, "raised", "o", None),
    "jWink_smiley": (0xFFE27A, 0xF0A21A, "wink", "smile", None),
    "jPebble_smiley": (0xC8CCD6, 0x8A909E, "dots", "smile", None),
}


def emoticon(size, name):
    top, bottom, eyes, mouth, extra = FACES_OF_EMOTICONS[name]
    c = Canvas(size, size)
    s = size
    r = s / 2
    c.ellipse(r, r, r - 1, r - 1, solid(0x6A3A0A))
    c.ellipse(r, r, r - 2.5, r - 2.5, vertical(top, bottom, 0, s))
    c.ellipse(r * 0.8, r * 0.6, r * 0.4, r * 0.24, solid(WHITE, 0.3))
    ink = solid(0x3A1E06)
    lx, rx, ey = s * 0.36, s * 0.64, s * 0.42
    w = s * 0.07
    if eyes == "dots":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.ellipse(rx, ey, s * 0.05, s * 0.07, ink)
    elif eyes == "wide":
        for x in (lx, rx):
            c.ellipse(x, ey, s * 0.09, s * 0.1, solid(WHITE))
            c.ellipse(x, ey, s * 0.045, s * 0.05, ink)
    elif eyes == "shades":
        c.rrect(s * 0.2, s * 0.34, s * 0.48, s * 0.5, 4, solid(0x141820))
        c.rrect(s * 0.52, s * 0.34, s * 0.8, s * 0.5, 4, solid(0x141820))
        c.strokes([("seg", s * 0.46, s * 0.38, s * 0.54, s * 0.38)], w * 0.7, solid(0x141820))
    elif eyes == "lashes":
        for x in (lx, rx):
            c.ellipse(x, ey, s * 0.05, s * 0.07, ink)
            c.strokes([("seg", x - s * 0.06, ey - s * 0.1, x - s * 0.02, ey - s * 0.06),
                       ("seg", x + s * 0.06, ey - s * 0.1, x + s * 0.02, ey - s * 0.06)], w * 0.5, ink)
    elif eyes == "flat":
        c.strokes([("seg", lx - s * 0.06, ey, lx + s * 0.06, ey), ("seg", rx - s * 0.06, ey, rx + s * 0.06, ey)],
                  w * 0.8, ink)
    elif eyes == "raised":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.ellipse(rx, ey, s * 0.05, s * 0.07, ink)
        c.strokes([("seg", rx - s * 0.07, ey - s * 0.16, rx + s * 0.07, ey - s * 0.2)], w * 0.6, ink)
    elif eyes == "closed":
        c.strokes([("arc", lx, ey + s * 0.03, s * 0.06, 200, 340), ("arc", rx, ey + s * 0.03, s * 0.06, 200, 340)],
                  w * 0.7, ink)
    elif eyes == "wink":
        c.ellipse(lx, ey, s * 0.05, s * 0.07, ink)
        c.strokes([("seg", rx - s * 0.06, ey, rx + s * 0.06, ey)], w * 0.8, ink)
    my = s * 0.66
    if mouth == "smile":
        c.strokes([("arc", r, s * 0.5, s * 0.2, 30, 150)], w * 0.8, ink)
    elif mouth == "grin":
        c.polygon(_clockwise([(s * 0.28, s * 0.58), (s * 0.72, s * 0.58), (s * 0.5, s * 0.8)]), ink)
    elif mouth == "frown":
        c.strokes([("arc", r, s * 0.82, s * 0.16, 215, 325)], w * 0.8, ink)
    elif mouth == "flat":
        c.strokes([("seg", s * 0.36, my, s * 0.64, my)], w * 0.8, ink)
    elif mouth == "o":
        c.ellipse(r, my + s * 0.02, s * 0.06, s * 0.07, ink)
    elif mouth == "O":
        c.ellipse(r, my + s * 0.02, s * 0.1, s * 0.12, ink)
    elif mouth == "kiss":
        c.ellipse(r, my, s * 0.05, s * 0.045, solid(0xC8281A))
    elif mouth == "wave":
        c.strokes([("arc", s * 0.4, my, s * 0.08, 180, 360), ("arc", s * 0.56, my, s * 0.08, 0, 180)], w * 0.7, ink)
    if extra == "tear":
        c.ellipse(lx, s * 0.56, s * 0.04, s * 0.06, solid(0x7CC2F6))
    elif extra == "heart":
        c.ellipse(s * 0.74, s * 0.62, s * 0.05, s * 0.05, solid(0xE8403A))
        c.ellipse(s * 0.82, s * 0.62, s * 0.05, s * 0.05, solid(0xE8403A))
        c.polygon(_clockwise([(s * 0.7, s * 0.64), (s * 0.86, s * 0.64), (s * 0.78, s * 0.74)]), solid(0xE8403A))
    return c


def chat_frames():
    """ui/chat/chat.atf: the chat button, the chat window's buttons (drawn at 0.8 by the windows), the fifteen
    emoticons and the picker's background."""
    frames = button_pair("chatButton", 80, 80, "teal", round_face=True)
    frames += button_pair("smiley", 80, 80, "orange", round_face=True)
    for name in FACES_OF_EMOTICONS:
        frames.append((name, 48, 48, lambda n=name: emoticon(48, n)))
    frames.append(("smileyBg", 280, 176, lambda: plate(280, 176, 14, INK, (0x2E3850, 0x222A3C), 2, (GOLD, GOLD_DARK), 2)))
    return frames + blink_frames()


def blink_frames():
    frames = []
    for name, (top, bottom, _eyes, mouth, extra) in FACES_OF_EMOTICONS.items():
        blink = name + "_1"

        def draw(n=blink, face=(top, bottom, "closed", mouth, extra)):
            FACES_OF_EMOTICONS.setdefault(n, face)
            try:
                return emoticon(48, n)
            finally:
                FACES_OF_EMOTICONS.pop(n, None)

        frames.append((blink, 48, 48, draw))
    return frames
