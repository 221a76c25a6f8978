"""The USB and network printers this machine can reach."""
import ctypes
from typing import List, NamedTuple, Optional

from . import errors
from ._library import lib, load_port_library


class UsbPrinter(NamedTuple):
    """A USB printer: its number (open it as ``usb:N``), its name, its device path and its
    serial number (empty when it reports none)."""

    number: int
    name: str
    path: str
    serial: str = ""

    @property
    def destination(self) -> str:
        """The destination that opens it, ``usb:N``."""
        return f"usb:{self.number}"

    @property
    def serial_destination(self) -> Optional[str]:
        """The destination that opens it by its serial number, ``usb:serial=SERIAL``, which
        finds it wherever it is when printers come and go (None without a serial number)."""
        return f"usb:serial={self.serial}" if self.serial else None


class NetworkPrinter(NamedTuple):
    """A network printer found on the local network: its number (open it as ``net:N``) and
    the name it announces."""

    number: int
    name: str

    @property
    def destination(self) -> str:
        """The destination that opens it, ``net:N``."""
        return f"net:{self.number}"


def _names(count_export, list_export) -> List[str]:
    length = getattr(lib, count_export)()
    if length <= 0:
        return []
    buffer = ctypes.create_string_buffer(length + 1)
    errors.call(getattr(lib, list_export), list_export, buffer)
    return [name.decode(errors="replace") for name in buffer.value.split(b"\n")]


def _usb_serial(index: int) -> str:
    """The serial number of USB printer `index` of the last count, from the port library."""
    port = load_port_library()
    port.PortUSBSerial.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    length = port.PortUSBSerial(index, None, 0)
    if length <= 0:
        return ""
    buffer = ctypes.create_string_buffer(length + 1)
    port.PortUSBSerial(index, buffer, len(buffer))
    return buffer.value.decode(errors="replace")


def usb_printers() -> List[UsbPrinter]:
    """The USB printers connected now, numbered from 1 as ``usb:N`` opens them."""
    printers = []
    for number, name in enumerate(_names("K_GetUSBBufferLen", "K_EnumUSB"), 1):
        path = ctypes.create_string_buffer(4096)
        path_length = ctypes.c_int(len(path))
        errors.call(lib.K_GetUSBDeviceInfo, "K_GetUSBDeviceInfo", number, None, None, path,
                    ctypes.byref(path_length))
        printers.append(UsbPrinter(number, name, path.value.decode(errors="replace"),
                                   _usb_serial(number - 1)))
    return printers


def network_printers() -> List[NetworkPrinter]:
    """The network printers that announce themselves on the local network (found within a
    few seconds), numbered from 1 as ``net:N`` opens them."""
    return [NetworkPrinter(number, name) for number, name in
            enumerate(_names("K_GetNetPrinterBufferLen", "K_EnumNetPrinter"), 1)]
