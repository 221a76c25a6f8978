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
"""
from . import charsets, codes
from ._library import lib
from ._version import __version__
from .barcodes import SYMBOLOGIES
from .errors import Box, WinkovaError, install as _install, take_boxes as _take_boxes
from .forms import Form
from .printer import Printer
from .printers import NetworkPrinter, UsbPrinter, network_printers, usb_printers

__all__ = ["Box", "Form", "NetworkPrinter", "Printer", "SYMBOLOGIES", "UsbPrinter",
           "WinkovaError", "__version__", "charsets", "check", "codes", "lib",
           "network_printers", "usb_printers", "version"]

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
