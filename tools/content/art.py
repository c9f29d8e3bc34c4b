"""Small deterministic vector drawing for the demo's generated art: anti-aliased shapes from signed distances
on an RGBA canvas, a shelf packer for atlases, the atlas XML and a PNG writer made of zlib and struct alone.

Every number is computed in Python floats and rounded the same way each run, so the same input gives the same
bytes. Colours are 0xRRGGBB integers with a separate alpha in 0..1.
"""
import math
import struct
import zlib


def rgb(value, alpha=1.0):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


def mix(a, b, t):
    """The colour between a and b (rgb tuples) at t in 0..1."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def vertical(top, bottom, y0, y1):
    """A paint that runs from `top` at y0 to `bottom` at y1."""
    top, bottom = rgb(top), rgb(bottom)
    span = max(y1 - y0, 1e-9)

    def paint(_x, y):
        return mix(top, bottom, min(max((y - y0) / span, 0.0), 1.0))
    return paint


def solid(colour, alpha=1.0):
    value = rgb(colour, alpha)
    return lambda _x, _y: value


class Canvas:
    """Straight-alpha RGBA, floats while drawing; bytes() rounds once at the end."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        a = colour[3] * coverage
        if a <= 0:
            return
        p = self.px[y * self.width + x]
        out = a + p[3] * (1 - a)
        if out <= 0:
            return
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out
        p[3] = out

    def shade(self, distance, bounds, paint, grow=0.0):
        """Fills where distance(x, y) < 0 (pixel centres), softened over one pixel; `grow` widens the shape."""
        x0, y0, x1, y1 = bounds
        x0 = max(int(math.floor(x0 - grow - 1)), 0)
        y0 = max(int(math.floor(y0 - grow - 1)), 0)
        x1 = min(int(math.ceil(x1 + grow + 1)), self.width)
        y1 = min(int(math.ceil(y1 + grow + 1)), self.height)
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = distance(cx, cy) - grow
                if d >= 0.5:
                    continue
                coverage = 1.0 if d <= -0.5 else 0.5 - d
                self.blend(x, y, paint(cx, cy), coverage)

    def rrect(self, x0, y0, x1, y1, radius, paint, inset=0.0):
        """A rounded rectangle, shrunk by `inset` on every side (its radius shrinks with it)."""
        x0, y0, x1, y1 = x0 + inset, y0 + inset, x1 - inset, y1 - inset
        radius = max(min(radius - inset, (x1 - x0) / 2, (y1 - y0) / 2), 0.0)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def distance(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
            return outside + min(max(qx, qy), 0.0) - radius
        self.shade(distance, (x0, y0, x1, y1), paint)

    def ellipse(self, cx, cy, rx, ry, paint):
        def distance(x, y):
            # Scaled circle distance: exact enough for the small ellipses drawn here.
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1) * min(rx, ry)
        self.shade(distance, (cx - rx, cy - ry, cx + rx, cy + ry), paint)

    def strokes(self, parts, width, paint, bounds=None):
        """Round-capped strokes along segments ("seg", x0, y0, x1, y1), arcs ("arc", cx, cy, r, a0, a1 in
        degrees, y down) and dots ("dot", x, y); all share one distance, so crossings do not darken."""
        half = width / 2

        def distance(x, y):
            return min(part_distance(p, x, y) for p in parts) - half
        self.shade(distance, bounds or (0, 0, self.width, self.height), paint)

    def polygon(self, points, paint):
        """A convex polygon given clockwise on screen (y down)."""
        edges = []
        for i, (ax, ay) in enumerate(points):
            bx, by = points[(i + 1) % len(points)]
            length = math.hypot(bx - ax, by - ay)
            edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

        def distance(x, y):
            return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shade(distance, (min(xs), min(ys), max(xs), max(ys)), paint)

    def bytes(self):
        out = bytearray()
        for r, g, b, a in self.px:
            alpha = int(a * 255 + 0.5)
            if alpha == 0:
                out += b"\0\0\0\0"
            else:
                out += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), alpha))
        return bytes(out)



