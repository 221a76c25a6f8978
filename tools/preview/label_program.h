// A label as the printer holds it until it prints: its elements as parsed, its variables and
// counters, and the forms stored for later labels.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "preview/canvas.h"
#include "preview/character_set.h"
#include "preview/command.h"

namespace kovapreview {

// Elements; positions already include the reference point. Fields are filled in when the
// label is drawn.
struct TextElement {
  int64_t x, y;
  int turns;
  std::string font;
  int h, v;
  bool reversed;
  std::vector<DataPiece> data;
  const CharacterSet* charset;  // what its bytes stand for in a resident font
};
struct BarcodeElement {
  int64_t x, y;
  int turns;
  std::string type;
  int narrow, wide, height;
  bool human;
  std::vector<DataPiece> data;
};
struct SymbolElement {
  int64_t x, y;
  char kind;
  std::vector<std::string> options;
  std::vector<DataPiece> data;
};
struct BoxElement {
  int64_t x, y, thickness, x2, y2;
};
struct BarElement {
  int64_t x, y, w, h;
  Ink ink;
};
struct GraphicElement {
  int64_t x, y;
  std::string name;
};
using Element = std::variant<TextElement, BarcodeElement, SymbolElement, BoxElement, BarElement,
                             GraphicElement>;
struct PlacedElement {
  Element element;
  uint64_t line;
};

// About what an element takes in memory: a few bytes of a job can make many small pieces.
inline size_t data_bytes(const std::vector<DataPiece>& data) {
  size_t n = 0;
  for (const DataPiece& p : data) n += sizeof(DataPiece) + p.text.capacity();
  return n;
}
inline size_t element_bytes(const Element& e) {
  size_t n = sizeof(PlacedElement);
  if (const auto* t = std::get_if<TextElement>(&e)) n += t->font.capacity() + data_bytes(t->data);
  if (const auto* b = std::get_if<BarcodeElement>(&e))
    n += b->type.capacity() + data_bytes(b->data);
  if (const auto* s = std::get_if<SymbolElement>(&e)) {
    for (const std::string& o : s->options) n += sizeof(std::string) + o.capacity();
    n += data_bytes(s->data);
  }
  if (const auto* g = std::get_if<GraphicElement>(&e)) n += g->name.capacity();
  return n;
}

// A form variable or counter of the label, with its value.
struct Field {
  bool counter = false;
  int number = 0;
  int64_t width = 0;
  int64_t step = 0;
  std::string value;             // as it arrived after "?"
  std::optional<int64_t> count;  // a counter's value, when it is a whole number
  bool has_value = false;
};

// The elements and fields of a label: those of the recalled form, or those composed freely.
struct LabelProgram {
  std::vector<PlacedElement> elements;
  std::vector<Field> fields;
  std::optional<std::pair<int64_t, int64_t>> auto_print;  // PA sets,copies of the form
  // What the elements take.
  size_t bytes = 0;
  void clear() { *this = LabelProgram{}; }
};

// A stored line replays in about the time of a short line per this many bytes.
inline constexpr size_t kRecalledLineBytes = 64;

struct StoredForm {
  std::vector<std::pair<uint64_t, std::string>> lines;  // each with its line in the job
  size_t bytes = 0;
  int64_t replayed_lines = 0;  // what a recall counts: each line once, and once more for each
                               // kRecalledLineBytes it holds
  bool full = false;           // a line did not fit the printer's memory: the form is not stored
};

}  // namespace kovapreview
