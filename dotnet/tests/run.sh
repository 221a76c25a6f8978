#!/usr/bin/env bash
# Runs Winkova.Net's tests with Mono against the Linux libraries of a build, and compares the
# job of the every-export table's composing rows with the same calls made in C++.
#   run.sh MONO TESTS.exe BUILD_DIR SOURCE_ROOT
set -euo pipefail
mono=$1 tests=$2 build=$3 root=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mono finds libwinkova.so and libkovaport.so by the declarations' names on the library path.
export LD_LIBRARY_PATH=$build:$build/portlib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
"$mono" --debug "$tests" "$work"
c++ -std=c++17 -Wall -Werror -I"$root/include" "$root/dotnet/tests/composition_twin.cpp" \
   -L"$build" -lwinkova -Wl,-rpath,"$build" -o "$work/composition_twin"
"$work/composition_twin" "$work" "$work/job-c.prn"
if ! cmp "$work/job-cs.prn" "$work/job-c.prn"; then
  echo "the C# calls' job differs from the C calls' job"
  exit 1
fi
echo "the C# calls' job is the C calls' job: $(stat -c %s "$work/job-c.prn") bytes"
