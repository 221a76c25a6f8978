"""Failures of the library as exceptions, with what its message boxes said.

The package installs a message-box handler in the library (and through it in the port
library): a box shown during a call is kept with the calling thread and becomes part of the
WinkovaError that the call raises, instead of a line on standard error.
"""
import ctypes
import threading
from typing import List, NamedTuple, Optional

from . import codes


class Box(NamedTuple):
    """A message box the library showed: its title (the failing function or step and "()"),
    its text and its kind (0 warning, 1 information)."""

    title: str
    text: str
    kind: int


class WinkovaError(Exception):
    """A call of the library failed.

    `code` is its return code (a `winkova.codes.Code` where the code is named), `function` the
    export that returned it, `text` the catalogue text of the library's warning box (or, where
    the failure shows none, what the code means), `detail` what the port library reported (the
    path, the system's reason, the host) or the file the call was given, and `boxes` every box
    shown during the call.
    """

    def __init__(self, code: int, function: Optional[str] = None,
                 boxes: Optional[List[Box]] = None, detail: Optional[str] = None):
        self.code = _named(code)
        self.function = function
        self.boxes = list(boxes or [])
        warnings = [box for box in self.boxes if box.kind == 0]
        library = [box for box in warnings if not box.title.startswith("Port")]
        port = [box for box in warnings if box.title.startswith("Port")]
        self.text = library[-1].text if library else codes.MEANINGS.get(
            int(code), "an unknown failure")
        self.detail = port[-1].text if port else detail
        where = f"{function}: " if function else ""
        name = f" {self.code.name}" if isinstance(self.code, codes.Code) else ""
        message = f"{where}{self.text} (code {int(code)}{name})"
        if self.detail:
            message += f": {self.detail}"
        super().__init__(message)


def _named(code: int):
    try:
        return codes.Code(code)
    except ValueError:
        return code


_shown = threading.local()


def _boxes() -> List[Box]:
    if not hasattr(_shown, "boxes"):
        _shown.boxes = []
    return _shown.boxes


def take_boxes() -> List[Box]:
    """The boxes shown on this thread since the last call through `call()`, now forgotten."""
    boxes = _boxes()
    taken = list(boxes)
    del boxes[:]
    return taken


_Handler = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                            ctypes.c_int)


def _keep(user, title, text, kind):
    _boxes().append(Box((title or b"").decode(errors="replace"),
                        (text or b"").decode(errors="replace"), kind))


_handler = _Handler(_keep)


def install(lib) -> None:
    """Makes the library's (and the port library's) boxes kept for the exceptions."""
    lib.KovaSetMessageBoxHandler(_handler, None)


def call(function, name: str, *args, check: bool = True):
    """Calls an export; raises WinkovaError for a non-zero code or a warning box shown during
    the call (a buffer that cannot grow shows a box and returns 0). The export's result."""
    take_boxes()
    result = function(*args)
    shown = take_boxes()
    if check and (result != 0 or any(box.kind == 0 for box in shown)):
        code = result
        if code == 0:
            code = codes.Code.E_BUFFER_GROWTH if any(
                box.title == "On_WriteToBuffer()" for box in shown) else -1
        raise WinkovaError(code, name, shown)
    return result
