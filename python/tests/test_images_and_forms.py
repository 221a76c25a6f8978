"""Pictures from any source give the graphic a BMP file gives; forms stored and printed with
values."""
import pytest

import winkova

from test_sample_label import logo_bmp

PIL = pytest.importorskip("PIL.Image")


def graphic_job(tmp_path, source):
    path = tmp_path / "job.prn"
    with winkova.Printer(f"file:{path}") as p:
        p.image(10, 20, source, width=64, height=48, rotation=1, name="PIC")
        p.print()
    return path.read_bytes()


def test_a_picture_from_any_source_is_the_bmp_files_graphic(tmp_path):
    bmp = tmp_path / "logo.bmp"
    bmp.write_bytes(logo_bmp())
    picture = PIL.open(bmp)
    png = tmp_path / "logo.png"
    picture.save(png)
    expected = graphic_job(tmp_path, bmp)
    assert expected.startswith(b'GM"PIC"') and b'GG10,20,"PIC"\r\n' in expected
    for source in (str(bmp), logo_bmp(), png, png.read_bytes(), picture, picture.convert("L")):
        assert graphic_job(tmp_path, source) == expected, type(source)


def test_an_unreadable_picture_raises_with_the_readers_box(tmp_path, capfd):
    bad = tmp_path / "bad.bmp"
    bad.write_bytes(b"BM12")
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(winkova.WinkovaError) as failure:
            p.image(0, 0, bad)
    assert failure.value.code == winkova.codes.E_BMP_FILE_HEADER
    assert [(b.title, b.text) for b in failure.value.boxes] == [
        ("On_ReadBMPFile()", f"Error reading file. ({bad})")]
    assert capfd.readouterr().err == ""


def test_a_form_is_stored_once_and_printed_with_values(tmp_path):
    path = tmp_path / "job.prn"
    with winkova.Printer(f"file:{path}") as p:
        form = p.form("PARCEL")
        form.text(40, 10, "SHIP TO:")
        form.text(40, 40, variable="Recipient?", value="Ada Lovelace", length=20, font=4)
        number = form.barcode(40, 120, "code128", counter="Parcel number?", value="000101",
                              narrow=3, wide=6, height=120)
        form.store()
        form.print(["Charles Babbage", "000102"], labels=2)
        form.print(["Smith, J.", "000104"])
    assert number == 0
    assert path.read_bytes() == (
        b'FK"PARCEL"\r\nFS"PARCEL"\r\n'
        b'V00,20,N,"Recipient?"\r\nA40,40,0,4,1,1,N,V00\r\n'
        b'C0,6,N,+1,"Parcel number?"\r\nB40,120,0,1,3,6,120,B,C0\r\n'
        b'A40,10,0,3,1,1,N,"SHIP TO:"\r\nFE\r\n'
        b'FR"PARCEL"\r\n?\r\nCharles Babbage\r\n000102\r\nP2,1\r\n'
        b'FR"PARCEL"\r\n?\r\nSmith, J.\r\n000104\r\nP1,1\r\n')


@pytest.mark.parametrize("call", [
    lambda f: f.text(0, 0),
    lambda f: f.text(0, 0, "x", variable="v", value="1"),
    lambda f: f.text(0, 0, variable="v"),
    lambda f: f.text(0, 0, counter="c", value="1", step=0),
])
def test_a_form_element_is_one_kind_of_field(tmp_path, call):
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(ValueError):
            call(p.form("F"))
