#include "platform/posix/font_libraries.h"

#include <utility>

// The loader's failure, in the library's own terms (the port library has its own).
void kovaport::throw_missing_library(std::string reason) {
  throw winkova::platform::LibraryMissing(std::move(reason));
}

namespace winkova::platform {

kovaport::SystemLibrary& freetype_library() {
  static kovaport::SystemLibrary library("libfreetype.so.6", "TrueType text and soft fonts");
  return library;
}

kovaport::SystemLibrary& fontconfig_library() {
  static kovaport::SystemLibrary library("libfontconfig.so.1", "TrueType text and soft fonts");
  return library;
}

// Made once and never destroyed: the faces and configuration the engine keeps until the
// process ends are given back through them at exit.
const FreeTypeCalls& freetype() {
  static const FreeTypeCalls* calls = new FreeTypeCalls;
  return *calls;
}

const FontconfigCalls& fontconfig() {
  static const FontconfigCalls* calls = new FontconfigCalls;
  return *calls;
}

}  // namespace winkova::platform
