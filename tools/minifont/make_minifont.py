#!/usr/bin/env python3
"""Draws the built-in "mini" pixel font and writes it as C++ data.

The glyphs are drawn here as rows of '#' (ink) and '.' (empty), each with the row of its top edge relative to the
line's top: capitals, digits and ascenders stand on rows 2 to 6, the small letters on rows 3 to 6, descenders reach
row 8, accents sit above with one empty row between (the baseline is row 7). Accented letters are composed from a
base letter and an accent. A glyph advances by its width plus one column, plus its x offset (the narrow marks stand
one column in, the underscore one column out so that a run of them joins).

The sheet is packed in eight shelves, tallest glyphs first. A few glyphs keep fixed regions, which callers and tests
rely on; the rest fill the shelves around them, first fit.
It is stored as the class expects: a zlib stream (RFC 1950, best compression) of ARGB bytes, written as big-endian
32-bit words, beside the font's XML description.

Deterministic: the same script writes the same files. Run from the repository root:
    python3 tools/minifont/make_minifont.py
It writes scene/text/MiniBitmapFontData.inc and tools/minifont/sheet.png (a preview at 4x).
"""

import os
import struct
import sys
import zlib

SHEET_W, SHEET_H = 128, 64
BASE = 7
# The shelves' top rows; a shelf holds glyphs up to the next shelf's top less one empty row.
SHELVES = [1, 11, 19, 27, 33, 39, 45, 51]
LAST_SHELF_HEIGHT = 4
# The rightmost column a region may start at.
MAX_X = 123
# Where the space's empty region is declared, below the last shelf.
SPACE = dict(x=6, y=56, yoffset=127, xadvance=3)

# code: (top row, rows, x offset)
G = {}


def glyph(ch, top, rows, xoffset=0):
    G[ord(ch) if isinstance(ch, str) else ch] = (top, rows.split("/"), xoffset)


# Capitals: mostly five columns.
for ch, rows in {
    "A": ".###./#...#/#####/#...#/#...#", "B": "####./#...#/####./#...#/####.", "C": ".####/#..../#..../#..../.####",
    "D": "####./#...#/#...#/#...#/####.", "E": "####/#.../###./#.../####", "F": "####/#.../###./#.../#...",
    "G": ".####/#..../#..##/#...#/.###.", "H": "#...#/#...#/#####/#...#/#...#", "I": "###/.#./.#./.#./###",
    "J": "...#/...#/...#/#..#/.##.", "K": "#...#/#..#./###../#..#./#...#", "L": "#.../#.../#.../#.../####",
    "M": "#...#/##.##/#.#.#/#...#/#...#", "N": "#...#/##..#/#.#.#/#..##/#...#", "O": ".###./#...#/#...#/#...#/.###.",
    "P": "####./#...#/####./#..../#....", "Q": ".###./#...#/#...#/#..#./.##.#", "R": "####./#...#/####./#..#./#...#",
    "S": ".####/#..../.###./....#/####.", "T": "#####/..#../..#../..#../..#..", "U": "#...#/#...#/#...#/#...#/.###.",
    "V": "#...#/#...#/.#.#./.#.#./..#..", "W": "#...#/#...#/#.#.#/##.##/#...#", "X": "#...#/.#.#./..#../.#.#./#...#",
    "Y": "#...#/.#.#./..#../..#../..#..", "Z": "#####/...#./..#../.#.../#####",
}.items():
    glyph(ch, 2, rows)

# Digits: four columns each, so that numbers keep their width as they change.
for ch, rows in {
    "0": ".##./#..#/#..#/#..#/.##.", "1": ".#../##../.#../.#../###.", "2": "###./...#/.##./#.../####",
    "3": "###./...#/.##./...#/###.", "4": "#..#/#..#/####/...#/...#", "5": "####/#.../###./...#/###.",
    "6": ".##./#.../###./#..#/.##.", "7": "####/...#/..#./.#../.#..", "8": ".##./#..#/.##./#..#/.##.",
    "9": ".##./#..#/.###/...#/.##.",
}.items():
    glyph(ch, 2, rows)

