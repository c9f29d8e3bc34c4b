#!/usr/bin/env python3
"""Runs make_demo_content.py into a fresh folder and checks that demo/world/content holds exactly its output,
byte for byte, beside the hand-written files (make_demo_content.HAND_WRITTEN and the window layouts).

    tools/content/check_demo_content.py --texture-tool build/test/tools/kv_texture_tool

Prints what differs and exits 1 when anything does; then scripts/make-content brings the content up to date.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))
import make_demo_content  # noqa: E402


def files(root):
    return {p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--texture-tool", required=True)
    parser.add_argument("--content", default=str(make_demo_content.DEFAULT_CONTENT))
    args = parser.parse_args()
    committed = pathlib.Path(args.content)
    with tempfile.TemporaryDirectory() as work:
        fresh = pathlib.Path(work) / "content"
        subprocess.run([sys.executable, str(HERE / "make_demo_content.py"), "--texture-tool", args.texture_tool,
                        str(fresh)], check=True)
        generated = files(fresh)
        problems = []
        for name in sorted(generated):
            mine = committed / name
            if not mine.is_file():
                problems.append("missing: " + name)
            elif mine.read_bytes() != (fresh / name).read_bytes():
                problems.append("differs: " + name)
        hand = set(make_demo_content.HAND_WRITTEN)
        hand |= {"ui/layout/" + p.name for p in make_demo_content.LAYOUTS.glob("*.json")}
        for name in sorted(files(committed) - generated - hand):
            problems.append("not made by the generators: " + name)
    for line in problems:
        print(line)
    if problems:
        print("%d passed, %d failed" % (len(generated) - len(problems), len(problems)))
        print("the demo content does not match its generators; run scripts/make-content")
        return 1
    print("%d passed, 0 failed" % len(generated))
    return 0


if __name__ == "__main__":
    sys.exit(main())
