"""Runs every example of the reference pages (docs/reference/*.md) through the real library
and compares the job it prints with the bytes the page shows, so the pages cannot drift.

An example is a block of calls, one a line, each as C writes it (integers, 'c' characters,
"texts", NULL), optionally followed by `// -> CODE` for a result other than 0:

    ```example
    K_Prn_Text(100, 50, 0, 3, 1, 1, 'n', "ABC");
    K_Print_Out(1);
    ```

and, optionally, directly after it the job the calls print to a file connection, with \\r, \\n,
\\" , \\\\ and \\xHH escapes (lines are joined without a line end):

    ```job
    N\\r\\nA100,50,0,3,1,1,N,"ABC"\\r\\nP1\\r\\n
    ```
"""
import ast
import ctypes
import pathlib
import re

import pytest

import winkova

PAGES = sorted((pathlib.Path(__file__).resolve().parents[2] / "docs" / "reference").glob("*.md"))
BLOCK = re.compile(r"```example\n(?P<calls>.*?)```(?:\s*```job\n(?P<job>.*?)```)?", re.S)
CALL = re.compile(r"^(?P<name>\w+)\((?P<args>.*)\);\s*(?://\s*->\s*(?P<code>-?\d+))?\s*$")
ARG = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])\'|-?\d+|NULL')


def examples():
    for page in PAGES:
        for number, match in enumerate(BLOCK.finditer(page.read_text(encoding="utf-8")), 1):
            yield pytest.param(match.group("calls"), match.group("job"),
                               id=f"{page.stem}-{number}")


def argument(token, ctype):
    """The value C passes for the token: a character given for an integer is its code."""
    if token == "NULL":
        return None
    if token[0] in "\"'":
        value = ast.literal_eval("b" + token)
        return value[0] if token[0] == "'" and ctype is not ctypes.c_char else value
    return int(token)


ESCAPE = re.compile(r'\\x([0-9A-Fa-f]{2})|\\([rn"\\])|([^\\])', re.S)
SIMPLE = {"r": b"\r", "n": b"\n", '"': b'"', "\\": b"\\"}


def unescape(job):
    """The bytes of a job block: its lines joined, escapes decoded (a quote may stand plain)."""
    out = bytearray()
    for hex_digits, simple, plain in ESCAPE.findall("".join(job.split("\n"))):
        if hex_digits:
            out.append(int(hex_digits, 16))
        else:
            out += SIMPLE[simple] if simple else plain.encode()
    return bytes(out)


@pytest.mark.parametrize("calls, job", list(examples()))
def test_reference_example(calls, job, tmp_path):
    path = tmp_path / "job.prn"
    assert winkova.lib.K_CreatePrn(10, str(path).encode()) == 0
    winkova.lib.K_Set_DebugDialog(0)
    try:
        for line in filter(None, (l.strip() for l in calls.splitlines())):
            match = CALL.match(line)
            assert match, f"not a call: {line}"
            function = getattr(winkova.lib, match.group("name"))
            tokens = ARG.findall(match.group("args"))
            result = function(*map(argument, tokens, function.argtypes or [None] * len(tokens)))
            if isinstance(result, int):
                assert result == int(match.group("code") or 0), line
    finally:
        winkova.lib.K_Set_DebugDialog(1)
        winkova.lib.K_ClosePrn()
    if job is not None:
        assert path.read_bytes() == unescape(job)
