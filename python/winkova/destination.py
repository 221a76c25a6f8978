"""Destinations as every Winkova program writes them, read by the port library's grammar
(`PortParseDestination`), and the connection each one opens."""
import ctypes
from dataclasses import dataclass
from typing import Optional

from ._library import load_port_library

# Connection kinds of K_CreatePrn.
KIND_DEVICE = 0
KIND_SERIAL = 4
KIND_FILE = 10
KIND_USB = 11
KIND_QUEUE = 12
KIND_NETWORK = 13

# The lists a destination's number refers to, made afresh before the open.
LIST_USB = 1
LIST_NETWORK = 2

_NAME_SIZE = 4096
_ERROR_SIZE = 512
_SCHEMES = {1: "file", 2: "dev", 3: "tcp", 4: "net", 5: "usb", 6: "usb-serial", 7: "queue",
            8: "serial", 9: "lpt", 10: "preview"}
_DELIVERIES = {0: None, 1: "acknowledged", 2: "confirmed"}
_PARITIES = ("none", "odd", "even")


class _Parsed(ctypes.Structure):
    """KovaPortDestination of kovaport.h."""

    _fields_ = [(name, ctypes.c_int) for name in (
        "scheme", "kind", "number", "list", "serial", "baud_index", "byte_size", "parity",
        "stop_bits", "dsr", "cts", "xon_xoff", "baud", "delivery")] + [
        ("name", ctypes.c_char * _NAME_SIZE), ("error", ctypes.c_char * _ERROR_SIZE)]


_port = load_port_library()
_port.PortParseDestination.restype = ctypes.c_int
_port.PortParseDestination.argtypes = [ctypes.c_char_p, ctypes.POINTER(_Parsed)]


@dataclass(frozen=True)
class SerialLine:
    """The serial line settings a destination sets: `baud` in bits per second, `baud_index`
    the port library's, `data` bits, `parity` ("none", "odd", "even"), `stop` bits and `flow`
    control ("none", "rtscts", "dsrdtr", "xonxoff")."""

    baud: int
    baud_index: int
    data: int
    parity: str
    stop: int
    flow: str

    def arguments(self):
        """The arguments of K_Set_Prncomport_PC."""
        return (self.baud_index, self.data, _PARITIES.index(self.parity), self.stop,
                int(self.flow == "dsrdtr"), int(self.flow == "rtscts"),
                int(self.flow == "xonxoff"))


@dataclass(frozen=True)
class Destination:
    """A parsed destination: the connection `kind` and the `name` that K_CreatePrn opens (None
    for none), its `scheme` ("file", "tcp", "usb", ...), the printer's or port's `number`, the
    `list` it is counted in (LIST_USB, LIST_NETWORK or None), the `serial` line settings it
    sets, the network `delivery` it asks for, a preview's folder; `text` as written."""

    kind: int
    name: Optional[str]
    scheme: str = ""
    number: Optional[int] = None
    list: Optional[int] = None
    serial: Optional[SerialLine] = None
    delivery: Optional[str] = None
    preview_dir: Optional[str] = None
    text: str = ""

    @property
    def baud(self) -> Optional[int]:
        """The serial line's rate that the destination sets, None when it sets none."""
        return self.serial.baud if self.serial else None


def parse(text: str) -> Destination:
    """The destination `text` names, by the one grammar of the port library (see
    docs/connections.md). A text that names none raises ValueError with the reason and the
    forms that would do: a text without a scheme is refused (a bare name would otherwise become
    a file in the current folder), with the network form suggested when it reads as a host."""
    if not isinstance(text, str):
        raise TypeError(f"destination must be a str, not {type(text).__name__} ({text!r})")
    if "\0" in text:
        raise ValueError(f"destination {text!r} holds a NUL character")
    parsed = _Parsed()
    if _port.PortParseDestination(text.encode("utf-8", "surrogateescape"), ctypes.byref(parsed)):
        raise ValueError(parsed.error.decode("utf-8", "replace"))
    name = parsed.name.decode("utf-8", "surrogateescape") or None
    scheme = _SCHEMES[parsed.scheme]
    serial = None
    if parsed.serial:
        flow = ("rtscts" if parsed.cts else "dsrdtr" if parsed.dsr
                else "xonxoff" if parsed.xon_xoff else "none")
        serial = SerialLine(parsed.baud, parsed.baud_index, parsed.byte_size,
                            _PARITIES[parsed.parity], parsed.stop_bits, flow)
    preview_dir = name if scheme == "preview" else None
    return Destination(parsed.kind, None if preview_dir else name, scheme,
                       parsed.number or None, parsed.list or None, serial,
                       _DELIVERIES[parsed.delivery], preview_dir, text)
