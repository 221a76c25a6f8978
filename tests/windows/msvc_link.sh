#!/usr/bin/env bash
# Builds a C client the Microsoft way against the MSVC import libraries (winkova.lib,
# kovaport.lib) of a Windows build: clang-cl compiles it with the MSVC ABI, lld-link links it
# (with /SAFESEH on x86, where a plain MinGW import library is refused); then runs it under
# Wine and compares its job with the Linux twin's for the same calls.
#   msvc_link.sh WINE BUILD_DIR ARCH LINUX_BUILD SOURCE_ROOT
# No Windows SDK is at hand: the MinGW-w64 headers stand in for its headers (read as the GNU
# dialect they are written in), and the two system DLLs the client calls (kernel32.dll,
# msvcrt.dll) get import libraries of their few functions, made with llvm-dlltool as ours are.
set -euo pipefail
wine=$1 build=$2 arch=$3 linux_build=$4 root=$5
tool() {
  local name
  for name in "$1" "$1-16" "$1-15" "$1-14"; do
    command -v "$name" && return 0
  done
  echo "msvc_link.sh: $1 not found (Debian: clang, lld, llvm)" >&2
  exit 1
}
clang_cl=$(tool clang-cl)
lld_link=$(tool lld-link)
dlltool=$(tool llvm-dlltool)
if [ "$arch" = x86 ]; then
  triple=i686 machine=(-m i386 -k) defines=(-D_X86_ /arch:SSE2) link=(/MACHINE:X86 /SAFESEH)
  crt_decoration="@4"
else
  triple=x86_64 machine=(-m i386:x86-64) defines=(-D_AMD64_) link=(/MACHINE:X64)
  crt_decoration=""
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/windows" "$work/linux"

printf 'LIBRARY kernel32.dll\nEXPORTS\n    ExitProcess%s\n' "$crt_decoration" >"$work/kernel32.def"
printf 'LIBRARY msvcrt.dll\nEXPORTS\n    fopen\n    fwrite\n    fputc\n    fclose\n    memset\n    memcpy\n' \
  >"$work/msvcrt.def"
"$dlltool" "${machine[@]}" -d "$work/kernel32.def" -l "$work/kernel32.lib"
"$dlltool" "${machine[@]}" -d "$work/msvcrt.def" -l "$work/msvcrt.lib"

for source in tests/windows/msvc_client.c examples/windows/shipping_label.c; do
  "$clang_cl" --target=$triple-pc-windows-msvc /nologo /c /O1 /W3 /WX /GS- "${defines[@]}" \
    -D__GNUC__=4 -D__GNUC_MINOR__=8 -imsvc "/usr/$triple-w64-mingw32/include" \
    -I"$root/include" -I"$root/portlib/include" -I"$root/examples/windows" \
    /Fo"$work/$(basename "$source" .c).obj" -- "$root/$source"
done
"$lld_link" /nologo "${link[@]}" /SUBSYSTEM:CONSOLE /ENTRY:msvc_client_main /NODEFAULTLIB \
  /OUT:"$work/windows/msvc_client.exe" "$work/msvc_client.obj" "$work/shipping_label.obj" \
  "$build/winkova.lib" "$build/portlib/kovaport.lib" "$work/kernel32.lib" "$work/msvcrt.lib"

# The DLLs beside the program, as a user ships them.
cp "$build/winkova.dll" "$build/kovaport.dll" "$work/windows/"
(cd "$work/windows" && "$wine" msvc_client.exe </dev/null) ||
  { echo "msvc_client.exe failed with $?"; exit 1; }

cc -std=c11 -Wall -Werror -I"$root/include" -I"$root/examples/windows" \
   "$root/tests/windows/linux_twin.c" "$root/examples/windows/shipping_label.c" \
   -L"$linux_build" -lwinkova -Wl,-rpath,"$linux_build" -o "$work/linux_twin"
(cd "$work/linux" && ../linux_twin label.prn)
python3 "$root/tests/windows/compare_jobs.py" "$work/windows/label.prn" "$work/linux/label.prn" NOTE
echo "msvc_client.exe ($arch, linked against winkova.lib and kovaport.lib) printed the Linux job"
