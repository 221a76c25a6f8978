"""The package's version: the library's, WINKOVA_VERSION_STRING of winkova.h.

Generated from include/winkova.h by scripts/gen-api; do not edit.
"""
__version__ = "4.12"
