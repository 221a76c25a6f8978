"""A program's own font file: text in its family prints as the installed face it copies, and
the files that are no font are refused with the file named."""
import pathlib
import struct

import pytest

import winkova
from winkova import codes

from jobs import job

LIBERATION_MONO = pathlib.Path("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf")
FAMILY = "Kova Python Mono"


def renamed_font(font: bytes, family: str) -> bytes:
    """The font with a name table of its own naming `family`, appended and pointed to: no
    installed font has that family, so text in it can only come from the copy."""
    tables = struct.unpack_from(">H", font, 4)[0]
    entry = next(12 + 16 * i for i in range(tables) if font[12 + 16 * i:16 + 16 * i] == b"name")
    records = [(1, 0, 0, n, text.encode("ascii")) for n, text in ((1, family), (2, "Regular"))]
    records += [(3, 1, 0x409, n, text.encode("utf-16-be")) for n, text in ((1, family),
                                                                           (2, "Regular"))]
    strings = b""
    table = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    for platform, encoding, language, name_id, text in records:
        table += struct.pack(">6H", platform, encoding, language, name_id, len(text), len(strings))
        strings += text
    padded = font + b"\0" * (-len(font) % 4)
    directory = struct.pack(">II", len(padded), len(table + strings))
    return padded[:entry + 8] + directory + padded[entry + 16:] + table + strings


@pytest.fixture
def font_copy(tmp_path):
    path = tmp_path / "brand.ttf"
    path.write_bytes(renamed_font(LIBERATION_MONO.read_bytes(), FAMILY))
    return path


def test_text_and_soft_fonts_in_the_files_family_print_as_the_installed_face(tmp_path, font_copy):
    assert winkova.add_font_file(font_copy) == FAMILY
    assert winkova.add_font_file(str(font_copy)) == FAMILY  # again, as a str: the same
    installed = job(tmp_path, lambda p: p.truetype(10, 20, "Label 123", font="Liberation Mono"))
    assert job(tmp_path, lambda p: p.truetype(10, 20, "Label 123", font_file=font_copy)) == installed
    assert job(tmp_path, lambda p: p.truetype(10, 20, "Label 123", font=FAMILY)) == installed
    assert job(tmp_path, lambda p: p.soft_font(40, 100, "Label 123", font_file=font_copy)) == \
        job(tmp_path, lambda p: p.soft_font(40, 100, "Label 123", face="Liberation Mono"))


def test_a_file_that_is_no_whole_font_raises_with_its_code_and_name(tmp_path, font_copy):
    words = tmp_path / "words.ttf"
    words.write_text("This is not a font.\n")
    cut = tmp_path / "cut.ttf"
    cut.write_bytes(font_copy.read_bytes()[:1000])
    for path, code in [(tmp_path / "missing.ttf", codes.E_FONT_FILE_OPEN),
                       (words, codes.E_FONT_FILE_FORMAT), (cut, codes.E_FONT_FILE_FORMAT)]:
        with pytest.raises(winkova.WinkovaError) as raised:
            winkova.add_font_file(path)
        assert raised.value.code == code and raised.value.function == "KovaAddFontFile"
        assert str(path) in str(raised.value)
    with winkova.Printer(f"file:{tmp_path / 'job.prn'}") as p:
        with pytest.raises(winkova.WinkovaError, match="missing.ttf"):
            p.truetype(10, 20, "Label", font_file=tmp_path / "missing.ttf")
        with pytest.raises(winkova.WinkovaError, match="words.ttf"):
            p.soft_font(10, 20, "Label", font_file=words)
    with pytest.raises(TypeError, match="path"):
        winkova.add_font_file(3)
    with pytest.raises(ValueError, match="NUL"):
        winkova.add_font_file("brand\0.ttf")
