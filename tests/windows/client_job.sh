#!/usr/bin/env bash
# Runs the Windows client under Wine and the same composition through the Linux library, and
# compares the two jobs.   client_job.sh WINE CLIENT.exe LINUX_BUILD SOURCE_ROOT
set -euo pipefail
wine=$1 client=$2 linux_build=$3 root=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -std=c11 -Wall -Werror -I"$root/include" -I"$root/examples/windows" \
   "$root/tests/windows/linux_twin.c" "$root/examples/windows/shipping_label.c" \
   -L"$linux_build" -lwinkova -Wl,-rpath,"$linux_build" -o "$work/linux_twin"
# Each in a folder of its own, where it writes the logo under the same name: the graphic is
# named after it.
mkdir "$work/linux" "$work/windows"
(cd "$work/linux" && ../linux_twin label.prn)
(cd "$work/windows" && "$wine" "$client" label.prn </dev/null)
python3 "$root/tests/windows/compare_jobs.py" "$work/windows/label.prn" "$work/linux/label.prn" NOTE
