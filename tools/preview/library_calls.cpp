#include "preview/library_calls.h"

#include <utility>

// The loader's failure, in the tools' own terms (the port library and the library have theirs).
void kovaport::throw_missing_library(std::string reason) {
  throw kovapreview::LibraryMissing(std::move(reason));
}
