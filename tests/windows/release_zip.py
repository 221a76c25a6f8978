#!/usr/bin/env python3
"""Checks the release files of scripts/package-windows: in each zip, every file a Windows
developer needs, in its one folder, each DLL of the architecture the zip is named for; in the
NuGet package, its manifest, the assembly and each platform's native libraries; nothing empty.

    release_zip.py ZIP|NUPKG...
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
# What the NuGet package holds, and the machine of each DLL in it.
PACKAGE = ["Winkova.Net.nuspec", "[Content_Types].xml", "_rels/.rels",
           "lib/netstandard2.0/Winkova.Net.dll",
           "runtimes/win-x86/native/winkova.dll", "runtimes/win-x86/native/kovaport.dll",
           "runtimes/win-x64/native/winkova.dll", "runtimes/win-x64/native/kovaport.dll",
           "runtimes/linux-x64/native/libwinkova.so", "runtimes/linux-x64/native/libkovaport.so",
           "runtimes/linux-x64/native/libkovaport.so.1"]
PACKAGE_MACHINES = {"win-x86": 0x14C, "win-x64": 0x8664}
# The machine field of a DLL's file header, by the zip's name.
MACHINES = {"win32": 0x14C, "win64": 0x8664}


def machine_of(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    return struct.unpack_from("<H", data, pe + 4)[0]


def check_package(path):
    faults = []
    with zipfile.ZipFile(path) as archive:
        names = {info.filename: info for info in archive.infolist()}
        for entry in PACKAGE:
            if entry not in names:
                faults.append(f"{entry} missing")
            elif names[entry].file_size == 0:
                faults.append(f"{entry} empty")
            elif entry.endswith(".dll") and entry.startswith("runtimes/"):
                rid = entry.split("/")[1]
                if machine_of(archive.read(entry)) != PACKAGE_MACHINES[rid]:
                    faults.append(f"{entry} is not for {rid}")
        if "<id>Winkova.Net</id>" not in archive.read("Winkova.Net.nuspec").decode():
            faults.append("the manifest names another package")
    for fault in faults:
        print(f"{path}: {fault}")
    return not faults


def check_debug(path):
    with zipfile.ZipFile(path) as archive:
        folder = pathlib.Path(path).name.removesuffix(".zip")
        names = {info.filename: info.file_size for info in archive.infolist()}
    faults = [f"{entry} missing or empty" for entry in
              ("winkova.dll.debug", "kovaport.dll.debug", "winkova.pdb", "kovaport.pdb")
              if not names.get(f"{folder}/{entry}")]
    for fault in faults:
        print(f"{path}: {fault}")
    return not faults


def check(path):
    if path.endswith(".nupkg"):
        return check_package(path)
    if path.endswith("-debug.zip"):
        return check_debug(path)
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
                machine = machine_of(archive.read(f"{folder}/{dll}"))
                if machine != MACHINES[bits]:
                    faults.append(f"{dll} is for machine {machine:#x}, not {bits}")
    for fault in faults:
        print(f"{path}: {fault}")
    return not faults


if __name__ == "__main__":
    ok = all([check(path) for path in sys.argv[1:]]) and len(sys.argv) > 1
    print("the release files hold what they should" if ok else "the release files are incomplete")
    sys.exit(0 if ok else 1)
