"""The linear barcode symbologies by readable name, and the printer's type code of each."""
from typing import Dict

SYMBOLOGIES: Dict[str, str] = {
    "code39": "3",
    "code39-check": "3C",
    "code93": "9",
    "code128": "1",
    "code128-a": "1A",
    "code128-b": "1B",
    "code128-c": "1C",
    "gs1-128": "1E",
    "codabar": "K",
    "interleaved-2of5": "2",
    "interleaved-2of5-check": "2C",
    "matrix-2of5": "2M",
    "ean8": "E80",
    "ean8+2": "E82",
    "ean8+5": "E85",
    "ean13": "E30",
    "ean13+2": "E32",
    "ean13+5": "E35",
    "upca": "UA0",
    "upca+2": "UA2",
    "upca+5": "UA5",
    "upce": "UE0",
    "upce+2": "UE2",
    "upce+5": "UE5",
    "plessey": "L",
    "msi": "M",
    "postnet": "P",
    "databar": "R14",
    "databar-limited": "RL",
    "databar-stacked": "RS",
    "databar-truncated": "RT",
    "databar-stacked-omni": "RSO",
    "databar-expanded": "REX",
}
"""Readable name -> the printer's type code (docs/reference/barcode-types.md has the rules)."""


def type_code(symbology: str) -> str:
    """The type code for a readable name (any case; "-", "_" and spaces ignored), or the
    symbology itself, taken as the printer's own type code ("1", "E30", "2D", ...)."""
    key = symbology.lower().replace("_", "-").replace(" ", "-")
    if key in SYMBOLOGIES:
        return SYMBOLOGIES[key]
    squeezed = {name.replace("-", ""): code for name, code in SYMBOLOGIES.items()}
    return squeezed.get(key.replace("-", ""), symbology)
