#!/usr/bin/env python3
"""Counts include loops between units of the client, and fails above the ceiling or on a loop across folders.

A unit is a class's header and source counted as one (`ui/WindowSystem.h` and `ui/WindowSystem.cpp` are the
unit `ui/WindowSystem`), with the internal header its split sources share (`world/ActMapUIInternal.h` is of
`world/ActMapUI`): a unit depends on another when either of its files includes one of the other's. A
loop is a strongly connected component of two or more units. The client's folders are counted (the libraries
of tools/check_layers.py); tests, benchmarks, fuzz targets, the local world and the tools are left out, since
nothing of the client includes them.

Four things fail the check:
- more loops than the ceiling, the number after "Include loops ceiling:" in docs/design.md (it only falls);
- a loop whose units lie in more than one folder (library): the layering forbids one, so it is always a fault;
- more includes that run back up a folder's own layering (FOLDER_LAYERS below) than the ceiling after
  "Upward includes ceiling:" in docs/design.md (it only falls, to 0): a subfolder, or the folder's own files
  (".") where the order places them, includes only its own files and those listed before it;
- a subfolder of a layered folder that the order does not place.

    include_loops.py ROOT            count, compare with the ceiling, list what fails
    include_loops.py ROOT --list     also print every loop's units
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_layers import includes, library_of, sources  # noqa: E402

CEILING = re.compile(r"Include loops ceiling:\s*\**\s*(\d+)")
UPWARD_CEILING = re.compile(r"Upward includes ceiling:\s*\**\s*(\d+)")

# The layering inside a folder, lowest first; "." is the folder's own files (ui/: the window base, the window
# registry's front, the run's window system). A subfolder not listed is a fault of its own, so a new one is
# placed deliberately.
FOLDER_LAYERS = {
    "ui": ["text", "layout", "texture", "font", "controls", "effect", "list", ".", "box", "kit", "drag", "common",
           "widgets", "notice", "tips", "icon", "restore"],
}


def unit_of(rel: str) -> str:
    stem = rel.rsplit(".", 1)[0]
    return stem[: -len("Internal")] if stem.endswith("Internal") and rel.endswith(".h") else stem


def collect(root: Path):
    """Every client source's repository path mapped to the project files it includes."""
    return {
        rel: [target for _, _, target in includes(root, path)
              if target is not None and library_of(target) is not None and (root / target).is_file()]
        for rel, _, path in sources(root)
    }


def components(graph):
    """Strongly connected components of two or more nodes (Tarjan's, iterative: no recursion limit)."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    found = []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    found.append(sorted(part))
    return sorted(found, key=lambda part: (-len(part), part))


def sublayer(rel: str):
    """(folder, place) of a file under a layered folder; place "." for the folder's own files."""
    parts = rel.split("/")
    if parts[0] not in FOLDER_LAYERS:
        return None
    return parts[0], (parts[1] if len(parts) > 2 else ".")


def layering_errors(files):
    """The includes that run back up a layered folder, and the subfolders its order does not place."""
    upward = []
    unplaced = set()
    for rel, targets in sorted(files.items()):
        own = sublayer(rel)
        if own is None:
            continue
        folder, place = own
        order = FOLDER_LAYERS[folder]
        if place not in order:
            unplaced.add(f"{folder}/{place}/ has no place in {folder}/'s layering (tools/include_loops.py)")
            continue
        for target in targets:
            dep = sublayer(target)
            if dep is None or dep[0] != folder or dep[1] == place or dep[1] not in order:
                continue
            if order.index(dep[1]) > order.index(place):
                upward.append(f"{rel}: includes {target}, above {folder}/{place if place != '.' else ''} in the layering")
    return upward, sorted(unplaced)


def check(root: Path):
    files = collect(root)
    graph = {}
    for rel, targets in files.items():
        unit = unit_of(rel)
        graph.setdefault(unit, set())
        for target in targets:
            other = unit_of(target)
            graph.setdefault(other, set())
            if other != unit:
                graph[unit].add(other)
    loops = components(graph)
    errors = []
    for part in loops:
        folders = sorted({library_of(unit + ".h") or library_of(unit) for unit in part})
        if len(folders) > 1:
            errors.append(f"loop of {len(part)} units across {', '.join(folders)}: {' '.join(part)}")
    upward, unplaced = layering_errors(files)
    return loops, upward, errors + unplaced


def ceiling(root: Path, pattern=CEILING):
    design = root / "docs" / "design.md"
    found = pattern.search(design.read_text(encoding="utf-8")) if design.is_file() else None
    return int(found.group(1)) if found else None


def main() -> int:
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else ".").resolve()
    loops, upward, errors = check(root)
    limit = ceiling(root)
    upward_limit = ceiling(root, UPWARD_CEILING)
    if "--list" in sys.argv:
        for part in loops:
            print(f"{len(part)}: {' '.join(part)}")
        for line in upward:
            print(line)
    largest = len(loops[0]) if loops else 0
    print(f"include loops: {len(loops)} (largest {largest} units), ceiling {limit}; "
          f"upward includes: {len(upward)}, ceiling {upward_limit}")
    if limit is None:
        errors.append('docs/design.md has no "Include loops ceiling:" line')
    elif len(loops) > limit:
        errors.append(f"{len(loops)} include loops, above the ceiling of {limit}")
    if upward_limit is None:
        errors.append('docs/design.md has no "Upward includes ceiling:" line')
    elif len(upward) > upward_limit:
        errors += upward
        errors.append(f"{len(upward)} includes run back up a folder's layering, above the ceiling of {upward_limit}")
    for line in errors:
        print(line)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
