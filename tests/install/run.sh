#!/usr/bin/env bash
# Installs the build into a temporary prefix, then builds a C and a C++ program against it,
# once through pkg-config and once through find_package(Winkova), and runs them.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name winkova.pc)")/..
export PKG_CONFIG_PATH=$libdir/pkgconfig
unset LD_LIBRARY_PATH  # the installed tree must find its own libraries

expect_label() {  # file, expected bytes (printf format)
  if [ "$(od -c "$1")" != "$(printf "$2" | od -c)" ]; then
    echo "unexpected bytes in $1:"; od -c "$1"; exit 1
  fi
}

# SONAME: the library's major version.
readelf -d "$libdir/libwinkova.so" | grep -q 'SONAME.*libwinkova.so.4'

# Start-up: libcups and the Avahi libraries are opened when a print queue or the network list
# is first used, cairo at the first PDF or SVG and libmicrohttpd by the first web view, so
# nothing installed needs them at load.
for binary in "$libdir/libwinkova.so" "$libdir/libkovaport.so" "$prefix/bin/kova"; do
  if readelf -d "$binary" | grep -E 'NEEDED.*(libcups|libavahi|libcairo|libmicrohttpd)'; then
    echo "$binary loads at start a library that only some of its work needs"; exit 1
  fi
done

# The tool and its manual page.
"$prefix/bin/kova" --version | grep -q "kova 4.12"
[ -f "$prefix/share/man/man1/kova.1" ]
[ -f "$prefix/share/man/man3/winkova.3" ]
[ -f "$prefix/share/man/man3/K_Print_Out.3" ] && [ -f "$prefix/share/man/man3/winkova-print-jobs.3" ]
for section in EXAMPLES ENVIRONMENT '"EXIT STATUS"' FILES; do
  grep -q "^\.SH $section" "$prefix/share/man/man1/kova.1" || { echo "kova.1 lacks $section"; exit 1; }
done

# bash completion, from where bash-completion looks under the prefix: commands, options read
# from kova's help, destination kinds.
completes() {  # expected words, then the command line being completed
  local expected=$1; shift
  local got
  got=$(PATH="$prefix/bin:$PATH" bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
                                         _kova; echo "${COMPREPLY[*]}"' _ \
        "$prefix/share/bash-completion/completions/kova" "$@")
  [ "$got" = "$expected" ] || { echo "completing '$*': '$got', not '$expected'"; exit 1; }
}
completes "send serve" kova se
completes "queue:" kova send --to q
completes "--output" kova preview --ou
completes "tcp://" kova demo --to tc

# pkg-config
cc "$here/consumer.c" -o "$work/consumer_c" $(pkg-config --cflags --libs winkova)
c++ -std=c++17 "$here/consumer.cpp" -o "$work/consumer_cpp" $(pkg-config --cflags --libs winkova)
"$work/consumer_c" "$work/c.prn" | grep -q "Version: 4.12 BW"
expect_label "$work/c.prn" 'N\r\nP1\r\n'
"$work/consumer_cpp" "$work/cpp.prn" | grep -q 412
expect_label "$work/cpp.prn" 'P1,2\r\n'

# find_package
cmake -S "$here/cmake_consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
rm -f "$work/c.prn" "$work/cpp.prn"
"$work/consumer/consumer_c" "$work/c.prn" >/dev/null
expect_label "$work/c.prn" 'N\r\nP1\r\n'
"$work/consumer/consumer_cpp" "$work/cpp.prn" >/dev/null
expect_label "$work/cpp.prn" 'P1,2\r\n'
# The Python package: its wheel, built offline, installed in a fresh environment, printing a
# label through the libraries it carries (no variable names them).
wheel=$(BUILD_DIR=$build_dir "$here/../../scripts/python-wheel" "$work/wheel")
case "$wheel" in *-py3-none-linux_*.whl) ;; *) echo "not a platform wheel: $wheel"; exit 1 ;; esac
/usr/bin/python3 -m venv "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-index "$wheel"
(cd "$work" && env -u WINKOVA_LIBRARY "$work/venv/bin/python" - "$work/py.prn" <<'PY'
import sys
import winkova
assert winkova.__version__ == "4.12", winkova.__version__
with winkova.Printer("file:" + sys.argv[1]) as p:
    p.text(40, 30, "Ship to: A. Customer")
    p.print()
PY
)
expect_label "$work/py.prn" 'N\r\nA40,30,0,3,1,1,N,"Ship to: A. Customer"\r\nP1\r\n'
# The wheel previews on its own: no kova on PATH (only the environment's folder is), no
# Pillow in the environment (so the pictures are PNG bytes), a named picture, nothing else
# left in the folder.
mkdir "$work/preview"
(cd "$work/preview" && env -u WINKOVA_LIBRARY PATH="$work/venv/bin" "$work/venv/bin/python" - <<'PY'
import os
import shutil
import winkova
assert shutil.which("kova") is None
with winkova.Printer("preview:labels", preview_name="parcel") as p:
    p.label_width(400)
    p.text(40, 30, "Ship to: A. Customer")
    p.print()
assert p.preview_images == ["labels/parcel-1.png"], p.preview_images
assert isinstance(p.pictures[0], bytes) and p.pictures[0].startswith(b"\x89PNG")
assert open("labels/parcel-1.png", "rb").read() == p.pictures[0]
assert os.listdir(".") == ["labels"] and os.listdir("labels") == ["parcel-1.png"]
PY
)
echo "install test passed"
