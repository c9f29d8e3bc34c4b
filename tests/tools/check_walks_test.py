#!/usr/bin/env python3
"""Tests of tools/check_walks.py: what counts as a walk reaching into the client, and the skipped files."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import check_walks  # noqa: E402


def found(source):
    return [what for _, what in check_walks.findings(source)]


class CheckWalksTest(unittest.TestCase):
    def test_what_is_found(self):
        cases = [
            ("a cast to a window class", "auto* w = dynamic_cast<battle::BattleUI*>(x);", 1),
            ("a shared cast to a window class, and the lookup",
             "auto w = std::dynamic_pointer_cast<T>(ui::KvUIManager::getRegedUIInstance(name));", 2),
            ("a const cast to a scene class", "const_cast<world::ActMapUI*>(campaign)->flow();", 1),
            ("numbers, bytes and protocol messages are not windows",
             "static_cast<std::int32_t>(a); static_cast<unsigned char>(b); reinterpret_cast<const char*>(p);"
             " std::dynamic_pointer_cast<net::messages::Notify>(cmd); static_cast<std::size_t>(i);", 0),
            ("a protocol message named through a using declaration",
             "using net::messages::PlayerReceiveMsgNotify;\n"
             "auto n = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd);", 0),
            ("class-wide managers, called or read",
             "BattleManager::isInBattle(); battle::BattleManager::currentBattleMap(); "
             "engine::JugglerManager::timeMultiple == 2;", 3),
            ("a manager's constants and the language pack are no reach",
             "std::string s(battle::BattleManager::SOUND_BATTLE_FIGHT_RES);"
             " ui::DiversityManager::getString(\"A\", \"b\");", 0),
            ("a singleton", "const world::ActMapUI* campaign = world::ActMapUI::inc();", 1),
            ("a run's instances, however they are reached",
             "const events::TaskState* state = events::TaskState::current(); auto* s = GameSession :: current ();", 2),
            ("comments and strings are not code",
             "// BattleManager::isInBattle()\n/* getRegedUIInstance */ const char* s = \"ActMapUI::inc()\";", 0),
            ("the player script's own questions",
             "app::PlayerScript::isShown(client, \"battleUI\"); PlayerScript::textOf(client, \"a\", \"b\");", 0),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(len(found(source)), expected, found(source))

    def test_a_window_name_spelt_as_a_string(self):
        names = {"bagUI", "headUI"}
        cases = [
            ("a tap on a window named by a string", 'script.tap("bagUI", "btnClose");', 1),
            ("its constant, a child's name and a name the catalogue lacks",
             'script.tap(ui::WindowName::bagUI, "headUI_x").waitForWindow("notAWindow");', 0),
            ("a comment and a longer string", '// "bagUI"\nlog("bagUI opened");', 0),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(len(check_walks.findings(source, names)), expected)
        self.assertIn("bagUI", check_walks.window_names(TOOLS.parent))

    def test_lines_are_counted_in_the_source(self):
        self.assertEqual(check_walks.findings("int a;\n// x\n\nauto b = BagUI::inc();\n"),
                         [(4, "the singleton BagUI::inc()")])

    def test_a_walk_that_reaches_in_fails_and_a_clean_one_passes(self):
        for reaching, code in ((True, 1), (False, 0)):
            with self.subTest(reaching=reaching), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                (root / "tests" / "app").mkdir(parents=True)
                (root / "ui").mkdir()
                (root / "ui" / "WindowName.h").write_text("#define KV_WINDOW_NAMES(X) X(bagUI)\n")
                if reaching:
                    (root / "tests" / "app" / "MineWalkTest.cpp").write_text(
                        "bool f() { return BattleManager::isInBattle(); }\nvoid h() { tap(\"bagUI\", \"x\"); }\n")
                (root / "tests" / "app" / "CleanWalkTest.cpp").write_text(
                    "int g() { return 1; }\nvoid h() { tap(ui::WindowName::bagUI, \"x\"); }\n")
                run = subprocess.run([sys.executable, str(TOOLS / "check_walks.py"), str(root)],
                                     capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode, code, run.stdout)
                if reaching:
                    self.assertIn("tests/app/MineWalkTest.cpp:1: the class-wide BattleManager::isInBattle", run.stdout)
                    self.assertIn('tests/app/MineWalkTest.cpp:2: the window name "bagUI"', run.stdout)
                self.assertNotIn("CleanWalkTest", run.stdout)


if __name__ == "__main__":
    unittest.main()
