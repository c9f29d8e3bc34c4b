"""The demo's effects: small atlases of glowing shapes drawn per frame, the effect configuration table that
animates them (config/effectConfig.inf), the particle table (config/particleEffectConfig.inf) and the short
sounds the skills play.

Every effect is one atlas "effect/<name>.atf" whose frames f0, f1, ... are the steps of its animation (the
atlas XML lists frames by name, so a frame track's index is the frame's number). Colours are bright on a clear
ground: effects are drawn over the map and the characters.
"""
import io
import math
import struct
import wave

from art import Canvas, rgb

WHITE = 0xFFFFFF


def radial(cx, cy, radius, inner, outer, alpha_inner=1.0, alpha_outer=0.0):
    """A paint that runs from `inner` at the centre to `outer` at `radius`, alpha fading likewise."""
    a, b = rgb(inner, alpha_inner), rgb(outer, alpha_outer)

    def paint(x, y):
        t = min(math.hypot(x - cx, y - cy) / radius, 1.0)
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))
    return paint


def glow(size, reach, inner, outer, alpha=1.0):
    """A square canvas with a soft disc of `reach` at its centre, from `inner` (at `alpha`) to a clear `outer`."""
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, reach, reach, radial(r, r, reach, inner, outer, alpha, 0.0))
    return c


def slash(step):
    """A crescent sweep that grows from a thin arc to a full blade and thins again."""
    w, h = 96, 48
    c = Canvas(w, h)
    sweep = [50, 100, 140, 150][step]
    width = [3.0, 6.0, 7.0, 4.0][step]
    start = 200
    c.strokes([("arc", 48, 60, 44, start, start + sweep)], width + 4, lambda x, y: rgb(0x80C8FF, 0.45))
    c.strokes([("arc", 48, 60, 44, start, start + sweep)], width, lambda x, y: rgb(0xF4FAFF))
    return c


def spark(step):
    """A four-pointed star burst that opens and scatters."""
    r = 24
    reach = [8, 16, 21, 23][step]
    bright = [0.9, 0.8, 0.5, 0.25][step]
    c = glow(2 * r, reach * 0.7, 0xFFF2B0, 0xFF8A20, bright)
    rays = [("seg", r - reach, r, r + reach, r), ("seg", r, r - reach, r, r + reach)]
    c.strokes(rays, [3.0, 3.5, 2.5, 1.5][step], lambda x, y: rgb(0xFFF8E0, bright + 0.1))
    diag = reach * 0.55
    c.strokes([("seg", r - diag, r - diag, r + diag, r + diag), ("seg", r - diag, r + diag, r + diag, r - diag)],
              1.5, lambda x, y: rgb(0xFFC040, bright))
    return c


def heal(step):
    """A soft green glow with a cross of light in it, brightest in the middle frame."""
    r = 32
    k = [0.55, 1.0, 0.7][step]
    c = glow(2 * r, r - 1, 0xB8FFC8, 0x30C060, 0.85 * k)
    c.strokes([("seg", r, r - 14, r, r + 14), ("seg", r - 14, r, r + 14, r)], 6, lambda x, y: rgb(WHITE, k))
    return c


def aura(step):
    """A flat golden ring seen from above, drawn under the feet; two frames shimmer."""
    w, h = 96, 40
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    for rx, ry, alpha in [(44, 16, 0.55), (38, 13, 0.35)]:
        width = 3.0 if step == 0 else 4.0

        def ring(x, y, rx=rx, ry=ry):
            return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)

        def paint(x, y, alpha=alpha):
            return rgb(0xFFD870, alpha + (0.25 if step == 1 else 0.0))
        c.shade(lambda x, y, ring=ring: abs(ring(x, y)) - width / 2, (0, 0, w, h), paint)
    return c


def orb(step):
    """A violet bolt: a bright core in a flickering halo."""
    c = glow(32, [15, 13][step], 0xE0B0FF, 0x7020D0, 0.9)
    r = 16
    c.ellipse(r, r, 6, 6, radial(r, r, 6, WHITE, 0xF0D8FF, 1.0, 0.9))
    return c


def dot():
    """The particle: a white dot with a soft edge, tinted by the emitter's colours."""
    return glow(16, 7.5, WHITE, WHITE)


def frames(draw, count, w, h):
    return [("f%d" % i, w, h, (lambda i=i: draw(i))) for i in range(count)]


def atlases():
    """(resource path without the extension, size, frames) of every effect atlas."""
    return [
        ("effect/slash", (128, 256), frames(slash, 4, 96, 48)),
        ("effect/spark", (128, 128), frames(spark, 4, 48, 48)),
        ("effect/heal", (256, 64), frames(heal, 3, 64, 64)),
        ("effect/aura", (128, 128), frames(aura, 2, 96, 40)),
        ("effect/orb", (128, 32), frames(orb, 2, 32, 32)),
        ("effect/particle", (16, 16), [("dot", 16, 16, dot)]),
    ]


def point(time, limit=None, **values):
    p = {"timeMS": time}
    if limit is not None:
        p["timeLimit"] = limit
    p.update(values)
    return p


def frame_track(count, step):
    return [point(i * step, step if i < count - 1 else None, frame=i) for i in range(count)]


