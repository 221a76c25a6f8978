"""A program's own font files for the text drawn on the host."""
import ctypes
import os
from typing import Union

from . import _args, errors
from ._library import lib

_FACE_SIZE = 32  # a face name of at most 31 bytes and its terminator
Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def add_font_file(path: Path) -> str:
    """Makes the faces of the TrueType or OpenType font file `path` (.ttf, .otf, or a .ttc
    collection) available to this process's host-font text (`Printer.truetype()`,
    `Printer.soft_font()`) beside the installed fonts, and returns their family name: the face
    name that selects them. Adding a file again is harmless. TypeError for a path that is no
    str, bytes or os.PathLike, ValueError for one with a NUL, and WinkovaError naming the file
    when it cannot be read (`codes.E_FONT_FILE_OPEN`), is no such font or is cut short
    (`codes.E_FONT_FILE_FORMAT`) or has a family name no face name holds
    (`codes.E_FONT_FILE_NAME`)."""
    return _args.decode_locale(family_of_file(path))


def family_of_file(path: Path) -> bytes:
    """add_font_file(), the family as the library's 8-bit text."""
    raw = _args.path("path", path)
    family = ctypes.create_string_buffer(_FACE_SIZE)
    errors.take_boxes()
    code = lib.KovaAddFontFile(raw, family, _FACE_SIZE)
    boxes = errors.take_boxes()
    if code != 0:
        raise errors.WinkovaError(code, "KovaAddFontFile", boxes, detail=os.fsdecode(raw))
    return family.value
