#!/usr/bin/env python3
"""Draws the built-in "mini" pixel font and writes it as C++ data.

The glyphs are drawn here as rows of '#' (ink) and '.' (empty), each with the row of its top edge relative to the
line's top (the baseline is row 7). Accented letters are composed from a base letter and an accent. The sheet is
packed row by row, tallest glyphs first, and stored as the class expects: a zlib stream (RFC 1950, best
compression) of ARGB bytes, written as big-endian 32-bit words, beside the font's XML description.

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

# code: (top row, rows)
G = {}


def glyph(ch, top, rows):
    G[ord(ch) if isinstance(ch, str) else ch] = (top, rows.split("/"))


# Capitals and digits: 5 rows on the baseline.
for ch, rows in {
    "A": ".##./#..#/####/#..#/#..#", "B": "###./#..#/###./#..#/###.", "C": ".###/#.../#.../#.../.###",
    "D": "###./#..#/#..#/#..#/###.", "E": "####/#.../###./#.../####", "F": "####/#.../###./#.../#...",
    "G": ".###/#.../#.##/#..#/.###", "H": "#..#/#..#/####/#..#/#..#", "I": "###/.#./.#./.#./###",
    "J": "..##/...#/...#/#..#/.##.", "K": "#..#/#.#./##../#.#./#..#", "L": "#.../#.../#.../#.../####",
    "M": "#...#/##.##/#.#.#/#...#/#...#", "N": "#..#/##.#/#.##/#..#/#..#", "O": ".##./#..#/#..#/#..#/.##.",
    "P": "###./#..#/###./#.../#...", "Q": ".##./#..#/#..#/#.#./.#.#", "R": "###./#..#/###./#.#./#..#",
    "S": ".###/#.../.##./...#/###.", "T": "#####/..#../..#../..#../..#..", "U": "#..#/#..#/#..#/#..#/.##.",
    "V": "#...#/#...#/.#.#./.#.#./..#..", "W": "#...#/#...#/#.#.#/##.##/#...#", "X": "#..#/#..#/.##./#..#/#..#",
    "Y": "#...#/.#.#./..#../..#../..#..", "Z": "####/...#/.##./#.../####",
    "0": ".##./#..#/#..#/#..#/.##.", "1": ".#./##./.#./.#./###", "2": "###./...#/.##./#.../####",
    "3": "###./...#/.##./...#/###.", "4": "#..#/#..#/####/...#/...#", "5": "####/#.../###./...#/###.",
    "6": ".##./#.../###./#..#/.##.", "7": "####/...#/..#./.#../.#..", "8": ".##./#..#/.##./#..#/.##.",
    "9": ".##./#..#/.###/...#/.##.",
}.items():
    glyph(ch, 2, rows)

# Small letters: x-height 4, ascenders from row 1, descenders to row 8.
for ch, top, rows in [
    ("a", 3, ".###/#..#/#..#/.###"), ("b", 1, "#.../#.../###./#..#/#..#/###."), ("c", 3, ".###/#.../#.../.###"),
    ("d", 1, "...#/...#/.###/#..#/#..#/.###"), ("e", 3, ".##./####/#.../.###"),
    ("f", 1, "..##/.#../####/.#../.#../.#.."), ("g", 3, ".###/#..#/#..#/.###/...#/###."),
    ("h", 1, "#.../#.../###./#..#/#..#/#..#"), ("i", 1, "#/./#/#/#/#"), ("j", 1, ".#/../.#/.#/.#/.#/.#/#."),
    ("k", 1, "#.../#.../#..#/###./#.#./#..#"), ("l", 1, "#./#./#./#./#./.#"), ("m", 3, "####./#.#.#/#.#.#/#.#.#"),
    ("n", 3, "###./#..#/#..#/#..#"), ("o", 3, ".##./#..#/#..#/.##."), ("p", 3, "###./#..#/#..#/###./#.../#..."),
    ("q", 3, ".###/#..#/#..#/.###/...#/...#"), ("r", 3, "#.##/##../#.../#..."), ("s", 3, ".###/##../..##/###."),
    ("t", 2, ".#../####/.#../.#../..##"), ("u", 3, "#..#/#..#/#..#/.###"), ("v", 3, "#...#/#...#/.#.#./..#.."),
    ("w", 3, "#...#/#.#.#/#.#.#/.#.#."), ("x", 3, "#..#/.##./.##./#..#"), ("y", 3, "#..#/#..#/#..#/.###/...#/.##."),
    ("z", 3, "####/..#./.#../####"),
]:
    glyph(ch, top, rows)

# ASCII punctuation.
for ch, top, rows in [
    ("!", 2, "#/#/#/./#"), ('"', 1, "#.#/#.#"), ("#", 2, ".#.#./#####/.#.#./#####/.#.#."),
    ("$", 1, "..#../.####/#.#../.###./..#.#/####./..#.."), ("%", 2, "##..#/##.#./..#../.#.##/#..##"),
    ("&", 2, ".#../#.#./.#../#.#./.#.#"), ("'", 1, "#/#"), ("(", 1, ".#/#./#./#./#./.#"),
    (")", 1, "#./.#/.#/.#/.#/#."), ("*", 2, "#.#/.#./#.#"), ("+", 3, ".#./###/.#."), (",", 6, ".#/#."),
    ("-", 4, "###"), (".", 6, "#"), ("/", 2, "...#/..#./..#./.#../#..."), (":", 3, "#/./#"), (";", 3, ".#/../.#/#."),
    ("<", 2, "..#/.#./#../.#./..#"), ("=", 3, "###/.../###"), (">", 2, "#../.#./..#/.#./#.."),
    ("?", 2, "###./...#/.##./..../.#.."), ("@", 2, ".###./#.###/#.#.#/#.##./.###."), ("[", 1, "##/#./#./#./#./##"),
    ("\\", 2, "#.../.#../.#../..#./...#"), ("]", 1, "##/.#/.#/.#/.#/##"), ("^", 1, ".#./#.#"), ("_", 7, "####"),
    ("`", 1, "#./.#"), ("{", 1, "..#/.#./##./.#./.#./..#"), ("|", 1, "#/#/#/#/#/#/#"),
    ("}", 1, "#../.#./.##/.#./.#./#.."), ("~", 3, ".#.#/#.#."),
]:
    glyph(ch, top, rows)

# Latin-1 symbols (the letters with accents are composed below).
for code, top, rows in [
    (161, 3, "#/./#/#/#"), (162, 1, "..#./.###/#.#./#.#./.###/..#."), (163, 2, "..##/.#../###./.#../####"),
    (164, 2, "#...#/.###./.#.#./.###./#...#"), (165, 2, "#...#/.#.#./#####/..#../#####"),
    (166, 1, "#/#/#/./#/#/#"), (167, 1, ".###/#.../.##./#..#/.##./...#/###."), (168, 1, "#.#"),
    (169, 1, ".#####./#.....#/#..##.#/#.#...#/#..##.#/#.....#/.#####."), (170, 1, ".##/#.#/.##/.../###"),
    (171, 3, ".#.#/#.#./.#.#"), (172, 4, "####/...#"), (173, 4, "###"),
    (174, 1, ".#####./#.....#/#.##..#/#.#.#.#/#.##..#/#.#.#.#/.#####."), (175, 1, "####"), (176, 1, ".#./#.#/.#."),
    (177, 2, ".#./###/.#./.../###"), (178, 0, "##./..#/.#./###"), (179, 0, "##./.##/..#/##."),
    (180, 1, ".#/#."), (181, 3, "#..#/#..#/#..#/###./#.../#..."), (182, 2, ".###/##.#/.#.#/..##/...#"),
    (183, 4, "#"), (184, 7, ".#/#."), (185, 0, ".#/##/.#/.#"), (186, 1, ".#./#.#/.#./.../###"),
    (187, 3, "#.#./.#.#/#.#."), (188, 1, "#...#./#..#../#.#.../..#.#./.#.##./#..###/....#."),
    (189, 1, "#...#./#..#../#.#.../..###./.#...#/#...#./....###"),
    (190, 1, "##..#./.#.#../##.#../..#.#./.#.##./#..###/....#."), (191, 3, ".#/../.#/#./.#"),
    (198, 2, ".####/#.#../#####/#.#../#.###"), (208, 2, ".###./.#..#/###.#/.#..#/.###."),
    (215, 3, "#.#/.#./#.#"), (216, 2, ".###/#.##/#.##/##.#/###."), (222, 2, "#.../###./#..#/###./#..."),
    (223, 1, ".##./#..#/#.#./#..#/#..#/#.#."), (230, 3, ".###./#.#.#/#.##./.####"),
    (240, 1, "#.#./.#../.###/#..#/#..#/.##."), (247, 2, ".#./.../###/.../.#."), (248, 3, ".###/#.##/##.#/###."),
    (254, 1, "#.../#.../###./#..#/#..#/###./#.../#..."),
    (8364, 2, "..###/.#.../####./.#.../..###"),
]:
    glyph(code, top, rows)

# Accents, drawn with their last row just above the gap over the base letter.
GRAVE, ACUTE, CIRC, TILDE, DIAER, RING = "#./.#", ".#/#.", ".#./#.#", ".#.#/#.#.", "#.#", ".#./#.#/.#."
COMPOSED = {
    192: ("A", GRAVE), 193: ("A", ACUTE), 194: ("A", CIRC), 195: ("A", TILDE), 196: ("A", DIAER), 197: ("A", RING),
    200: ("E", GRAVE), 201: ("E", ACUTE), 202: ("E", CIRC), 203: ("E", DIAER),
    204: ("I", GRAVE), 205: ("I", ACUTE), 206: ("I", CIRC), 207: ("I", DIAER), 209: ("N", TILDE),
    210: ("O", GRAVE), 211: ("O", ACUTE), 212: ("O", CIRC), 213: ("O", TILDE), 214: ("O", DIAER),
    217: ("U", GRAVE), 218: ("U", ACUTE), 219: ("U", CIRC), 220: ("U", DIAER), 221: ("Y", ACUTE),
    224: ("a", GRAVE), 225: ("a", ACUTE), 226: ("a", CIRC), 227: ("a", TILDE), 228: ("a", DIAER), 229: ("a", RING),
    232: ("e", GRAVE), 233: ("e", ACUTE), 234: ("e", CIRC), 235: ("e", DIAER),
    236: ("dotless i", GRAVE), 237: ("dotless i", ACUTE), 238: ("dotless i", CIRC), 239: ("dotless i", DIAER),
    241: ("n", TILDE), 242: ("o", GRAVE), 243: ("o", ACUTE), 244: ("o", CIRC), 245: ("o", TILDE), 246: ("o", DIAER),
    249: ("u", GRAVE), 250: ("u", ACUTE), 251: ("u", CIRC), 252: ("u", DIAER), 253: ("y", ACUTE), 255: ("y", DIAER),
}
DOTLESS_I = (3, ["#", "#", "#", "#"])


def width_of(rows):
    return max(len(r) for r in rows)


def compose(base, accent):
    top, rows = DOTLESS_I if base == "dotless i" else G[ord(base)]
    acc = accent.split("/")
    w = max(width_of(rows), width_of(acc))
    shift = (w - width_of(acc)) // 2
    # The accent ends one empty row above the letter.
    atop = top - 1 - len(acc)
    out = [("." * shift + r).ljust(w, ".") for r in acc] + ["." * w]
    out += [r.ljust(w, ".") for r in rows]
    return atop, out


for code, (base, accent) in COMPOSED.items():
    G[code] = compose(base, accent)

# Cedilla under C and c.
for code, base in ((199, "C"), (231, "c")):
    top, rows = G[ord(base)]
    w = width_of(rows)
    pad = (w - 2) // 2
    G[code] = (top, rows + ["." * pad + ".#".ljust(w - pad, "."), "." * pad + "#.".ljust(w - pad, ".")])

CODES = list(range(33, 127)) + list(range(161, 256)) + [8364]
missing = [c for c in CODES if c not in G]
if missing:
    sys.exit("no artwork for %s" % missing)


def pack():
    """Places glyphs in shelves, tallest first; returns {code: (x, y, w, h, top)}."""
    items = sorted(CODES, key=lambda c: (-len(G[c][1]), c))
    placed = {}
    x, y, shelf = 1, 1, 0
    for code in items:
        top, rows = G[code]
        w, h = width_of(rows), len(rows)
        if x + w + 1 > SHEET_W:
            x, y, shelf = 1, y + shelf + 1, 0
        if shelf == 0:
            shelf = h
        placed[code] = (x, y, w, h, top)
        x += w + 1
    if y + shelf > SHEET_H:
        sys.exit("the glyphs do not fit on the sheet")
    return placed


def main():
    placed = pack()
    pixels = bytearray(SHEET_W * SHEET_H * 4)  # A, R, G, B per pixel; transparent
    for code, (x, y, w, h, _) in placed.items():
        for row, line in enumerate(G[code][1]):
            for col, c in enumerate(line):
                if c == "#":
                    i = ((y + row) * SHEET_W + x + col) * 4
                    pixels[i:i + 4] = b"\xff\xff\xff\xff"
    stream = zlib.compress(bytes(pixels), 9)
    assert stream[:2] == b"\x78\xda"
    stream += b"\0" * (-len(stream) % 4)
    words = struct.unpack(">%dI" % (len(stream) // 4), stream)

    chars = ['<char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="3" page="0" chnl="15"/>']
    for code in CODES:
        x, y, w, h, top = placed[code]
        chars.append('<char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="0" yoffset="%d" xadvance="%d" '
                     'page="0" chnl="15"/>' % (code, x, y, w, h, top, w + 1))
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
