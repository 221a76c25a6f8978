"""Runs the test-suite example of docs/preview.md as a project would: the page's Python block
as a pytest file of its own, with the kova tool of this build."""
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
PAGE = ROOT / "docs" / "preview.md"


def test_the_strict_preview_example_passes(tmp_path):
    section = PAGE.read_text(encoding="utf-8").split("## Previewing labels in a test suite")[1]
    example = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    (tmp_path / "test_label.py").write_text(example, encoding="utf-8")
    library = pathlib.Path(os.environ["WINKOVA_LIBRARY"])
    environment = dict(os.environ, KOVA=str(library.parent / "tools" / "kova" / "kova"),
                       PYTHONPATH=str(ROOT / "python"))
    run = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                          str(tmp_path / "test_label.py")], cwd=tmp_path, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    # Skipped only where zbarimg is absent.
    assert "1 passed" in run.stdout or "1 skipped" in run.stdout, run.stdout
