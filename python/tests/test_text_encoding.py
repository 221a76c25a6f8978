"""Text for the resident fonts in the printer's character set, and the one table of the sets
(resources/character_sets.tsv) that the preview decodes with."""
import pathlib

import pytest

import winkova
from winkova import charsets

from jobs import job

TABLE = pathlib.Path(__file__).resolve().parents[2] / "resources" / "character_sets.tsv"


def table():
    rows = {}
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            set_id, byte, code_point = line.split("\t")
            rows.setdefault(set_id, {})[int(code_point, 16)] = int(byte, 16)
    return rows


def test_the_package_encodes_as_the_shared_table_says():
    rows = table()
    assert set(rows) == set(charsets.SETS)
    for set_id, encoding in rows.items():
        for code_point, byte in encoding.items():
            assert charsets.encode(chr(code_point), charsets.SETS[set_id]) == bytes([byte]), \
                (set_id, hex(code_point))


@pytest.mark.parametrize("select, text, sent", [
    (lambda p: None, "£2.99", b"\x9c2.99"),                      # code page 437 at first
    (lambda p: p.symbol_set(8, 1), "£2.99 ÿ", b"\x9c2.99 \x98"),   # code page 850
    (lambda p: p.symbol_set(8, "C"), "Цена", "Цена".encode("cp1251")),
    (lambda p: p.symbol_set(8, "a"), "€5", b"\x805"),           # Windows-1252, either case
    (lambda p: p.symbol_set(7, 2), "Price", b"Price"),
    (lambda p: None, b"\xff raw", b"\xff raw"),                  # bytes go unchanged
])
def test_text_is_encoded_in_the_selected_set(tmp_path, select, text, sent):
    data = job(tmp_path, lambda p: (select(p), p.text(10, 10, text)))
    assert f'A10,10,0,3,1,1,N,"'.encode() + sent + b'"\r\n' in data


def test_the_set_stays_from_job_to_job(tmp_path):
    path = tmp_path / "job.prn"
    with winkova.Printer(f"file:{path}") as p:
        p.symbol_set(8, 1)
        p.print()
        p.text(0, 0, "£")
        p.print()
    assert path.read_bytes().endswith(b'A0,0,0,3,1,1,N,"\x9c"\r\nP1\r\n')


@pytest.mark.parametrize("select, text, position", [
    (lambda p: None, "Price: €5", 7),
    (lambda p: p.symbol_set(8, 1), "ok Ł", 3),
    (lambda p: p.symbol_set(7, 0), "é", 0),
])
def test_a_character_the_set_lacks_raises_with_its_position(tmp_path, select, text, position):
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        select(p)
        with pytest.raises(ValueError, match=rf"position {position}\b.*truetype"):
            p.text(0, 0, text)
