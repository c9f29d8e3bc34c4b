"""The town hub's art and map configuration (mapConfig/x00.inf): a sky fixed to the screen, far hills at half
the camera's speed, the town's ground with the map, and the fourteen feature buildings standing on it, each a
small house with a roof in its own colour and an emblem, packed into the atlas ui/mainMap/mainMap (frames named
by the feature code, as the buildings look their pictures up).

The map is twice the design width; the player drags across it.
"""
from art import Canvas, mix, rgb, solid, vertical
from map_art import ridge, sky

DESIGN_WIDTH, DESIGN_HEIGHT = 1152, 768
MAP_WIDTH = 2 * DESIGN_WIDTH
SCALE = 3
GROUND_TOP = 600

CODES = [
    "F_mainFun_Go", "F_mainFun_Gem", "F_mainFun_Hero", "F_mainFun_Arena", "F_mainFun_Soul", "F_mainFun_Activity",
    "F_mainFun_Ranking", "F_mainFun_Friend", "F_mainFun_Mail", "F_mainFun_shop", "F_mainFun_rank",
    "F_mainFun_merAnalyze", "F_mainFun_MercenaryCopyUI", "F_mainFun_ExpeditionUI",
]
# The campaign camp stands first, where a new player's view opens.
ROOFS = [0xC8462E, 0x3C8FD0, 0x8E5CC8, 0xD08A2C, 0x4FA3A0, 0xD0B440, 0x7A7A7A, 0x6CB04A, 0xB0704A, 0x2E6EA0,
         0x9A4A6A, 0x8A6A2A, 0x5A5AB0, 0x3A8A5A]
WALL_TOP, WALL_BOTTOM, WALL_EDGE = 0xEAD9B4, 0xC9B28A, 0x5A4630
DOOR = 0x4A3220
BUILDING = 128


def building(roof, emblem):
    """A house on a 128 x 128 frame: walls, a door, a pitched roof in `roof` and a round emblem of `emblem`."""
    c = Canvas(BUILDING, BUILDING)
    c.rrect(18, 58, 110, 124, 4, solid(WALL_EDGE))
    c.rrect(18, 58, 110, 124, 4, vertical(WALL_TOP, WALL_BOTTOM, 58, 124), inset=2)
    c.rrect(52, 88, 76, 124, 3, solid(DOOR))
    dark = tuple(int(v * 0.6) for v in rgb(roof)[:3])
    c.polygon([(64, 10), (122, 64), (6, 64)], solid((dark[0] << 16) | (dark[1] << 8) | dark[2]))
    c.polygon([(64, 16), (114, 61), (14, 61)], vertical(roof, mix_hex(roof, 0x000000, 0.25), 16, 61))
    c.ellipse(64, 44, 11, 11, solid(0xFFF4D0))
    c.ellipse(64, 44, 7, 7, solid(emblem))
    return c


def mix_hex(a, b, t):
    r, g, bl, _ = mix(rgb(a), rgb(b), t)
    return (int(r) << 16) | (int(g) << 8) | int(bl)


def ground(width, height):
    """The town's ground: grass shaded down to a dirt road along the bottom."""
    c = Canvas(width, height)
    grass_top, grass_bottom, road = rgb(0x5E8C3A), rgb(0x3E6428), rgb(0x8A6A44)
    for y in range(height):
        t = (y + 0.5) / height
        colour = mix(grass_top, grass_bottom, t / 0.7) if t < 0.7 else road
        for x in range(width):
            c.px[y * width + x] = list(colour)
    return c


FAR_SIZE = (576, 96)


def bubble(width, height):
    """The guide's parchment behind its words."""
    c = Canvas(width, height)
    c.rrect(0, 0, width, height, 14, solid(0x8A6A3A))
    c.rrect(0, 0, width, height, 14, vertical(0xF6E9CB, 0xE8D5A8, 0, height), inset=3)
    return c


def layers():
    """(resource path, canvas) of each layer image and of the guide's parchment."""
    return [
        ("map/x00/guideBubble.png", bubble(264, 110)),
        ("map/x00/sky.png", sky(4, DESIGN_HEIGHT // SCALE)),
        ("map/x00/hills.png", ridge(FAR_SIZE[0], FAR_SIZE[1], 36, [(12, 3, 1.1), (6, 7, 0.2), (3, 11, 2.3)],
                                    0x5F7A58, 0x3E5A40)),
        ("map/x00/ground.png", ground(4, (DESIGN_HEIGHT - GROUND_TOP) // SCALE)),
    ]


def atlases():
    """(resource path without the extension, size, frames) of the buildings' atlas."""
    frames = []
    for i, code in enumerate(CODES):
        roof = ROOFS[i]
        frames.append((code, BUILDING, BUILDING, lambda roof=roof: building(roof, roof)))
    return [("ui/mainMap/mainMap", (1024, 512), frames)]


def config():
    """The town's map configuration: sky, hills and ground, the buildings along the ground (the campaign camp
    first), every entry with an effect code of the feature list."""
    step = (MAP_WIDTH - 240) // (len(CODES) - 1)
    buildings = [{"effCode": code, "x": 120 + i * step, "y": GROUND_TOP + 40 + (i % 2) * 40}
                 for i, code in enumerate(CODES)]
    # The default formation's heroes stand on the road between the buildings of the first screen, facing
    # right, clear of the campaign camp the first guide points at.
    seats = [{"id": "s%d" % i, "x": 120 + step // 2 + (i + 1) * step, "y": DESIGN_HEIGHT - 22, "row": 0}
             for i in range(5)]
    return {
        "mapName": "x00", "mapWidth": MAP_WIDTH, "mapHeight": DESIGN_HEIGHT, "mapXLayerScroll": True,
        "bgLayer1": {"scroll": True, "layerWidth": DESIGN_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [{"frameUrd": "map/x00/sky.png", "scaleX": DESIGN_WIDTH / 4, "scaleY": SCALE,
                                       "x": 0, "y": 0}]},
        "bgLayer2": {"scroll": True, "layerWidth": FAR_SIZE[0] * SCALE, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [{"frameUrd": "map/x00/hills.png", "scaleX": SCALE, "scaleY": SCALE, "x": 0,
                                       "y": GROUND_TOP - FAR_SIZE[1] * SCALE + 24}]},
        "bgLayer3": {"scroll": False, "layerWidth": MAP_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [{"frameUrd": "map/x00/ground.png", "scaleX": MAP_WIDTH / 4, "scaleY": SCALE,
                                       "x": 0, "y": GROUND_TOP}] + buildings},
        "battle": {"leftSeat": seats},
    }
