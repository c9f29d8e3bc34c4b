#!/usr/bin/env python3
"""Writes the start-up logo's sprite sheet: 107 frames of 96 x 96 pixels, 12 to a row (demo/logo/ruvologo.png).

A ring of eight dots turns and fills in while a bar grows under it; the last frames hold still. Only the
standard library is used, so the sheet can be remade anywhere: python3 tools/logo/make_logo.py [OUTPUT]
"""
import math
import struct
import sys
import zlib
from pathlib import Path

FRAMES = 107
SIDE = 96
COLUMNS = 12


def frame_pixel(frame, x, y):
    t = min(frame, 90) / 90.0
    cx = cy = SIDE / 2 - 6
    # Ring of dots.
    for i in range(8):
        angle = 2 * math.pi * i / 8 + t * math.pi
        dx = cx + math.cos(angle) * 30
        dy = cy + math.sin(angle) * 30
        if (x - dx) ** 2 + (y - dy) ** 2 <= 36:
            lit = i / 8.0 <= t
            return (255, 196, 64, 255) if lit else (90, 90, 110, 255)
    # Centre disc grows in.
    if (x - cx) ** 2 + (y - cy) ** 2 <= (14 * t) ** 2:
        return (230, 80, 60, 255)
    # Progress bar.
    if 84 <= y < 88 and 8 <= x < 8 + int(80 * t):
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "demo/logo/ruvologo.png"
    rows = (FRAMES + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * SIDE, rows * SIDE
    pixels = bytearray(width * height * 4)
    for f in range(FRAMES):
        ox, oy = (f % COLUMNS) * SIDE, (f // COLUMNS) * SIDE
        for y in range(SIDE):
            for x in range(SIDE):
                r, g, b, a = frame_pixel(f, x, y)
                i = ((oy + y) * width + ox + x) * 4
                pixels[i:i + 4] = bytes((r, g, b, a))
    raw = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png)


if __name__ == "__main__":
    main()
