"""The reference tables cover what the library and the package know: every barcode type, every
character set."""
import pathlib
import re

import winkova

ROOT = pathlib.Path(__file__).resolve().parents[2]


def first_column_codes(page):
    """The backquoted codes of a page's table rows' first column, with the row's text."""
    rows = {}
    for line in (ROOT / "docs" / "reference" / page).read_text("utf-8").splitlines():
        cells = line.split("|")
        if len(cells) > 2 and "`" in cells[1]:
            for code in re.findall(r"`([^`]+)`", cells[1]):
                rows[code] = line
    return rows


def test_every_barcode_type_has_its_row_with_its_python_name():
    rows = first_column_codes("barcode-types.md")
    source = (ROOT / "src" / "label" / "barcodes.cpp").read_text()
    checked_by_the_library = re.findall(r'"(\w+)"', source.split("kTwoWidthTypes")[1]
                                        .split(";")[0] + source.split("kRTypes")[1].split(";")[0])
    for code in checked_by_the_library:
        assert code in rows, code
    for name, code in winkova.SYMBOLOGIES.items():
        assert code in rows and f"`{name}`" in rows[code], name


def test_every_character_set_has_its_row():
    rows = first_column_codes("character-sets.md")
    assert {k for k in rows if len(k) == 1} == set(winkova.charsets.SETS)
    for set_id, charset in winkova.charsets.SETS.items():
        assert charset.name in rows[set_id] and f"`{charset.codec}`" in rows[set_id]
