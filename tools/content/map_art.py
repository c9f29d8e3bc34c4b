"""The login map's art: a dusk sky, a far mountain range and near hills, each a small PNG that the map
configuration stretches over its layer, and the configuration itself (mapConfig/login.inf).

The map is twice the design width; the login scene pans across it. The sky moves with the camera (its layer is
as wide as the screen), the far range at half the camera's speed and the hills with the map, so the three read
as depth. The ridges are sums of sines whose periods divide the image width, so nothing jumps at the edges.
"""
import math

from art import Canvas, mix, rgb

DESIGN_WIDTH, DESIGN_HEIGHT = 1152, 768
MAP_WIDTH = 2 * DESIGN_WIDTH
SCALE = 3  # every layer image is drawn at a third of its size on screen

SKY_TOP, SKY_MIDDLE, SKY_HORIZON = 0x16223F, 0x3C4F7E, 0xE7A56A
FAR_TOP, FAR_BOTTOM = 0x6B5F86, 0x4A4466
NEAR_TOP, NEAR_BOTTOM = 0x2F4A36, 0x17241B


def sky(width, height):
    """A vertical gradient: night blue at the top through slate to a warm horizon."""
    c = Canvas(width, height)
    top, middle, horizon = rgb(SKY_TOP), rgb(SKY_MIDDLE), rgb(SKY_HORIZON)
    for y in range(height):
        t = (y + 0.5) / height
        colour = mix(top, middle, t / 0.55) if t < 0.55 else mix(middle, horizon, (t - 0.55) / 0.45)
        for x in range(width):
            c.px[y * width + x] = list(colour)
    return c


def ridge(width, height, base, waves, top, bottom):
    """A filled range below the line base + sum of waves (amplitude, cycles across the width, phase),
    anti-aliased along the ridge and shaded from `top` at the ridge to `bottom` at the image's foot."""
    c = Canvas(width, height)
    top, bottom = rgb(top), rgb(bottom)
    for x in range(width):
        cx = x + 0.5
        line = base + sum(a * math.sin(2 * math.pi * k * cx / width + p) for a, k, p in waves)
        for y in range(height):
            cy = y + 0.5
            d = line - cy
            if d >= 0.5:
                continue
            coverage = 1.0 if d <= -0.5 else 0.5 - d
            shade = mix(top, bottom, min(max((cy - line) / max(height - line, 1.0), 0.0), 1.0))
            c.blend(x, y, shade, coverage)
    return c


FAR_SIZE = (576, 128)
NEAR_SIZE = (768, 64)


def layers():
    """(resource path, canvas) of each layer image."""
    return [
        ("map/login/sky.png", sky(4, DESIGN_HEIGHT // SCALE)),
        ("map/login/far.png", ridge(FAR_SIZE[0], FAR_SIZE[1], 40, [(14, 3, 0.4), (8, 7, 1.9), (4, 13, 0.7)],
                                    FAR_TOP, FAR_BOTTOM)),
        ("map/login/near.png", ridge(NEAR_SIZE[0], NEAR_SIZE[1], 30, [(9, 4, 2.1), (5, 9, 0.3), (3, 17, 1.2)],
                                     NEAR_TOP, NEAR_BOTTOM)),
    ]


def config():
    """The map configuration: the sky fixed to the screen, the far range at half speed, the hills with the map;
    both ranges stand on the bottom edge."""
    def entry(res, size, scale_x):
        return {"frameUrd": res, "scaleX": scale_x, "scaleY": SCALE, "x": 0, "y": DESIGN_HEIGHT - size[1] * SCALE}

    return {
        "mapName": "login", "mapWidth": MAP_WIDTH, "mapHeight": DESIGN_HEIGHT, "mapXLayerScroll": True,
        "bgLayer1": {"scroll": True, "layerWidth": DESIGN_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [entry("map/login/sky.png", (4, DESIGN_HEIGHT // SCALE), DESIGN_WIDTH / 4)]},
        "bgLayer2": {"scroll": True, "layerWidth": FAR_SIZE[0] * SCALE, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [entry("map/login/far.png", FAR_SIZE, SCALE)]},
        "bgLayer3": {"scroll": False, "layerWidth": MAP_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [entry("map/login/near.png", NEAR_SIZE, SCALE)]},
    }