# Small letters: x-height 4, ascenders as tall as the capitals, the dots of i and j on the capitals' top row.
for ch, top, rows in [
    ("a", 3, ".###/#..#/#..#/.###"), ("b", 2, "#.../###./#..#/#..#/###."), ("c", 3, ".###/#.../#.../.###"),
    ("d", 2, "...#/.###/#..#/#..#/.###"), ("e", 3, ".##./####/#.../.###"), ("f", 2, "..#/.#./###/.#./.#."),
    ("g", 3, ".###/#..#/#..#/.###/...#/###."), ("h", 2, "#.../###./#..#/#..#/#..#"), ("i", 2, "#/./#/#/#"),
    ("j", 2, ".#/../.#/.#/.#/.#/#."), ("k", 2, "#.../#..#/###./#.#./#..#"), ("l", 2, "#/#/#/#/#"),
    ("m", 3, "####./#.#.#/#.#.#/#.#.#"), ("n", 3, "###./#..#/#..#/#..#"), ("o", 3, ".##./#..#/#..#/.##."),
    ("p", 3, "###./#..#/#..#/###./#.../#..."), ("q", 3, ".###/#..#/#..#/.###/...#/...#"),
    ("r", 3, "#.##/##../#.../#..."), ("s", 3, ".###/##../..##/###."), ("t", 2, ".#../####/.#../.#../..##"),
    ("u", 3, "#..#/#..#/#..#/.###"), ("v", 3, "#...#/#...#/.#.#./..#.."), ("w", 3, "#...#/#.#.#/#.#.#/.#.#."),
    ("x", 3, "#..#/.##./.##./#..#"), ("y", 3, "#..#/#..#/#..#/.###/...#/.##."), ("z", 3, "####/..#./.#../####"),
]:
    glyph(ch, top, rows)

# ASCII punctuation; the one-column marks stand one column in.
for ch, top, rows, xoffset in [
    ("!", 2, "#/#/#/./#", 1), ('"', 2, "#.#/#.#", 0), ("#", 2, ".#.#./#####/.#.#./#####/.#.#.", 0),
    ("$", 1, "..#../.####/#.#../.###./..#.#/####./..#..", 0), ("%", 2, "##..#/##.#./..#../.#.##/#..##", 0),
    ("&", 2, ".#../#.#./.#../#.#./.#.#", 0), ("'", 2, "#/#", 1), ("(", 2, ".#/#./#./#./.#", 0),
    (")", 2, "#./.#/.#/.#/#.", 0), ("*", 3, "#.#/.#./#.#", 0), ("+", 3, ".#./###/.#.", 0), (",", 6, ".#/#.", 0),
    ("-", 4, "###", 0), (".", 6, "#", 1), ("/", 2, "...#/..#./..#./.#../#...", 0), (":", 4, "#/./#", 1),
    (";", 4, ".#/../.#/#.", 0), ("<", 2, "..#/.#./#../.#./..#", 0), ("=", 3, "###/.../###", 0),
    (">", 2, "#../.#./..#/.#./#..", 0), ("?", 2, "###./...#/.##./..../.#..", 0),
    ("@", 2, ".###./#.###/#.#.#/#.##./.###.", 0), ("[", 2, "##/#./#./#./##", 0),
    ("\\", 2, "#.../.#../.#../..#./...#", 0), ("]", 2, "##/.#/.#/.#/##", 0), ("^", 2, ".#./#.#", 0),
    ("_", 7, "####", -1), ("`", 2, "#./.#", 0), ("{", 2, ".##/.#./#../.#./.##", 0), ("|", 2, "#/#/#/#/#", 1),
    ("}", 2, "##./.#./..#/.#./##.", 0), ("~", 3, ".#.#/#.#.", 0),
]:
    glyph(ch, top, rows, xoffset)

# Latin-1 symbols (the letters with accents are composed below).
# The fractions: a small digit above, a slash, a small digit below.
FOUR_BELOW = ["....#.#.#", "...#..###", "...#....#"]
for code, top, rows, xoffset in [
    (161, 3, "#/./#/#/#", 1), (162, 2, "..#./.###/#.#./#.#./.###/..#.", 0), (163, 2, "..##/.#../###./.#../####", 0),
    (164, 2, "#...#/.###./.#.#./.###./#...#", 0), (165, 2, "#...#/.#.#./#####/..#../#####", 0),
    (166, 2, "#/#/./#/#", 1), (167, 2, ".###/#.../.##./#..#/.##./...#/###.", 0), (168, 2, "#.#", 0),
    (169, 0, ".#####./#.....#/#..##.#/#.#...#/#..##.#/#.....#/.#####.", 0), (170, 2, ".##/#.#/.##/.../###", 0),
    (171, 3, ".#.#/#.#./.#.#", 0), (172, 4, "####/...#", 0), (173, 4, "###", 0),
    (174, 0, ".#####./#.....#/#.##..#/#.#.#.#/#.##..#/#.#.#.#/.#####.", 0), (175, 1, "####", 0),
    (176, 2, ".#./#.#/.#.", 0), (177, 2, ".#./###/.#./.../###", 0), (178, 1, "##./..#/.#./###", 0),
    (179, 1, "##./.##/..#/##.", 0), (180, 2, ".#/#.", 0), (181, 3, "#..#/#..#/#..#/###./#.../#...", 0),
    (182, 2, ".###/##.#/.#.#/..##/...#", 0), (183, 4, "#", 1), (184, 7, ".#/#.", 0), (185, 1, ".#/##/.#/.#", 0),
    (186, 2, ".#./#.#/.#./.../###", 0), (187, 3, "#.#./.#.#/#.#.", 0),
    (188, 1, "/".join([".#...#...", "##...#...", ".#..#...."] + FOUR_BELOW), 0),
    (189, 1, "/".join([".#...#...", "##...#...", ".#..#....", "....#.##.", "...#...#.", "...#..###"]), 0),
    (190, 1, "/".join(["###..#...", ".##..#...", "###.#...."] + FOUR_BELOW), 0),
    (191, 3, ".#../..../.#../#.../.###", 0),
    (198, 2, ".####/#.#../#####/#.#../#.###", 0), (208, 2, ".###./.#..#/###.#/.#..#/.###.", 0),
    (215, 3, "#.#/.#./#.#", 0), (216, 2, ".###./#..##/#.#.#/##..#/.###.", 0),
    (222, 2, "#..../####./#...#/####./#....", 0), (223, 2, ".##./#..#/#.#./#..#/#.#.", 0),
    (230, 3, ".###./#.#.#/#.##./.####", 0), (240, 1, "##../.##./.###/#..#/#..#/.##.", 0),
    (247, 2, ".#./.../###/.../.#.", 0), (248, 3, ".###/#.##/##.#/###.", 0),
    (254, 2, "#.../###./#..#/#..#/###./#.../#...", 0),
    (8364, 2, "..###/.#.../####./.#.../..###", 0),
]:
    glyph(code, top, rows, xoffset)

