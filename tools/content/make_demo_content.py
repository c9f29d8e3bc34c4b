#!/usr/bin/env python3
"""Writes the demo world's generated content: the resource configuration, the word list, the two map
configurations with the login map's layer images (map_art.py), a minimal configuration table of the shape each
owner expects (array or object), and the window art (the two common skin atlases and the ten bitmap number fonts, see ui_art.py), each atlas as a
compressed texture made by kv_texture_tool beside its atlas XML.

    tools/content/make_demo_content.py --texture-tool build/test/tools/kv_texture_tool [CONTENT_DIR]

CONTENT_DIR defaults to demo/world/content. --png-dir DIR keeps the atlases' PNGs there for a look.
scripts/make-content builds the tool and runs this. The same sources give the same bytes on every run;
tools/content/check_demo_content.py (a test) holds the committed content to that.

The language pack (config/idc.json), the login road's and common dialogs' layouts (ui/layout/*.json, listed
from this repository's demo content so a run into another folder lists the same; the other layouts come
from window_layouts.py) and the documents under res/ other than resConfig.json are written by hand.
"""
import argparse
import concurrent.futures
import json
import multiprocessing
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import art  # noqa: E402
import effect_art  # noqa: E402
import battle_art  # noqa: E402
import battle_content  # noqa: E402
import map_art  # noqa: E402
import ui_art  # noqa: E402
import role_art  # noqa: E402
import item_art  # noqa: E402
import number_setting  # noqa: E402
import player_art  # noqa: E402
import formation_tables  # noqa: E402
import guide_table  # noqa: E402
import town_art  # noqa: E402
import window_art  # noqa: E402
import window_layouts  # noqa: E402
import misc_layouts  # noqa: E402
import heroes_layouts  # noqa: E402
import heroes_art  # noqa: E402
import herodetail_layouts  # noqa: E402
import growth_layouts  # noqa: E402
import gains_art  # noqa: E402
import gains_layouts  # noqa: E402
import items_layouts  # noqa: E402
import campaign_art  # noqa: E402
import campaign_layouts  # noqa: E402
import arena_art  # noqa: E402
import arena_layouts  # noqa: E402
import challenge_layouts  # noqa: E402
import expedition_layouts  # noqa: E402
import mail_art  # noqa: E402
import mail_layouts  # noqa: E402
import friends_art  # noqa: E402
import friends_layouts  # noqa: E402
import model_art  # noqa: E402
import skill_table  # noqa: E402
import plot_table  # noqa: E402
import campaign_tables  # noqa: E402
import worldmap_layouts  # noqa: E402
import task_tables  # noqa: E402
import task_art  # noqa: E402
import task_layouts  # noqa: E402
import vip_tables  # noqa: E402
import vip_layouts  # noqa: E402
import vip_art  # noqa: E402
import activity_layouts  # noqa: E402
import shop_tables  # noqa: E402
import shop_layouts  # noqa: E402
import shop_art  # noqa: E402
import pub_layouts  # noqa: E402
import pub_art  # noqa: E402
import weapons_tables  # noqa: E402
import weapons_layouts  # noqa: E402
import weapons_art  # noqa: E402
import trials_layouts  # noqa: E402
import launch_tables  # noqa: E402
import launch_layouts  # noqa: E402
import launch_art  # noqa: E402
import gembox_layouts  # noqa: E402
import gembox_art  # noqa: E402
import equip_content  # noqa: E402
import equipbag_content  # noqa: E402
import assemble_content  # noqa: E402
import heroequip_content  # noqa: E402
import soul_tables  # noqa: E402
import upgrade_content  # noqa: E402
import soul_layouts  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_CONTENT = REPO / "demo" / "world" / "content"
LAYOUTS = DEFAULT_CONTENT / "ui" / "layout"

ARRAY = "array"
OBJECT = "object"

