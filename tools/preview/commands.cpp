// The printer's commands: what each line does to the label and to the printer.
#include <cstdio>

#include "preview/fields.h"
#include "preview/printer_state.h"

namespace kovapreview {

// Makes bytes readable in a note. `most` counts bytes read, not characters written: each byte
// outside printable ASCII becomes four characters, such as \x1B.
std::string Printer::State::printable(std::string_view s, size_t most) {
  std::string out;
  for (unsigned char c : s.substr(0, most)) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (s.size() > most) out += "...";
  return out;
}

// Reads parameter i and accepts it from low to high, both included. A failure is noted here, so
// callers only have to return; they read several parameters before testing them, so that one line
// can yield a note for each bad one.
std::optional<int64_t> Printer::State::number(const CommandLine& c, size_t i, int64_t low,
                                              int64_t high, const char* what) {
  if (i >= c.params.size()) {
    note(Note::Kind::Skipped, std::string(c.name) + " without its " + what);
    return std::nullopt;
  }
  const auto n = to_number(c.params[i]);
  if (!n || *n < low || *n > high) {
    note(Note::Kind::Skipped,
         std::string(c.name) + " with a " + what + " of " + printable(c.params[i].substr(0, 16)));
    return std::nullopt;
  }
  return n;
}

// Puts back the commas at which parse_command cut, since the data is one run to the end of the
// line. A `from` beyond the last parameter gives no pieces and no note. When the data cannot be
// read on, the pieces before that point are still returned and drawn from.
std::vector<DataPiece> Printer::State::data_from(const CommandLine& c, size_t from) {
  std::string joined;
  for (size_t i = from; i < c.params.size(); ++i) {
    if (i > from) joined.push_back(',');
    joined.append(c.params[i]);
  }
  std::string problem;
  std::vector<DataPiece> pieces = parse_data(joined, &problem);
  if (!problem.empty()) note(Note::Kind::LostTrack, std::string(c.name) + " " + problem);
  return pieces;
}

// Only notes what a check found. It does not stop the caller, which goes on to add the element
// unless it has a reason of its own to skip it.
void Printer::State::refuse(const Finding& finding, std::string_view what) {
  if (finding) note(Note::Kind::Refused, std::string(what) + " " + finding->text(), true);
}

namespace {
// How many characters text of these pieces prints, when only text: fields are filled in later.
std::optional<size_t> text_characters(const std::vector<DataPiece>& data) {
  // Empty data counts as 0 characters, which is different from nothing, the answer when a field
  // makes the length unknown.
  size_t n = 0;
  for (const DataPiece& piece : data) {
    if (piece.kind != DataPiece::Kind::Text) return std::nullopt;
    n += piece.text.size();
  }
  return n;
}
}  // namespace

// Puts an element into the label or form being built, within two limits: the number of elements
// and their total size. An element over either limit is noted and dropped, and the program stays
// as it was, so a smaller one may still fit later.
void Printer::State::add(LabelProgram& program, Element e) {
  if (program.elements.size() >= kMaxElements)
    return note(Note::Kind::Skipped,
                "elements beyond " + std::to_string(kMaxElements) + " of one label left out");
  // Measured before the element is moved from below, which would leave its strings and pieces
  // empty.
  const size_t bytes = element_bytes(e);
  if (program.bytes + bytes > kMaxLabelBytes)
    return note(Note::Kind::Skipped, "elements beyond " + std::to_string(kMaxLabelBytes >> 20) +
                                         " MiB of one label left out");
  program.bytes += bytes;
  program.elements.push_back({std::move(e), line});
}

// The commands by their letters and what executes each; a command of no row is a setting
// that draws nothing (D, S, J, O, U with parameters, Y, ZN, ZS, ESC sequences).
const std::vector<Printer::State::CommandRow>& Printer::State::command_table() {
  // Built once, on first use. Where names share a method, such as LO, LE and LW, the method tells
  // them apart by the name in the command line.
  static const std::vector<CommandRow> rows = {
      {"A", &State::text_line},
      {"B", &State::barcode_line},
      {"b", &State::symbol_line},
      {"X", &State::box_line},
      {"LO", &State::bar_line},
      {"LE", &State::bar_line},
      {"LW", &State::bar_line},
      {"GG", &State::graphic_line},
      {"GM", &State::download_line},
      {"ES", &State::download_line},
      {"GK", &State::forget_graphic_line},
      {"FK", &State::forget_form_line},
      {"FS", &State::store_form_line},
      {"FE", &State::end_form_line},
      {"FR", &State::recall_line},
      {"?", &State::values_line},
      {"V", &State::field_line},
      {"C", &State::field_line},
      {"TD", &State::clock_format_line},
      {"TT", &State::clock_format_line},
      {"N", &State::clear_line},
      {"P", &State::print_line},
      {"PA", &State::print_line},
      {"q", &State::width_line},
      {"Q", &State::length_line},
      {"R", &State::reference_line},
      {"ZT", &State::direction_line},
      {"ZB", &State::direction_line},
      {"I", &State::symbol_set_line},
      {"U", &State::configuration_line},
      {"^@", &State::reset_line},
      {"FI", &State::list_line},
      {"GI", &State::list_line},
  };
  return rows;
}

void Printer::State::dispatch(const CommandLine& c, std::string_view text, LabelProgram* into) {
  const Command command{c, text, into ? *into : free, into};
  for (const CommandRow& row : command_table())
    if (row.name == c.name) return (this->*row.run)(command);
  setting(text);
}

namespace {
// Wide enough for any sensible position, yet small enough for 64-bit sums: a coordinate plus a
// reference point is at most 2^41.
constexpr int64_t kPos = int64_t{1} << 40;

// Whether `text` holds bytes above 0x7F that all read as UTF-8 sequences, at least one of
// them: text written in UTF-8 for a printer whose character set has a byte a character.
bool looks_like_utf8(std::string_view text) {
  bool sequence = false;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80             ? 1
                          : (c & 0xE0) == 0xC0 ? 2
                          : (c & 0xF0) == 0xE0 ? 3
                          : (c & 0xF8) == 0xF0 ? 4
                                               : 0;
    // A continuation byte cannot start a character, and 0xC0 or 0xC1 would only encode ASCII a
    // second way. A sequence cut off by the end of the text also fails.
    if (length == 0 || (length == 2 && c < 0xC2) || i + length > text.size()) return false;
    // This is what tells single-byte text apart: 0xE9 followed by a space announces three bytes,
    // but the space is no continuation byte, so the text is not taken for UTF-8.
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    sequence = sequence || length > 1;
    i += length;
  }
  // Plain ASCII passes all the tests above without a longer sequence, and must not be reported.
  return sequence;
}
}  // namespace