# Accents, drawn with their last row one empty row above the letter. Over the five-column capitals the tilde
# takes three rows, so that its wave spans the letter.
GRAVE, ACUTE, CIRC, TILDE, DIAER, RING = "#./.#", ".#/#.", ".#./#.#", ".#.#/#.#.", "#.#", ".#./#.#/.#."
WIDE_TILDE = ".#.../#.#.#/...#."
COMPOSED = {
    192: ("A", GRAVE), 193: ("A", ACUTE), 194: ("A", CIRC), 195: ("A", WIDE_TILDE), 196: ("A", DIAER),
    197: ("A", RING), 200: ("E", GRAVE), 201: ("E", ACUTE), 202: ("E", CIRC), 203: ("E", DIAER),
    204: ("I", GRAVE), 205: ("I", ACUTE), 206: ("I", CIRC), 207: ("I", DIAER), 209: ("N", WIDE_TILDE),
    210: ("O", GRAVE), 211: ("O", ACUTE), 212: ("O", CIRC), 213: ("O", WIDE_TILDE), 214: ("O", DIAER),
    217: ("U", GRAVE), 218: ("U", ACUTE), 219: ("U", CIRC), 220: ("U", DIAER), 221: ("Y", ACUTE),
    224: ("a", GRAVE), 225: ("a", ACUTE), 226: ("a", CIRC), 227: ("a", TILDE), 228: ("a", DIAER), 229: ("a", RING),
    232: ("e", GRAVE), 233: ("e", ACUTE), 234: ("e", CIRC), 235: ("e", DIAER),
    236: ("dotless i", GRAVE), 237: ("dotless i", ACUTE), 238: ("dotless i", CIRC), 239: ("dotless i", DIAER),
    241: ("n", TILDE), 242: ("o", GRAVE), 243: ("o", ACUTE), 244: ("o", CIRC), 245: ("o", TILDE), 246: ("o", DIAER),
    249: ("u", GRAVE), 250: ("u", ACUTE), 251: ("u", CIRC), 252: ("u", DIAER), 253: ("y", ACUTE), 255: ("y", DIAER),
}
DOTLESS_I = (3, ["#", "#", "#", "#"], 0)


def width_of(rows):
    return max(len(r) for r in rows)


def compose(base, accent):
    top, rows, _ = DOTLESS_I if base == "dotless i" else G[ord(base)]
    acc = accent.split("/")
    w = max(width_of(rows), width_of(acc))
    shift = (w - width_of(acc)) // 2
    atop = top - 1 - len(acc)
    out = [("." * shift + r).ljust(w, ".") for r in acc] + ["." * w]
    out += [r.ljust(w, ".") for r in rows]
    return atop, out, 0


for code, (base, accent) in COMPOSED.items():
    G[code] = compose(base, accent)

# Cedilla under C and c.
for code, base in ((199, "C"), (231, "c")):
    top, rows, _ = G[ord(base)]
    w = width_of(rows)
    pad = (w - 2) // 2
    G[code] = (top, rows + ["." * pad + ".#".ljust(w - pad, "."), "." * pad + "#.".ljust(w - pad, ".")], 0)

CODES = list(range(33, 127)) + list(range(161, 256)) + [8364]
missing = [c for c in CODES if c not in G]
if missing:
    sys.exit("no artwork for %s" % missing)

