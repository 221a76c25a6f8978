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


# The codes of failures to reach or write to a printer: the port library's (1 to 15), a write
# the port took only part of, and a printer number that no list holds.
_CONNECTION_CODES = frozenset(range(1, 16)) | {1000, 4002, 4004}


class WinkovaError(Exception):
    """A call of the library failed.

    `code` is its return code (a `winkova.codes.Code` where the code is named), `function` the
    export that returned it, `text` the catalogue text of the library's warning box (or, where
    the failure shows none, what the code means), `meaning` what the code means (the function
    and the argument or step that failed), `detail` what the port library reported (the path,
    the system's reason, the host) or the file the call was given, and `boxes` every box shown
    during the call. A failure to reach or write to a printer is a `WinkovaConnectionError`,
    which is also a `ConnectionError` (an `OSError`).
    """

    def __new__(cls, code: int = -1, *args, **kwargs):
        if cls is WinkovaError and int(code) in _CONNECTION_CODES:
            cls = WinkovaConnectionError
        return super().__new__(cls, code, *args, **kwargs)

    def __init__(self, code: int, function: Optional[str] = None,
                 boxes: Optional[List[Box]] = None, detail: Optional[str] = None):
        self.code = _named(code)
        self.function = function
        self.boxes = list(boxes or [])
        warnings = [box for box in self.boxes if box.kind == 0]
        library = [box for box in warnings if not box.title.startswith("Port")]
        port = [box for box in warnings if box.title.startswith("Port")]
        self.meaning = codes.MEANINGS.get(int(code), "an unknown failure")
        self.text = library[-1].text if library else self.meaning
        self.detail = port[-1].text if port else detail
        where = f"{function}: " if function else ""
        name = f" {self.code.name}" if isinstance(self.code, codes.Code) else ""
        # A box's text is often general ("The argument is error."): the code's meaning names
        # the argument or step.
        said = self.text if self.text == self.meaning else f"{self.text} ({self.meaning})"
        message = f"{where}{said} (code {int(code)}{name})"
        if self.detail:
            message += f": {self.detail}"
        super().__init__(message)


class WinkovaConnectionError(WinkovaError, ConnectionError):
    """The printer could not be reached or did not take the whole job: a `WinkovaError` that
    is also a `ConnectionError`, so that ``except OSError`` catches it."""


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
