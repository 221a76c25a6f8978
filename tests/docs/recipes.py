#!/usr/bin/env python3
"""Checks the recipes of docs/developing.md against the tree: every path a recipe names (each
backquoted text with a slash in it, a * matching at least one file) exists, and the commands
of the fenced sh blocks of the recipes named on the command line run and succeed. A recipe is
the text between "<!-- recipe: NAME -->" and "<!-- end of recipe -->".

    recipes.py SOURCE_DIR BUILD_DIR [RECIPE...]

In a command, the word build (and build/...) is BUILD_DIR. A ctest command is run with -N: it
must select at least one test, and so must each alternative of its -R expression, so that a
renamed test does not leave the recipe naming nothing. A GoogleTest program must run at least
one test. A script that writes the tree (scripts/gen-* and scripts/format without --check)
runs in a copy of the source tree, and a build (cmake --build) is a dry run, so that the test
never changes the tree it checks nor the programs the other tests run.
"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

RECIPE = re.compile(r"<!-- recipe: ([\w-]+) -->\n(.*?)<!-- end of recipe -->", re.S)
SH_BLOCK = re.compile(r"^```sh\n(.*?)^```", re.S | re.M)
QUOTED = re.compile(r"`([^`\s()]*/[^`\s()]*)`")
TIMEOUT = 600


def missing_paths(source, text):
    missing = []
    for path in QUOTED.findall(text):
        if not glob.glob(os.path.join(source, path)):
            missing.append(path)
    return missing


def in_build(argv, build):
    return [build if a == "build" else os.path.join(build, a[len("build/"):])
            if a.startswith("build/") else a for a in argv]


def run(argv, cwd):
    try:
        done = subprocess.run(argv, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as error:
        return 1, str(error)
    return done.returncode, done.stdout


def selected(argv, cwd):
    """How many tests ctest argv selects (run with -N), or None when it failed."""
    code, out = run(argv + ["-N"], cwd)
    found = re.search(r"Total Tests: (\d+)", out)
    return int(found.group(1)) if code == 0 and found else None


def alternatives(expression):
    """The top-level alternatives of a regular expression (not those inside parentheses)."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(expression):
        depth += {"(": 1, ")": -1}.get(c, 0)
        if c == "|" and depth == 0:
            parts.append(expression[start:i])
            start = i + 1
    return parts + [expression[start:]]


def check_ctest(argv, source):
    """Problems of a ctest command: one that selects nothing, or an alternative that does."""
    argv = [a for a in argv if a != "--output-on-failure"]
    if not selected(argv, source):
        return ["selects no test"]
    if "-R" not in argv:
        return []
    at = argv.index("-R") + 1
    problems = []
    for alternative in alternatives(argv[at]):
        if not selected(argv[:at] + [alternative] + argv[at + 1:], source):
            problems.append(f"{alternative!r} selects no test")
    return problems


def writes_tree(argv):
    return argv[0].startswith(("scripts/gen-", "scripts/format")) and "--check" not in argv


def copy_of(source, into):
    """A copy of the source tree without build folders or the repository."""
    top = {n for n in os.listdir(source)
           if n.startswith(("build", "dist", "out")) or n == ".git"}
    shutil.copytree(source, into, symlinks=True,
                    ignore=lambda folder, names: top if folder == source else [])
    return into


def builds_tree(argv):
    return argv[:2] == ["cmake", "--build"]


def check_command(line, source, build):
    argv = in_build(shlex.split(line, comments=True), build)
    if not argv:
        return []
    if argv[0] == "ctest":
        return check_ctest(argv, source)
    if builds_tree(argv):
        # Only a dry run: the build folder is the one whose programs the other tests are
        # running, and relinking a library under them would fail them.
        argv = argv + ["--", "-n"]
    if writes_tree(argv):
        with tempfile.TemporaryDirectory() as scratch:
            code, out = run(argv, copy_of(source, os.path.join(scratch, "tree")))
    else:
        code, out = run(argv, source)
    if code != 0:
        return [f"exits with {code}:\n{out[-2000:]}"]
    if any("--gtest_filter" in a for a in argv) and re.search(r"Running 0 tests", out):
        return ["runs no test"]
    return []


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, build = (os.path.abspath(p) for p in sys.argv[1:3])
    wanted = set(sys.argv[3:])
    with open(os.path.join(source, "docs", "developing.md"), encoding="utf-8") as page:
        recipes = dict(RECIPE.findall(page.read()))
    problems = [f"no recipe {name}" for name in sorted(wanted - recipes.keys())]
    if not recipes:
        problems.append("docs/developing.md has no recipes")
    for name, text in recipes.items():
        problems += [f"{name}: {path} does not exist" for path in missing_paths(source, text)]
        if name not in wanted:
            continue
        for block in SH_BLOCK.findall(text):
            for line in block.splitlines():
                problems += [f"{name}: {line.strip()}: {p}"
                             for p in check_command(line, source, build)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
