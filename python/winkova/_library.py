"""Loading libwinkova.so and giving each export its exact C argument and result types."""
import ctypes
import ctypes.util
import os

from ._exports import EXPORTS, SYMBOLS
from ._exports import LOGFONTA as _LOGFONTA_FIELDS

_SCALARS = {
    "void": None,
    "int": ctypes.c_int,
    "unsigned": ctypes.c_uint,
    "unsigned int": ctypes.c_uint,
    "uint32_t": ctypes.c_uint32,
    "int32_t": ctypes.c_int32,
    "uint16_t": ctypes.c_uint16,
    "char": ctypes.c_char,
    "const char*": ctypes.c_char_p,
    "int*": ctypes.POINTER(ctypes.c_int),
}
_FIELDS = {"int32_t": ctypes.c_int32, "uint8_t": ctypes.c_uint8, "char": ctypes.c_char}


def ctype(name):
    """The ctypes type of a C type of the header: texts as bytes, other pointers as addresses."""
    if name in _SCALARS:
        return _SCALARS[name]
    if name.endswith("*") or name in ("HDC", "HBITMAP") or name.endswith("Handler"):
        return ctypes.c_void_p
    raise TypeError(f"no ctypes type for the C type {name!r}")


def _field_type(name):
    """The ctypes type of a field of the header: char[N] an array of N bytes."""
    if name.endswith("]"):
        element, count = name[:-1].split("[")
        return _FIELDS[element] * int(count)
    return _FIELDS[name]


class LOGFONTA(ctypes.Structure):
    """The header's font description, for K_Make_SoftFont."""
    _fields_ = [(field, _field_type(ctype)) for ctype, field in _LOGFONTA_FIELDS]


_HERE = os.path.dirname(os.path.abspath(__file__))
_LIBRARY = "libwinkova.so.4"
_PORT_LIBRARY = "libkovaport.so.1"


def _candidates():
    """Where the library is looked for, first to last: WINKOVA_LIBRARY; the copy a wheel carries
    inside the package; the library folder of the prefix the package was installed with
    (scripts/install writes its place, relative to the package); the system's library path."""
    explicit = os.environ.get("WINKOVA_LIBRARY")
    if explicit:
        yield explicit
    bundled = os.path.join(_HERE, "_libs", _LIBRARY)
    if os.path.exists(bundled):
        yield bundled
    try:
        from ._location import LIBRARY_DIR
    except ImportError:
        pass
    else:
        yield os.path.normpath(os.path.join(_HERE, LIBRARY_DIR, _LIBRARY))
    found = ctypes.util.find_library("winkova")
    if found:
        yield found
    yield _LIBRARY


_loaded_from = None


def load():
    """The library with every export's argument and result types set."""
    global _loaded_from
    errors = []
    for candidate in _candidates():
        try:
            library = ctypes.CDLL(candidate)
            _loaded_from = candidate
            break
        except OSError as error:
            errors.append(str(error))
    else:
        raise OSError("libwinkova.so cannot be loaded (set WINKOVA_LIBRARY to its path): "
                      + "; ".join(errors))
    for name, (result, params) in EXPORTS.items():
        function = getattr(library, SYMBOLS.get(name, name))
        function.restype = ctype(result)
        function.argtypes = [ctype(t) for t, _ in params]
    return library


def load_port_library():
    """The port library libwinkova.so is linked to (already loaded with it), for its error texts."""
    folder = os.path.dirname(_loaded_from or "")
    beside = os.path.join(folder, _PORT_LIBRARY)
    port = ctypes.CDLL(beside if folder and os.path.exists(beside) else _PORT_LIBRARY)
    port.PortErrorText.restype = ctypes.c_char_p
    port.PortErrorText.argtypes = [ctypes.c_int]
    return port


lib = load()
"""The loaded library, every export with its C types (see EXPORTS)."""
