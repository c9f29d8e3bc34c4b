#!/usr/bin/env python3
"""Writes the message catalogue's class lists from its headers.

A message, a record or a command-code class is declared once, in its package header under net/messages/
(KV_MESSAGE_CLASS, KV_MESSAGE, KV_RECORD, KV_RECORD_EXTENDS, KV_COMMAND_CODES). This tool reads those
declarations and writes everything that has to name the classes again:

  net/messages/<folder>/<Folder>Messages.cpp  each class's anchor (see Anchor.h) and, per package header,
                                              <package>MessageClasses() and register<Package>Messages()
  net/messages/records/Records.cpp            the records' anchors
  net/messages/CatalogueLists.cpp             allMessageClasses, allRecordClasses, allCommandCodeClasses

  tools/catalogue_lists.py [ROOT]           rewrite the files
  tools/catalogue_lists.py --check [ROOT]   exit 1 if any file differs from what it would write (a test)
"""

import argparse
import re
import sys
from pathlib import Path

# The catalogue's order, which the snapshot test pins: records in the order of these headers, then messages
# package by package. A new package header goes here.
CATALOGUE_ORDER = [
    "records/player.h", "records/counter.h", "records/playerBag.h", "records/dynamicVars.h",
    "records/countDown.h", "records/battleInfo.h", "records/remotePlayer.h", "records/items.h",
    "records/mercenary.h", "records/mercenaryCopy.h", "records/equip.h", "records/soul.h", "records/arena.h",
    "records/expedition.h", "records/friend.h", "records/friendNew.h", "records/rank.h", "records/success.h",
    "records/shop.h",
    "login/login.h", "login/player.h",
    "bag/playerBag.h", "bag/items.h", "bag/equip.h", "bag/equipWeaponEquip.h", "bag/playerUpgrade.h", "bag/gem.h",
    "bag/assemble.h",
    "hero/mercenary.h", "hero/Martix.h", "hero/battle.h", "hero/battleBattleBonus.h",
    "map/actMap.h", "map/expedition.h", "map/heroChallenge.h", "map/arena.h", "map/activity.h",
    "social/friend.h", "social/friendInviteBattle.h", "social/friendNearBy.h", "social/friendNew.h",
    "social/playerMsg.h", "social/msg.h",
    "mail/mail.h", "mail/rank.h", "mail/task.h", "mail/success.h", "mail/vars.h", "mail/countDown.h",
    "shop/openServer.h", "shop/loginBonus.h", "shop/lottery.h", "shop/shop.h", "shop/vipCharge.h",
    "shop/coinToDiamond.h", "shop/misc.h", "shop/soul.h", "shop/GM.h",
]

GENERATED = "// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.\n// clang-format off\n"

DECLARATION = re.compile(
    r'^\s*(?:KV_(?P<kind>MESSAGE_CLASS|MESSAGE|RECORD|RECORD_EXTENDS)\(\s*(?P<cls>\w+),'
    r'(?:\s*\w+,)??\s*"(?P<path>[\w.]+)"'
    r'|KV_COMMAND_CODES\((?P<codes>\w+),\s*"(?P<package>[\w.]+)"'
    r'|namespace (?P<open>\w+) \{$'
    r'|\} // namespace (?P<close>\w+)$)',
    re.M)


class Header:
    def __init__(self, rel, text):
        self.rel = rel
        self.stem = Path(rel).stem
        self.messages = []  # (class, class path)
        self.records = []
        self.code_classes = []  # (qualified C++ name, name, package)
        nested = []
        for m in DECLARATION.finditer(text):
            if m.group("open"):
                nested.append(m.group("open"))
            elif m.group("close"):
                if nested and nested[-1] == m.group("close"):
                    nested.pop()
            elif m.group("codes"):
                qualified = "::".join(nested + [m.group("codes")])
                self.code_classes.append((qualified, m.group("codes"), m.group("package")))
            elif m.group("kind").startswith("MESSAGE"):
                self.messages.append((m.group("cls"), m.group("path")))
            else:
                self.records.append((m.group("cls"), m.group("path")))

    @property
    def package(self):
        return self.messages[0][1].rsplit(".", 1)[0]

    def function(self, suffix):
        return self.stem + suffix

    def register_function(self):
        return "register" + self.stem[0].upper() + self.stem[1:] + "Messages"


def read_headers(messages_dir):
    headers = {}
    for path in sorted(messages_dir.glob("*/*.h")):
        rel = path.relative_to(messages_dir).as_posix()
        header = Header(rel, path.read_text(encoding="utf-8"))
        if header.messages or header.records or header.code_classes:
            headers[rel] = header
    unknown = sorted(set(headers) - set(CATALOGUE_ORDER))
    if unknown:
        sys.exit(f"catalogue_lists: add {', '.join(unknown)} to CATALOGUE_ORDER in tools/catalogue_lists.py")
    return [headers[rel] for rel in CATALOGUE_ORDER if rel in headers]


