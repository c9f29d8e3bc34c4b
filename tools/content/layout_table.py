"""The table form every layout script writes its layout documents (ui/layout/<class>.json, format in
ui/layout/README.md) in: the kinds of child, the text colours and formats, and Layout, which makes a document.

Each table row is one child in the order the layout declares it: name, kind, parameters (a dict in the order
the layout assigns them, or None) and geometry (x, y, width, height, and for a text field its format). The
document lists the children in display order (panels first, largest at the bottom, then pictures, controls
and texts, each group in declared order) and keeps the declared order and the order of the parameter
assignments in "declared" and "assigned" where they differ from it.

Geometry is in design units at 1152 x 768. ORIGIN tells where a window puts the layout's origin: "stage" at
the stage's top-left corner, "centre" at the stage's centre (windows shown centred), "row" at the top-left
corner of a list row or widget.
"""
import json

IMG, CIMG, S9, S3 = "UIImage", "UICommonImageTP", "UIScale9Image", "UIScale3Image"
IBTN, CBTN, BTN, INPUT = "UIImageButtonPT", "UICommonButtonPT", "KvButtonTP", "KvUIInputTP"
HTML, SCROLL, TABS, FLA = "UIHTMLText", "KvScrollText", "UITabBar", "FlaProgressBar"
ICON, TF, LP = "UIIconAnchorageTP", "TextField", "UILocationPoint"

CREAM, WHITE, BROWN, GOLD, GREEN = 0xF5E1AB, 0xFFFFFF, 0x552211, 0xF6E2A6, 0xB8F27A


def text(size=22, color=CREAM, align="left", bold=False):
    fmt = {"size": size, "color": color, "align": align}
    if bold:
        fmt["bold"] = True
    return fmt


def h(*kv):
    return dict(kv)


def hbar(skin):
    return {"imageSkin": skin, "direction": "horizontal"}


# The designer's entry for a slot label with no position chosen.
NO_POSITION = "请选择位置"


class Layout:
    """rows: (name, kind, params, geometry), or (name, kind, params) with the geometry in `geometry` by name."""

    def __init__(self, cls, origin, rows, geometry=None, assigned=None, display=None):
        self.cls = cls
        self.origin = origin
        self.rows = [r if len(r) == 4 else r + (geometry[r[0]],) for r in rows]
        self.assigned = assigned
        self.display = display

    def document(self):
        names = [r[0] for r in self.rows]
        assert len(set(names)) == len(names), self.cls
        by_name = {r[0]: r for r in self.rows}
        ranked = sorted(enumerate(self.rows), key=lambda e: depth(e[1]) + (e[0],))
        display = self.display or [row[0] for _i, row in ranked]
        assert sorted(display) == sorted(names), self.cls
        with_params = [r[0] for r in self.rows if r[2]]
        assigned = self.assigned or with_params
        assert sorted(assigned) == sorted(with_params), self.cls
        doc = {}
        if display != names:
            doc["declared"] = names
        if assigned != [n for n in names if by_name[n][2]]:
            doc["assigned"] = assigned
        children = [child(by_name[n]) for n in display]
        lines = ["{"]
        lines.append(' "class": %s,' % json.dumps(self.cls))
        for key in ("declared", "assigned"):
            if key in doc:
                lines.append(' "%s": %s,' % (key, json.dumps(doc[key], ensure_ascii=False)))
        lines.append(' "children": [')
        lines.append(",\n".join("  " + json.dumps(c, ensure_ascii=False) for c in children))
        lines.append(" ]")
        lines.append("}")
        return "\n".join(lines) + "\n"


def depth(row):
    """Display layers: panels (largest first), pictures, controls, texts."""
    name, kind, _params, geom = row
    area = geom[2] * geom[3]
    if kind in (S9, S3):
        return (0, -area)
    if kind in (IMG, CIMG) and ("bg" in name.lower() or "BG" in name):
        return (1, -area)
    if kind in (IMG, CIMG):
        return (2, 0)
    if kind in (TF, HTML):
        return (4, 0)
    return (3, 0)


def child(row):
    name, kind, params, geom = row
    out = {"name": name, "kind": kind, "x": geom[0], "y": geom[1], "width": geom[2], "height": geom[3]}
    if kind == TF:
        out.update(geom[4] if len(geom) > 4 else text())
    if params:
        out["params"] = params
    return out


def icon_slot(label=NO_POSITION, icon_bg=False, **flags):
    """An icon anchorage's parameters: the four every slot sets, then the flags it sets (lockDrag,
    autoShowAnchorageBg, hideRankBg) in the order given."""
    return dict(h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", icon_bg),
                  ("iconLabelPosition", label)), **flags)
