#!/usr/bin/env python3
"""Checks a release zip of scripts/package-windows: every file a Windows developer needs is in
its one folder, each DLL is the architecture the zip is named for, and nothing is empty.

    release_zip.py ZIP...
"""
import pathlib
import struct
import sys
import zipfile

# What every zip holds, relative to its folder.
EXPECTED = [
    "winkova.dll", "kovaport.dll",
    "include/winkova.h", "include/kovaport.h",
    "lib/winkova.def", "lib/kovaport.def",
    "lib/msvc/winkova.lib", "lib/msvc/kovaport.lib",
    "lib/mingw/libwinkova.dll.a", "lib/mingw/libkovaport.dll.a",
    "examples/README.md", "examples/linked_label.c", "examples/client.c",
    "examples/shipping_label.c", "examples/shipping_label.h", "examples/list_printers.c",
    "bindings/Winkova.cs", "bindings/winkova.bas", "bindings/Winkova.pas",
    "LICENSE", "CHANGELOG.md", "windows.md",
]
# The machine field of a DLL's file header, by the zip's name.
MACHINES = {"win32": 0x14C, "win64": 0x8664}


def check(path):
    faults = []
    with zipfile.ZipFile(path) as archive:
        names = {info.filename: info for info in archive.infolist() if not info.is_dir()}
        folder = pathlib.Path(path).name.removesuffix(".zip")
        bits = folder.rsplit("-", 1)[1]
        for entry in EXPECTED:
            info = names.get(f"{folder}/{entry}")
            if info is None:
                faults.append(f"{entry} missing")
            elif info.file_size == 0:
                faults.append(f"{entry} empty")
        for dll in ("winkova.dll", "kovaport.dll"):
            if f"{folder}/{dll}" in names:
                data = archive.read(f"{folder}/{dll}")
                pe = struct.unpack_from("<I", data, 0x3C)[0]
                machine = struct.unpack_from("<H", data, pe + 4)[0]
                if machine != MACHINES[bits]:
                    faults.append(f"{dll} is for machine {machine:#x}, not {bits}")
    for fault in faults:
        print(f"{path}: {fault}")
    return not faults


if __name__ == "__main__":
    ok = all([check(path) for path in sys.argv[1:]]) and len(sys.argv) > 1
    print("release zips hold what they should" if ok else "release zips are incomplete")
    sys.exit(0 if ok else 1)
