"""Destinations written as the kova tool writes them, and the connection each one opens."""
from dataclasses import dataclass
from typing import Optional
from urllib.parse import parse_qs

# Connection kinds of K_CreatePrn.
KIND_DEVICE = 0
KIND_SERIAL = 4
KIND_FILE = 10
KIND_USB = 11
KIND_QUEUE = 12
KIND_NETWORK = 13

# The port library's baud index of each serial rate (its index 0 is 9600 as well, the default).
BAUD_INDEX = {110: 1, 300: 2, 600: 3, 1200: 4, 2400: 5, 4800: 6, 9600: 7, 19200: 8, 38400: 9,
              57600: 10, 115200: 11, 230400: 12, 460800: 13, 500000: 14, 921600: 15}


@dataclass(frozen=True)
class Destination:
    kind: int
    name: Optional[str]
    baud: Optional[int] = None
    preview_dir: Optional[str] = None


def parse(text):
    """file:PATH, tcp://HOST[:PORT], usb:N, serial:DEVICE[?baud=N], queue:NAME, queue: (the
    default queue), dev:DEVICE or preview:DIR; a plain path is a file."""
    if text.startswith("tcp://"):
        return Destination(KIND_NETWORK, _required(text[6:], text))
    scheme, sep, rest = text.partition(":")
    if not sep or "/" in scheme:
        return Destination(KIND_FILE, text)
    if scheme == "file":
        return Destination(KIND_FILE, _required(rest, text))
    if scheme == "dev":
        return Destination(KIND_DEVICE, _required(rest, text))
    if scheme == "usb":
        if not rest.isdigit() or int(rest) < 1:
            raise ValueError(f"{text!r}: a USB printer is named by its number, from 1")
        return Destination(KIND_USB, str(int(rest)))
    if scheme == "queue":
        return Destination(KIND_QUEUE, rest or None)
    if scheme == "serial":
        device, _, query = rest.partition("?")
        baud = None
        if query:
            values = parse_qs(query).get("baud", [])
            if len(values) != 1 or not values[0].isdigit() or int(values[0]) not in BAUD_INDEX:
                raise ValueError(f"{text!r}: baud must be one of {sorted(BAUD_INDEX)}")
            baud = int(values[0])
        return Destination(KIND_SERIAL, _required(device, text), baud)
    if scheme == "preview":
        directory = rest or "out"
        return Destination(KIND_FILE, None, preview_dir=directory)
    raise ValueError(f"{text!r}: unknown destination (file:, tcp://, usb:, serial:, queue:, "
                     "dev:, preview:)")


def _required(name, text):
    if not name:
        raise ValueError(f"{text!r}: the destination needs a name")
    return name
