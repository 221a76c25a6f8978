"""The sample shipping label composed with Printer methods alone gives the job of
examples/sample_label.c byte for byte."""
import os
import pathlib
import struct
import subprocess

import pytest

import winkova

BUILD = pathlib.Path(os.environ["WINKOVA_LIBRARY"]).parent
SAMPLE = BUILD / "examples" / "sample_label"


def logo_bmp():
    """The C program's logo: a 32 x 32 24-bit BMP, a navy diamond with a pale bar across."""
    side = 32
    rows = []
    for y in range(side - 1, -1, -1):
        row = bytearray()
        for x in range(side):
            inside = abs(2 * x - (side - 1)) + abs(2 * y - (side - 1)) < side
            bar = 14 <= y < 18 and 6 <= x < 26
            row += bytes([0x80, 0x20, 0x10]) if inside and not bar else bytes([0xC0, 0xF0, 0xFF])
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, 0, 0, 0, 0, 0)
    return header + info + pixels


def compose(p, logo):
    p.label_width(812)
    p.label_size(1218, 24)
    p.darkness(10)
    p.speed(4)
    p.direction("T")
    p.box(16, 16, 796, 1202, thickness=4)
    for y in (200, 560, 900):
        p.line(16, y, 780, 4)
    for y, line in [(40, "FROM: Winkova Supplies Ltd"), (80, "12 Harbour Road"),
                    (120, "Leith EH6 6LX")]:
        p.text(40, y, line, font=2)
    p.image(640, 40, logo, width=128, height=128, name="LOGO")
    p.text(40, 230, "SHIP TO:")
    for y, line in [(280, 'Jane "JJ" Doe'), (360, "221B Baker Street"), (440, "LONDON NW1 6XE")]:
        p.text(40, y, line, font=4, width=2, height=2)
    p.text(40, 590, "TRACKING")
    p.barcode(60, 640, "code128", "1Z999AA10123456784", narrow=3, wide=6, height=180)
    p.text(40, 940, "PARCEL")
    p.text(40, 990, "0001<+1>", font=5)
    p.text(260, 1010, "OF 3")
    p.ellipse(24, 925, 370, 140, thickness=4, name="RING")
    p.qr(560, 920, "https://track.example.com/1Z999AA10123456784", scale=6, error="M")
    p.truetype(40, 1100, "Handle with care - this side up", font="Times New Roman", height=40,
               weight=700, name="NOTE")
    p.soft_font(40, 1152, "Thank you for your order!", font="a", face="DejaVu Sans", size=12)
    p.print(3)


@pytest.mark.skipif(not SAMPLE.exists(), reason="the examples are not built")
def test_the_sample_label_from_python_is_the_c_programs_job(tmp_path):
    expected = tmp_path / "c.prn"
    subprocess.run([str(SAMPLE), str(expected)], check=True, stdout=subprocess.DEVNULL)
    logo = tmp_path / "logo.bmp"
    logo.write_bytes(logo_bmp())
    path = tmp_path / "python.prn"
    with winkova.Printer(f"file:{path}") as p:
        compose(p, logo)
    assert path.read_bytes() == expected.read_bytes()
