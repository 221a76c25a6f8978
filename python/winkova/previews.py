"""Pictures of the labels a job prints, drawn by the preview library (libkovapreview.so.1, the
drawing `kova preview` does) inside this process: no kova tool, no temporary file."""
import ctypes
import io
import os
import sysconfig
from typing import Any, List, Optional, Union

from . import _library

_NAME = "libkovapreview.so.1"
Job = Union[bytes, bytearray, memoryview, str, "os.PathLike[str]"]


def _candidates():
    """Where the preview library is looked for, first to last: WINKOVA_PREVIEW_LIBRARY; the
    copy a wheel carries; the `winkova` folder of the library folder where scripts/install or
    the Debian package put it; beside the libwinkova.so of a build tree; the loader's path."""
    explicit = os.environ.get("WINKOVA_PREVIEW_LIBRARY")
    if explicit:
        yield explicit
    yield os.path.join(_library._HERE, "_libs", _NAME)
    try:
        from ._location import LIBRARY_DIR
    except ImportError:
        pass
    else:
        yield os.path.normpath(os.path.join(_library._HERE, LIBRARY_DIR, "winkova", _NAME))
    multiarch = sysconfig.get_config_var("MULTIARCH")
    if multiarch:
        yield os.path.join("/usr/lib", multiarch, "winkova", _NAME)
    loaded = os.path.dirname(_library._loaded_from or "")
    if loaded:
        yield os.path.join(loaded, "winkova", _NAME)
        yield os.path.join(loaded, "tools", "preview", _NAME)
    yield _NAME


_preview_library = None


def _load():
    global _preview_library
    if _preview_library is not None:
        return _preview_library
    errors = []
    for candidate in _candidates():
        if os.sep in candidate and not os.path.exists(candidate):
            continue
        try:
            library = ctypes.CDLL(candidate)
            break
        except OSError as error:
            errors.append(str(error))
    else:
        raise OSError("the preview library libkovapreview.so.1 cannot be loaded (set "
                      "WINKOVA_PREVIEW_LIBRARY to its path)" +
                      (": " + "; ".join(errors) if errors else ""))
    job = ctypes.c_void_p
    size = ctypes.c_size_t
    integer = ctypes.POINTER(ctypes.c_int)
    for name, result, arguments in [
            ("KovaPreviewRun", job, [ctypes.c_char_p, size, ctypes.c_int]),
            ("KovaPreviewLabelCount", ctypes.c_int, [job]),
            ("KovaPreviewLabelInfo", ctypes.c_int, [job, ctypes.c_int] + [integer] * 4),
            ("KovaPreviewLabelPng", ctypes.POINTER(ctypes.c_ubyte),
             [job, ctypes.c_int, ctypes.POINTER(size)]),
            ("KovaPreviewReport", ctypes.c_char_p, [job]),
            ("KovaPreviewFaults", ctypes.c_char_p, [job]),
            ("KovaPreviewFree", None, [job])]:
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    _preview_library = library
    return library


def check_name(parameter: str, name: str) -> None:
    """Refuses a pictures' name that is not a plain file name (it would write elsewhere)."""
    if not isinstance(name, str) or not name or os.sep in name or name in (".", "..") \
            or "\0" in name:
        raise ValueError(f"{parameter} must be a file name without a folder, not {name!r}")


class Preview(list):
    """The pictures of a job's labels in the order printed: Pillow images (mode "1", their
    resolution in `info["dpi"]`) where Pillow is installed, else the PNG files' bytes. `paths`
    lists the files written, `report` is the preview's report (what it drew and
    approximated), `faults` what makes the job wrong for a strict preview, a line each."""

    def __init__(self, pictures: List[Any], paths: List[str], report: str, faults: str):
        super().__init__(pictures)
        self.paths = paths
        self.report = report
        self.faults = faults


def preview(job: Job, *, dpi: int = 203, directory: Optional[str] = None,
            name: str = "label", png: bool = False) -> Preview:
    """Executes `job` (its bytes, or a job file's path) as a KOVA printer of `dpi` dots per
    inch (203 or 300) does and returns the labels it prints as pictures, drawn in this process
    by the same code as `kova preview`. With `directory` each label is also written there as
    NAME-N.png (N its number as printed, from 1), the bytes `kova preview` writes. `png=True`
    gives PNG bytes even where Pillow is installed."""
    if isinstance(job, (str, os.PathLike)):
        with open(job, "rb") as file:
            data = file.read()
    elif isinstance(job, (bytes, bytearray, memoryview)):
        data = bytes(job)
    else:
        raise TypeError(f"job must be the job's bytes or a file's path, not {type(job).__name__}")
    if dpi not in (203, 300):
        raise ValueError(f"dpi must be 203 or 300, not {dpi!r}")
    check_name("name", name)
    library = _load()
    handle = library.KovaPreviewRun(data, len(data), dpi)
    if not handle:
        raise MemoryError("no memory to draw the job")
    try:
        images, numbers = [], []
        for index in range(library.KovaPreviewLabelCount(handle)):
            number = ctypes.c_int()
            library.KovaPreviewLabelInfo(handle, index, None, None, None, ctypes.byref(number))
            size = ctypes.c_size_t()
            pointer = library.KovaPreviewLabelPng(handle, index, ctypes.byref(size))
            if not pointer:
                raise MemoryError(f"no memory for the picture of label {number.value}")
            images.append(ctypes.string_at(pointer, size.value))
            numbers.append(number.value)
        report = library.KovaPreviewReport(handle).decode("utf-8", "replace")
        faults = library.KovaPreviewFaults(handle).decode("utf-8", "replace")
    finally:
        library.KovaPreviewFree(handle)
    paths = []
    if directory is not None:
        os.makedirs(directory, exist_ok=True)
        for number, image in zip(numbers, images):
            path = os.path.join(directory, f"{name}-{number}.png")
            with open(path, "wb") as file:
                file.write(image)
            paths.append(path)
    return Preview(images if png else _as_pictures(images), paths, report, faults)


def _as_pictures(images: List[bytes]) -> List[Any]:
    try:
        from PIL import Image
    except ImportError:
        return images
    pictures = []
    for data in images:
        picture = Image.open(io.BytesIO(data))
        picture.load()
        pictures.append(picture)
    return pictures
