#!/usr/bin/env python3
"""Tests of tools/check_layers.py on small trees made in a temporary folder."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"


def check(root):
    """The checker's complaints about the tree, one per upward include; fails on a wrong exit code."""
    run = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True, check=False)
    lines = run.stdout.splitlines()
    errors = [line for line in lines if not line.startswith("layer check:")]
    if run.returncode != (1 if errors else 0):
        raise AssertionError(f"exit code {run.returncode} for {lines} {run.stderr}")
    return errors

# Headers every case can include; each case adds one including file.
EXISTING = ["scene/display/Sprite.h", "scene_events/Event.h", "scene_events/geom/Point.h", "base/Errors.h",
            "app/ClientApp.h", "platform/Log.h", "net/GameClient.h"]


class CheckLayersTest(unittest.TestCase):
    def run_case(self, path, include):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for header in EXISTING:
                (root / header).parent.mkdir(parents=True, exist_ok=True)
                (root / header).write_text("#pragma once\n")
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(f"#pragma once\n{include}\nint x;\n")
            return check(root)

    def test_upward_includes_are_caught_in_every_form(self):
        cases = [
            ("root-relative quotes", "base/Loader.cpp", '#include "scene/display/Sprite.h"'),
            ("quotes relative to the file", "scene_events/Dispatcher.cpp", '#include "../scene/display/Sprite.h"'),
            ("quotes climbing to another folder", "base/res/Bag.cpp", '#include "../../scene/display/Sprite.h"'),
            ("quotes climbing to a missing file", "base/res/Bag.cpp", '#include "../../scene/display/Gone.h"'),
            ("angle brackets with a project folder", "base/Loader.cpp", "#include <scene/display/Sprite.h>"),
            ("blanks inside the directive", "platform/File.cpp", "  #  include   <app/ClientApp.h>"),
            ("geometry is scene_events, below base", "scene_events/geom/Rect.cpp", '#include "../../base/Errors.h"'),
            ("feature folders do not include one another", "hud/Bar.cpp", '#include "../battle/Role.h"'),
        ]
        for what, path, include in cases:
            with self.subTest(what):
                errors = self.run_case(path, include)
                self.assertEqual(len(errors), 1, errors)
                self.assertTrue(errors[0].startswith(path + ":"), errors)

    def test_allowed_and_foreign_includes_pass(self):
        cases = [
            ("own library, relative", "scene/display/Quad.cpp", '#include "Sprite.h"'),
            ("lower layer, relative", "scene/display/Quad.cpp", '#include "../../scene_events/Event.h"'),
            ("geometry from base", "base/Shape.cpp", "#include <scene_events/geom/Point.h>"),
            ("standard header", "scene_events/Event.cpp", "#include <vector>"),
            ("system header under a project folder's name", "platform/Socket.cpp", "#include <net/if.h>"),
            ("a path that leaves the tree", "platform/Socket.cpp", '#include "../../../outside/app/X.h"'),
            ("the top may include everything", "app/Main.cpp", "#include <net/GameClient.h>"),
        ]
        for what, path, include in cases:
            with self.subTest(what):
                self.assertEqual(self.run_case(path, include), [])


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
