"""The package's version agrees with the header's macros, its one source, and the library's."""
import re
from pathlib import Path

import winkova

HEADER = (Path(__file__).resolve().parents[2] / "include" / "winkova.h").read_text()


def macro(name):
    return re.search(rf"^#define {name} (\S+)$", HEADER, re.M).group(1)


def test_versions_agree_with_the_header():
    text = macro("WINKOVA_VERSION_STRING").strip('"')
    major, minor = int(macro("WINKOVA_VERSION_MAJOR")), int(macro("WINKOVA_VERSION_MINOR"))
    assert text == f"{major}.{minor}"
    assert winkova.__version__ == text
    assert winkova.version() == f"Version: {text} BW"
    assert winkova.lib.K_Get_DLL_VersionA(0) == major * 100 + minor
