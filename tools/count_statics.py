#!/usr/bin/env python3
"""Counts mutable statics in every source folder of the tree, and fails above the ceiling.

Counted: static data members (declared in a class), namespace-scope variables and function-local statics,
unless they are const or constexpr. A static member's out-of-class definition (`T C::s_x;`) is not counted
again. The ceiling is the number after "Mutable statics ceiling:" in docs/design.md; it only ever falls.

    count_statics.py ROOT           count, compare with the ceiling
    count_statics.py ROOT --list    also print every static found, one per line (file:line: text)
"""
import re
import sys
from pathlib import Path

# Every folder that holds sources: state belongs to the run in each of them, the tests' and tools' too. A folder
# with sources that is not listed fails the count, so a new folder is counted from its first file.
FOLDERS = ["platform", "scene_events", "base", "net", "scene", "kit", "engine", "ui", "layouts", "shell", "game",
           "battle", "hud", "heroes", "items", "world", "social", "events", "shop", "app", "server", "tests", "bench",
           "fuzz", "tools"]
NOT_SOURCES = {"build", "docs", "demo", "scripts", "cmake"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc")
CEILING = re.compile(r"Mutable statics ceiling:\s*\**\s*(\d+)")
DECL_NOISE = ("using ", "typedef ", "friend ", "static_assert", "return ", "extern ", "template", "case ",
              "goto ", "throw ", "delete ", "new ", "co_return ")


# Comments, string and character literals and preprocessor lines (with their continuation lines).
NOISE = re.compile(r"""//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'"""
                   r"""|^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*""", re.S | re.M)


def blank(match) -> str:
    text = match.group(0)
    keep = "\n" * text.count("\n")
    return ('""' + keep) if text[0] in "R\"" else keep


def strip(text: str) -> str:
    """The text with comments, string and character literals and preprocessor lines blanked, lines kept."""
    # A prefixed character literal (U'A') and a digit separator (1'000) would read as a literal's quote.
    text = re.sub(r"\b(u8|u|U|L)'", "'", text)
    text = re.sub(r"(?<=[0-9])'(?=[0-9a-fA-F])", "", text)
    return NOISE.sub(blank, text)


def scan_main(usage: str, paths, findings, advice: str) -> int:
    """The command line of a source scan over ROOT: one line per finding (file:line: what) in the files
    `paths(root)` yields, then `advice`; exit 1 when there is a finding, 2 without ROOT."""
    if len(sys.argv) != 2:
        print(usage)
        return 2
    root = Path(sys.argv[1])
    failed = False
    for path in paths(root):
        for number, what in findings(path.read_text(encoding="utf-8", errors="replace")):
            print(f"{path.relative_to(root)}:{number}: {what}")
            failed = True
    if failed:
        print(advice)
    return 1 if failed else 0


def without_angles(text: str) -> str:
    """Template arguments removed (`std::function<void(int)> f` becomes `std::function f`)."""
    text = re.sub(r"operator\s*(\(\)|[^\w\s(]+)", "operator_", text)
    out, depth = [], 0
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def top_level(text: str) -> str:
    """The text outside parentheses and square brackets."""
    out, depth = [], 0
    for c in text:
        if c in "([":
            depth += 1
            out.append(c)
        elif c in ")]":
            depth = max(0, depth - 1)
            out.append(c)
        elif depth == 0:
            out.append(c)
    return "".join(out)


def leading_labels(statement: str) -> str:
    return re.sub(r"^\s*((public|private|protected)\s*:\s*)+", "", statement).strip()


def is_mutable_variable(statement: str, in_class: bool) -> bool:
    """Whether a declaration statement (without its initializer braces) declares a mutable variable."""
    s = leading_labels(statement)
    if not s or s.startswith(DECL_NOISE) or s.startswith(("class ", "struct ", "union ", "enum ", "namespace ")):
        return False
    plain = without_angles(s)
    # The declarator ends at the first top-level '=' (an initializer).
    head = top_level(plain).split("=")[0]
    declared = head.split("(")[0]
    if re.search(r"\b(constexpr|consteval)\b", declared):
        return False
    # `const T* p` is a pointer that can be re-aimed; only a const after the last `*` makes it constant.
    if re.search(r"\bconst\b", declared.rsplit("*", 1)[-1]):
        return False
    if in_class and not re.search(r"\bstatic\b", head):
        return False
    if "(" in head:
        # `T f(args)` is a function; `T x(args)` at namespace scope is rare and written with braces here.
        return False
    words = re.findall(r"[A-Za-z_][\w:]*", head)
    if len(words) < 2:
        return False
    name = words[-1]
    if not in_class and "::" in name:
        return False  # a static member's definition, counted where it is declared
    return True


def scan(text: str):
    """(line, statement) of every mutable static in one source file."""
    found = []
    # A stack of scope kinds: "ns", "class", "func" and "skip" (an initializer or enum body, part of a statement).
    stack = ["ns"]
    statement, start_line = [], None
    line = 1

    def flush():
        nonlocal statement, start_line
        statement, start_line = [], None

    for c in text:
        if c == "\n":
            line += 1
        kind = stack[-1]
        if kind == "skip":
            if c == "{":
                stack.append("skip")
            elif c == "}":
                stack.pop()
            continue
        if c == "{":
            s = leading_labels("".join(statement))
            if kind in ("ns", "class") and s.count("(") > s.count(")"):
                stack.append("skip")  # a braced argument (`f(int x = {})`): the statement goes on after it
                continue
            plain = top_level(without_angles(s))
            if kind == "func":
                if re.match(r"(static|thread_local)\b", s):
                    stack.append("skip")  # the local static's initializer
                else:
                    stack.append("func")
                    flush()
                continue
            if re.match(r"(inline\s+)?namespace\b", s) or re.match(r'extern\s*""', s):
                stack.append("ns")
                flush()
            elif re.match(r"(template\s*)?(class|struct|union)\b", re.sub(r"^template\s*", "template", plain)) \
                    and "(" not in plain:
                stack.append("class")
                flush()
            elif re.match(r"(typedef\s+)?enum\b", s):
                stack.append("skip")
            elif "=" in plain or "(" not in plain:
                stack.append("skip")  # `T x = {...}`, `T x{...}`
            else:
                stack.append("func")
                flush()
            continue
        if c == "}":
            if len(stack) > 1:
                stack.pop()
            if stack[-1] != "func" or kind == "func":
                # After a function or class body a new statement begins (a class's `};` ends empty).
                flush()
            continue
        if c == ";":
            s = "".join(statement)
            if kind == "func":
                if re.match(r"\s*(static|thread_local)\b", leading_labels(s)) and is_mutable_variable(
                        re.sub(r"\b(static|thread_local)\b", "", leading_labels(s), count=1), False):
                    found.append((start_line, " ".join(s.split())))
            elif kind in ("ns", "class") and is_mutable_variable(s, kind == "class"):
                found.append((start_line, " ".join(s.split())))
            flush()
            continue
        if start_line is None and not c.isspace():
            start_line = line
        statement.append(c)
    return found


def count(root: Path):
    """Every mutable static as (path, line, statement), in path order."""
    found = []
    for folder in FOLDERS:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = strip(path.read_text(encoding="utf-8", errors="replace"))
            rel = path.relative_to(root).as_posix()
            found.extend((rel, line, statement) for line, statement in scan(text))
    return found


def unlisted(root: Path):
    """Top-level folders with sources that FOLDERS does not name."""
    found = []
    for folder in sorted(p for p in root.iterdir() if p.is_dir()):
        if folder.name in FOLDERS or folder.name in NOT_SOURCES or folder.name.startswith("."):
            continue
        if any(p.suffix in SOURCE_SUFFIXES for p in folder.rglob("*") if p.is_file()):
            found.append(folder.name)
    return found


def ceiling(root: Path):
    design = root / "docs" / "design.md"
    match = CEILING.search(design.read_text(encoding="utf-8")) if design.is_file() else None
    return int(match.group(1)) if match else None


def main() -> int:
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else ".").resolve()
    found = count(root)
    if "--list" in sys.argv:
        for path, line, statement in found:
            print(f"{path}:{line}: {statement}")
    missing = unlisted(root)
    if missing:
        print(f"mutable statics: folders with sources that are not counted: {', '.join(missing)}; "
              "list them in tools/count_statics.py")
        return 1
    per_folder = {folder: 0 for folder in FOLDERS}
    for path, _, _ in found:
        per_folder[path.split("/")[0]] += 1
    limit = ceiling(root)
    summary = ", ".join(f"{folder} {n}" for folder, n in per_folder.items() if n)
    if limit is None:
        print("mutable statics: docs/design.md names no ceiling (\"Mutable statics ceiling: N\")")
        return 1
    if len(found) > limit:
        print(f"mutable statics: {len(found)} above the ceiling of {limit} ({summary}); "
              "own the new state in the run, or run with --list")
        return 1
    print(f"mutable statics: {len(found)} of at most {limit} ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