def looping_glow(code, scale, grown, loop_ms, alpha, faded, texture="effect/spark.atf", frames=4, pivot=24):
    """An effect row that plays `frames` frames of `texture` evenly over `loop_ms`, centred on its point, growing
    from `scale` to `grown` and fading from `alpha` to `faded`: the features' sparkles and glows."""
    step = loop_ms // frames
    return {"effectCode": code, "pivotX": pivot, "pivotY": pivot, "effectImages": [{
        "textureRes": texture, "blendMode": "add",
        "frameTimePoint": [{"timeMS": i * step, "timeLimit": step, "frame": i} for i in range(frames - 1)] +
                          [{"timeMS": (frames - 1) * step, "frame": frames - 1}],
        "transTimePoint": [{"timeMS": 0, "timeLimit": loop_ms, "scaleX": scale, "scaleY": scale, "alpha": alpha},
                           {"timeMS": loop_ms, "scaleX": grown, "scaleY": grown, "alpha": faded}]}]}


def effect_table():
    """The layered effects: codes E_*, each on its own atlas."""
    return [
        {"effectCode": "E_slash", "pivotX": 48, "pivotY": 40, "effectImages": [{
            "textureRes": "effect/slash.atf", "blendMode": "add",
            "frameTimePoint": frame_track(4, 70),
            "transTimePoint": [point(0, 210, y=-40, alpha=1), point(210, 70, y=-40, alpha=1, transition="easeOut"),
                               point(280, y=-40, alpha=0)]}]},
        {"effectCode": "E_hit", "pivotX": 24, "pivotY": 24, "effectImages": [{
            "textureRes": "effect/spark.atf", "blendMode": "add",
            "frameTimePoint": frame_track(4, 60),
            "transTimePoint": [point(0, 240, y=-36, scaleX=0.8, scaleY=0.8, transition="easeOut"),
                               point(240, y=-36, scaleX=1.3, scaleY=1.3, alpha=0.6)]}]},
        {"effectCode": "E_heal", "pivotX": 32, "pivotY": 32, "effectImages": [{
            "textureRes": "effect/heal.atf", "blendMode": "add",
            "frameTimePoint": [point(0, 200, frame=0), point(200, 200, frame=1), point(400, frame=2)],
            "transTimePoint": [point(0, 500, y=-20, alpha=0.2, transition="easeOut"),
                               point(500, y=-60, alpha=0.0, scaleX=1.2, scaleY=1.2)]}]},
        {"effectCode": "E_aura", "pivotX": 48, "pivotY": 20, "effectImages": [{
            "textureRes": "effect/aura.atf",
            "frameTimePoint": [point(0, 300, frame=0), point(300, 300, frame=1), point(600, frame=0)],
            "transTimePoint": [point(0, 300, scaleX=0.9, scaleY=0.9, transition="easeInOut"),
                               point(300, 300, scaleX=1.1, scaleY=1.1, transition="easeInOut"),
                               point(600, scaleX=0.9, scaleY=0.9)]}]},
        {"effectCode": "E_orb", "pivotX": 16, "pivotY": 16, "effectImages": [{
            "textureRes": "effect/orb.atf", "blendMode": "add",
            "frameTimePoint": [point(0, 100, frame=0), point(100, 100, frame=1), point(200, frame=0)],
            "transTimePoint": [point(0, 200, y=-30), point(200, y=-30)]}]},
    ]


def particle_table():
    """The particle effects: codes P_*, all drawing the one dot."""
    base = {"particleTextureFrame": "effect/particle.atf#dot", "blendFactorSource": "sourceAlpha",
            "blendFactorDestination": "one"}
    return [
        dict(base, code="P_spark", timeLimit=600, timePoint=[
            {"atTimeMS": 0, "timeLimitMS": 600, "maxNumParticles": 40, "eruptParticleCount": 24, "lifespan": 0.5,
             "lifespanVariance": 0.1, "speed": 140, "speedVariance": 40, "emitAngle": 270, "emitAngleVariance": 80,
             "gravityY": 300, "startSize": 10, "endSize": 3, "startColorArgb": "0xFFFFE070",
             "endColorArgb": "0x00FF6020", "y": -36}]),
        dict(base, code="P_heal", timeLimit=800, timePoint=[
            {"atTimeMS": 0, "timeLimitMS": 800, "maxNumParticles": 60, "lifespan": 0.8, "speed": 50,
             "speedVariance": 20, "emitAngle": 270, "emitAngleVariance": 20, "emitterXVariance": 20,
             "startSize": 8, "endSize": 4, "startColorArgb": "0xFFA0FFB0", "endColorArgb": "0x0040E070",
             "y": -10},
            {"atTimeMS": 800, "maxNumParticles": 60, "lifespan": 0.8, "speed": 20, "emitAngle": 270,
             "emitAngleVariance": 20, "emitterXVariance": 20, "startSize": 8, "endSize": 2,
             "startColorArgb": "0xFFA0FFB0", "endColorArgb": "0x0040E070", "y": -10}]),
    ]


def tone(freq, ms, rate=22050, shape="ping"):
    """A short mono 16-bit WAV: a sine with a falling pitch ("zap") or a plain fading note ("ping")."""
    count = rate * ms // 1000
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        phase = 0.0
        data = bytearray()
        for i in range(count):
            t = i / count
            f = freq * (1.0 - 0.6 * t) if shape == "zap" else freq
            phase += 2 * math.pi * f / rate
            amp = (1.0 - t) ** 2 * min(i / 64.0, 1.0)
            data += struct.pack("<h", int(round(12000 * amp * math.sin(phase))))
        w.writeframes(bytes(data))
    return out.getvalue()


def sounds():
    """(resource path, bytes) of the skills' sounds."""
    return [
        ("sound/effect/slash.wav", tone(880, 180, shape="zap")),
        ("sound/effect/hit.wav", tone(220, 120, shape="zap")),
        ("sound/effect/heal.wav", tone(660, 300)),
        ("sound/effect/cast0.wav", tone(520, 200)),
        ("sound/effect/cast1.wav", tone(780, 200)),
        ("sound/effect/bolt.wav", tone(1200, 250, shape="zap")),
    ]
