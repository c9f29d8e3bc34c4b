#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer than its own.

The layers, lowest first, are the libraries of the build. A file may include its own library's headers and
those of strictly lower layers. The feature folders share one layer and must not include one another.

Every include form counts: "scene/X.h" from the repository root, a quoted path relative to the including
file ("../scene/X.h", "sub/Y.h"), and angle brackets naming a project folder (<scene/X.h>). Angle-bracket
includes that name no file of the project (<vector>, <net/if.h>) are the system's and are skipped.
"""
import os
import re
import sys
from pathlib import Path

# (library, folder prefix); longer prefixes are matched first. scene_events (the events and the geometry
# values) sits below base and net, which dispatch events and use points and rectangles.
LIBRARIES = [
    ("platform", "platform/"),
    ("scene_events", "scene_events/"),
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
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc", ".def")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)


def library_of(path: str):
    best = None
    for name, prefix in LIBRARIES:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[1])):
            best = (name, prefix)
    return best[0] if best else None


def rank(library: str) -> int:
    return ORDER.index("features" if library in FEATURES else library)


def inside(root: Path, path: str):
    """The path relative to the root in posix form, or None when it lies outside the root."""
    normal = os.path.normpath(path)
    rel = os.path.relpath(normal, root)
    if rel == os.pardir or rel.startswith(os.pardir + os.sep) or os.path.isabs(rel):
        return None
    return Path(rel).as_posix()


def resolve(root: Path, including: Path, target: str, quoted: bool):
    """The repository-relative path an include names, or None when it names no project file.

    A quoted include is looked up beside the including file first, then from the root, as the compiler does.
    A quoted path that climbs out of its folder ("../x") is taken relative to the including file even when
    the file is missing, so a misspelt upward include is still judged by the folder it points into.
    """
    if quoted:
        beside = inside(root, os.path.join(including.parent, target))
        if beside is not None and (root / beside).is_file():
            return beside
        if target.startswith(("./", "../")):
            return beside
    from_root = inside(root, os.path.join(root, target))
    if from_root is None:
        return None
    if not quoted and not (root / from_root).is_file():
        return None
    return from_root


def sources(root: Path):
    """Every source file of the libraries: (repository path, library, file), each under its own library."""
    for name, prefix in LIBRARIES:
        folder = root / prefix
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            if library_of(rel) == name:  # else counted under its more specific prefix
                yield rel, name, path


def includes(root: Path, path: Path):
    """(written, quoted, resolved repository path or None) of each include of the file."""
    text = path.read_text(encoding="utf-8", errors="replace")
    for quoted_target, angled_target in INCLUDE.findall(text):
        written = quoted_target or angled_target
        yield written, bool(quoted_target), resolve(root, path, written, bool(quoted_target))


def check(root: Path):
    errors = []
    for rel, own, path in sources(root):
        for written, quoted, target in includes(root, path):
            if target is None:
                continue
            dep = library_of(target)
            if dep is None or dep == own:
                continue
            if rank(dep) > rank(own) or (rank(dep) == rank(own) and dep != own):
                shown = f'"{written}"' if quoted else f"<{written}>"
                errors.append(f"{rel}: {own} must not include {shown} ({dep})")
    return errors


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    errors = check(root)
    for line in errors:
        print(line)
    if errors:
        print(f"layer check: {len(errors)} include(s) reach upward")
        return 1
    print("layer check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
