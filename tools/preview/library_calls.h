// The calls of a library that only some of kova's work needs (PDF and SVG output, the web
// view), taken through the port library's loader (kovaport::SystemLibrary): the library is
// opened by its SONAME when that work first asks for it instead of when kova starts, so that
// the other commands start without it and all it depends on.
#pragma once

#include <stdexcept>
#include <string>

#include "system_library.h"

namespace kovapreview {

// How the loader fails in the tools: library_calls.cpp defines kovaport::throw_missing_library
// to throw it, with the loader's reason ("PDF and SVG images need libcairo.so.2: ...").
class LibraryMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The struct of calls `Calls` (its members made with KOVAPORT_LIBRARY_CALL), made the first
// time it can be; null, with what is missing in `why`, while its library or one of its calls
// is not there.
template <typename Calls>
const Calls* library_calls(std::string& why) {
  try {
    static const Calls calls;
    return &calls;
  } catch (const LibraryMissing& missing) {
    why = missing.what();
    return nullptr;
  }
}

}  // namespace kovapreview
