"""The printer's character sets: which 8-bit set each symbol-set id names, and text encoded
in it for the printer's resident fonts."""
from typing import Dict, NamedTuple, Union


class CharacterSet(NamedTuple):
    """An 8-bit character set of the printer: its id in the symbol-set command, the Python
    codec that holds its bytes, and its name."""

    id: str
    codec: str
    name: str


SETS: Dict[str, CharacterSet] = {s.id: s for s in [
    CharacterSet("0", "cp437", "code page 437 (United States)"),
    CharacterSet("1", "cp850", "code page 850 (Latin 1)"),
    CharacterSet("2", "cp852", "code page 852 (Latin 2)"),
    CharacterSet("3", "cp860", "code page 860 (Portuguese)"),
    CharacterSet("4", "cp863", "code page 863 (Canadian French)"),
    CharacterSet("5", "cp865", "code page 865 (Nordic)"),
    CharacterSet("6", "cp857", "code page 857 (Turkish)"),
    CharacterSet("A", "cp1252", "Windows-1252 (Latin 1)"),
    CharacterSet("B", "cp1250", "Windows-1250 (Latin 2)"),
    CharacterSet("C", "cp1251", "Windows-1251 (Cyrillic)"),
    CharacterSet("D", "cp1253", "Windows-1253 (Greek)"),
    CharacterSet("E", "cp1254", "Windows-1254 (Turkish)"),
]}
"""The 8-bit sets by id; before any symbol-set command a printer reads code page 437."""

DEFAULT = SETS["0"]
# A 7-bit set is a national variant of ASCII; text for it is written in plain ASCII.
SEVEN_BIT = CharacterSet("7-bit", "ascii", "7-bit ASCII")


def encode(text: Union[str, bytes], charset: CharacterSet) -> bytes:
    """`text` in the bytes of `charset`; bytes pass unchanged. A character the set lacks raises
    ValueError naming it and its position."""
    if isinstance(text, bytes):
        return text
    try:
        return text.encode(charset.codec)
    except UnicodeEncodeError as error:
        char = text[error.start]
        raise ValueError(
            f"{char!r} (U+{ord(char):04X}) at position {error.start} of {text!r} is not in the "
            f"printer's character set, {charset.name}: select a set that has it with "
            "symbol_set(), or print the text with truetype()") from None
