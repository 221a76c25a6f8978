#!/usr/bin/env bash
# Compiles the generated Delphi and Free Pascal unit (bindings/Winkova.pas) with Free Pascal,
# against a stand-in of the Windows unit: every declaration must be valid Pascal.
#   pascal_compiles.sh FPC SOURCE_ROOT
set -euo pipefail
fpc=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/bindings/Winkova.pas" "$root/tests/bindings/Windows.pas" "$work/"
cd "$work"
"$fpc" -Sew -vew Winkova.pas
