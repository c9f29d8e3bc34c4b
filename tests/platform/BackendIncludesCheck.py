#!/usr/bin/env python3
"""The platform backends' include paths (SDL2, GLib, D-Bus, FreeType, ...) reach only platform's own sources, its
tests and the benchmarks (whose peers use backends directly): a library above platform that compiles with them
could include a backend without linking it.

    BackendIncludesCheck.py BUILD/compile_commands.json SOURCE_DIR
    BackendIncludesCheck.py --self-test
"""
import json
import os
import re
import shlex
import sys

BACKENDS = ("SDL2", "glib-2.0", "dbus-1.0", "freetype2")
EXEMPT = ("platform", "tests/platform", "bench")
# An include path, joined to its flag or the next word, that names a backend's folder.
INCLUDE_FLAG = re.compile(r"^-(?:isystem|I|idirafter|iquote)(.*)$")


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry.get("command", ""))


def backend_of(path):
    for backend in BACKENDS:
        if re.search(r"(^|/)" + re.escape(backend) + r"(/|$)", path):
            return backend
    return None


# A unity batch or a precompiled header is compiled from the build folder, as
# <build>/<folder>/CMakeFiles/<target>.dir/...: it belongs to the folder of its target's sources.
GENERATED = re.compile(r"^(.*?)/CMakeFiles/([^/]+)\.dir/")


def folder_of(file, prefix, build):
    if build and file.startswith(build):
        generated = GENERATED.match(file[len(build):])
        if generated:
            folder, target = generated.groups()
            if folder == "tests" and target.endswith("_tests"):
                folder = "tests/" + target[: -len("_tests")]
            return prefix + folder + "/"
    return file


def leaks(commands, source, build=None):
    prefix = source.rstrip("/") + "/"
    build = build.rstrip("/") + "/" if build else None
    found = []
    for entry in commands:
        file = entry.get("file", "")
        home = folder_of(file, prefix, build)
        if any(home.startswith(prefix + folder + "/") for folder in EXEMPT):
            continue
        args = arguments(entry)
        for i, arg in enumerate(args):
            match = INCLUDE_FLAG.match(arg)
            if not match:
                continue
            path = match.group(1) or (args[i + 1] if i + 1 < len(args) else "")
            backend = backend_of(path)
            if backend:
                found.append("%s: %s" % (file, backend))
                break
    return found


def self_test():
    src = "/repo"

    def entry(file, flags, form="command"):
        words = ["c++", *flags, "-c", file]
        if form == "arguments":
            return {"file": file, "arguments": words}
        return {"file": file, "command": " ".join(words)}

    cases = [
        # (entries, expected leaks)
        ([entry("/repo/scene/A.cpp", ["-I/repo", "-isystem", "/usr/include/SDL2"])], ["/repo/scene/A.cpp: SDL2"]),
        ([entry("/repo/ui/B.cpp", ["-isystem/usr/include/freetype2"])], ["/repo/ui/B.cpp: freetype2"]),
        ([entry("/repo/kit/C.cpp", ["-I", "/usr/include/glib-2.0"], "arguments")], ["/repo/kit/C.cpp: glib-2.0"]),
        ([entry("/repo/net/D.cpp", ["-I/usr/lib/x86_64-linux-gnu/dbus-1.0/include"])], ["/repo/net/D.cpp: dbus-1.0"]),
        ([entry("/repo/platform/E.cpp", ["-isystem", "/usr/include/SDL2"]),
          entry("/repo/tests/platform/F.cpp", ["-isystem", "/usr/include/freetype2"]),
          entry("/repo/bench/G.cpp", ["-isystem", "/usr/include/SDL2"])], []),
        # A folder merely named like a backend's prefix, and a define that mentions one, are no include path.
        ([entry("/repo/game/H.cpp", ["-I/repo/SDL2x", "-DUSE_SDL2=1"])], []),
        # A folder outside the repository that starts like an exempt one is still checked.
        ([entry("/repo/platformer/I.cpp", ["-isystem", "/usr/include/SDL2"])], ["/repo/platformer/I.cpp: SDL2"]),
        # Unity batches and precompiled headers count as their target's folder.
        ([entry("/b/platform/CMakeFiles/platform.dir/Unity/unity_0_cxx.cxx", ["-isystem", "/usr/include/SDL2"]),
          entry("/b/tests/CMakeFiles/platform_tests.dir/cmake_pch.hxx.cxx", ["-isystem", "/usr/include/SDL2"]),
          entry("/b/bench/CMakeFiles/bench_text.dir/Unity/unity_0_cxx.cxx", ["-isystem", "/usr/include/SDL2"])], []),
        ([entry("/b/ui/CMakeFiles/ui.dir/Unity/unity_0_cxx.cxx", ["-isystem", "/usr/include/SDL2"])],
         ["/b/ui/CMakeFiles/ui.dir/Unity/unity_0_cxx.cxx: SDL2"]),
        ([entry("/b/tests/CMakeFiles/ui_tests.dir/Unity/unity_0_cxx.cxx", ["-isystem", "/usr/include/SDL2"])],
         ["/b/tests/CMakeFiles/ui_tests.dir/Unity/unity_0_cxx.cxx: SDL2"]),
    ]
    failed = 0
    for entries, expected in cases:
        got = leaks(entries, src, "/b")
        if got != expected:
            failed += 1
            print("self-test: %s gave %s, expected %s" % ([e["file"] for e in entries], got, expected))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        commands = json.load(f)
    found = leaks(commands, argv[2], os.path.dirname(os.path.abspath(argv[1])))
    if found:
        print("backend include paths outside platform:")
        print("\n".join(found))
        return 1
    print("checked %d compile commands" % len(commands))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
