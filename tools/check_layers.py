#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer than its own.

The layers, lowest first, are the libraries of the build. A file may include its own library's headers and
those of strictly lower layers. The feature folders share one layer and must not include one another.
"""
import re
import sys
from pathlib import Path

# (library, folder prefix); longer prefixes are matched first, so scene/events belongs to scene_events.
LIBRARIES = [
    ("platform", "platform/"),
    ("scene_events", "scene/events/"),
    ("scene_events", "scene/geom/"),
    ("base", "base/"),
    ("net", "net/"),
    ("scene", "scene/"),
    ("kit", "kit/"),
    ("engine", "engine/"),
    ("ui", "ui/"),
    ("layouts", "layouts/"),
    ("shell", "shell/"),
    ("game", "game/"),
    ("battle", "battle/"),
    ("hud", "hud/"),
    ("heroes", "heroes/"),
    ("items", "items/"),
    ("world", "world/"),
    ("social", "social/"),
    ("events", "events/"),
    ("shop", "shop/"),
    ("client", "app/"),
]
ORDER = ["platform", "scene_events", "base", "net", "scene", "kit", "engine", "ui", "layouts", "shell", "game",
         "features", "client"]
FEATURES = {"battle", "hud", "heroes", "items", "world", "social", "events", "shop"}


def library_of(path: str):
    best = None
    for name, prefix in LIBRARIES:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[1])):
            best = (name, prefix)
    return best[0] if best else None


def rank(library: str) -> int:
    return ORDER.index("features" if library in FEATURES else library)


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
    errors = []
    for name, prefix in LIBRARIES:
        folder = root / prefix
        if not folder.is_dir():
            continue
        for path in folder.rglob("*"):
            if path.suffix not in (".h", ".hpp", ".cpp", ".inc", ".def"):
                continue
            rel = path.relative_to(root).as_posix()
            own = library_of(rel)
            if own != name:
                continue  # counted under its more specific prefix
            for target in include.findall(path.read_text(encoding="utf-8", errors="replace")):
                dep = library_of(target)
                if dep is None or dep == own:
                    continue
                if rank(dep) > rank(own) or (rank(dep) == rank(own) and dep != own):
                    errors.append(f"{rel}: {own} must not include {target} ({dep})")
    for line in errors:
        print(line)
    if errors:
        print(f"layer check: {len(errors)} include(s) reach upward")
        return 1
    print("layer check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
