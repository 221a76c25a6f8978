"""A printer connection and the label being composed on it."""
import ctypes
import os
import threading
from typing import Callable, Iterable, List, Optional, Sequence, Union

from . import _args, barcodes, charsets, destination as _destination, errors, fonts
from . import previews
from ._library import LOGFONTA, lib, load_port_library
from .forms import Form
from .images import Image, place_image

Text = Union[str, bytes]
# Printers kept apart need both libraries' contexts: the library's printers and the port
# library's connections that they select.
SEPARATE_PRINTERS: bool = (hasattr(lib, "KovaPrinterCreate")
                           and hasattr(load_port_library(), "PortConnectionCreate"))
"""True where each Printer has a connection and a label of its own, so that Printers never
interfere, from one thread or several; False where the libraries hold one connection, and
opening a second Printer while one is open raises RuntimeError."""
_CONTEXTS = SEPARATE_PRINTERS
# Without printer contexts the library holds one connection: the Printer that has it.
_sole_owner: List["Printer"] = []
_sole_lock = threading.Lock()

# The destination of a Printer whose jobs come back to the program (Printer.in_memory).
_IN_MEMORY = _destination.Destination(kind=-2, name=None, text="memory")
_JOB_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32)

# The network delivery modes of KovaSetNetworkDelivery.
_DELIVERIES = {"acknowledged": 0, "confirmed": 1}
_DATE_ITEMS = {None: 0, "y2": 1, "y4": 2, "me": 3, "mn": 4, "dd": 5}
_TIME_ITEMS = {None: 0, "h": 1, "m": 2, "s": 3}
_TRUETYPE_ROTATIONS = {0: 0, 90: 2, 180: 3, 270: 4}


def _locale_text(name: str, value) -> bytes:
    """Text in the locale's character set, as the library decodes 8-bit host-font text (under
    the C locale, Windows-1252)."""
    if isinstance(value, (bytes, bytearray)):
        return _args.text(name, value)
    encoding = _args.locale_encoding()
    try:
        return _args.text(name, value, encoding)
    except UnicodeEncodeError as error:
        raise ValueError(f"{value[error.start]!r} at position {error.start} of {name} is not in "
                         f"the locale's character set {encoding}") from None


def _chosen_destination(text: Optional[str]) -> "_destination.Destination":
    """The destination given, else the environment's KOVA_PRINTER (named when it names
    nothing), else preview:out, as kova chooses."""
    if text is not None:
        return _destination.parse(text)
    from_environment = os.environ.get("KOVA_PRINTER")
    if not from_environment:
        return _destination.parse("preview:out")
    try:
        return _destination.parse(from_environment)
    except ValueError as error:
        raise ValueError(f"the environment's KOVA_PRINTER: {error}") from None


