"""Every how-to page (docs/howto/*.md) holds a C and a Python program; both are built and run
here, and where both print to the file given as their argument, their jobs are the same bytes."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

import pytest

from test_sample_label import logo_bmp

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ["WINKOVA_LIBRARY"]).parent
PAGES = sorted((ROOT / "docs" / "howto").glob("*.md"))
BLOCK = re.compile(r"```(c|python)\n(.*?)```", re.S)
# How each page's programs run: the arguments after the destination, and whether their jobs
# are compared (a program that picks its printer itself may find another one).
ARGUMENTS = {"logo": ["LOGO"], "previewing-in-tests": ["FOLDER"], "truetype-and-unicode": ["FONT"]}
# The font file a program ships: a copy of an installed font under a name of its own.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
COMPARED = {"shipping-label", "logo", "truetype-and-unicode", "stored-forms", "tracing"}


def programs(page):
    found = dict((language, code) for language, code in BLOCK.findall(page.read_text("utf-8")))
    assert set(found) == {"c", "python"}, f"{page.name}: one C and one Python program"
    return found["c"], found["python"]


def run(command, tmp_path, output, env):
    extra = [{"LOGO": str(tmp_path / "logo.bmp"), "FOLDER": str(output.parent),
              "FONT": str(tmp_path / "bakery.ttf")}[a]
             for a in ARGUMENTS.get(output.parent.parent.name, [])]
    return subprocess.run(command + extra, capture_output=True, text=True, env=env, timeout=120)


@pytest.mark.parametrize("page", PAGES, ids=[p.stem for p in PAGES])
def test_the_pages_programs_run_and_print_the_same_job(page, tmp_path):
    c_source, python_source = programs(page)
    (tmp_path / "logo.bmp").write_bytes(logo_bmp())
    shutil.copyfile(FONT, tmp_path / "bakery.ttf")
    (tmp_path / "program.c").write_text(c_source)
    (tmp_path / "program.py").write_text(python_source)
    subprocess.run(["cc", "-std=c11", "-Wall", "-Werror", "-o", str(tmp_path / "program"),
                    str(tmp_path / "program.c"), f"-I{ROOT / 'include'}", f"-L{BUILD}",
                    "-lwinkova", f"-Wl,-rpath,{BUILD}"], check=True)
    env = dict(os.environ, PATH=f"{BUILD / 'tools' / 'kova'}:{os.environ['PATH']}",
               PYTHONPATH=str(ROOT / "python"))
    jobs = {}
    for name, command in [("c", [str(tmp_path / "program")]),
                          ("python", [sys.executable, str(tmp_path / "program.py")])]:
        folder = tmp_path / page.stem / name
        folder.mkdir(parents=True)
        output = folder / "job.prn"
        destination = str(output) if name == "c" else f"file:{output}"
        if page.stem == "previewing-in-tests":
            destination = str(folder)
        result = run(command + [destination], tmp_path, folder / "job.prn", env)
        assert result.returncode == 0, f"{name}: {result.stderr}"
        assert result.stderr == "", name
        jobs[name] = output.read_bytes() if output.exists() else None
    if page.stem in COMPARED:
        assert jobs["c"] and jobs["c"] == jobs["python"]
    if page.stem == "previewing-in-tests":
        assert list((tmp_path / page.stem / "c").glob("*.png"))
        assert list((tmp_path / page.stem / "python").glob("*.png"))
