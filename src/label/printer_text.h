// The caller's 8-bit text in the printer's symbol set, under the printer's text encoding
// (KovaSetTextEncoding).
#pragma once

#include <string>

#include "core/frame.h"
#include "core/state.h"

namespace winkova {

// Under the "bytes" encoding `data` is left as it is. Otherwise its text is converted into
// `storage` and `data` points there. A character the printer's set cannot print, or text
// that is not UTF-8 under UTF-8, shows a box naming it and gives its code; 0 otherwise.
int convert_printer_text(const Call& call, const char*& data, std::string& storage);
// The same, with the usual case (the "bytes" encoding) decided where it is called.
inline int to_printer_text(const Call& call, const char*& data, std::string& storage) {
  if (call.state().text_encoding == TextEncoding::kBytes) return 0;
  return convert_printer_text(call, data, storage);
}

}  // namespace winkova