class Printer:
    """A connection to a printer and the label being composed for it.

    `destination` names the printer with a scheme: ``file:PATH``, ``tcp://HOST[:PORT]``
    (port 9100 by default), ``usb:N`` (the n-th printer of `usb_printers()`),
    ``usb:serial=SERIAL``, ``net:N`` (the n-th of `network_printers()`), ``com:N`` or
    ``serial:DEVICE`` (with ``?baud=N`` and the other line options), ``lpt:N``,
    ``queue:NAME`` (``queue:`` for the default queue), ``dev:DEVICE`` or ``preview:DIR``, read
    by the port library's one grammar (docs/connections.md); without one, the environment's
    ``KOVA_PRINTER`` names it, else ``preview:out``. A preview destination (``preview:`` alone
    is ``preview:out``) keeps the jobs in `jobs` and, when the printer is closed, draws them in
    this process with the preview library: `pictures` is then the `winkova.Preview` of the
    job, each picture also written to DIR as NAME-N.png, NAME being `preview_name`, their paths
    in `preview_images` (for pictures alone, give the jobs of `in_memory()` to
    `winkova.preview()`). `read_timeout` and `write_timeout` (ms) are the connection's
    timeouts for answers and for a stalled write.
    `delivery` is when a print to a network printer counts as done: ``"acknowledged"`` (the
    default) once the printer's system acknowledged every byte of the connection it keeps
    open, ``"confirmed"`` once the printer closed the label's own connection having read it
    all (otherwise `print()` raises and the next print sends the label again whole); it
    overrides the destination's ``?delivery=``.
    `validate` (on by default) checks each element against the printer before it is added
    (see `validation()`), so that a wrong argument raises at its call instead of printing
    wrong or not at all.

    Methods add to the label; `print()` sends it. Positions and sizes are in dots. A failed
    call raises `WinkovaError`; a Printer is a context manager that closes itself. Where
    `SEPARATE_PRINTERS` holds, each Printer has a connection and a label of its own (otherwise
    a second open Printer raises RuntimeError); calls on one Printer from several threads are
    taken one at a time.
    """

    def __init__(self, destination: Optional[str] = None, *,
                 read_timeout: Optional[int] = None, write_timeout: Optional[int] = None,
                 delivery: Optional[str] = None, preview_name: str = "label",
                 validate: bool = True):
        previews.check_name("preview_name", preview_name)
        self.destination = (destination if destination is _IN_MEMORY
                            else _chosen_destination(destination))
        self.jobs: List[bytes] = []
        """The jobs of a Printer made by `in_memory()` without `on_job`, or of a preview
        destination, in order."""
        self._on_job = getattr(self, "_on_job", None)
        self._handler = None
        delivery = delivery if delivery is not None else getattr(self.destination, "delivery", None)
        mode = None if delivery is None else _args.choice("delivery", delivery, _DELIVERIES)
        self.charset = charsets.DEFAULT
        self.preview_images: List[str] = []
        self.pictures: previews.Preview = previews.Preview([], [], "", "")
        self.preview_name = preview_name
        self._lock = threading.RLock()
        self._context = None
        self._closed = True
        self._graphics = 0
        if not _CONTEXTS:
            with _sole_lock:
                if _sole_owner:
                    raise RuntimeError(
                        "another Printer is open: this library holds one connection at a time "
                        "(close the other first)")
                _sole_owner.append(self)
        try:
            if _CONTEXTS:
                self._context = lib.KovaPrinterCreate()
                if not self._context:
                    raise MemoryError("no memory for a printer")
            self._closed = False
            with self._selected():
                lib.KovaSetValidation(1 if _args.flag("validate", validate) else 0)
                if mode is not None:
                    lib.KovaSetNetworkDelivery(mode)
                self._open(read_timeout, write_timeout)
        except BaseException:
            self._release()
            raise

    @classmethod
    def in_memory(cls, on_job: Optional[Callable[[bytes], object]] = None) -> "Printer":
        """A Printer whose bytes come back to the program instead of reaching a printer: each
        print's job, and each immediate `write()`, is appended to `jobs`, or handed to
        `on_job(data)`. A false result or an exception of `on_job` fails the call as a short
        write (`codes.E_SHORT_WRITE`): a job stays queued whole for the next print."""
        printer = cls.__new__(cls)
        printer._on_job = on_job
        cls.__init__(printer, _IN_MEMORY)  # type: ignore[arg-type]
        return printer

    def _receive(self, _user, data, length) -> int:
        job = ctypes.string_at(data, length) if length else b""
        if self._on_job is None:
            self.jobs.append(job)
            return 1
        try:
            return 1 if self._on_job(job) else 0
        except Exception:  # the job did not reach its destination: a short write
            return 0

    # Connection.
    def _open(self, read_timeout, write_timeout) -> None:
        d = self.destination
        if d is _IN_MEMORY or d.preview_dir is not None:
            # A preview's jobs come back here too, and are drawn when the printer is closed.
            self._handler = _JOB_HANDLER(self._receive)
            errors.call(lib.KovaCreateMemoryPrn, "KovaCreateMemoryPrn", self._handler, None)
            return
        if read_timeout is not None or write_timeout is not None:
            first, second = ctypes.c_int(), ctypes.c_int()
            lib.K_Get_CommTimeout(ctypes.byref(first), ctypes.byref(second))
            read = first.value if read_timeout is None else read_timeout
            write = second.value if write_timeout is None else write_timeout
            lib.K_Set_CommTimeout(_args.integer("read_timeout", read),
                                  _args.integer("write_timeout", write))
        name = d.name
        if d.serial is not None:
            errors.call(lib.K_Set_Prncomport_PC, "K_Set_Prncomport_PC", *d.serial.arguments())
        # Numbers refer to the printers listed now.
        if d.list == _destination.LIST_USB:
            lib.K_GetUSBBufferLen()
        if d.list == _destination.LIST_NETWORK:
            lib.K_GetNetPrinterBufferLen()
        errors.call(lib.K_CreatePrn, "K_CreatePrn", d.kind,
                    None if name is None else os.fsencode(name))

    class _Selection:
        def __init__(self, printer):
            self.printer = printer

        def __enter__(self):
            self.printer._lock.acquire()
            self.previous = (lib.KovaPrinterSelect(self.printer._context)
                             if self.printer._context else None)

        def __exit__(self, *exc):
            if self.printer._context:
                lib.KovaPrinterSelect(self.previous)
            self.printer._lock.release()

    def _selected(self):
        return Printer._Selection(self)

    def _call(self, name: str, *args, check: bool = True):
        """Calls the export `name` on this printer's connection (see errors.call)."""
        if self._closed:
            raise ValueError("the printer is closed")
        with self._selected():
            return errors.call(getattr(lib, name), name, *args, check=check)

    @property
    def closed(self) -> bool:
        """True once `close()` has run."""
        return self._closed

    def close(self) -> None:
        """Closes the connection (a label not printed is dropped); a preview destination is
        drawn now, its pictures in `pictures` and the files written in `preview_images`.
        Closing twice does nothing."""
        if self._closed:
            return
        with self._selected():
            lib.K_ClosePrn()
        self._release()
        if self.destination.preview_dir is not None:
            job = b"".join(self.jobs)
            directory = self.destination.preview_dir
            self.pictures = previews.preview(job, directory=directory, name=self.preview_name)
            self.preview_images = self.pictures.paths

    def _release(self) -> None:
        self._closed = True
        if self._context:
            lib.KovaPrinterDestroy(self._context)
            self._context = None
        with _sole_lock:
            if self in _sole_owner:
                _sole_owner.remove(self)

    def __enter__(self) -> "Printer":
        return self

    def __exit__(self, *exc) -> bool:
        self.close()
        return False

    def __repr__(self) -> str:
        state = "closed" if self._closed else "open"
        return f"<winkova.Printer {self.destination.text!r} {state}>"

    def validation(self, on: bool) -> bool:
        """Whether each element is checked against the printer before it is added (on from the
        start unless the Printer was made with `validate=False`): positions and sizes against
        the label's width, length and origin as set, fonts, box lines, barcode types and, where
        libzint is installed, barcode data, symbol options. An element the printer would not
        take raises WinkovaError with a code `codes.E_CHECK_...` whose text names the argument
        and why, and adds nothing. Returns the setting before."""
        with self._selected():
            return bool(lib.KovaSetValidation(1 if _args.flag("on", on) else 0))

    # Media and print settings.
    def label_size(self, length: int, gap: int = 24) -> None:
        """Label length and the gap between labels, in dots."""
        self._call("K_Set_Labgap", _args.integer("length", length), _args.integer("gap", gap))

    def label_width(self, width: int) -> None:
        """Label width in dots."""
        self._call("K_Set_Labwidth", _args.integer("width", width))

    def origin(self, x: int, y: int) -> None:
        """Moves the origin of every later position by (x, y) dots."""
        self._call("K_Set_Originpoint", _args.integer("x", x), _args.integer("y", y))

    def direction(self, direction: str) -> None:
        """Print direction: "T" (top first) or "B" (bottom first: the label turned by a half
        turn)."""
        self._call("K_Set_Direction", _args.char("direction", direction, "TB"))

    def darkness(self, darkness: int) -> None:
        """Print darkness 0 to 15."""
        self._call("K_Set_Darkness", _args.integer("darkness", darkness))

    def speed(self, speed: int) -> None:
        """Print speed 0 to 8 (the printer's own scale)."""
        self._call("K_Set_Speed", _args.integer("speed", speed))

    def backfeed(self, mode: str) -> None:
        """Back-feed mode: "B" or "F"."""
        self._call("K_Set_Backfeed", _args.char("mode", mode, "BF"))

    def backfeed_offset(self, offset: int) -> None:
        """Back-feed offset, -127 to 127 dots."""
        self._call("K_Set_Backfeed_Offset", _args.integer("offset", offset))

    def cut_peel_offset(self, offset: int) -> None:
        """Cut or peel position offset, -128 to 127 dots."""
        self._call("K_Set_CutPeel_Offset", _args.integer("offset", offset))

    def option(self, option: int, value: Optional[int] = None) -> None:
        """Printer option 1 to 6, with the value 1 to 255 that options 3 and 5 take."""
        if value is None:
            self._call("K_Select_Option", _args.integer("option", option))
        else:
            self._call("K_Select_Option2", _args.integer("option", option),
                       _args.integer("value", value))

    def symbol_set(self, bits: int, charset: Union[int, str], country: int = 1) -> None:
        """Selects the character set of the resident fonts: `bits` 8 with `charset` one of
        0 to 6 and "A" to "E" (`winkova.charsets.SETS`), or 7 with a national ASCII variant 0
        to 8; `country` is the printer's country code. Later `text()` calls encode to it."""
        bits = _args.integer("bits", bits)
        country = _args.integer("country", country)
        if isinstance(charset, int) and not isinstance(charset, bool):
            chosen = str(charset)
            self._call("K_Select_Symbol", bits, charset, country)
        elif isinstance(charset, str):
            chosen = charset.upper()
            if bits == 8 and chosen not in charsets.SETS:
                raise ValueError(f"charset must be one of {', '.join(charsets.SETS)} for 8 bits, "
                                 f"not {charset!r}")
            self._call("K_Select_Symbol2", bits, _args.text("charset", chosen), country)
        else:
            raise TypeError(f"charset must be an int or a str, not {type(charset).__name__}")
        self.charset = charsets.SETS[chosen] if bits == 8 else charsets.SEVEN_BIT

    def print_configuration(self) -> None:
        """Asks the printer to print its configuration with the label."""
        self._call("K_Prn_Configuration", check=False)

    def memory(self, selection: int) -> None:
        """Selects the printer's memory 0 to 10 ahead of the next job."""
        self._call("K_Set_FlashMemory", _args.integer("selection", selection))

    def smart_print_label(self, length: int, gap: int) -> None:
        """Label length and gap in the printer's escape-framed block of text commands."""
        self._call("K_Set_LabelForSmartPrint", _args.integer("length", length),
                   _args.integer("gap", gap))

    def initial_commands(self, commands: Text) -> None:
        """Printer commands (lines separated by CR LF) sent once ahead of the next job."""
        self._call("K_Initial_Setting", 0, _args.text("commands", commands))

    def command_file(self, path) -> None:
        """A file of printer commands, sent whole and unchanged ahead of the next job."""
        self._call("K_Initial_Setting", 1, _args.path("path", path))

    def error_reporting(self, option: str) -> None:
        """The printer's error reporting: "N" off, "S" on."""
        self._call("K_Error_Reporting", _args.char("option", option, "NS"))

    def printer_serial(self, baud: int, parity: str = "N", data: int = 8, stop: int = 1) -> None:
        """The printer's own serial settings, sent with the next job: baud 11, 19, 24, 38, 48,
        57 or 96 (hundreds), parity "E", "N" or "O", data bits 7 or 8, stop bits 1 or 2."""
        self._call("K_Set_Prncomport", _args.integer("baud", baud),
                   _args.char("parity", parity, "ENO"), _args.integer("data", data),
                   _args.integer("stop", stop))

    def date_format(self, first: str, separator: str = "/", second: Optional[str] = None,
                    second_separator: Optional[str] = None, third: Optional[str] = None) -> None:
        """The printer's date format for date fields: items "y2", "y4", "me" (month name),
        "mn" (month number) and "dd", e.g. ``date_format("dd", ".", "mn", ".", "y4")``."""
        self._call("K_Define_Date", _args.choice("first", first, _DATE_ITEMS),
                   _args.text("separator", separator)[:1] or b"\0",
                   _args.choice("second", second, _DATE_ITEMS),
                   _args.text("second_separator", second_separator or "")[:1] or b"\0",
                   _args.choice("third", third, _DATE_ITEMS))

    def time_format(self, first: str, separator: str = ":", second: Optional[str] = None,
                    second_separator: Optional[str] = None, third: Optional[str] = None,
                    plus: bool = False) -> None:
        """The printer's time format for time fields: items "h", "m" and "s", e.g.
        ``time_format("h", ":", "m")``; `plus` adds the printer's "+" flag."""
        self._call("K_Define_Time", _args.choice("first", first, _TIME_ITEMS),
                   _args.text("separator", separator)[:1] or b"\0",
                   _args.choice("second", second, _TIME_ITEMS),
                   _args.text("second_separator", second_separator or "")[:1] or b"\0",
                   _args.choice("third", third, _TIME_ITEMS), _args.flag("plus", plus))

    # Text in the printer's fonts.
    def encode(self, text: Text) -> bytes:
        """`text` in the character set the printer uses now (see `symbol_set()`); bytes pass
        unchanged. ValueError names a character the set lacks and its position."""
        if not isinstance(text, (str, bytes)):
            raise TypeError(f"text must be str or bytes, not {type(text).__name__} ({text!r})")
        return charsets.encode(text, self.charset)

    def text(self, x: int, y: int, text: Text, font: Union[int, str] = 3, rotation: int = 0,
             width: int = 1, height: int = 1, reverse: bool = False) -> None:
        """Text in resident font `font` (1 to 5) or soft font "a" to "z", magnified `width` x
        `height` times (1 to 25), turned by `rotation` (0 to 3 quarter turns clockwise, or 90,
        180, 270), white on black when `reverse`. A str is encoded to the printer's character
        set (for a soft font, to the locale's, as the font was made). Text ending in a counter
        suffix such as "0001<+1>" is a counter that the printer steps from label to label.
        Quotes and backslashes are sent escaped."""
        if isinstance(font, str):
            if reverse:
                raise ValueError("a soft font's text cannot be reversed")
            self.soft_font_text(x, y, text, font, rotation, width, height)
            return
        data = _args.text("text", self.encode(text))
        self._call("K_Prn_Text_A", _args.integer("x", x), _args.integer("y", y),
                   _args.rotation(rotation), _args.integer("font", font),
                   _args.integer("width", width), _args.integer("height", height),
                   b"R" if _args.flag("reverse", reverse) else b"N", data)

    # Barcodes and two-dimensional symbols.
    def barcode(self, x: int, y: int, symbology: str, data: Text, narrow: int = 2,
                wide: int = 4, height: int = 80, rotation: int = 0,
                readable: bool = True) -> None:
        """A linear barcode: `symbology` a readable name ("code128", "ean13", "code39", ...,
        `winkova.barcodes.SYMBOLOGIES`) or the printer's type code ("1", "E30"); `narrow` and
        `wide` the element widths and `height` the bar height in dots; `readable` prints the
        human-readable line. Data ending in a counter suffix ("0001<+1>") counts up."""
        kind = barcodes.type_code(_args.text("symbology", symbology).decode())
        self._call("K_Prn_Barcode_A", _args.integer("x", x), _args.integer("y", y),
                   _args.rotation(rotation), kind.encode(), _args.integer("narrow", narrow),
                   _args.integer("wide", wide), _args.integer("height", height),
                   b"B" if _args.flag("readable", readable) else b"N",
                   _args.text("data", self.encode(data)))

    def qr(self, x: int, y: int, data: Text, scale: int = 4, error: str = "M", model: int = 2,
           input: str = "A", append: Optional[Sequence[int]] = None) -> None:
        """A QR Code: `scale` 1 to 99 dots a module, `error` level "L", "M", "Q" or "H",
        `model` 1 or 2, `input` "A" (automatic) or "M" (manual), and for a structured append
        `append` = (symbol, of, parity): symbol and of 1 to 16, parity 0 to 255."""
        symbol, total, parity = append if append is not None else (0, 0, 0)
        self._call("K_Bar2d_QR", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("model", model), _args.integer("scale", scale),
                   _args.char("error", error, "LMQH"), _args.char("input", input, "AM"),
                   _args.integer("append", symbol), _args.integer("append", total),
                   _args.integer("append", parity), _args.text("data", data))

    def pdf417(self, x: int, y: int, data: Text, width: int = 0, height: int = 0, *,
               parameters: Optional[Text] = None, security: int = 0, compact: bool = False,
               module_width: int = 2, row_height: int = 4, rows: int = 0, columns: int = 0,
               truncated: bool = False, rotation: int = 0) -> None:
        """A PDF417 symbol in a box of `width` x `height` dots (0: as the data needs), with
        `security` level 0 to 8, `compact` form, `module_width` 2 to 9 and `row_height` 4 to 99
        dots, `rows` and `columns` (0: automatic), `truncated` and `rotation` 0 to 3; or, with
        `parameters`, the printer's option text as given after a width and height of 0 to
        999."""
        args = [_args.integer("x", x), _args.integer("y", y), _args.integer("width", width),
                _args.integer("height", height)]
        if parameters is not None:
            self._call("K_Bar2d_PDF417_N", *args, _args.text("parameters", parameters),
                       _args.text("data", data))
            return
        self._call("K_Bar2d_PDF417", *args, _args.integer("security", security),
                   _args.flag("compact", compact), _args.integer("module_width", module_width),
                   _args.integer("row_height", row_height), _args.integer("rows", rows),
                   _args.integer("columns", columns), _args.flag("truncated", truncated),
                   _args.integer("rotation", rotation), _args.text("data", data))

    def maxicode(self, x: int, y: int, data: Text, service_class: int = 0, country: int = 0,
                 postal_code: int = 0) -> None:
        """A MaxiCode symbol with its service class, country code and postal code."""
        self._call("K_Bar2d_Maxi", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("service_class", service_class),
                   _args.integer("country", country), _args.integer("postal_code", postal_code),
                   _args.text("data", data))

    def datamatrix(self, x: int, y: int, data: Text, module: int = 4, rows: int = 0,
                   columns: int = 0, inverse: bool = False) -> None:
        """A Data Matrix symbol: `module` 1 to 40 dots a module, `rows` and `columns` 0 to 49
        (0: as the data needs), `inverse` adds the printer's "v" option."""
        self._call("K_Bar2d_DataMatrix", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("rows", rows), _args.integer("columns", columns),
                   _args.integer("module", module), _args.flag("inverse", inverse),
                   _args.text("data", data))

    # Lines, boxes and shapes.
    def box(self, x: int, y: int, x2: int, y2: int, thickness: int = 2) -> None:
        """A box from the corner (x, y) to the corner (x2, y2), its lines `thickness` dots."""
        self._call("K_Draw_Box", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("thickness", thickness), _args.integer("x2", x2),
                   _args.integer("y2", y2))

    def line(self, x: int, y: int, width: int, height: int, mode: str = "O") -> None:
        """A bar `width` x `height` dots: mode "O" black, "E" exclusive-or, "W" white."""
        self._call("K_Draw_Line", _args.char("mode", mode, "OEW"), _args.integer("x", x),
                   _args.integer("y", y), _args.integer("width", width),
                   _args.integer("height", height))

    def ellipse(self, x: int, y: int, width: int, height: int, thickness: int = 2,
                fill: bool = False, name: Optional[str] = None) -> None:
        """The ellipse inscribed in `width` x `height` dots, its outline `thickness` dots
        (solid black when `fill`), sent as the graphic `name` (one is made up if not given)."""
        self._call("K_Draw_Ellipse", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("width", width), _args.integer("height", height),
                   _args.integer("thickness", thickness), _args.flag("fill", fill),
                   self._graphic_name(name))

    def diagonal(self, x: int, y: int, width: int, height: int, thickness: int = 2,
                 rising: bool = False, name: Optional[str] = None) -> None:
        """A line `thickness` dots wide across `width` x `height` dots: from the top-left to
        the bottom-right corner, or from the bottom-left to the top-right when `rising`."""
        self._call("K_Draw_Diagonal", _args.integer("x", x), _args.integer("y", y),
                   _args.integer("width", width), _args.integer("height", height),
                   _args.integer("thickness", thickness), _args.flag("rising", rising),
                   self._graphic_name(name))

    def _graphic_name(self, name: Optional[str]) -> bytes:
        if name is not None:
            return _args.text("name", name)
        self._graphics += 1
        return f"WKG{self._graphics}".encode()

    # Graphics.
    def image(self, x: int, y: int, image: Image, width: int = 0, height: int = 0,
              rotation: int = 0, name: Optional[str] = None, dither: str = "threshold") -> None:
        """A picture as a 1-bit graphic at (x, y): `image` a BMP or PNG file's path, its bytes,
        or a Pillow image (PNG files and images need Pillow). It is scaled to `width` x `height`
        dots (0: its own size), turned by `rotation` (0 to 3, or degrees), turned to black and
        white by `dither` (`winkova.images.DITHERS`: "threshold", the library's rule;
        "floyd-steinberg" or "ordered", which need Pillow, for photographs and greys), and sent
        as the graphic `name` (a BMP file's own name, or one made up)."""
        place_image(self, _args.integer("x", x), _args.integer("y", y), image,
                    _args.integer("width", width), _args.integer("height", height),
                    _args.rotation(rotation), name, dither)

    def pcx(self, x: int, y: int, path) -> None:
        """Sends the PCX file `path` as it is, under its name, and places it at (x, y)."""
        self._call("K_Get_Pcx", _args.integer("x", x), _args.integer("y", y),
                   _args.path("path", path))

    def stored_graphic(self, x: int, y: int, name: str) -> None:
        """Places the graphic `name` that the printer holds already."""
        self._call("K_Load_Pcx", _args.integer("x", x), _args.integer("y", y),
                   _args.text("name", name))

    def delete_graphic(self, name: str) -> None:
        """Deletes the graphic `name` from the printer ahead of the next job."""
        self._call("K_Del_Pcx", _args.text("name", name))

    def save_graphics(self, path) -> None:
        """Writes a 1-bit BMP copy of every graphic encoded from now on to `path` (for checking
        conversions); None switches it off."""
        if path is None:
            self._call("K_Set_BMPSave", 0, b"-")
        else:
            self._call("K_Set_BMPSave", 1, _args.path("path", path))

    # Text drawn on the host.
    def truetype(self, x: int, y: int, text: Text, font: str = "Times New Roman",
                 height: int = 32, width: int = 0, weight: int = 400, italic: bool = False,
                 underline: bool = False, strikeout: bool = False, rotation: int = 0,
                 name: Optional[str] = None, font_file: Optional[fonts.Path] = None) -> None:
        """Text in the host font of face name `font`, `height` dots high (the character cell;
        below 0 the em), drawn on the host and sent as the graphic `name`. A str goes through
        the library's Unicode path, so any character prints; with an average character
        `width` in dots it is written in the locale's character set. `weight` 100 to 900
        (400 normal, 700 bold); `rotation` 0, 90, 180 or 270 degrees clockwise. With
        `font_file`, the path of a TrueType or OpenType file, the face is that file's family
        instead of `font` (see `add_font_file()`)."""
        turn = _args.choice("rotation", _args.integer("rotation", rotation), _TRUETYPE_ROTATIONS)
        style = [_args.integer("weight", weight), _args.flag("italic", italic),
                 _args.flag("underline", underline), _args.flag("strikeout", strikeout)]
        position = [_args.integer("x", x), _args.integer("y", y)]
        face = _args.text("font", font) if font_file is None else fonts.family_of_file(font_file)
        graphic = self._graphic_name(name)
        height = _args.integer("height", height)
        width = _args.integer("width", width)
        if isinstance(text, str) and width == 0:
            if "\0" in text:
                raise ValueError("text must not contain a NUL character")
            self._call("K_Prn_Text_TrueType_Uni", *position, height, face, turn, *style, graphic,
                       (text + "\0").encode("utf-16-le"), 1)
        elif width == 0:
            self._call("K_Prn_Text_TrueType", *position, height, face, turn, *style, graphic,
                       _args.text("text", text))
        else:
            self._call("K_Prn_Text_TrueType_W", *position, height, width, face, turn, *style,
                       graphic, _locale_text("text", text))

    def soft_font(self, x: int, y: int, text: Text, font: str = "a", face: str = "DejaVu Sans",
                  size: int = 12, weight: int = 400, italic: bool = False, dpi: int = 203,
                  rotation: int = 0, width: int = 1, height: int = 1, font_file: Optional[fonts.Path] = None) -> None:
        """Makes soft font `font` ("a" to "z") from the host face `face`, `size` hundredths of
        an inch high for a printer of `dpi` (203 or 300) dots per inch, with the characters 32
        to 127 and those of `text`; sends it and places `text` in it (magnified `width` x
        `height`). The printer keeps the font: `soft_font_text()` uses it again. With
        `font_file`, the path of a TrueType or OpenType file, the face is that file's family
        instead of `face` (see `add_font_file()`)."""
        logfont = LOGFONTA()
        logfont.lfHeight = _args.integer("size", size)
        logfont.lfWeight = _args.integer("weight", weight)
        logfont.lfItalic = _args.flag("italic", italic)
        face_bytes = (_args.text("face", face) if font_file is None
                      else fonts.family_of_file(font_file))
        if len(face_bytes) > 31:
            raise ValueError("face must be at most 31 bytes long")
        logfont.lfFaceName = face_bytes
        self._call("K_Make_SoftFont", _args.integer("x", x), _args.integer("y", y),
                   _args.rotation(rotation), _args.soft_font_id(font),
                   _args.integer("width", width), _args.integer("height", height),
                   _args.integer("dpi", dpi),
                   ctypes.addressof(logfont), _locale_text("text", text))

    def soft_font_text(self, x: int, y: int, text: Text, font: str = "a", rotation: int = 0,
                       width: int = 1, height: int = 1) -> None:
        """`text` in soft font `font` that the printer holds (see `soft_font()`)."""
        self._call("K_Prn_Text_SoftFont", _args.integer("x", x), _args.integer("y", y),
                   _args.rotation(rotation), _args.soft_font_id(font),
                   _args.integer("width", width), _args.integer("height", height),
                   _locale_text("text", text))

    def chinese_fonts(self, directory) -> None:
        """Opens the seven Chinese bitmap font files (STDFONT1.15 ... SPCFSUPP.24) in
        `directory` for `chinese_text()`."""
        self._call("K_Open_ChineseFont", _args.path("directory", directory))

    def chinese_text(self, x: int, y: int, text: Text, size: int = 24,
                     name: Optional[str] = None) -> None:
        """Traditional Chinese text (a str is encoded to Big5; bytes are Big5 already) drawn
        from the Chinese bitmap fonts, 15 or 24 dots high, sent as the graphic `name`."""
        fonttype = _args.choice("size", size, {15: 0, 24: 1})
        if isinstance(text, str):
            try:
                text = text.encode("big5")
            except UnicodeEncodeError as error:
                raise ValueError(f"{text[error.start]!r} at position {error.start} is not in "
                                 "Big5: print it with truetype()") from None
        self._call("K_Prn_Text_Chinese", _args.integer("x", x), _args.integer("y", y), fonttype,
                   self._graphic_name(name), _args.text("text", text))

    # Stored forms.
    def form(self, name: str) -> Form:
        """Starts a form to be stored in the printer as `name`; see `winkova.Form`."""
        return Form(self, name)

    def form_file(self, path) -> None:
        """Sends a file of form commands, whole and unchanged, ahead of the next job."""
        self._call("K_Set_Form", _args.path("path", path))

    def delete_form(self, name: str) -> None:
        """Deletes the stored form `name` from the printer with the next job."""
        self._call("K_Del_Form", _args.text("name", name))

    def recall_form(self, name: str, values: Iterable[Text] = ()) -> None:
        """Adds the stored form `name`, filled with `values` (one per variable and counter, in
        the order the form defined them), to the label; `print()` prints it."""
        self._call("K_Execute_Form", _args.text("name", name), self._values(values))

    def _values(self, values: Iterable[Text]) -> bytes:
        if isinstance(values, (str, bytes)):
            raise TypeError("values must be a list of values, not one text")
        return b",".join(self.encode(v).replace(b",", b";,") for v in values)

    # Printing.
    def print(self, labels: int = 1, copies: Optional[int] = None) -> None:
        """Sends the label and prints it `labels` times (counters step between them), each
        `copies` times when given. On a short write (`codes.E_SHORT_WRITE`) the job stays
        queued and the next print call sends it again whole."""
        if copies is None:
            self._call("K_Print_Out", _args.integer("labels", labels))
        else:
            self._call("K_Print_MCopy", _args.integer("labels", labels),
                       _args.integer("copies", copies))

    # Raw data and the printer's answers.
    def write(self, data: bytes, immediate: bool = True) -> None:
        """Sends raw bytes to the printer now, or ahead of the next job when not `immediate`."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"data must be bytes, not {type(data).__name__}")
        data = bytes(data)
        self._call("K_WriteData", _args.flag("immediate", immediate), data, len(data))

    def read(self, size: int = 1024, timeout: int = 1000) -> bytes:
        """Reads what the printer answers: at most `size` bytes, waiting at most `timeout` ms."""
        buffer = ctypes.create_string_buffer(_args.integer("size", size))
        count = self._call("K_ReadData", buffer, size, _args.integer("timeout", timeout),
                           check=False)
        return buffer.raw[:count]

    def response(self, size: int = 1024) -> bytes:
        """One read of the printer's answer, at most `size` bytes, within the read timeout."""
        buffer = ctypes.create_string_buffer(_args.integer("size", size))
        count = self._call("K_GetPrinterResponse", buffer, size, check=False)
        return buffer.raw[:max(count, 0)]

    def reset(self) -> None:
        """Resets the printer with the next job."""
        self._call("K_ResetPrinter")

    def feed_mode(self, on: bool) -> None:
        """Switches the printer's feed mode now."""
        self._call("K_TFeedMode", _args.flag("on", on))

    def feed_test(self) -> None:
        """Runs the printer's feed test now."""
        self._call("K_TFeedTest")