void Printer::State::text_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  const auto r = number(c, 2, 0, 3, "rotation");
  if (!x || !y || !r) return;
  // Guards the reads of parameters 3 and 6, the font and the mode. The data after them may be
  // missing and then gives an element without pieces.
  if (c.params.size() < 7) return note(Note::Kind::Skipped, "A with too few parameters");
  const auto h = number(c, 4, 0, 99, "multiplier"), v = number(c, 5, 0, 99, "multiplier");
  if (!h || !v) return;
  const std::string_view mode = c.params[6];
  if (mode != "N" && mode != "R")
    return note(Note::Kind::Skipped, "A with the mode " + printable(mode));
  if (*h == 0 || *v == 0) note(Note::Kind::Approximated, "text multiplier 0 drawn as 1");
  std::vector<DataPiece> data = data_from(c, 7);
  // A byte a character: UTF-8 text prints as two or three characters for each of its own.
  std::string text;
  for (const DataPiece& piece : data)
    if (piece.kind == DataPiece::Kind::Text) text += piece.text;
  if (looks_like_utf8(text))
    note(Note::Kind::Approximated,
         "text " + printable(text) +
             " looks like UTF-8 in a character set of a byte a character: its letters beyond "
             "ASCII print as two or three characters each (set the library's text encoding, "
             "KovaSetTextEncoding)",
         true);
  // The check gets the position as the command gave it, while the element gets it moved by the
  // reference point. It has to come before add, because the data is moved into the element there.
  refuse(check_text(area(), {*x, *y, int(*r), c.params[3], *h, *v, text_characters(data)}), "text");
  add(m.program, TextElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]), int(*h),
                             int(*v), mode == "R", std::move(data), charset});
}

