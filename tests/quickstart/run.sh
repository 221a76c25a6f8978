#!/usr/bin/env bash
# The quick start as a new user meets it: scripts/demo into a build folder of its own prints
# the demo label as a picture, having built the libraries and kova alone, from what
# scripts/packages.txt installs. Every header, library and build tool the build used belongs
# to a package that list brings in (with what those packages depend on), and none of those is
# a test framework, a browser or a daemon. Run by .ci/run.
#   tests/quickstart/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "quickstart: $*" >&2; exit 1; }
list() { grep -v '^\s*#' "$@" | sed '/^\s*$/d'; }

BUILD_DIR=$work/build "$root/scripts/demo" "$work/out" >"$work/demo.log" 2>&1 ||
  { tail -n 30 "$work/demo.log" >&2; fail "scripts/demo failed (its output above)"; }
grep -qx "The demo label is $work/out/demo-1.png" "$work/demo.log" ||
  fail "scripts/demo did not name its picture"
# A 4 x 6 inch label at 203 dots per inch.
read -r width height < <(python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print(*struct.unpack(">II", data[16:24]))' "$work/out/demo-1.png")
[ "$width" -eq 812 ] && [ "$height" -eq 1218 ] || fail "the demo picture is $width x $height dots"

# What the build used: the headers its objects include, the libraries its binaries load, and
# its tools.
ninja -C "$work/build" -t targets all | grep -qE '(_tests|_benchmarks|sample_label)[:]' &&
  fail "the quick start's build has tests, benchmarks or examples"
{
  ninja -C "$work/build" -t deps | sed -n 's/^ *\(\/.*\)$/\1/p'
  for binary in "$work/build/libwinkova.so" "$work/build/portlib/libkovaport.so" \
                "$work/build/tools/kova/kova"; do
    ldd "$binary" | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p'
  done
  for tool in cmake ninja c++ cc pkg-config help2man; do command -v "$tool"; done
} | grep -v -e "^$root/" -e "^$work/" | xargs -r realpath -e | sort -u >"$work/used"
owners() {  # paths on standard input: the package of each (merged /usr: as dpkg knows it)
  while IFS= read -r path; do
    dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "${path#/usr}" 2>/dev/null ||
      echo "none: $path"
  done | sed 's/^\([^:,]*\)[^ ]* \(.*\)$/\1 \2/'
}
owners <"$work/used" >"$work/owners"
grep '^none ' "$work/owners" && fail "the build used the files above, of no package"

# The packages the list brings in, and those any Debian system has.
mapfile -t packages < <(list "$root/scripts/packages.txt")
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances "${packages[@]}" |
  sed -n 's/^\([a-z0-9][^ :]*\).*/\1/p' | sort -u >"$work/brought"
dpkg-query -W -f='${Package} ${Priority} ${Essential}\n' |
  awk '$2 == "required" || $3 == "yes" { print $1 }' | sort -u >"$work/base"
awk 'NR == FNR { known[$1] = 1; next } !($1 in known) { print }' \
  <(cat "$work/brought" "$work/base") "$work/owners" | sort -u >"$work/outside"
[ ! -s "$work/outside" ] || { cat "$work/outside" >&2; fail "the build used these packages' files, which scripts/packages.txt does not bring in"; }
# No test framework, browser or daemon among them.
grep -xF -f <(list "$root/scripts/test-packages.txt"; printf '%s\n' cups-daemon dbus-daemon) \
  "$work/brought" && fail "scripts/packages.txt brings in the test packages above"
echo "quickstart test passed: scripts/demo drew the demo label from what scripts/packages.txt brings in"