# Regions the font's description promises to callers and tests: code -> (x, y).
PINNED = {195: (1, 1), 106: (13, 19), 103: (54, 19), 65: (72, 27), 33: (37, 45), 97: (67, 45)}


def shelf_height(index):
    if index + 1 < len(SHELVES):
        return SHELVES[index + 1] - SHELVES[index] - 1
    return LAST_SHELF_HEIGHT


def pack():
    """Places glyphs in the shelves, tallest first, around the pinned ones; returns {code: (x, y)}."""
    def size(code):
        rows = G[code][1]
        return width_of(rows), len(rows)

    taken = [[] for _ in SHELVES]  # per shelf: (x, width) of the regions placed
    placed = {}
    for code, (x, y) in PINNED.items():
        shelf = SHELVES.index(y)
        w, h = size(code)
        if h > shelf_height(shelf):
            sys.exit("pinned glyph %d is taller than its shelf" % code)
        taken[shelf].append((x, w))
        placed[code] = (x, y)

    def fits(shelf, x, w):
        if x > MAX_X or x + w > SHEET_W - 1:
            return False
        return all(x + w < ox or x > ox + ow for ox, ow in taken[shelf])

    order = sorted((c for c in CODES if c not in PINNED),
                   key=lambda c: (-size(c)[1], c))
    shelf = 0
    for code in order:
        w, h = size(code)
        while True:
            if shelf == len(SHELVES):
                sys.exit("the glyphs do not fit on the sheet (at %d)" % code)
            if h <= shelf_height(shelf):
                x = next((x for x in range(1, MAX_X + 1) if fits(shelf, x, w)), None)
                if x is not None:
                    break
            shelf += 1
        taken[shelf].append((x, w))
        placed[code] = (x, SHELVES[shelf])
    return placed


def main():
    placed = pack()
    pixels = bytearray(SHEET_W * SHEET_H * 4)  # A, R, G, B per pixel; transparent
    for code, (x, y) in placed.items():
        for row, line in enumerate(G[code][1]):
            for col, c in enumerate(line):
                if c == "#":
                    i = ((y + row) * SHEET_W + x + col) * 4
                    pixels[i:i + 4] = b"\xff\xff\xff\xff"
    stream = zlib.compress(bytes(pixels), 9)
    assert stream[:2] == b"\x78\xda"
    stream += b"\0" * (-len(stream) % 4)
    words = struct.unpack(">%dI" % (len(stream) // 4), stream)

    chars = ['<char id="32" x="%(x)d" y="%(y)d" width="0" height="0" xoffset="0" yoffset="%(yoffset)d" '
             'xadvance="%(xadvance)d" page="0" chnl="15"/>' % SPACE]
    for code in CODES:
        x, y = placed[code]
        top, rows, xoffset = G[code]
        w, h = width_of(rows), len(rows)
        chars.append('<char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" yoffset="%d" xadvance="%d" '
                     'page="0" chnl="15"/>' % (code, x, y, w, h, xoffset, top, xoffset + w + 1))
    xml = ('<?xml version="1.0" encoding="UTF-8"?>\n<font>\n'
           '  <info face="mini" size="8" bold="0" italic="0" smooth="0"/>\n'
           '  <common lineHeight="8" base="%d" scaleW="%d" scaleH="%d" pages="1" packed="0"/>\n'
           '  <chars count="%d">\n' % (BASE, SHEET_W, SHEET_H, len(chars)) +
           "".join("    %s\n" % c for c in chars) + "  </chars>\n</font>\n")

    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "scene", "text", "MiniBitmapFontData.inc")
    with open(out, "w") as f:
        f.write("// Generated by tools/minifont/make_minifont.py; do not edit.\n")
        f.write("// The glyph sheet: a zlib stream of %d ARGB bytes as big-endian 32-bit words.\n" % len(pixels))
        f.write("constexpr std::uint32_t kBitmapData[] = {\n")
        for i in range(0, len(words), 8):
            f.write("    " + ", ".join("0x%08x" % w for w in words[i:i + 8]) + ",\n")
        f.write("};\n\n// The font description, BMFont XML.\nconstexpr char kXmlData[] = R\"xml(")
        f.write(xml)
        f.write(")xml\";\n")

    # A 4x preview on grey, for people.
    scale = 4
    raw = bytearray()
    for y in range(SHEET_H * scale):
        raw.append(0)
        for x in range(SHEET_W * scale):
            a = pixels[((y // scale) * SHEET_W + x // scale) * 4]
            raw += b"\xff\xff\xff" if a else b"\x40\x40\x40"

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SHEET_W * scale, SHEET_H * scale, 8, 2, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(os.path.join(root, "tools", "minifont", "sheet.png"), "wb") as f:
        f.write(png)
    print("%d glyphs, %d words, %s" % (len(chars), len(words), out))


if __name__ == "__main__":
    main()