void Printer::State::barcode_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  const auto r = number(c, 2, 0, 3, "rotation");
  if (!x || !y || !r) return;
  const auto narrow = number(c, 4, 1, 255, "narrow width");
  const auto wide = number(c, 5, 0, 255, "wide width");
  const auto height = number(c, 6, 1, kMaxSide, "height");
  if (!narrow || !wide || !height) return;
  // The wide width may be 0 although the narrow one may not. From here on at least eight
  // parameters exist, so reading the type in parameter 3 is within range.
  if (c.params.size() < 8 || (c.params[7] != "B" && c.params[7] != "N"))
    return note(Note::Kind::Skipped, "B without B or N for its human-readable line");
  refuse(check_barcode(area(), {*x, *y, int(*r), c.params[3], *height}), "barcode");
  add(m.program,
      BarcodeElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]), int(*narrow),
                     int(*wide), int(*height), c.params[7] == "B", data_from(c, 8)});
}

void Printer::State::symbol_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  if (!x || !y) return;
  if (c.params.size() < 3 || c.params[2].size() != 1)
    return note(Note::Kind::Skipped, "b without its symbol letter");
  size_t data_at = 3;
  // Options have no fixed number, so the data starts at the first parameter that opens with a
  // quote. For 10,20,Q,s4,"x" that is index 4 and s4 is the one option. Without a quoted parameter
  // all the rest are options and the data is empty.
  while (data_at < c.params.size() && (c.params[data_at].empty() || c.params[data_at][0] != '"'))
    ++data_at;
  std::vector<std::string> options(
      c.params.begin() + 3, c.params.begin() + ptrdiff_t(std::min(data_at, c.params.size())));
  refuse(check_symbol_position(area(), *x, *y), "symbol");
  refuse(check_symbol_options(c.params[2][0], options), "symbol");
  add(m.program, SymbolElement{*x + ref_x, *y + ref_y, c.params[2][0], std::move(options),
                               data_from(c, data_at)});
}

void Printer::State::box_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  const auto t = number(c, 2, -kPos, kPos, "thickness");
  const auto x2 = number(c, 3, 0, kPos, "end x"), y2 = number(c, 4, 0, kPos, "end y");
  if (!x || !y || !t || !x2 || !y2) return;
  refuse(check_box(area(), *x, *y, *t, *x2, *y2), "box");
  // Zero and negative thicknesses are let through number so that check_box sees them first; the
  // box is then left out here.
  if (*t <= 0)
    return note(Note::Kind::Skipped, "box with a line thickness of " + std::to_string(*t));
  // Both corners are absolute positions, so the reference point moves each of them; moving one
  // alone would change the box's size.
  add(m.program, BoxElement{*x + ref_x, *y + ref_y, *t, *x2 + ref_x, *y2 + ref_y});
}

void Printer::State::bar_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  const auto w = number(c, 2, 0, kPos, "width"), h = number(c, 3, 0, kPos, "height");
  if (!x || !y || !w || !h) return;
  // LE inverts what lies under the bar, and LW, the remaining name, clears it.
  const Ink ink = c.name == "LO" ? Ink::Black : c.name == "LE" ? Ink::Xor : Ink::White;
  refuse(check_bar(area(), *x, *y, *w, *h), "line");
  add(m.program, BarElement{*x + ref_x, *y + ref_y, *w, *h, ink});
}

