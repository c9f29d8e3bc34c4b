#!/usr/bin/env python3
"""Splits each target's sources into unity batches whose file-local names never meet.

A unity build compiles several sources as one: names with internal linkage (an unnamed namespace's members,
`static` and `const` namespace-scope definitions, macros a source defines) that two sources each declare would
then clash, and a nested namespace one source declares (`kv::game::test`, in the source or in a test header it
includes) would capture another's unqualified `test::`, meant for `kv::test`. This reads every source's
file-local names, nested namespaces and unqualified namespace uses, and puts two sources in one batch only when
neither clashes with the other, each batch at most SIZE sources, filled first to last in the order given (so a
batch mostly keeps neighbours of one folder).
Sources named in the ALONE file (one path a line, relative to the tree, # comments) are compiled by themselves.

    unity_groups.py ROOT SIZE ALONE MANIFEST    MANIFEST: "TARGET SOURCE" lines, a target's sources in order;
                                                prints "TARGET GROUP SOURCE" lines, GROUP empty for a lone source
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from count_statics import strip, top_level, without_angles  # noqa: E402

# Each source's text and its code as strip() leaves it, read once: a source is scanned for several things, and
# a test header for every source that includes it.
TEXTS = {}
STRIPPED = {}


def text_of(path: Path) -> str:
    if path not in TEXTS:
        TEXTS[path] = path.read_text(errors="replace")
    return TEXTS[path]


def stripped(path: Path) -> str:
    if path not in STRIPPED:
        STRIPPED[path] = strip(text_of(path))
    return STRIPPED[path]


KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof", "static_assert",
            "operator_", "noexcept", "requires"}
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)", re.M)
BRACES = re.compile(r"[{};]")
OPENER = re.compile(r"\bnamespace\s*([\w:]*)\s*$")
QUOTED_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def declared_name(statement: str):
    """The name a namespace-scope declaration introduces, or None."""
    s = re.sub(r"^\s*template\s*<[^{;]*?>\s*", "", statement.strip())
    s = without_angles(s)
    kind = re.match(r"^(?:typedef\s.*?\b(\w+)\s*$|(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)|using\s+(\w+)\s*=)",
                    s, re.S)
    if kind:
        return next(g for g in kind.groups() if g)
    if s.startswith(("using ", "namespace ", "extern ", "friend ")):
        return None
    head = top_level(s).split("=")[0]
    if "(" in head:
        words = re.findall(r"[\w:~]+", head.split("(")[0])
    else:
        words = re.findall(r"[\w:~]+", head.split("[")[0].split("{")[0])
    if len(words) < 2:
        return None  # a macro's use (TEST_F(...) {), not a declaration
    name = words[-1]
    if "::" in name or name in KEYWORDS or not re.match(r"^[A-Za-z_]\w*$", name):
        return None
    return name


def namespace_scan(code: str):
    """(namespaces opened, unqualified `N::` uses) of stripped code: the full paths it opens ("kv::game::test"),
    and for each use the enclosing namespace path and N, as ("kv::game", "test")."""
    opened, uses = set(), set()
    scopes = []  # per open brace: the namespace names it opens ([] for any other brace)
    path = ""
    for match in NAMESPACE_TOKENS.finditer(code):
        if match.group(2):
            uses.add((path, match.group(2)))
        elif match.group(1):
            scopes.append(match.group(1).split("::"))
            path = "::".join(part for names in scopes for part in names)
            opened.add(path)
        elif match.group(0) == "{":
            scopes.append([])
        elif scopes:
            if scopes.pop():
                path = "::".join(part for names in scopes for part in names)
    return opened, uses


SCANNED = {}


def scanned(path: Path, code: str):
    if path not in SCANNED:
        SCANNED[path] = namespace_scan(code)
    return SCANNED[path]


NAMESPACE_TOKENS = re.compile(r"\bnamespace\s+([\w:]+)\s*\{|[{}]|(?<![\w:])([A-Za-z_]\w*)::")


def declared_namespaces(path: Path, root: Path, seen: dict) -> set:
    """Namespaces a source and the test headers it includes open, recursively, as full paths."""
    if path in seen:
        return seen[path]
    seen[path] = set()
    text = text_of(path)
    found = set(scanned(path, stripped(path))[0])
    tests = (root / "tests").resolve()
    for header in QUOTED_INCLUDE.findall(text):
        for place in (path.parent / header, root / header):
            place = place.resolve()
            if place.is_file():
                if tests in place.parents:
                    found |= declared_namespaces(place, root, seen)
                break
    seen[path] = found
    return found


def hijackers(uses: set, declared: set, nested: set) -> set:
    """The namespaces that, declared by a neighbour, would capture one of these uses: for `N::` used inside
    kv::game where the source itself knows only kv::N, kv::game::N would."""
    found = set()
    for path, name in uses:
        parts = path.split("::") if path else []
        for depth in range(len(parts), -1, -1):
            candidate = "::".join(parts[:depth] + [name])
            if candidate in declared:
                break  # what the source itself resolves to
            if candidate in nested:
                found.add(candidate)
    return found


GLOBAL_USING = re.compile(r"^using\s+namespace\s", re.M)


def local_names(text: str, code: str) -> set:
    """The file-local names of one source (its text, and its code as strip() leaves it): unnamed namespaces'
    members, internal-linkage definitions, macros."""
    names = set(DEFINE.findall(text))
    # Scopes: "anon", "ns" (named namespace) or "other" (a class, function or initializer body).
    stack = []
    others = 0  # of the scopes, how many are "other": statements there are no namespace-scope declarations
    start = 0
    for match in BRACES.finditer(code):
        i, c = match.start(), match.group(0)
        if others and c == ";":
            continue
        statement = code[start:i]
        in_namespace = others == 0
        if c == "{":
            opener = OPENER.search(statement)
            if opener and in_namespace:
                stack.append("ns" if opener.group(1) else "anon")
                start = i + 1
                continue
            if in_namespace:
                record(statement, "anon" in stack, names, True)
            stack.append("other")
            others += 1
        elif c == ";" and in_namespace:
            record(statement, "anon" in stack, names, False)
        elif c == "}" and stack:
            others -= stack.pop() == "other"
        start = i + 1
    return names


def record(statement: str, in_anon: bool, names: set, opens_body: bool):
    s = statement.strip()
    if not s or s.startswith("#"):
        return
    # A class a source defines for itself, in any namespace, is its own too: a neighbour's of the same name in
    # the same namespace would be a second definition.
    own_class = opens_body and re.match(r"^(?:template\s*<[^{;]*>\s*)?(?:class|struct|union|enum)\b", s)
    internal = in_anon or own_class or re.match(r"^(static|const|constexpr|inline\s+constexpr)\b", s) or re.search(
        r"^[\w:<>,\s*&]*\bconst(expr)?\b[^(]*=", s)
    if not internal:
        return
    name = declared_name(s)
    if name:
        names.add(name)


def batches(root: Path, size: int, alone: set, sources: list, headers: dict):
    """(group or "", source) for one target's sources."""
    sources = [s for s in sources if s.endswith(".cpp")]
    declares = {s: declared_namespaces(Path(s), root, headers) for s in sources}
    # Only namespaces below a folder's own (kv::game::test) can capture: the folders' namespaces are everywhere.
    nested = {n for found in declares.values() for n in found if n.count("::") >= 2}
    nested_names = {n.rsplit("::", 1)[-1] for n in nested}
    # Per batch: local names, namespaces declared, namespaces that would capture a use, whether a member has a
    # file-scope using-directive (which reaches every later member), whether one uses `N::` at file scope.
    groups = []
    for source in sources:
        if str(Path(source).resolve()) in alone:
            yield "", source
            continue
        text = text_of(Path(source))
        code = stripped(Path(source))
        names = local_names(text, code)
        uses = scanned(Path(source), code)[1]
        feared = hijackers(uses, declares[source], nested)
        directive = bool(GLOBAL_USING.search(code))
        global_use = any(not path and name in nested_names for path, name in uses)
        # The first batch that has room and nothing that clashes.
        for index, group in enumerate(groups):
            taken, declared, fears, directives, global_uses, count = group
            clash = (taken & names or declared & feared or fears & declares[source] or (directives and global_use)
                     or (directive and global_uses))
            if count < size and not clash:
                taken |= names
                declared |= declares[source]
                fears |= feared
                group[3] = directives or directive
                group[4] = global_uses or global_use
                group[5] += 1
                break
        else:
            groups.append([set(names), set(declares[source]), set(feared), directive, global_use, 1])
            index = len(groups) - 1
        yield f"u{index}", source


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    root, size, alone_file = Path(sys.argv[1]), int(sys.argv[2]), Path(sys.argv[3])
    alone = set()
    if alone_file.is_file():
        for line in alone_file.read_text().splitlines():
            line = line.split("#")[0].strip()
            if line:
                alone.add(str((root / line).resolve()))
    targets = {}
    for line in Path(sys.argv[4]).read_text().splitlines():
        if " " in line:
            target, source = line.split(" ", 1)
            targets.setdefault(target, []).append(source)
    headers = {}
    for target, sources in targets.items():
        for group, source in batches(root, size, alone, sources, headers):
            print(f"{target} {group} {source}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