# Every table of the bag "config" with its kind, in the bag's order.
TABLES = [
    ("effectConfig", ARRAY), ("particleEffectConfig", ARRAY), ("modelConfig", ARRAY), ("weaponConfig", ARRAY),
    ("skillConfig", ARRAY), ("itemEquipment", ARRAY), ("itemExpendable", ARRAY), ("itemCollection", ARRAY),
    ("itemMercenary", ARRAY), ("itemWeaponEquip", ARRAY), ("itemFragment", ARRAY), ("buffConfig", ARRAY),
    ("battleConfig", OBJECT), ("numberSetting", OBJECT), ("soulConfig", OBJECT), ("talentConfig", ARRAY),
    ("mercenaryConfig", ARRAY), ("arenaConfig", OBJECT), ("battlePlotConfig", ARRAY), ("battleInfo", ARRAY),
    ("noviceGuideConfig", ARRAY), ("musicConfig", OBJECT), ("monsterConfig", ARRAY), ("heroChallenge", OBJECT),
    ("lotteryConfig", OBJECT), ("loginBonus", OBJECT), ("taskList", ARRAY), ("actMapConfig", OBJECT),
    ("assembleRule", ARRAY), ("store", OBJECT), ("activityConfig", OBJECT), ("successList", ARRAY),
    ("shopConfig", OBJECT), ("gemConfig", OBJECT), ("openServerConfig", OBJECT), ("armoryConfig", ARRAY),
    ("soulTempleConfig", OBJECT), ("expeditionConfig", OBJECT),
]
MAPS = ["login", "x00", "m00"]
WORDS = ["badword", "坏词"]

# Files of the content folder that are written by hand; everything else there comes from this script.
HAND_WRITTEN = ["config/idc.json", "res/data2", "res/data3", "res/notice.txt", "res/remoteUrl"]


def table_body(name, kind):
    if name == "effectConfig":
        return (effect_art.effect_table() + battle_art.effect_rows() + gains_art.effect_rows()
                + launch_art.effect_rows()
                + campaign_art.effect_rows()
                + worldmap_layouts.effect_rows()
                + gembox_layouts.effect_rows()
                + equip_content.effect_rows()
                + assemble_content.effect_rows()
                + growth_layouts.effect_rows()
                + heroequip_content.effect_rows()
                + expedition_layouts.effect_rows()
                + trials_layouts.effect_rows())
    if name == "modelConfig":
        return model_art.model_table()
    if name == "particleEffectConfig":
        return effect_art.particle_table()
    if name == "skillConfig":
        # The battle's skills with their timelines, then the skills the icons show.
        return (upgrade_content.skill_columns(weapons_tables.with_skill_icons(skill_table.table()))
                + item_art.skill_rows()
                + herodetail_layouts.skill_rows())
    if name == "mercenaryConfig":
        return [heroequip_content.hero_columns(dict(row, **growth_layouts.hero_columns(row)))
                if not row.get("isDisabled") else row
                for row in herodetail_layouts.heroes(formation_tables.heroes())]
    if name == "armoryConfig":
        return formation_tables.links()
    if name == "noviceGuideConfig":
        return guide_table.body()
    if name == "battlePlotConfig":
        return plot_table.body()
    if name == "soulConfig":
        return soul_tables.soul_config()
    if name == "itemFragment":
        return weapons_tables.TABLES[name]() + soul_tables.fragment_rows()
    if name == "itemCollection":
        return shop_tables.priced(item_art.item_rows(name) + soul_tables.exp_item_rows() +
                                  [heroequip_content.stone_columns(row) for row in equip_content.stone_rows()] +
                                  upgrade_content.collection_rows())
    if name == "itemExpendable":
        return shop_tables.priced(item_art.item_rows(name) + upgrade_content.expendable_rows())
    if name in weapons_tables.TABLES:
        return weapons_tables.TABLES[name]()
    if name in gembox_layouts.TABLES:
        return gembox_layouts.TABLES[name]()
    if name == "itemEquipment":
        return shop_tables.priced(item_art.item_rows(name) +
                                  [heroequip_content.equipment_columns(assemble_content.equipment_columns(row))
                                   for row in equip_content.equipment_rows()])
    if name == "itemCollection":
        return shop_tables.priced(item_art.item_rows(name) + equip_content.stone_rows())
    if name == "itemMercenary":
        return shop_tables.priced(item_art.item_rows(name) + gembox_layouts.card_rows() +
                                  growth_layouts.card_rows())
    if name.startswith("item") and item_art.item_rows(name):
        return shop_tables.priced(item_art.item_rows(name))
    # Each of these owns its tables by name; the first that has the name makes it.
    for module in (campaign_tables, task_tables, battle_content, launch_tables, vip_tables, activity_layouts,
                   shop_tables, trials_layouts, arena_layouts, challenge_layouts):
        if name in module.TABLES:
            return module.TABLES[name]()
    if name == "assembleRule":
        return assemble_content.rules()
    if name in expedition_layouts.TABLES:
        return expedition_layouts.TABLES[name]()
    if kind == ARRAY:
        return [{"id": 1, "name": name + "1"}]
    if name == "numberSetting":
        body = number_setting.body()
        for key, libs in list(assemble_content.libraries().items()) + list(upgrade_content.libraries().items()):
            body[key] = dict(body[key], **libs)
        return body
    if name == "musicConfig":
        return {"login": {"url": "sound/music/login.mp3"}, **expedition_layouts.music_table()}
    return {"name": name}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data.encode("utf-8") if isinstance(data, str) else data)


