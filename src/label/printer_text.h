// The caller's 8-bit text in the printer's symbol set, under the printer's text encoding
// (KovaSetTextEncoding).
#pragma once

#include <string>

#include "core/frame.h"

namespace winkova {

// Under the "bytes" encoding `data` is left as it is. Otherwise its text is converted into
// `storage` and `data` points there. A character the printer's set cannot print, or text
// that is not UTF-8 under UTF-8, shows a box naming it and gives its code; 0 otherwise.
int to_printer_text(const Call& call, const char*& data, std::string& storage);

}  // namespace winkova
