"""Arguments checked for their type, with the parameter named, before they reach C."""
import locale
import os
from typing import Optional, Union

Text = Union[str, bytes]


def integer(name: str, value) -> int:
    """An int (not a bool, not a float); TypeError names the parameter otherwise."""
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{name} must be an int, not {type(value).__name__} ({value!r})")
    if not -2**31 <= value < 2**31:
        raise ValueError(f"{name} {value} does not fit a 32-bit integer")
    return value


def flag(name: str, value) -> int:
    """A bool (or 0 and 1) as the 1 or 0 C takes."""
    if isinstance(value, bool) or value in (0, 1) and isinstance(value, int):
        return int(value)
    raise TypeError(f"{name} must be a bool, not {type(value).__name__} ({value!r})")


def text(name: str, value, encoding: str = "utf-8") -> bytes:
    """A str (encoded) or bytes; TypeError names the parameter otherwise. A NUL would end the C
    text early, so it is refused."""
    if isinstance(value, str):
        value = value.encode(encoding)
    elif isinstance(value, (bytes, bytearray)):
        value = bytes(value)
    else:
        raise TypeError(f"{name} must be str or bytes, not {type(value).__name__} ({value!r})")
    if b"\0" in value:
        raise ValueError(f"{name} must not contain a NUL character")
    return value


def optional_text(name: str, value, encoding: str = "utf-8") -> Optional[bytes]:
    return None if value is None else text(name, value, encoding)


def path(name: str, value) -> bytes:
    """A file path (str, bytes or os.PathLike) as the bytes the system takes."""
    if not isinstance(value, (str, bytes, os.PathLike)):
        raise TypeError(f"{name} must be a path, not {type(value).__name__} ({value!r})")
    return text(name, os.fsencode(value))


def char(name: str, value, allowed: str) -> bytes:
    """One character of `allowed` (either case), as the byte C takes."""
    if not isinstance(value, str):
        raise TypeError(f"{name} must be one of {', '.join(allowed)}, not "
                        f"{type(value).__name__} ({value!r})")
    if len(value) != 1 or value.upper() not in allowed:
        raise ValueError(f"{name} must be one of {', '.join(allowed)}, not {value!r}")
    return value.upper().encode()


_ROTATIONS = {0: 0, 90: 1, 180: 2, 270: 3}


def rotation(value) -> int:
    """Quarter turns clockwise 0..3; 90, 180 and 270 are taken as degrees."""
    value = integer("rotation", value)
    if value in (1, 2, 3):
        return value
    return choice("rotation", value, _ROTATIONS)


def font(value) -> int:
    """A resident font 1 to 5, or a soft font "a" to "z" (the printer takes its letter)."""
    if isinstance(value, str):
        return soft_font_id(value)
    return integer("font", value)


def soft_font_id(value) -> int:
    """A soft font's letter "a" to "z" as the number the printer takes."""
    if not isinstance(value, str) or len(value) != 1 or not "a" <= value <= "z":
        raise ValueError(f"a soft font is a letter 'a' to 'z', not {value!r}")
    return ord(value)


def choice(name: str, value, table: dict):
    """The table's value for the key `value`; ValueError lists the keys otherwise."""
    try:
        return table[value]
    except (KeyError, TypeError):
        raise ValueError(f"{name} must be one of {', '.join(map(repr, table))}, not "
                         f"{value!r}") from None


def locale_encoding() -> str:
    """The codec of the locale's character set, as the library reads 8-bit host-font text
    (under the C locale, and a locale of plain ASCII, Windows-1252)."""
    codeset = locale.nl_langinfo(locale.CODESET)
    return "cp1252" if codeset.upper() in ("ANSI_X3.4-1968", "ASCII", "") else codeset


def decode_locale(value: bytes) -> str:
    """8-bit text of the library in the locale's character set, as a str."""
    return value.decode(locale_encoding(), errors="replace")