def write_atlas(root, res, size, frames, tool, png_dir, work):
    """Draws one atlas and writes RES.atf (compressed, through the tool) and RES.atf.xml."""
    name = res.rsplit("/", 1)[1]
    pixels, xml = ui_art.build_atlas(frames, size, name + ".png")
    png = (png_dir or work) / (name + ".png")
    write(png, art.png_bytes(size[0], size[1], pixels))
    target = root / (res + ".atf")
    target.parent.mkdir(parents=True, exist_ok=True)
    # Straight-alpha DXT5 blocks without mip-maps: windows draw their atlases at design size. Desktop renderers
    # sample DXT as it is (a byte a pixel); most of them would keep ETC2 decoded (four). A build for phones makes
    # its atlases with `--codec etc2`; the client reads both.
    subprocess.run([str(tool), "--format", "compressedAlpha", "--codec", "dxt", "--no-mips", str(png), str(target)],
                   check=True)
    write(root / (res + ".atf.xml"), xml)
    return [res + ".atf", res + ".atf.xml"]


def all_atlases():
    """The common atlases (the second one with the frames the window layouts add), the window atlases, the
    login road's and the effects'."""
    out = []
    vip_atlases, vip_common = vip_art.atlases(window_art.fitted)
    for res, size, frames in ui_art.atlases():
        if res == "ui/Common/common2":
            frames = frames + window_art.common_frames() + vip_common
            frames = frames + gains_art.common_frames()
            frames = frames + herodetail_layouts.common_frames()
            frames = frames + soul_layouts.common_frames()
            frames = frames + heroequip_content.common_frames()
            size = window_art.fitted(frames)
        out.append((res, size, frames))
    out += window_art.atlases() + role_art.atlases() + effect_art.atlases()
    out += town_art.atlases() + item_art.atlases()
    out += player_art.atlases(window_art.fitted)
    out += battle_art.atlases() + model_art.atlases() + [heroes_art.atlas()]
    out += mail_art.atlases()
    out += gains_art.atlases(sorted({row["type"] for row in formation_tables.heroes()}))
    out += friends_art.atlases()
    out += campaign_art.atlases()
    out += worldmap_layouts.atlases()
    out += task_art.atlases()
    out += vip_atlases
    out += activity_layouts.atlases()
    out += shop_art.atlases()
    out += pub_art.atlases()
    out += weapons_tables.atlases() + weapons_art.atlases(window_art.fitted)
    out += soul_layouts.atlases(window_art.fitted)
    out += launch_art.atlases(window_art.fitted)
    out += trials_layouts.atlases()
    hero_frames = herodetail_layouts.ui_frames() + heroequip_content.ui_frames()
    out += [(herodetail_layouts.UI_RES[:-4], window_art.fitted(hero_frames), hero_frames)]
    out += arena_art.atlases()
    out += challenge_layouts.atlases()
    out += gembox_art.atlases(window_art.fitted)
    out += equip_content.atlases(window_art.fitted)
    out += equipbag_content.atlases(window_art.fitted)
    out += assemble_content.atlases(window_art.fitted)
    out += upgrade_content.atlases(window_art.fitted)
    out += growth_layouts.atlases()
    out += expedition_layouts.atlases()
    return merged_atlases(out)


def merged_atlases(atlases):
    """One atlas per resource: generators that draw for the same atlas add their frames to it (the first frame
    of a name stays) and it takes the size that fits them all."""
    out, where = [], {}
    for res, size, frames in atlases:
        if res not in where:
            where[res] = len(out)
            out.append((res, size, list(frames)))
            continue
        first_res, first_size, first_frames = out[where[res]]
        names = {frame[0] for frame in first_frames}
        added = [frame for frame in frames if frame[0] not in names]
        if added:
            first_frames = first_frames + added
            out[where[res]] = (first_res, window_art.fitted(first_frames), first_frames)
    return out


# all_atlases() of this run. Listing them draws the fonts' glyphs (seconds), so the parent lists them once and
# its forked workers inherit the list, whose drawing functions could not be pickled to them.
ATLASES = []


