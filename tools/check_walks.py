#!/usr/bin/env python3
"""Fails when a walk reaches into the client instead of reading the screen or the world.

A walk (tests/app/*Walk*Test.cpp, and the walks whose names do not say so) acts and looks through the player
script only. Found, outside comments and strings:
  - a cast to a client type (any type but the language's, the standard library's and the protocol's messages),
  - `getRegedUIInstance`,
  - a class-wide manager read (`SomeManager::member`, constants in capitals excepted), a singleton's `inc()` or
    a run instance's `current()` (`TaskState::current()`),
  - a window's name spelt as a string where ui/WindowName.h has its constant (`"bagUI"`, not
    `ui::WindowName::bagUI`): a renamed window then breaks the build, not a walk at run time.

    check_walks.py ROOT    one line per finding (file:line: what); exit 1 when a file not skipped has one
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from count_statics import NOISE, scan_main, strip  # noqa: E402

# Walks whose file names do not say so.
OTHER_WALKS = ["FormationScreenTest.cpp"]
# Managers a walk may ask, each with its reason.
ALLOWED_MANAGERS = {
    # The language pack: the text the player is to read, looked up by its key; no window or run state.
    "DiversityManager",
}

CAST = re.compile(r"\b(?:dynamic|static|reinterpret|const)_(?:pointer_)?cast\s*<")
MANAGER = re.compile(r"\b(\w*Manager)\s*::\s*([A-Za-z_]\w*)")
SINGLETON = re.compile(r"\b(\w+)\s*::\s*inc\s*\(")
CURRENT = re.compile(r"\b(\w+)\s*::\s*current\s*\(")
USING = re.compile(r"\busing\s+((?:\w+\s*::\s*)+)(\w+)\s*;")
FUNDAMENTAL = {"void", "bool", "char", "short", "int", "long", "float", "double", "unsigned", "signed", "auto",
               "size_t", "ptrdiff_t"}


def cast_target(text: str, start: int) -> str:
    """The type between the cast's angle brackets (nested ones kept)."""
    depth, i = 1, start
    while i < len(text) and depth:
        depth += {"<": 1, ">": -1}.get(text[i], 0)
        i += 1
    return text[start:i - 1]


def allowed_type(target: str, aliases) -> bool:
    """A type of the language, of the standard library or a protocol message: no window's, no scene's."""
    name = re.sub(r"\b(?:const|volatile)\b|[*&]", " ", target).strip()
    pointer = re.fullmatch(r"std::(?:shared_ptr|unique_ptr|weak_ptr)\s*<(.*)>", name)
    if pointer:
        name = pointer.group(1).strip()
    name = aliases.get(name, name)
    if name.startswith(("std::", "net::", "::std::")):
        return True
    return all(word in FUNDAMENTAL or re.fullmatch(r"u?int\d+_t", word) for word in name.split())


def window_names(root: Path):
    """The names ui/WindowName.h spells once, as X(name)."""
    header = (root / "ui" / "WindowName.h").read_text(encoding="utf-8")
    return set(re.findall(r"\bX\((\w+)\)", header))


def findings(source: str, names=frozenset()):
    """(line, what) for every reach into the client in a walk's source; `names` are the windows' names."""
    text = strip(source)
    aliases = {m.group(2): re.sub(r"\s", "", m.group(1)) + m.group(2) for m in USING.finditer(text)}
    found = []

    def line(at: int) -> int:
        return text.count("\n", 0, at) + 1

    for m in CAST.finditer(text):
        target = cast_target(text, m.end())
        if not allowed_type(target, aliases):
            found.append((line(m.start()), f"a cast to {target.strip()}"))
    for m in re.finditer(r"\bgetRegedUIInstance\b", text):
        found.append((line(m.start()), "getRegedUIInstance"))
    for m in MANAGER.finditer(text):
        manager, member = m.group(1), m.group(2)
        if manager in ALLOWED_MANAGERS or member == "getRegedUIInstance" or re.fullmatch(r"[A-Z0-9_]+", member):
            continue
        found.append((line(m.start()), f"the class-wide {manager}::{member}"))
    for m in SINGLETON.finditer(text):
        found.append((line(m.start()), f"the singleton {m.group(1)}::inc()"))
    for m in CURRENT.finditer(text):
        found.append((line(m.start()), f"the run instance {m.group(1)}::current()"))
    for m in NOISE.finditer(source):
        literal = re.fullmatch(r'"(\w+)"', m.group(0))
        if literal and literal.group(1) in names:
            found.append((source.count("\n", 0, m.start()) + 1,
                          f"the window name {m.group(0)} as a string: ui::WindowName::{literal.group(1)}"))
    return sorted(found)


def walks(root: Path):
    folder = root / "tests" / "app"
    files = sorted(folder.glob("*Walk*Test.cpp")) + [folder / name for name in OTHER_WALKS]
    return [path for path in files if path.is_file()]


def main() -> int:
    names = window_names(Path(sys.argv[1])) if len(sys.argv) == 2 else frozenset()
    return scan_main(__doc__, walks, lambda source: findings(source, names),
                     "A walk acts and looks through the player script only: read the screen (textOf, isShown, "
                     "positionOf, screenshots) or the world, naming windows by ui::WindowName; a check of a window's "
                     "insides belongs in that window's unit test.")


if __name__ == "__main__":
    sys.exit(main())
