"""Destinations written as the kova tool writes them, and the connection each one opens."""
import ipaddress
import re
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
# Not a kind of K_CreatePrn: the n-th printer of the network list, opened by K_CreateNetPort.
KIND_NETWORK_NUMBER = -1

# The port library's baud index of each serial rate (its index 0 is 9600 as well, the default).
BAUD_INDEX = {110: 1, 300: 2, 600: 3, 1200: 4, 2400: 5, 4800: 6, 9600: 7, 19200: 8, 38400: 9,
              57600: 10, 115200: 11, 230400: 12, 460800: 13, 500000: 14, 921600: 15}

FORMS = ("file:PATH, tcp://HOST[:PORT], usb:N, net:N, serial:DEVICE[?baud=N], queue:NAME "
         "(queue: for the default queue), dev:DEVICE or preview:DIR")


@dataclass(frozen=True)
class Destination:
    """A parsed destination: the connection kind, the name it opens, a serial line's rate and
    a preview's folder; `text` is the destination as written."""

    kind: int
    name: Optional[str]
    baud: Optional[int] = None
    preview_dir: Optional[str] = None
    text: str = ""


def _looks_like_host(text: str) -> bool:
    host = text.rsplit(":", 1)[0] if text.count(":") == 1 else text
    try:
        ipaddress.ip_address(host.strip("[]"))
        return True
    except ValueError:
        return re.fullmatch(r"[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*", host) is not None


def parse(text: str) -> Destination:
    """The destination `text` names: one of FORMS. A text without a scheme is refused (a
    bare name would otherwise become a file in the current folder), with the network form
    suggested when it reads as a host."""
    if not isinstance(text, str):
        raise TypeError(f"destination must be a str, not {type(text).__name__} ({text!r})")
    if text.startswith("tcp://"):
        return Destination(KIND_NETWORK, _required(text[6:], text), text=text)
    scheme, sep, rest = text.partition(":")
    if not sep or not re.fullmatch(r"[a-z]+", scheme) or rest.startswith("//"):
        hint = f" (for a network printer: 'tcp://{text}')" if _looks_like_host(text) else ""
        raise ValueError(f"{text!r} names no destination{hint}: write one of {FORMS}")
    if scheme == "file":
        return Destination(KIND_FILE, _required(rest, text), text=text)
    if scheme == "dev":
        return Destination(KIND_DEVICE, _required(rest, text), text=text)
    if scheme in ("usb", "net"):
        if not rest.isdigit() or int(rest) < 1:
            raise ValueError(f"{text!r}: a {scheme} printer is named by its number, from 1")
        kind = KIND_USB if scheme == "usb" else KIND_NETWORK_NUMBER
        return Destination(kind, str(int(rest)), text=text)
    if scheme == "queue":
        return Destination(KIND_QUEUE, rest or None, text=text)
    if scheme == "serial":
        device, _, query = rest.partition("?")
        baud = None
        if query:
            values = parse_qs(query).get("baud", [])
            if len(values) != 1 or not values[0].isdigit() or int(values[0]) not in BAUD_INDEX:
                raise ValueError(f"{text!r}: baud must be one of {sorted(BAUD_INDEX)}")
            baud = int(values[0])
        return Destination(KIND_SERIAL, _required(device, text), baud, text=text)
    if scheme == "preview":
        return Destination(KIND_FILE, None, preview_dir=rest or "out", text=text)
    raise ValueError(f"{text!r}: unknown destination scheme {scheme!r}: write one of {FORMS}")


def _required(name: str, text: str) -> str:
    if not name:
        raise ValueError(f"{text!r}: the destination needs a name")
    return name
