"""Pictures for `Printer.image()`: BMP files go to the library as they are; PNG files, other
bytes and Pillow images are decoded by Pillow and handed over as 24-bit bitmaps. Dithered
pictures are scaled and turned to black and white here, with Pillow, and handed over in
black and white at their size."""
import ctypes
import io
import os
import tempfile
from typing import TYPE_CHECKING, Any, Optional, Union

from . import _args
from ._library import lib

if TYPE_CHECKING:
    from .printer import Printer

Image = Union[str, "os.PathLike[str]", bytes, Any]
DITHERS = ("threshold", "floyd-steinberg", "ordered")
"""How `Printer.image()` turns a picture's greys to black and white: "threshold" (the
library's rule, each dot by its own brightness), "floyd-steinberg" (error diffusion, for
photographs) or "ordered" (an 8 x 8 Bayer pattern, regular dots that print evenly)."""

# The 8 x 8 Bayer matrix: the order in which a cell's dots turn white as the grey lightens.
_BAYER = (0, 32, 8, 40, 2, 34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
          12, 44, 4, 36, 14, 46, 6, 38, 60, 28, 52, 20, 62, 30, 54, 22,
          3, 35, 11, 43, 1, 33, 9, 41, 51, 19, 59, 27, 49, 17, 57, 25,
          15, 47, 7, 39, 13, 45, 5, 37, 63, 31, 55, 23, 61, 29, 53, 21)


def place_image(printer: "Printer", x: int, y: int, image: Image, width: int, height: int,
                rotation: int, name: Optional[str], dither: str = "threshold") -> None:
    if dither not in DITHERS:
        raise ValueError(f"dither must be one of {', '.join(DITHERS)}, not {dither!r}")
    if dither != "threshold":
        picture = dithered(_open(image), width, height, dither)
        _place_picture(printer, x, y, picture, 0, 0, rotation, name)
        return
    if isinstance(image, (str, os.PathLike)):
        path = os.fspath(image)
        with open(path, "rb") as file:
            is_bmp = file.read(2) == b"BM"
        if is_bmp:
            graphic = name if name is not None else _file_name(path)
            printer._call("K_Get_Graphic_ColorBMPEx", x, y, width, height, rotation,
                          _args.text("name", graphic), _args.path("image", path))
            return
        picture = _pillow().open(path)
    elif isinstance(image, (bytes, bytearray)):
        if bytes(image[:2]) == b"BM":
            _place_bmp_bytes(printer, x, y, bytes(image), width, height, rotation, name)
            return
        picture = _pillow().open(io.BytesIO(bytes(image)))
    elif hasattr(image, "convert") and hasattr(image, "size"):
        picture = image
    else:
        raise TypeError("image must be a path, the bytes of a BMP or PNG file, or a Pillow "
                        f"image, not {type(image).__name__}")
    _place_picture(printer, x, y, picture, width, height, rotation, name)


def _open(image: Image):
    """The picture as a Pillow image."""
    if isinstance(image, (str, os.PathLike)):
        return _pillow().open(os.fspath(image))
    if isinstance(image, (bytes, bytearray)):
        return _pillow().open(io.BytesIO(bytes(image)))
    if hasattr(image, "convert") and hasattr(image, "size"):
        return image
    raise TypeError("image must be a path, the bytes of a BMP or PNG file, or a Pillow "
                    f"image, not {type(image).__name__}")


def dithered(picture, width: int = 0, height: int = 0, dither: str = "floyd-steinberg"):
    """The Pillow image `picture` scaled to `width` x `height` dots (0: its own) and turned to
    black and white (mode "1") by `dither`, one of DITHERS."""
    pil = _pillow()
    if picture.mode in ("RGBA", "LA", "PA") or "transparency" in picture.info:
        # Transparent parts are the label's white.
        background = pil.new("RGBA", picture.size, (255, 255, 255, 255))
        picture = pil.alpha_composite(background, picture.convert("RGBA"))
    grey = picture.convert("L")
    size = (width or grey.width, height or grey.height)
    if size != grey.size:
        grey = grey.resize(size, pil.LANCZOS if hasattr(pil, "LANCZOS") else pil.BICUBIC)
    if dither == "threshold":
        return grey.point([0] * 128 + [255] * 128, "1")
    if dither == "floyd-steinberg":
        return grey.convert("1", dither=getattr(pil, "Dither", pil).FLOYDSTEINBERG)
    if dither != "ordered":
        raise ValueError(f"dither must be one of {', '.join(DITHERS)}, not {dither!r}")
    # White where the grey is above the pattern's threshold for that dot.
    from PIL import ImageChops

    tile = pil.frombytes("L", (8, 8), bytes(value * 4 + 2 for value in _BAYER))
    row = pil.new("L", (grey.width, 8))
    for left in range(0, grey.width, 8):
        row.paste(tile, (left, 0))
    pattern = pil.new("L", grey.size)
    for top in range(0, grey.height, 8):
        pattern.paste(row, (0, top))
    return ImageChops.subtract(grey, pattern).point([0] + [255] * 255, "1")


def _file_name(path: str) -> str:
    """The graphic name the library gives a BMP file: its name up to the last '.'."""
    base = os.path.basename(path)
    return base.rsplit(".", 1)[0] if "." in base else base


def _place_bmp_bytes(printer, x, y, data, width, height, rotation, name) -> None:
    handle, path = tempfile.mkstemp(suffix=".bmp")
    try:
        with os.fdopen(handle, "wb") as file:
            file.write(data)
        graphic = name if name is not None else printer._graphic_name(None).decode()
        printer._call("K_Get_Graphic_ColorBMPEx", x, y, width, height, rotation,
                      _args.text("name", graphic), os.fsencode(path))
    finally:
        os.unlink(path)


def _place_picture(printer, x, y, picture, width, height, rotation, name) -> None:
    rgb = picture.convert("RGB")
    columns, rows = rgb.size
    # 24 bits a dot, blue green red, rows top to bottom with no padding.
    red, green, blue = rgb.split()
    from PIL import Image as PILImage  # present: the picture came from Pillow

    bgr = PILImage.merge("RGB", (blue, green, red)).tobytes()
    bitmap = lib.KovaCreateBitmap(columns, rows, 24, bgr)
    if not bitmap:
        raise ValueError(f"a picture of {columns} x {rows} dots cannot be made a bitmap")
    try:
        graphic = printer._graphic_name(name)
        printer._call("K_Get_Graphic_ColorBMP_HBitmap", x, y, width, height, rotation, graphic,
                      bitmap)
    finally:
        lib.KovaDeleteBitmap(bitmap)


def _pillow():
    try:
        from PIL import Image as PILImage
    except ImportError:
        raise ImportError("PNG files and pictures other than BMP need Pillow (python3-pil, or "
                          "pip install Pillow)") from None
    return PILImage
