// What each return code means: the comment above it in winkova.h, in a table that
// scripts/gen-api writes from the header (code_texts.cpp), sorted by value.
#pragma once

#include <cstddef>

namespace winkova {

struct CodeText {
  int code;
  const char* text;
};

extern const CodeText kCodeTexts[];
extern const size_t kCodeTextCount;

// The text of `code`, or null when it is none of the header's.
const char* code_text(int code);

}  // namespace winkova
