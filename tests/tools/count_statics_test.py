#!/usr/bin/env python3
"""Tests of tools/count_statics.py: what counts as a mutable static, and the ceiling read from the design."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import count_statics  # noqa: E402


def found(source):
    return [statement for _, statement in count_statics.scan(count_statics.strip(source))]


class CountStaticsTest(unittest.TestCase):
    def test_what_counts(self):
        cases = [
            ("static data members, not constants or functions",
             "struct A {\n static int s_x;\n static const int k = 1;\n static constexpr int j = 2;\n"
             " static void f();\n static std::function<void(const X&)> hook;\n int m;\n};", 2),
            ("a member's definition is not counted twice", "int A::s_x = 0;\nstd::string A::s_y{\"a\"};", 0),
            ("namespace-scope variables",
             "namespace {\nint counter = 0;\nconst int limit = 3;\nconstexpr int z = 1;\nstd::vector<int> list{1, 2};\n"
             "void f();\nint g(int a) { return a; }\n}", 2),
            ("function-local statics, in nested blocks too",
             "int f() {\n static int calls = 0;\n static const std::string name = \"x\";\n int y = 0;\n"
             " if (y) { static std::vector<int> v; }\n return calls;\n}", 2),
            ("inline members and a local static in an inline function",
             "class B {\npublic:\n static B& inc() { static B b; return b; }\n static inline bool s_on = false;\n"
             "private:\n int m_x{0};\n};", 2),
            ("comments and strings are not code; a pointer to const can be re-aimed",
             "// static int x;\n/* static int y; */\nconst char* s = \"static int z;\";\nconst char* const t = \"\";\n", 1),
            ("constructor initializer lists", "A::A() : m_a{1}, m_b(2) { static int once; }\n", 1),
            ("enum bodies", "enum class E : int { A = 1, B };\nstatic int q;\n", 1),
            ("a braced default argument does not open the function's body",
             "std::string text(int a, std::vector<int> args = {})\n{\n return {};\n}\nstruct Spec {\n int k;\n};\n"
             "static int q;\n", 1),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(len(found(source)), expected, found(source))

    def test_the_ceiling_fails_the_run_when_exceeded(self):
        for ceiling, code in ((2, 0), (1, 1)):
            with self.subTest(ceiling=ceiling), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                (root / "docs").mkdir()
                (root / "docs" / "design.md").write_text(f"Mutable statics ceiling: {ceiling}\n")
                (root / "game").mkdir()
                (root / "game" / "A.cpp").write_text("int a = 0;\nvoid f() { static int b; }\n")
                run = subprocess.run([sys.executable, str(TOOLS / "count_statics.py"), str(root)],
                                     capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode, code, run.stdout)

    def test_a_folder_of_sources_it_does_not_list_fails_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "docs").mkdir()
            (root / "docs" / "design.md").write_text("Mutable statics ceiling: 5\n")
            (root / "newfeature").mkdir()
            (root / "newfeature" / "A.cpp").write_text("int a = 0;\n")
            run = subprocess.run([sys.executable, str(TOOLS / "count_statics.py"), str(root)],
                                 capture_output=True, text=True, check=False)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn("newfeature", run.stdout)


if __name__ == "__main__":
    unittest.main()
