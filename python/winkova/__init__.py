"""Winkova for Python: compose labels for KOVA printers and print them.

    import winkova
    with winkova.Printer("tcp://192.168.1.50") as p:
        p.text(40, 30, "Ship to: A. Customer")
        p.barcode(40, 80, "1", "1234567890")
        p.print()

Every export of libwinkova.so is also reachable as it is, with its C types, through
`winkova.lib` (for example `winkova.lib.K_Print_Out(1)`); `winkova.check(code)` turns a
return code into a WinkovaError.
"""
import locale
import os
import shutil
import subprocess
import tempfile

from . import destination as _destination
from ._codes import TEXTS as _CODE_TEXTS
from ._library import load as _load, load_port_library as _load_port_library
from ._version import __version__

__all__ = ["Printer", "WinkovaError", "__version__", "check", "lib", "version"]

lib = _load()
_port = _load_port_library()


class WinkovaError(Exception):
    """A call of the library failed: `code` is its return code, `text` what it means."""

    def __init__(self, code, function=None):
        self.code = code
        self.function = function
        self.text = _describe(code)
        where = f"{function}: " if function else ""
        super().__init__(f"{where}{self.text} (code {code})")


def _describe(code):
    if code in _CODE_TEXTS:
        return _CODE_TEXTS[code]
    text = _port.PortErrorText(code)
    return text.decode(errors="replace") if text else "Unknown failure."


def check(code, function=None):
    """Raises WinkovaError for a non-zero return code; returns 0 otherwise."""
    if code != 0:
        raise WinkovaError(code, function)
    return code


def version():
    """The library's version text, "Version: 4.12 BW"."""
    return lib.K_Get_DLL_Version(0).decode()


def _bytes(text):
    """Text in the locale's character set, as the library expects; bytes pass unchanged."""
    if isinstance(text, bytes):
        return text
    encoding = locale.getpreferredencoding(False)
    try:
        return text.encode(encoding)
    except UnicodeEncodeError as error:
        raise ValueError(f"{text!r} cannot be written in the locale's character set "
                         f"{encoding}: pass bytes, or run in a locale that holds it") from error


def _char(value):
    return _bytes(value)[:1] if value else b"\0"


class Printer:
    """One connection and the label being composed on it.

    destination: file:PATH (or a plain path), tcp://HOST[:PORT], usb:N, serial:DEVICE[?baud=N],
    queue:NAME, dev:DEVICE, or preview:DIR (the job is rendered to PNG images by the kova tool).
    Element methods escape quotes and backslashes in their text, so any text is safe to pass.
    """

    def __init__(self, destination="preview:out"):
        self.destination = _destination.parse(destination)
        self._job_file = None
        self._open()

    def _open(self):
        d = self.destination
        name = d.name
        if d.preview_dir is not None:
            os.makedirs(d.preview_dir, exist_ok=True)
            handle, self._job_file = tempfile.mkstemp(suffix=".prn", dir=d.preview_dir)
            os.close(handle)
            name = self._job_file
        if d.baud is not None:
            check(lib.K_Set_Prncomport_PC(_destination.BAUD_INDEX[d.baud], 8, 0, 0, 0, 0, 0),
                  "K_Set_Prncomport_PC")
        check(lib.K_CreatePrn(d.kind, None if name is None else _bytes(name)), "K_CreatePrn")

    def close(self):
        """Closes the connection; a preview destination is rendered now."""
        lib.K_ClosePrn()
        if self._job_file:
            job, self._job_file = self._job_file, None
            self.preview_images = _render_preview(job, self.destination.preview_dir)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # Label elements.
    def text(self, x, y, data, font=3, rotation=0, width=1, height=1, reverse=False):
        """A text field in a printer font; `data` may end in a counter suffix like 0001<+1>."""
        check(lib.K_Prn_Text_A(x, y, rotation, font, width, height, b"R" if reverse else b"N",
                               _bytes(data)), "K_Prn_Text_A")

    def barcode(self, x, y, kind, data, narrow=2, wide=4, height=80, rotation=0, readable=True):
        """A linear barcode of the printer's type `kind` ("1" Code 128, "3" Code 39, "E30" ...)."""
        check(lib.K_Prn_Barcode_A(x, y, rotation, _bytes(kind), narrow, wide, height,
                                  b"B" if readable else b"N", _bytes(data)), "K_Prn_Barcode_A")

    def qr(self, x, y, data, scale=4, error="M", model=2):
        """A QR Code symbol."""
        check(lib.K_Bar2d_QR(x, y, model, scale, _char(error), b"A", 0, 0, 0, _bytes(data)),
              "K_Bar2d_QR")

    def box(self, x, y, x2, y2, thickness=2):
        """A box from (x, y) to (x2, y2) with lines `thickness` dots thick."""
        check(lib.K_Draw_Box(x, y, thickness, x2, y2), "K_Draw_Box")

    def line(self, x, y, width, height, mode="O"):
        """A bar `width` x `height` dots: mode O black, E exclusive-or, W white."""
        check(lib.K_Draw_Line(_char(mode), x, y, width, height), "K_Draw_Line")

    # Printing.
    def print(self, labels=1, copies=None):
        """Prints the label `labels` times (with `copies` copies of each, when given)."""
        if copies is None:
            check(lib.K_Print_Out(labels), "K_Print_Out")
        else:
            check(lib.K_Print_MCopy(labels, copies), "K_Print_MCopy")


def _render_preview(job, directory):
    """Renders a job file to PNG images with the kova tool; the images' paths."""
    kova = shutil.which("kova")
    if kova is None:
        raise RuntimeError(f"the job is in {job}, but the kova tool that renders it is not on PATH")
    before = set(os.listdir(directory))
    subprocess.run([kova, "preview", job, "-o", directory], check=True,
                   stdout=subprocess.DEVNULL)
    return sorted(os.path.join(directory, f) for f in set(os.listdir(directory)) - before
                  if f.endswith(".png"))