void Printer::State::graphic_line(const Command& m) {
  const CommandLine& c = m.line;
  const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
  if (!x || !y) return;
  if (c.params.size() < 3) return note(Note::Kind::Skipped, "GG without a graphic name");
  // The name runs to the end of the line, whatever commas or quotes it holds.
  const std::string_view name = c.rest.substr(size_t(c.params[2].data() - c.rest.data()));
  // Only the name is kept; whether such a graphic is stored is not asked here.
  add(m.program, GraphicElement{*x + ref_x, *y + ref_y, quoted_name(name)});
}

// A download's line without its block: the stream reader takes whole downloads itself.
void Printer::State::download_line(const Command& m) {
  note(Note::Kind::LostTrack, m.line.name == "GM" ? "graphic download without its length"
                                                  : "soft font download without its name");
}

void Printer::State::forget_graphic_line(const Command& m) {
  const std::string name = quoted_name(m.line.rest);
  if (!graphics.count(name))
    note(Note::Kind::Skipped, "GK of graphic \"" + printable(name) + "\", which is not stored");
  forget_graphic(name);
}

void Printer::State::forget_form_line(const Command& m) {
  const std::string name = quoted_name(m.line.rest);
  if (const auto found = forms.find(name); found != forms.end()) {
    // The size has to be given back before erase, which destroys the entry it is read from. A name
    // that is not stored is passed over without a note, unlike in GK.
    memory_used -= found->second.bytes;
    forms.erase(found);
  }
}

void Printer::State::store_form_line(const Command& m) {
  // Forms do not nest: starting a second one here would replace the name and content of the one
  // being stored.
  if (m.into) return note(Note::Kind::Skipped, "FS inside a stored form");
  storing = quoted_name(m.line.rest);
  storing_form = StoredForm{};
}

void Printer::State::end_form_line(const Command&) {
  // An FE that gets as far as dispatch has no form to end, so it changes no state.
  note(Note::Kind::Skipped, "FE without a form being stored");
}

void Printer::State::recall_line(const Command& m) {
  // Keeps recalls out of stored forms, so a form cannot pull in itself or another.
  if (m.into) return note(Note::Kind::Skipped, "FR inside a stored form");
  recall(quoted_name(m.line.rest));
}

void Printer::State::values_line(const Command&) {
  // Starts a fresh round: as many values as there are fields, with none read yet. With no fields
  // the count stays 0 and nothing is awaited.
  values_awaited = field_count();
  values_read = 0;
  if (values_awaited == 0) note(Note::Kind::Skipped, "? without variables or counters to fill");
}

void Printer::State::field_line(const Command& m) {
  // Parameter 0 is the number and parameter 1 the length; a counter also has its step in parameter
  // 3. Parameter 2 is passed over.
  const CommandLine& c = m.line;
  const bool counter = c.name == "C";
  const auto num = number(c, 0, 0, 999, counter ? "counter number" : "variable number");
  const auto width = number(c, 1, 0, 4096, "length");
  if (!num || !width) return;
  if (m.program.fields.size() >= kMaxFields)
    return note(Note::Kind::Skipped, "variables and counters beyond " + std::to_string(kMaxFields) +
                                         " of one label left out");
  Field f;
  f.counter = counter;
  f.number = int(*num);
  f.width = *width;
  if (counter) {
    // to_number drops a leading plus, so C0,6,N,+1 steps by 1. A missing or unreadable step is
    // noted and becomes 0, which keeps the counter as a field instead of dropping it.
    const auto step = c.params.size() > 3 ? to_number(c.params[3]) : std::nullopt;
    if (!step)
      note(Note::Kind::Approximated, "counter C" + std::to_string(*num) + " step " +
                                         printable(c.params.size() > 3 ? c.params[3] : "") +
                                         " read as 0");
    f.step = step.value_or(0);
  }
  m.program.fields.push_back(f);
}

// The whole rest of the line is the format, commas included. It is kept for the printer and not
// for one label or form.
void Printer::State::clock_format_line(const Command& m) {
  (m.line.name == "TD" ? date_format : time_format) = std::string(m.line.rest);
}