class Scaled(Canvas):
    """A drawing of `width` x `height` put on `target` `scale` times larger, its corner at (dx, dy): every shape
    drawn here lands there, so a figure drawn for one size serves another."""

    def __init__(self, target, width, height, scale, dx, dy):
        self.width, self.height = width, height
        self.target, self.scale, self.dx, self.dy = target, scale, dx, dy

    def shade(self, distance, bounds, paint, grow=0.0):
        s, dx, dy = self.scale, self.dx, self.dy
        x0, y0, x1, y1 = bounds
        self.target.shade(lambda x, y: distance((x - dx) / s, (y - dy) / s) * s,
                          (x0 * s + dx, y0 * s + dy, x1 * s + dx, y1 * s + dy),
                          lambda x, y: paint((x - dx) / s, (y - dy) / s), grow * s)

def discs(size, *rings):
    """A square canvas and its radius, with centred discs painted from the outside in: each ring is (how far in
    from the edge it starts, paint). The round icons' rim and face."""
    c = Canvas(size, size)
    r = size / 2
    for inset, paint in rings:
        c.ellipse(r, r, r - inset, r - inset, paint)
    return c, r


def part_distance(part, x, y):
    kind = part[0]
    if kind == "seg":
        _, ax, ay, bx, by = part
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
        t = min(max(t, 0.0), 1.0)
        return math.hypot(x - ax - t * dx, y - ay - t * dy)
    if kind == "arc":
        _, cx, cy, r, a0, a1 = part
        angle = math.degrees(math.atan2(y - cy, x - cx))
        while angle < a0:
            angle += 360
        if angle <= a1:
            return abs(math.hypot(x - cx, y - cy) - r)
        ends = (a0, a1)
        return min(math.hypot(x - cx - r * math.cos(math.radians(a)), y - cy - r * math.sin(math.radians(a)))
                   for a in ends)
    if kind == "dot":
        _, px, py = part
        return math.hypot(x - px, y - py)
    raise ValueError(kind)


def pack(sizes, width, height, gap=1):
    """Places (name, w, h) rectangles, tallest first, each at the lowest spot of a skyline (leftmost on a tie).
    Positions are multiples of 4, so no compressed 4x4 block holds pixels of two frames. Raises ValueError when
    they do not fit."""
    columns = [0] * (width // 4)
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    places = {}
    for name, w, h in order:
        span = (w + gap + 3) // 4
        best = None
        for col in range(0, len(columns) - (w + 3) // 4 + 1):
            top = max(columns[col:col + span])
            if best is None or top < best[0]:
                best = (top, col)
        if best is None or best[0] + h > height:
            raise ValueError("atlas %dx%d too small for %s" % (width, height, name))
        top, col = best
        places[name] = (col * 4, top)
        bottom = (top + h + gap + 3) // 4 * 4
        for i in range(col, min(col + span, len(columns))):
            columns[i] = bottom
    return places


def atlas_xml(image_path, frames):
    """frames: (name, x, y, w, h) in the order to write."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<TextureAtlas imagePath="%s">' % image_path]
    for name, x, y, w, h in frames:
        quoted = name.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
        lines.append('  <SubTexture name="%s" x="%d" y="%d" width="%d" height="%d"/>' % (quoted, x, y, w, h))
    lines.append("</TextureAtlas>")
    return "\n".join(lines) + "\n"


def png_bytes(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    stride = width * 4
    raw = b"".join(b"\0" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def compose_bytes(width, height, frames):
    """The RGBA bytes of one atlas from drawn frames, a list of (name, canvas, x, y). An empty pixel is four zero
    bytes, so only the frames' own pixels are rounded (a float sheet of the whole atlas costs far more)."""
    out = bytearray(width * height * 4)
    for _name, canvas, fx, fy in frames:
        assert fx + canvas.width <= width and fy + canvas.height <= height, _name
        data = canvas.bytes()
        stride = canvas.width * 4
        for y in range(canvas.height):
            start = ((fy + y) * width + fx) * 4
            out[start:start + stride] = data[y * stride:(y + 1) * stride]
    return bytes(out)
