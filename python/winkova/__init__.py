"""Winkova for Python: compose labels for KOVA printers and print them.

    import winkova
    with winkova.Printer("tcp://192.168.1.50") as p:
        p.label_size(406, 24)
        p.text(40, 30, "Ship to: A. Customer")
        p.barcode(40, 80, "code128", "1234567890")
        p.qr(500, 30, "https://example.com/track/1234567890")
        p.print()

`Printer` covers every capability of the library with Python types; a failed call raises
`WinkovaError` with the code (named in `winkova.codes`), the export, the library's message and
the port library's detail. Every export is also reachable as it is, with its C types, through
`winkova.lib` (for example `winkova.lib.K_Print_Out(1)`); `winkova.check(code)` turns such a
call's code into a WinkovaError.

How the package behaves where the library leaves a choice:

- Importing it installs a message-box handler in the library (and so in the port library):
  the warning boxes of a failed call become part of its WinkovaError (`boxes`, `text`,
  `detail`) instead of lines on standard error. A program that installs its own handler
  through `winkova.lib.KovaSetMessageBoxHandler` takes them back.
- A call that shows a warning box but returns 0 (a buffer that cannot grow, whose element
  the library leaves out) raises WinkovaError with `codes.E_BUFFER_GROWTH` all the same.
- A destination must carry its scheme; a bare host or path is refused with the forms listed
  (and the `tcp://` form suggested for a host), never opened as a file in the current folder.
- A closed Printer raises ValueError, as a closed file does; a wrong argument type raises
  TypeError naming the parameter; a value a check of the library refuses raises WinkovaError.
- `preview:DIR` destinations and `winkova.preview(job)` draw labels in this process, with the
  preview library the package carries (the drawing of `kova preview`): no kova tool, no
  temporary file; the pictures are Pillow images where Pillow is installed, else PNG bytes.
- Text for the resident fonts is encoded in the printer's character set, which the Printer
  follows through `symbol_set()` from code page 437 on (a printer keeps a set from an earlier
  program's job: select the set at the start of a program that relies on it).
"""
from . import charsets, codes
from ._library import lib
from ._version import __version__
from .barcodes import SYMBOLOGIES
from .fonts import add_font_file
from .errors import Box, WinkovaConnectionError, WinkovaError, install as _install, take_boxes as _take_boxes
from .forms import Form
from .printer import SEPARATE_PRINTERS, Printer
from .previews import Preview, preview
from .printers import NetworkPrinter, UsbPrinter, network_printers, usb_printers

__all__ = ["Box", "Form", "NetworkPrinter", "Preview", "Printer", "SEPARATE_PRINTERS",
           "SYMBOLOGIES", "UsbPrinter", "WinkovaConnectionError", "WinkovaError",
           "__version__", "add_font_file", "charsets", "check",
           "codes", "lib",
           "network_printers", "preview", "usb_printers", "version"]

# The library's and the port library's boxes become part of the exceptions.
_install(lib)


def check(code: int, function: str = "") -> int:
    """Raises WinkovaError for a non-zero return code of a `winkova.lib` call; returns 0."""
    if code != 0:
        raise WinkovaError(code, function or None, _take_boxes())
    return code


def version() -> str:
    """The library's version text, "Version: 4.12 BW"."""
    return lib.K_Get_DLL_Version(0).decode()
