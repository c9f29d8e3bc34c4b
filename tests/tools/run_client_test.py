#!/usr/bin/env python3
"""Tests of scripts/run-client on a copy of the script in a made-up tree: stand-ins for cmake, the package
check and the built client record what they were asked, so nothing is installed or built."""
import os
import shutil
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]


def executable(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("#!/usr/bin/env bash\n" + text)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)


class RunClientTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        top = Path(self.folder.name)
        self.repo = top / "repo"
        self.calls = top / "calls.txt"
        self.caller = top / "caller"
        self.caller.mkdir()
        (self.repo / "scripts").mkdir(parents=True)
        shutil.copy(SOURCE / "scripts" / "run-client", self.repo / "scripts" / "run-client")
        (self.repo / "app").mkdir()
        shutil.copy(SOURCE / "app" / "ClientHelp.txt", self.repo / "app" / "ClientHelp.txt")
        (self.repo / "demo").mkdir()
        record = f'echo "$(basename "$0") $PWD $*" >> "{self.calls}"\n'
        executable(self.repo / "scripts" / "setup", record)
        executable(top / "bin" / "cmake", record)
        executable(self.repo / "build" / "release" / "app" / "client", record)
        self.env = dict(os.environ, PATH=f"{top / 'bin'}:{os.environ['PATH']}")

    def tearDown(self):
        self.folder.cleanup()

    def run_client(self, *args):
        return subprocess.run([str(self.repo / "scripts" / "run-client"), *args], cwd=self.caller, env=self.env,
                              capture_output=True, text=True, check=False, timeout=60)

    def recorded(self):
        return self.calls.read_text().splitlines() if self.calls.exists() else []

    def test_help_is_printed_without_setting_up_or_building(self):
        run = self.run_client("--help")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn((SOURCE / "app" / "ClientHelp.txt").read_text(), run.stdout)
        self.assertIn("--no-world", run.stdout)
        self.assertEqual(self.recorded(), [])

    def test_the_client_runs_in_the_callers_folder(self):
        run = self.run_client("--no-world", "--frames", "1", "--screenshot", "shot.png")
        self.assertEqual(run.returncode, 0, run.stderr)
        client = [line for line in self.recorded() if line.startswith("client ")]
        self.assertEqual(len(client), 1, self.recorded())
        self.assertEqual(client[0],
                         f"client {self.caller} --app-dir {self.repo / 'demo'} --frames 1 --screenshot shot.png")


if __name__ == "__main__":
    unittest.main()
