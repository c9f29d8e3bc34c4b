"""The mail atlas (ui/mail/mail.atf): the closed and the opened envelope of a mail row and the parchment half
the mail pop-up shows twice (the second one mirrored, the two one sheet), and the points icon of the common
atlas. Nothing here writes words."""
from art import Canvas, discs, solid, vertical
from window_shapes import fitted
from ui_art import GOLD, GOLD_DARK, INK, PARCHMENT_BOTTOM, PARCHMENT_EDGE, PARCHMENT_TOP, RED_BOTTOM, RED_TOP

MAIL_RES = "ui/mail/mail"
PAPER, PAPER_DARK, SEAL = 0xF2E4C4, 0xD8C298, 0xB83A2A


def envelope(w, h, opened):
    c = Canvas(w, h)
    top = h * 0.34 if opened else 0
    if opened:
        # The flap stands open above the body, a letter showing in the mouth.
        c.polygon([(2, top + 2), (w / 2, 1), (w - 2, top + 2)], solid(PAPER_DARK))
        c.rrect(w * 0.16, 6, w * 0.84, h * 0.7, 4, vertical(0xFFFFFF, 0xEFE8D8, 6, h * 0.7))
        c.strokes([("seg", w * 0.26, h * 0.22 + i * 9, w * 0.74, h * 0.22 + i * 9) for i in range(3)], 2.4,
                  solid(0x9C8A6A))
    c.rrect(1, top + 1, w - 1, h - 1, 6, solid(INK))
    c.rrect(1, top + 1, w - 1, h - 1, 6, vertical(PAPER, PAPER_DARK, top, h), inset=2)
    c.strokes([("seg", 4, h - 4, w / 2, top + (h - top) * 0.5), ("seg", w - 4, h - 4, w / 2, top + (h - top) * 0.5)],
              2.0, solid(0x9C8258))
    if not opened:
        c.polygon([(3, 3), (w - 3, 3), (w / 2, h * 0.58)], vertical(0xFBF1D8, PAPER_DARK, 0, h * 0.58))
        c.ellipse(w / 2, h * 0.55, 10, 10, vertical(RED_TOP, RED_BOTTOM, h * 0.55 - 10, h * 0.55 + 10))
        c.ellipse(w / 2, h * 0.55, 4, 4, solid(SEAL, 0.8))
    return c


def parchment(w, h):
    c = Canvas(w, h)
    # The half runs past its inner edge, its border and rounded corners cut off there: the mirrored twin
    # continues it as one sheet, for the body and the attachment row are laid across the middle.
    c.rrect(0, 0, w + 20, h, 14, solid(PARCHMENT_EDGE))
    c.rrect(0, 0, w + 20, h, 14, vertical(PARCHMENT_TOP, PARCHMENT_BOTTOM, 0, h), inset=3)
    return c


def points_icon(size):
    c, r = discs(size, (1, solid(INK)), (3, vertical(0x8FD0FF, 0x2A6FC0, 3, size - 3)))
    c.polygon([(r, r - 9), (r + 8, r), (r, r + 9), (r - 8, r)], vertical(GOLD, GOLD_DARK, r - 9, r + 9))
    return c


def atlases():
    """(resource path without the extension, size, frames) of the mail atlas and the common frame it adds."""
    mail = [
        ("mail", 110, 80, lambda: envelope(110, 80, False)),
        ("mailOpen", 110, 80, lambda: envelope(110, 80, True)),
        ("mailDi", 270, 540, lambda: parchment(270, 540)),
    ]
    common = [("integral", 36, 36, lambda: points_icon(36))]
    return [(MAIL_RES, fitted(mail), mail), ("ui/Common/common2", fitted(common), common)]
