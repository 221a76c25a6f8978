#!/usr/bin/env python3
"""Packs Winkova.Net as a NuGet package: a zip holding Winkova.Net.nuspec, the assembly in
lib/netstandard2.0/ and the native libraries in runtimes/RID/native/ (win-x86, win-x64,
linux-x64), with the package's content types and relationship parts.

    pack.py OUT.nupkg VERSION ASSEMBLY RID=FILE[,FILE...]...
"""
import pathlib
import sys
import zipfile

NUSPEC = """<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://schemas.microsoft.com/packaging/2013/05/nuspec.xsd">
  <metadata>
    <id>Winkova.Net</id>
    <version>{version}</version>
    <authors>The Winkova developers</authors>
    <license type="expression">MIT</license>
    <description>Compose labels for KOVA printers and send them: the Winkova library for .NET, with its native libraries for Windows (x86, x64) and Linux (x64).</description>
    <tags>label printer kova</tags>
    <dependencies>
      <group targetFramework=".NETStandard2.0" />
    </dependencies>
  </metadata>
</package>
"""
CONTENT_TYPES = """<?xml version="1.0" encoding="utf-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml" />
  <Default Extension="nuspec" ContentType="application/octet" />
  <Default Extension="dll" ContentType="application/octet" />
  <Default Extension="so" ContentType="application/octet" />
  <Default Extension="1" ContentType="application/octet" />
</Types>
"""
RELATIONSHIPS = """<?xml version="1.0" encoding="utf-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Type="http://schemas.microsoft.com/packaging/2010/07/manifest" Target="/Winkova.Net.nuspec" Id="manifest" />
</Relationships>
"""


def main(args):
    if len(args) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, version, assembly, natives = args[0], args[1], pathlib.Path(args[2]), args[3:]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as package:
        package.writestr("[Content_Types].xml", CONTENT_TYPES)
        package.writestr("_rels/.rels", RELATIONSHIPS)
        package.writestr("Winkova.Net.nuspec", NUSPEC.format(version=version))
        package.write(assembly, f"lib/netstandard2.0/{assembly.name}")
        for native in natives:
            rid, files = native.split("=", 1)
            for name in files.split(","):
                # FILE or FILE:NAME, the name it has in the package.
                path, _, packed = name.partition(":")
                package.write(path, f"runtimes/{rid}/native/{packed or pathlib.Path(path).name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
