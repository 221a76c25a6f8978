"""Pictures for `Printer.image()`: BMP files go to the library as they are; PNG files, other
bytes and Pillow images are decoded by Pillow and handed over as 24-bit bitmaps."""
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


def place_image(printer: "Printer", x: int, y: int, image: Image, width: int, height: int,
                rotation: int, name: Optional[str]) -> None:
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