def includes(headers, extra=()):
    lines = sorted([f'#include "net/messages/{h.rel}"' for h in headers] + [f'#include "{e}"' for e in extra])
    return "\n".join(lines) + "\n"


def anchors(classes):
    return " ".join(f"KV_DEFINE_ANCHOR({cls})" for cls in classes)


def folder_source(folder, headers):
    out = [GENERATED, includes(headers, ["net/CommandSet.h"]),
           "\n// The packages of this folder compile together: one file per folder keeps the code their field tables\n"
           "// share from being compiled once per package.\n",
           "namespace kv::net::messages {\n"]
    # A package takes two lines, whatever its size: its anchors, then its class list and its registration.
    for h in sorted(headers, key=lambda h: h.rel):
        out.append(f"\n// net/messages/{h.rel}" + (f": {h.package}, in declaration order" if h.messages else "") + "\n")
        line = anchors(cls for cls, _ in h.messages + h.records)
        if h.messages:
            classes = ", ".join(cls for cls, _ in h.messages)
            line += (f"\nconst std::vector<CommandClass>& {h.function('MessageClasses')}() "
                     f"{{ return commandClassesOf<{classes}>(); }}"
                     f" void {h.register_function()}(CommandSet& commands) "
                     f"{{ commands.addCommandClasses({h.function('MessageClasses')}()); }}")
        out.append(line + "\n")
    out.append("\n} // namespace kv::net::messages\n")
    return "".join(out)


def lists_source(headers):
    packages = [h for h in headers if h.messages]
    records = [cls for h in headers for cls, _ in h.records]
    # By package name, a package's sub-packages before it: the order the snapshot pins.
    code_classes = sorted((c for h in headers for c in h.code_classes), key=lambda c: c[2] + "/")
    out = [GENERATED, includes(headers, ["net/messages/AllMessages.h", "net/CommandSet.h"]),
           "\nnamespace kv::net::messages {\n\n",
           "const std::vector<CommandClass>& allMessageClasses()\n{\n",
           "    static const std::vector<CommandClass> classes = [] {\n",
           "        std::vector<CommandClass> all;\n",
           "        for (const auto* package : {\n"]
    out.extend(f"                 &{h.function('MessageClasses')}(),\n" for h in packages)
    out.append("             })\n")
    out.append("            all.insert(all.end(), package->begin(), package->end());\n")
    out.append("        return all;\n    }();\n    return classes;\n}\n\n")
    out.append("const std::vector<RecordClass>& allRecordClasses()\n{\n")
    out.append("    static const std::vector<RecordClass> classes{\n")
    out.extend(f"        RecordClass::of<{cls}>(),\n" for cls in records)
    out.append("    };\n    return classes;\n}\n\n")
    out.append("namespace {\n\ntemplate <class Codes>\nCommandCodeClass codeClass()\n{\n")
    out.append("    static constexpr auto entries = Codes::entries();\n")
    out.append("    return CommandCodeClass{Codes::kName, Codes::kPackage, entries};\n}\n\n} // namespace\n\n")
    out.append("const std::vector<CommandCodeClass>& allCommandCodeClasses()\n{\n")
    out.append("    static const std::vector<CommandCodeClass> classes{\n")
    out.extend(f"        codeClass<{qualified}>(),\n" for qualified, _, _ in code_classes)
    out.append("    };\n    return classes;\n}\n\n} // namespace kv::net::messages\n")
    return "".join(out)


def records_source(headers):
    out = [GENERATED, includes(headers),
           "\n// One source for every record, so the code shared by their field tables is compiled once.\n",
           "namespace kv::net::messages {\n\n"]
    out.extend(anchors(cls for cls, _ in h.records) + "\n" for h in headers if h.records)
    out.append("\n} // namespace kv::net::messages\n")
    return "".join(out)


def outputs(root):
    messages_dir = root / "net" / "messages"
    headers = read_headers(messages_dir)
    files = {}
    folders = sorted({h.rel.split("/")[0] for h in headers})
    for folder in folders:
        in_folder = [h for h in headers if h.rel.startswith(folder + "/")]
        if folder == "records":
            files[messages_dir / "records" / "Records.cpp"] = records_source(in_folder)
        else:
            name = folder[0].upper() + folder[1:] + "Messages.cpp"
            files[messages_dir / folder / name] = folder_source(folder, in_folder)
    files[messages_dir / "CatalogueLists.cpp"] = lists_source(headers)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail if a written file is out of date")
    parser.add_argument("root", nargs="?", default=Path(__file__).resolve().parent.parent, type=Path)
    args = parser.parse_args()
    stale = []
    for path, text in outputs(args.root).items():
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(path.relative_to(args.root).as_posix())
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(args.root).as_posix()}")
    if stale:
        print("out of date: " + ", ".join(stale) + "; run tools/catalogue_lists.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
