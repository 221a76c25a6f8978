"""The preview inside the process: the pictures `kova preview` draws, from a preview
destination or a job's bytes, named as asked and with nothing else left behind; and the
dithering of pictures."""
import builtins
import os
import pathlib
import subprocess

import pytest

import winkova

from jobs import job

KOVA = pathlib.Path(os.environ["WINKOVA_LIBRARY"]).parent / "tools" / "kova" / "kova"


def a_label(p):
    p.label_width(400)
    p.label_size(300, 16)
    p.text(20, 20, "Parcel")


def test_the_pictures_are_the_bytes_kova_preview_writes(tmp_path):
    data = job(tmp_path, lambda p: (a_label(p), p.print(), p.barcode(20, 80, "code128", "KV1")))
    subprocess.run([str(KOVA), "preview", "-o", str(tmp_path / "kova"), "-"], input=data,
                   check=True, stdout=subprocess.DEVNULL)
    pictures = winkova.preview(data, png=True, directory=str(tmp_path / "own"), name="parcel")
    assert [len(p) > 0 for p in pictures] == [True, True]
    for number, picture in enumerate(pictures, 1):
        assert (tmp_path / "kova" / f"label-{number}.png").read_bytes() == picture
        assert (tmp_path / "own" / f"parcel-{number}.png").read_bytes() == picture
    assert pictures.paths == [str(tmp_path / "own" / f"parcel-{n}.png") for n in (1, 2)]
    assert "2 labels printed" in pictures.report and pictures.faults == ""
    # A job file's path gives the same.
    (tmp_path / "job.prn").write_bytes(data)
    assert winkova.preview(tmp_path / "job.prn", png=True) == pictures


@pytest.mark.parametrize("destination, files", [
    ("preview:{dir}/labels", ["labels/ship-1.png"]),
    ("preview:", ["out/ship-1.png"]),  # the folder out/, as kova's preview: is
])
def test_a_preview_destination_leaves_only_its_named_pictures(tmp_path, monkeypatch,
                                                              destination, files):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("PATH", "")  # no kova tool to draw with
    with winkova.Printer(destination.format(dir=tmp_path), preview_name="ship") as p:
        p.label_width(400)
        p.text(20, 20, "Preview me")
        p.print()
    assert len(p.pictures) == 1
    assert [os.path.abspath(path) for path in p.preview_images] == [str(tmp_path / f)
                                                                     for f in files]
    left = sorted(str(path.relative_to(tmp_path)) for path in tmp_path.rglob("*")
                  if path.is_file())
    assert left == files


def test_without_pillow_the_pictures_are_png_bytes(tmp_path, monkeypatch):
    real_import = builtins.__import__

    def no_pillow(name, *args, **kwargs):
        if name == "PIL" or name.startswith("PIL."):
            raise ImportError(name)
        return real_import(name, *args, **kwargs)

    monkeypatch.setattr(builtins, "__import__", no_pillow)
    pictures = winkova.preview(job(tmp_path, a_label))
    assert len(pictures) == 1 and pictures[0].startswith(b"\x89PNG\r\n\x1a\n")


def test_wrong_jobs_and_arguments(tmp_path):
    # What kova preview --strict refuses.
    faulty = winkova.preview(b'N\r\nq400\r\nA2000,20,0,3,1,1,N,"x"\r\nZZZ\r\nP1\r\n')
    assert faulty.faults.splitlines() == ["line 3: text x: 2000 lies beyond the label's width "
                                          "of 400 dots",
                                          "line 4: command ZZZ skipped",
                                          "line 3: dots outside the label left out"]
    assert winkova.preview(b"").faults == "the job prints no label\n"
    for arguments, error in [({"job": "text"}, FileNotFoundError),
                             ({"job": 12}, TypeError),
                             ({"job": b"", "dpi": 150}, ValueError),
                             ({"job": b"", "name": "../x"}, ValueError)]:
        with pytest.raises(error):
            winkova.preview(**arguments)
    with pytest.raises(ValueError, match="preview_name"):  # refused before anything is composed
        winkova.Printer(f"preview:{tmp_path}", preview_name="../label")


PIL = pytest.importorskip("PIL.Image")


def grey_label(tmp_path, dither, grey=128):
    """The black share of a 64 x 64 picture of one grey as printed, and its first rows."""
    picture = PIL.new("L", (32, 32), grey)
    pictures = winkova.preview(job(tmp_path, lambda p: (
        p.label_width(100), p.label_size(100, 16),
        p.image(0, 0, picture, width=64, height=64, dither=dither))))
    drawn = pictures[0].convert("L").crop((0, 0, 64, 64))
    dots = list(drawn.getdata())
    return dots.count(0) / len(dots), [dots[row * 64:row * 64 + 16] for row in range(16)]


@pytest.mark.parametrize("dither, black", [
    ("threshold", (0.0, 0.0)),          # 128 is light enough for the threshold: all white
    ("floyd-steinberg", (0.45, 0.55)),  # half the dots black, spread
    ("ordered", (0.5, 0.5)),            # exactly half: the pattern's lower half of thresholds
])
def test_a_grey_prints_as_its_share_of_black_dots(tmp_path, dither, black):
    share, rows = grey_label(tmp_path, dither)
    assert black[0] <= share <= black[1], share
    if dither == "ordered":  # a pattern that repeats every 8 dots, across and down
        assert all(row[:8] == row[8:] for row in rows) and rows[:8] == rows[8:]


def test_black_and_white_stay_as_they_are_and_a_wrong_dither_is_refused(tmp_path):
    for dither in ("floyd-steinberg", "ordered"):
        assert grey_label(tmp_path, dither, 0)[0] == 1.0
        assert grey_label(tmp_path, dither, 255)[0] == 0.0
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(ValueError, match="dither"):
            p.image(0, 0, PIL.new("L", (8, 8)), dither="random")