void Printer::State::clear_line(const Command&) {
  free.clear();
  // A recalled form is dropped only once it has been printed, so an N between FR and the first
  // print leaves it in place. The flag is reset with it, ready for the next recall.
  if (recall_printed) recalled.clear(), recall_printed = false;
  // Also abandons a round of values that a ? command began.
  values_awaited = values_read = 0;
}

void Printer::State::print_line(const Command& m) {
  const CommandLine& c = m.line;
  constexpr int64_t kMost = 999'999'999;
  // A missing number means 1, and an unreadable one becomes -1 so that the range test below
  // refuses it: P3 is 3 sets of 1 copy, while P2,x is skipped. With both at most kMost, their
  // product stays below 10^18 and fits 64 bits.
  const int64_t sets = c.params.empty() ? 1 : to_number(c.params[0]).value_or(-1);
  const int64_t copies = c.params.size() < 2 ? 1 : to_number(c.params[1]).value_or(-1);
  if (sets < 1 || copies < 1 || sets > kMost || copies > kMost)
    return note(Note::Kind::Skipped, "print command " + printable(m.text));
  // Within a form PA prints nothing now; its counts are kept with the form. P, or PA outside a
  // form, prints at once.
  if (m.into && c.name == "PA") {
    m.into->auto_print = std::pair{sets, copies};
    return;
  }
  print(sets, copies);
}

void Printer::State::width_line(const Command& m) {
  // A bad width is noted by number and the old one stays in force; the line goes to setting in
  // either case.
  if (const auto w = number(m.line, 0, 0, kMaxSide, "width")) width = *w;
  setting(m.text);
}

void Printer::State::length_line(const Command& m) {
  if (const auto l = number(m.line, 0, 0, kMaxSide, "length")) length = *l;
  setting(m.text);
}

void Printer::State::reference_line(const Command& m) {
  const auto x = number(m.line, 0, 0, kPos, "x"), y = number(m.line, 1, 0, kPos, "y");
  // Both values change together or not at all. Elements take the reference point when they are
  // added, so those already in the label do not move.
  if (x && y) ref_x = *x, ref_y = *y;
  setting(m.text);
}

void Printer::State::direction_line(const Command& m) {
  upside_down = m.line.name == "ZB";
  setting(m.text);
}

// I bits,set,country: the character set of resident-font text from now on.
void Printer::State::symbol_set_line(const Command& m) {
  setting(m.text);
  const CommandLine& c = m.line;
  const std::string_view bits = c.params.empty() ? "" : c.params[0];
  const std::string_view set = c.params.size() > 1 ? c.params[1] : "";
  // The set's name is only reported here: whichever 7-bit set is asked for, the text is read as
  // ASCII.
  if (bits == "7") {
    charset = &ascii_character_set();
    return note(Note::Kind::Approximated,
                "7-bit national character set " + printable(set) + " read as ASCII");
  }
  // The pointer leads into the table kept for the whole run, so it can be stored in charset and in
  // elements without a copy.
  const CharacterSet* found = bits == "8" ? character_set(set) : nullptr;
  if (!found)
    return note(Note::Kind::Skipped,
                "symbol set " + printable(m.text) + " unknown: the character set is kept");
  charset = found;
}

void Printer::State::configuration_line(const Command& m) {
  // Only the bare letter asks for a printout; U with anything after it is an ordinary setting.
  if (m.text != "U") return setting(m.text);
  note(Note::Kind::Setting, "U: the printer would print its configuration");
}

void Printer::State::reset_line(const Command&) {
  // Puts the sizes, the reference point and the direction back to their start and empties both the
  // free label and the recalled form. Stored forms and graphics are not touched here.
  width = length = ref_x = ref_y = 0;
  upside_down = false;
  free.clear(), recalled.clear();
  note(Note::Kind::Setting, "^@: printer reset (settings and image cleared)");
}

void Printer::State::list_line(const Command& m) {
  note(Note::Kind::Setting, printable(m.text) + ": the printer would answer with a list");
}

}  // namespace kovapreview