def make_atlas(index, root, tool, png_dir, work):
    """Draws and writes the index-th atlas of ATLASES."""
    res, size, frames = ATLASES[index]
    return write_atlas(root, res, size, frames, tool, png_dir, work)


def atlas_cost(atlas):
    """The pixels its frames draw: the atlases that take longest start first, so none is left alone at the end."""
    _res, _size, frames = atlas
    return sum(w * h for _name, w, h, _draw in frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("content", nargs="?", default=str(DEFAULT_CONTENT))
    parser.add_argument("--texture-tool", required=True, help="the built kv_texture_tool")
    parser.add_argument("--png-dir", help="keep the atlases' PNGs in this folder")
    args = parser.parse_args()
    root = pathlib.Path(args.content)
    png_dir = pathlib.Path(args.png_dir) if args.png_dir else None

    resources = [
        {"id": "idc", "url": "config/idc.json", "type": "txt"},
        {"id": "idw", "url": "config/idw.txt", "type": "txt"},
    ]
    for name, kind in TABLES:
        url = "config/%s.inf" % name
        write(root / url, json.dumps(table_body(name, kind), ensure_ascii=False) + "\n")
        resources.append({"id": url, "url": url, "type": "bin"})
    for path, body in launch_tables.FILES:
        write(root / path, json.dumps(body(), ensure_ascii=False) + "\n")
    for code in MAPS:
        url = "mapConfig/%s.inf" % code
        body = {"login": map_art.config, "x00": town_art.config, "m00": battle_content.map_config}[code]()
        write(root / url, json.dumps(body) + "\n")
        resources.append({"id": url, "url": url, "type": "bin"})
    for res, canvas in (map_art.layers() + town_art.layers() + battle_content.map_layers() +
                        campaign_art.map_layers() + trials_layouts.map_layers()):
        write(root / res, art.png_bytes(canvas.width, canvas.height, canvas.bytes()))
        resources.append({"id": res, "url": res, "type": "img"})
    layout_modules = (window_layouts, misc_layouts, heroes_layouts, items_layouts, mail_layouts, task_layouts,
                      vip_layouts, gains_layouts, activity_layouts, friends_layouts, shop_layouts,
                      campaign_layouts, weapons_layouts, launch_layouts)
    layout_modules += (trials_layouts,)
    layout_modules += (pub_layouts,)
    layout_modules += (herodetail_layouts,)
    layout_modules += (arena_layouts,)
    layout_modules += (gembox_layouts,)
    layout_modules += (equip_content,)
    layout_modules += (equipbag_content,)
    layout_modules += (assemble_content,)
    layout_modules += (growth_layouts,)
    layout_modules += (heroequip_content,)
    layout_modules += (soul_layouts,)
    layout_modules += (challenge_layouts,)
    layout_modules += (worldmap_layouts,)
    layout_modules += (expedition_layouts,)
    made = [document for module in layout_modules for document in module.documents()]
    for name, body in made:
        write(root / "ui" / "layout" / name, body)
    for name in sorted({p.name for p in LAYOUTS.glob("*.json")} | {name for name, _ in made}):
        url = "ui/layout/" + name
        resources.append({"id": url, "url": url, "type": "txt"})
    # Listed one by one: a texture entry of the table keeps its own URL on every system, where a file found
    # through a directory entry would be looked for in the system's texture flavour.
    # Atlases are drawn and compressed side by side, one process each; the list keeps their order.
    ATLASES[:] = all_atlases()
    order = sorted(range(len(ATLASES)), key=lambda i: -atlas_cost(ATLASES[i]))
    fork = multiprocessing.get_context("fork")
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ProcessPoolExecutor(mp_context=fork) as pool:
        jobs = {i: pool.submit(make_atlas, i, root, args.texture_tool, png_dir, pathlib.Path(work)) for i in order}
        for i in range(len(ATLASES)):
            texture, xml = jobs[i].result()
            resources.append({"id": texture, "url": texture, "type": "bin"})
            resources.append({"id": xml, "url": xml, "type": "txt"})
    for res, data in effect_art.sounds() + expedition_layouts.sounds():
        write(root / res, data)
        resources.append({"id": res, "url": res, "type": "snd"})
    write(root / "config" / "idw.txt", "\r\n".join(WORDS))
    config = {"isReleaseVersion": False, "resources": resources}
    write(root / "res" / "resConfig.json", json.dumps(config, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
