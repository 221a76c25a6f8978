"""The package's version: the library's, WINKOVA_VERSION_STRING of winkova.h."""
__version__ = "4.12"
