#!/usr/bin/env bash
# Compares the export table of winkova.dll or kovaport.dll with the names that scripts/gen-api
# derives from its header for its architecture: the same names, each once, nothing more.
#   export_table.sh OBJDUMP DLL LIBRARY ARCH      (LIBRARY winkova or kovaport)
set -euo pipefail
objdump=$1 dll=$2 library=$3 arch=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
expected=$(python3 "$root/scripts/gen-api" --exports "$library" "$arch" | sort)
actual=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
         sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
if [ "$expected" != "$actual" ]; then
  echo "export table of $dll differs from the header's functions (< expected, > exported):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "$dll: $(echo "$actual" | wc -l) exports, as the header declares"
