#!/usr/bin/env bash
# Installs the Debian packages of dist/ (or of the folder given) on this machine with apt, as a
# user would, uses them as a user would (a C program through pkg-config, a CMake project, an
# example of the documentation package, the Python package with its metadata and its preview,
# kova, the printer application as its service runs it), checks that every file sits where
# Debian puts it, and removes them cleanly. Needs root; run by scripts/test-packages.
#   tests/packages/run.sh [DIST_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(cd "${1:-$root/dist}" && pwd)
packages=(libwinkova4 libkovaport1 libwinkova-dev kova kova-printer-app python3-winkova winkova-doc)
work=$(mktemp -d)
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }; }
# The printer application's system user stays after a purge, as Debian's do: the test removes
# the one it made, leaving the machine as it found it.
getent passwd kova-printer-app >/dev/null && user_before=yes || user_before=
remove_user() { [ -n "$user_before" ] || ! getent passwd kova-printer-app >/dev/null || userdel kova-printer-app; }
remove() { apt_get purge "${packages[@]}" || true; remove_user; }
trap 'remove; rm -rf "$work"' EXIT
fail() { echo "packages: $*" >&2; exit 1; }

for package in "${packages[@]}"; do
  ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    fail "$package is installed already: remove it first"
done
debs=()
for package in "${packages[@]}"; do debs+=("$(ls "$dist/${package}_"*.deb)"); done
apt_get install "${debs[@]}"

# Every file where Debian puts it: libraries in the multiarch folder, nothing under /usr/local.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
allowed="^/usr/(lib/$multiarch/|include/|bin/kova(-printer-app)?$|share/(doc|man|bash-completion)/|lib/python3/dist-packages/winkova(/|-[0-9.]+\.dist-info/)|lib/sysusers\.d/kova-printer-app\.conf$)"
allowed+="|^/lib/systemd/system/kova-printer-app\.service$|^/etc/default/kova-printer-app$"
for package in "${packages[@]}"; do
  while IFS= read -r path; do
    [ -d "$path" ] && continue
    [[ $path =~ $allowed ]] || fail "$package installs $path"
  done < <(dpkg -L "$package")
  [ -f "/usr/share/doc/$package/copyright" ] || fail "$package has no copyright file"
done

expect_label() {  # file
  [ "$(cat "$1")" = "$(printf 'N\r\nP1\r\n')" ] || fail "$1 is not the label printed"
}
cd "$work"
unset LD_LIBRARY_PATH WINKOVA_LIBRARY PKG_CONFIG_PATH CMAKE_PREFIX_PATH PYTHONPATH
# A C program through pkg-config, as any other library: no run path needed in the system.
pkg-config --libs winkova | grep -q rpath && fail "the system's winkova.pc carries a run path"
cc "$root/tests/install/consumer.c" -o consumer $(pkg-config --cflags --libs winkova)
./consumer c.prn >/dev/null
expect_label c.prn
# A CMake project through find_package.
cmake -S "$root/tests/install/cmake_consumer" -B cmake -G Ninja >/dev/null
cmake --build cmake >/dev/null
cmake/consumer_c cmake.prn >/dev/null
expect_label cmake.prn
# An example of the documentation package, built against the development package.
examples=/usr/share/doc/winkova-doc/examples
[ -f /usr/share/doc/winkova-doc/docs/README.md ] || fail "winkova-doc holds no docs/README.md"
cc "$examples/stored_form.c" -o stored_form $(pkg-config --cflags --libs winkova)
./stored_form form.prn >/dev/null
grep -qa '^FS"PARCEL"' form.prn || fail "the stored_form example printed no stored form"
# The Python package, in the system's python3: its metadata, and a preview drawn with the
# preview library it carries (no kova on PATH).
PATH=/nonexistent /usr/bin/python3 - py.prn "$(dpkg-query -W -f='${Version}' python3-winkova)" <<'PY'
import importlib.metadata
import os
import sys
import winkova
assert winkova.__file__.startswith("/usr/lib/python3/dist-packages/"), winkova.__file__
assert importlib.metadata.version("winkova") == sys.argv[2] == winkova.__version__
with winkova.Printer("file:" + sys.argv[1]) as p:
    p.print()
with winkova.Printer("preview:pictures") as p:
    p.text(20, 20, "Preview me")
    p.print()
assert p.preview_images == ["pictures/label-1.png"] and os.listdir("pictures") == ["label-1.png"]
PY
expect_label py.prn
# The tool, its manual page and its completion.
kova demo --to file:demo.prn >/dev/null
grep -qa '^P1' demo.prn || fail "kova demo printed no label"
man -w kova >/dev/null 2>&1 || [ -f /usr/share/man/man1/kova.1.gz ] || fail "no kova(1)"
[ -f /usr/share/man/man3/winkova.3.gz ] || fail "no winkova(3)"

# The printer application's service, without systemd running: its unit verifies, its user was
# made in the groups lp and dialout, and the program runs as the unit runs it and prints
# through lp (printer_app_service.py).
unit=/lib/systemd/system/kova-printer-app.service
# Its manual page is looked up with man, where man is installed.
man_check=--man=yes
command -v man >/dev/null || man_check=--man=no
systemd-analyze verify "$man_check" "$unit" || fail "systemd-analyze verify finds fault with $unit"
groups=" $(id -nG kova-printer-app 2>/dev/null) "
[[ $groups == *" lp "* && $groups == *" dialout "* ]] ||
  fail "the user kova-printer-app is not in lp and dialout (groups:$groups)"
[ "$(getent passwd kova-printer-app | cut -d: -f7)" = /usr/sbin/nologin ] ||
  fail "the user kova-printer-app can log in"
man -w kova-printer-app >/dev/null 2>&1 || [ -f /usr/share/man/man1/kova-printer-app.1.gz ] ||
  fail "no kova-printer-app(1)"
/usr/bin/python3 "$here/printer_app_service.py" "$unit" /etc/default/kova-printer-app

# Removed cleanly: no package left, none of their files left.
files=()
for package in "${packages[@]}"; do
  while IFS= read -r path; do [ -d "$path" ] || files+=("$path"); done < <(dpkg -L "$package")
done
apt_get purge "${packages[@]}"
for path in "${files[@]}"; do [ ! -e "$path" ] || fail "$path is left after removal"; done
remove_user
trap 'rm -rf "$work"' EXIT
echo "packages test passed: ${packages[*]} installed, used and removed"
