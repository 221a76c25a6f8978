// KovaErrorText: what a return code means, from the table generated from the header.
#include <algorithm>

#include "core/code_texts.h"
#include "winkova.h"

namespace winkova {

const char* code_text(int code) {
  const CodeText* end = kCodeTexts + kCodeTextCount;
  const CodeText* found = std::lower_bound(
      kCodeTexts, end, code, [](const CodeText& entry, int value) { return entry.code < value; });
  return found != end && found->code == code ? found->text : nullptr;
}

}  // namespace winkova

const char* KovaErrorText(int code) noexcept {
  const char* text = winkova::code_text(code);
  return text ? text : "";
}
