#include "preview/printer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <variant>

#include "preview/barcode.h"
#include "preview/command.h"
#include "preview/pcx.h"
#include "preview/resident_font.h"
#include "preview/soft_font.h"
#include "preview/tokenizer.h"

namespace winkova::preview {
namespace {

constexpr size_t kMaxNotes = 400;
// What the printer's memory holds of graphics, fonts and forms together.
constexpr size_t kMemoryBytes = 256u << 20;
// Forms recalled inside a recalled form are not followed.
constexpr int kMaxRecallDepth = 1;

// ----- Elements of a label, as parsed; fields are filled in when the label is drawn. -----

struct TextElement {
  int64_t x, y;
  int turns;
  std::string font;
  int h, v;
  bool reversed;
  std::vector<DataPiece> data;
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

// A form variable or counter of the label, with its value.
struct Field {
  bool counter = false;
  int number = 0;
  int64_t width = 0;
  int64_t step = 0;
  std::string value;
  bool has_value = false;
};

// The elements and fields of a label: those of the recalled form, or those composed freely.
struct LabelProgram {
  std::vector<PlacedElement> elements;
  std::vector<Field> fields;
  std::optional<std::pair<int64_t, int64_t>> auto_print;  // PA sets,copies of the form
  void clear() { *this = LabelProgram{}; }
};

struct StoredForm {
  std::vector<std::pair<uint64_t, std::string>> lines;  // each with its line in the job
  size_t bytes = 0;
};

std::string counter_text(const Field& f) {
  const auto n = to_number(f.value);
  if (!n || *n == INT64_MIN) return f.value;
  std::string digits = std::to_string(*n < 0 ? -*n : *n);
  const int64_t width = std::clamp<int64_t>(f.width, 0, 64) - (*n < 0 ? 1 : 0);
  if (int64_t(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return (*n < 0 ? "-" : "") + digits;
}

std::string field_name(const Field& f) {
  char name[16];
  if (f.counter)
    std::snprintf(name, sizeof name, "C%d", f.number);
  else
    std::snprintf(name, sizeof name, "V%02d", f.number);
  return name;
}

// The printer's clock in a TD or TT format: y2 y4 me mn dd, h m s, + for a 12-hour clock.
std::string clock_text(std::string_view format, const std::tm& t, bool time) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const bool twelve = time && format.find('+') != std::string_view::npos;
  std::string out;
  char buffer[16];
  const auto two = [&](int n) {
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    out += buffer;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    if (!time && rest.substr(0, 2) == "y2") two((t.tm_year + 1900) % 100), ++i;
    else if (!time && rest.substr(0, 2) == "y4") out += std::to_string(t.tm_year + 1900), ++i;
    else if (!time && rest.substr(0, 2) == "me") out += kMonths[size_t(std::clamp(t.tm_mon, 0, 11))], ++i;
    else if (!time && rest.substr(0, 2) == "mn") two(t.tm_mon + 1), ++i;
    else if (!time && rest.substr(0, 2) == "dd") two(t.tm_mday), ++i;
    else if (time && rest[0] == 'h') two(twelve ? (t.tm_hour + 11) % 12 + 1 : t.tm_hour);
    else if (time && rest[0] == 'm') two(t.tm_min);
    else if (time && rest[0] == 's') two(t.tm_sec);
    else if (rest[0] != '+') out += rest[0];
  }
  if (twelve) out += t.tm_hour < 12 ? "AM" : "PM";
  return out;
}

}  // namespace

struct Printer::State {
  explicit State(PrinterOptions o) : options(std::move(o)) {}

  PrinterOptions options;
  std::function<void(const PrintedLabel&)> sink;
  ResidentFonts fonts;
  Report report;
  std::map<std::string, size_t> note_index;

  // The stream.
  std::string pending;
  uint64_t skip = 0;  // bytes of an oversized download still to be dropped
  uint64_t line = 1;  // line of the next command

  // Settings.
  int64_t width = 0, length = 0;  // q and Q; 0 when not given
  int64_t ref_x = 0, ref_y = 0;
  bool upside_down = false;
  std::string date_format, time_format;

  // What the printer keeps.
  std::map<std::string, Mask> graphics;
  std::map<char, SoftFont> soft_fonts;
  std::map<std::string, StoredForm> forms;
  size_t memory_used = 0;

  // The label being composed.
  LabelProgram recalled, free;
  bool recall_printed = false;  // a print since the form was recalled
  size_t values_awaited = 0, values_read = 0;
  std::optional<std::string> storing;  // the form whose lines are being stored
  StoredForm storing_form;
  int recall_depth = 0;
  int labels_printed = 0;

  // ----- Notes -----
  void note(Note::Kind kind, std::string text) {
    const std::string key = std::string(kind_name(kind)) + text;
    if (const auto found = note_index.find(key); found != note_index.end()) {
      ++report.notes[found->second].repeats;
      return;
    }
    if (report.notes.size() >= kMaxNotes) {
      ++report.notes_left_out;
      return;
    }
    note_index.emplace(key, report.notes.size());
    report.notes.push_back(Note{kind, line, std::move(text)});
  }

  // ----- The stream -----
  void run(bool at_end) {
    size_t pos = 0;
    while (pos < pending.size()) {
      const std::string_view data = std::string_view(pending).substr(pos);
      const Token t = next_token(data, at_end, values_awaited > values_read);
      if (t.kind == Token::Kind::NeedMore || t.size == 0) break;
      pos += t.size;
      execute(t);
      line += static_cast<uint64_t>(std::count(data.begin(), data.begin() + ptrdiff_t(t.size), '\n'));
      if (t.oversized && t.declared > t.size - t.text.size()) {
        skip = t.declared - (t.size - t.text.size());
        if (at_end) note(Note::Kind::LostTrack, "the job ends inside a graphic download");
      }
      while (skip > 0 && pos < pending.size()) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(skip, pending.size() - pos));
        pos += n, skip -= n;
      }
    }
    pending.erase(0, pos);
  }

  void execute(const Token& t) {
    switch (t.kind) {
      case Token::Kind::Graphic: return store_graphic(t);
      case Token::Kind::SoftFont: return store_soft_font(t);
      case Token::Kind::Line:
        if (t.overlong) note(Note::Kind::LostTrack, "a line longer than 1 MiB, cut");
        return values_awaited > values_read ? take_value(t.text) : execute_line(t.text);
      case Token::Kind::NeedMore: return;
    }
  }

  void execute_line(std::string_view text) {
    if (text.empty()) return;
    if (storing && !store_line(text)) return;
    const CommandLine c = parse_command(text);
    if (c.name.empty()) {
      note(Note::Kind::Unknown, "command " + printable(text.substr(0, 12)) + " skipped");
      return;
    }
    dispatch(c, text);
  }

  // ----- Downloads and stored things -----
  bool fits_memory(size_t bytes, const std::string& what) {
    if (memory_used + bytes <= kMemoryBytes) {
      memory_used += bytes;
      return true;
    }
    note(Note::Kind::Skipped, what + " not stored: the printer's memory is full");
    return false;
  }

  void store_graphic(const Token& t) {
    const std::string name(t.name);
    if (t.oversized) {
      note(Note::Kind::Skipped, "graphic \"" + printable(name) + "\" of " +
                                    std::to_string(t.declared) + " bytes is too large to store");
      return;
    }
    if (t.cut) note(Note::Kind::LostTrack, "the job ends inside the download of graphic \"" + printable(name) + "\"");
    Mask mask;
    std::string problem;
    if (!decode_pcx(t.payload, mask, problem)) {
      note(Note::Kind::Skipped, "graphic \"" + printable(name) + "\": " + problem);
      return;
    }
    if (!problem.empty()) note(Note::Kind::LostTrack, "graphic \"" + printable(name) + "\": " + problem);
    forget_graphic(name);
    if (!fits_memory(mask.dots.size(), "graphic \"" + printable(name) + "\"")) return;
    graphics[name] = std::move(mask);
  }

  void forget_graphic(const std::string& name) {
    if (const auto found = graphics.find(name); found != graphics.end()) {
      memory_used -= found->second.dots.size();
      graphics.erase(found);
    }
  }

  void store_soft_font(const Token& t) {
    const char name = t.name.empty() ? '?' : t.name[0];
    std::string problem;
    SoftFont font = parse_soft_font(t.payload, problem);
    if (!problem.empty()) note(Note::Kind::LostTrack, std::string("soft font ") + name + ": " + problem);
    if (name < 'a' || name > 'z')
      note(Note::Kind::Unknown, std::string("soft font named ") + printable(std::string(1, name)) + " (fonts a to z are used)");
    if (const auto found = soft_fonts.find(name); found != soft_fonts.end()) {
      memory_used -= t.payload.size();
      soft_fonts.erase(found);
    }
    if (!fits_memory(t.payload.size(), std::string("soft font ") + name)) return;
    soft_fonts[name] = std::move(font);
  }

  // Lines between FS and FE go into the form; FE ends it. Returns whether to execute the line.
  bool store_line(std::string_view text) {
    if (text == "FE") {
      const size_t bytes = storing_form.bytes;
      if (const auto old = forms.find(*storing); old != forms.end()) {
        memory_used -= old->second.bytes;
        forms.erase(old);
      }
      if (fits_memory(bytes, "form \"" + printable(*storing) + "\""))
        forms[*storing] = std::move(storing_form);
      storing.reset();
      storing_form = StoredForm{};
      return false;
    }
    if (text.substr(0, 2) == "FS") {
      note(Note::Kind::LostTrack, "form \"" + printable(*storing) + "\" not ended before the next form");
      storing.reset();
      return true;
    }
    storing_form.lines.emplace_back(line, text);
    storing_form.bytes += text.size() + 2;
    return false;
  }

  void recall(const std::string& name) {
    const auto found = forms.find(name);
    recalled.clear();
    recall_printed = false;
    if (found == forms.end()) {
      note(Note::Kind::Skipped, "form \"" + printable(name) + "\" is not stored");
      return;
    }
    if (recall_depth >= kMaxRecallDepth) {
      note(Note::Kind::Skipped, "form recalled inside a recalled form");
      return;
    }
    ++recall_depth;
    const uint64_t saved_line = line;
    // A copy: the form's own lines may delete or replace it.
    const StoredForm form = found->second;
    for (const auto& [stored_line, l] : form.lines) {
      line = stored_line;
      const CommandLine c = parse_command(l);
      if (c.name.empty()) {
        note(Note::Kind::Unknown, "command " + printable(std::string_view(l).substr(0, 12)) +
                                      " in form \"" + printable(name) + "\" skipped");
        continue;
      }
      if (c.name == "N" || c.name == "P" || c.name == "?") {
        if (c.name != "N") note(Note::Kind::Skipped, std::string(c.name) + " stored in a form");
        continue;
      }
      dispatch(c, l, &recalled);
    }
    line = saved_line;
    --recall_depth;
  }

  // ----- Values after "?" -----
  std::vector<Field*> all_fields() {
    std::vector<Field*> out;
    for (Field& f : recalled.fields) out.push_back(&f);
    for (Field& f : free.fields) out.push_back(&f);
    return out;
  }

  void take_value(std::string_view text) {
    const std::vector<Field*> fields = all_fields();
    if (values_read < fields.size()) {
      Field& f = *fields[values_read];
      f.value = std::string(text);
      f.has_value = true;
      if (!f.counter && int64_t(f.value.size()) > f.width && f.width > 0) {
        note(Note::Kind::Approximated, field_name(f) + " value cut to its " + std::to_string(f.width) + " characters");
        f.value.resize(size_t(f.width));
      }
    }
    ++values_read;
    if (values_read == values_awaited && recalled.auto_print)
      print(recalled.auto_print->first, recalled.auto_print->second);
  }

  // ----- Commands -----
  static std::string printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
      if (c >= 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      }
    }
    return out;
  }

  std::optional<int64_t> number(const CommandLine& c, size_t i, int64_t low, int64_t high,
                                const char* what) {
    if (i >= c.params.size()) {
      note(Note::Kind::Skipped, std::string(c.name) + " without its " + what);
      return std::nullopt;
    }
    const auto n = to_number(c.params[i]);
    if (!n || *n < low || *n > high) {
      note(Note::Kind::Skipped, std::string(c.name) + " with a " + what + " of " +
                                    printable(c.params[i].substr(0, 16)));
      return std::nullopt;
    }
    return n;
  }

  // The element data: the parameters from `from` on, joined again by their commas.
  std::vector<DataPiece> data_from(const CommandLine& c, size_t from) {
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

  void setting(std::string_view text) { note(Note::Kind::Setting, printable(text)); }

  void dispatch(const CommandLine& c, std::string_view text, LabelProgram* into = nullptr) {
    LabelProgram& program = into ? *into : free;
    constexpr int64_t kPos = int64_t{1} << 40;
    const std::string_view n = c.name;
    if (n == "A" || n == "B") {
      const size_t data_at = n == "A" ? 7 : 8;
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      const auto r = number(c, 2, 0, 3, "rotation");
      if (!x || !y || !r) return;
      if (n == "A") {
        if (c.params.size() < 7) return note(Note::Kind::Skipped, "A with too few parameters");
        const auto h = number(c, 4, 0, 99, "multiplier"), v = number(c, 5, 0, 99, "multiplier");
        if (!h || !v) return;
        const std::string_view mode = c.params[6];
        if (mode != "N" && mode != "R") return note(Note::Kind::Skipped, "A with the mode " + printable(mode));
        if (*h == 0 || *v == 0) note(Note::Kind::Approximated, "text multiplier 0 drawn as 1");
        add(program, TextElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]), int(*h),
                                 int(*v), mode == "R", data_from(c, data_at)});
      } else {
        const auto narrow = number(c, 4, 1, 255, "narrow width");
        const auto wide = number(c, 5, 0, 255, "wide width");
        const auto height = number(c, 6, 1, kMaxSide, "height");
        if (!narrow || !wide || !height) return;
        if (c.params.size() < 8 || (c.params[7] != "B" && c.params[7] != "N"))
          return note(Note::Kind::Skipped, "B without B or N for its human-readable line");
        add(program, BarcodeElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]),
                                    int(*narrow), int(*wide), int(*height), c.params[7] == "B",
                                    data_from(c, data_at)});
      }
    } else if (n == "b") {
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      if (!x || !y) return;
      if (c.params.size() < 3 || c.params[2].size() != 1)
        return note(Note::Kind::Skipped, "b without its symbol letter");
      size_t data_at = 3;
      while (data_at < c.params.size() && (c.params[data_at].empty() || c.params[data_at][0] != '"')) ++data_at;
      std::vector<std::string> options(c.params.begin() + 3, c.params.begin() + ptrdiff_t(std::min(data_at, c.params.size())));
      add(program, SymbolElement{*x + ref_x, *y + ref_y, c.params[2][0], std::move(options), data_from(c, data_at)});
    } else if (n == "X") {
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      const auto t = number(c, 2, -kPos, kPos, "thickness");
      const auto x2 = number(c, 3, 0, kPos, "end x"), y2 = number(c, 4, 0, kPos, "end y");
      if (!x || !y || !t || !x2 || !y2) return;
      if (*t <= 0) return note(Note::Kind::Skipped, "box with a line thickness of " + std::to_string(*t));
      add(program, BoxElement{*x + ref_x, *y + ref_y, *t, *x2 + ref_x, *y2 + ref_y});
    } else if (n == "LO" || n == "LE" || n == "LW") {
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      const auto w = number(c, 2, 0, kPos, "width"), h = number(c, 3, 0, kPos, "height");
      if (!x || !y || !w || !h) return;
      const Ink ink = n == "LO" ? Ink::Black : n == "LE" ? Ink::Xor : Ink::White;
      add(program, BarElement{*x + ref_x, *y + ref_y, *w, *h, ink});
    } else if (n == "GG") {
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      if (!x || !y) return;
      if (c.params.size() < 3) return note(Note::Kind::Skipped, "GG without a graphic name");
      add(program, GraphicElement{*x + ref_x, *y + ref_y, unquote(c.params[2])});
    } else if (n == "GM") {
      note(Note::Kind::LostTrack, "graphic download without its length");
    } else if (n == "ES") {
      note(Note::Kind::LostTrack, "soft font download without its name");
    } else if (n == "GK") {
      const std::string name = unquote(c.rest);
      if (!graphics.count(name)) note(Note::Kind::Skipped, "GK of graphic \"" + printable(name) + "\", which is not stored");
      forget_graphic(name);
    } else if (n == "FK") {
      const std::string name = unquote(c.rest);
      if (const auto found = forms.find(name); found != forms.end()) {
        memory_used -= found->second.bytes;
        forms.erase(found);
      }
    } else if (n == "FS") {
      if (into) return note(Note::Kind::Skipped, "FS inside a stored form");
      storing = unquote(c.rest);
      storing_form = StoredForm{};
    } else if (n == "FE") {
      note(Note::Kind::Skipped, "FE without a form being stored");
    } else if (n == "FR") {
      if (into) return note(Note::Kind::Skipped, "FR inside a stored form");
      recall(unquote(c.rest));
    } else if (n == "?") {
      values_awaited = all_fields().size();
      values_read = 0;
      if (values_awaited == 0) note(Note::Kind::Skipped, "? without variables or counters to fill");
    } else if (n == "V" || n == "C") {
      const bool counter = n == "C";
      const auto num = number(c, 0, 0, 999, counter ? "counter number" : "variable number");
      const auto width = number(c, 1, 0, 4096, "length");
      if (!num || !width) return;
      Field f;
      f.counter = counter;
      f.number = int(*num);
      f.width = *width;
      if (counter) {
        const auto step = c.params.size() > 3 ? to_number(c.params[3]) : std::nullopt;
        if (!step) note(Note::Kind::Approximated, "counter C" + std::to_string(*num) + " step " +
                                                      printable(c.params.size() > 3 ? c.params[3] : "") + " read as 0");
        f.step = step.value_or(0);
      }
      program.fields.push_back(f);
    } else if (n == "TD" || n == "TT") {
      (n == "TD" ? date_format : time_format) = std::string(c.rest);
    } else if (n == "N") {
      free.clear();
      if (recall_printed) recalled.clear(), recall_printed = false;
      values_awaited = values_read = 0;
    } else if (n == "P" || n == "PA") {
      constexpr int64_t kMost = 999'999'999;
      const int64_t sets = c.params.empty() ? 1 : to_number(c.params[0]).value_or(-1);
      const int64_t copies = c.params.size() < 2 ? 1 : to_number(c.params[1]).value_or(-1);
      if (sets < 1 || copies < 1 || sets > kMost || copies > kMost)
        return note(Note::Kind::Skipped, "print command " + printable(text));
      if (into && n == "PA") {
        into->auto_print = std::pair{sets, copies};
        return;
      }
      print(sets, copies);
    } else if (n == "q") {
      if (const auto w = number(c, 0, 0, kMaxSide, "width")) width = *w;
      setting(text);
    } else if (n == "Q") {
      if (const auto l = number(c, 0, 0, kMaxSide, "length")) length = *l;
      setting(text);
    } else if (n == "R") {
      const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
      if (x && y) ref_x = *x, ref_y = *y;
      setting(text);
    } else if (n == "ZT" || n == "ZB") {
      upside_down = n == "ZB";
      setting(text);
    } else if (n == "U" && text == "U") {
      note(Note::Kind::Setting, "U: the printer would print its configuration");
    } else if (n == "^@") {
      width = length = ref_x = ref_y = 0;
      upside_down = false;
      free.clear(), recalled.clear();
      note(Note::Kind::Setting, "^@: printer reset (settings and image cleared)");
    } else if (n == "FI" || n == "GI") {
      note(Note::Kind::Setting, printable(text) + ": the printer would answer with a list");
    } else {
      setting(text);  // D, S, J, O, I, U, Y, ZN, ZS, ESC sequences: no drawing
    }
  }

  void add(LabelProgram& program, Element e) { program.elements.push_back({std::move(e), line}); }

  // ----- Printing -----
  std::string resolve(const std::vector<DataPiece>& pieces, const std::tm& now) {
    std::string out;
    for (const DataPiece& p : pieces) {
      switch (p.kind) {
        case DataPiece::Kind::Text: out += p.text; break;
        case DataPiece::Kind::Date:
          if (date_format.empty()) note(Note::Kind::Approximated, "TD without a date format: y4-mn-dd used");
          out += clock_text(date_format.empty() ? "y4-mn-dd" : date_format, now, false);
          break;
        case DataPiece::Kind::Time:
          if (time_format.empty()) note(Note::Kind::Approximated, "TT without a time format: h:m used");
          out += clock_text(time_format.empty() ? "h:m" : time_format, now, true);
          break;
        case DataPiece::Kind::Variable:
        case DataPiece::Kind::Counter: {
          const bool counter = p.kind == DataPiece::Kind::Counter;
          Field* field = nullptr;
          for (Field* f : all_fields())
            if (f->counter == counter && f->number == p.number) field = f;
          if (!field) {
            note(Note::Kind::Skipped, std::string(counter ? "counter C" : "variable V") +
                                          std::to_string(p.number) + " is not defined");
            break;
          }
          if (!field->has_value) note(Note::Kind::Skipped, field_name(*field) + " has no value");
          out += counter ? counter_text(*field) : field->value;
          break;
        }
      }
    }
    return out;
  }

  std::tm now() const {
    if (options.clock) return *options.clock;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
  }

  void step_counters(int64_t times) {
    for (Field* f : all_fields()) {
      if (!f->counter || f->step == 0) continue;
      const auto n = to_number(f->value);
      if (!n) {
        note(Note::Kind::Approximated, field_name(*f) + " value " + printable(f->value) + " is not a number: not stepped");
        continue;
      }
      int64_t moved = 0, value = 0;
      if (__builtin_mul_overflow(f->step, times, &moved) || __builtin_add_overflow(*n, moved, &value)) {
        note(Note::Kind::Approximated, field_name(*f) + " would step beyond the counter's range: kept");
        continue;
      }
      f->value = std::to_string(value);
    }
  }

  bool has_stepping_counters() {
    for (Field* f : all_fields())
      if (f->counter && f->step != 0) return true;
    return false;
  }

  void print(int64_t sets, int64_t copies) {
    if (values_awaited > values_read)
      note(Note::Kind::LostTrack, "printed before all " + std::to_string(values_awaited) + " values arrived");
    values_awaited = values_read = 0;
    const int64_t distinct = has_stepping_counters() ? sets : 1;
    const int64_t drawn = std::min<int64_t>(distinct, options.max_images_per_print);
    if (drawn < distinct)
      note(Note::Kind::Skipped, std::to_string(distinct - drawn) + " labels of a print of " +
                                    std::to_string(sets) + " not drawn");
    const std::tm clock = now();
    for (int64_t k = 0; k < drawn; ++k) {
      draw_label(distinct == 1 ? sets * copies : copies, clock);
      step_counters(1);
    }
    if (distinct > drawn) step_counters(distinct - drawn);
    report.printed += static_cast<uint64_t>(sets) * static_cast<uint64_t>(copies);
    recall_printed = true;
  }

  void draw_label(int64_t copies, const std::tm& clock) {
    Canvas canvas(static_cast<int>(width), static_cast<int>(length));
    int elements = 0;
    for (LabelProgram* program : {&recalled, &free})
      for (const PlacedElement& e : program->elements) {
        const uint64_t saved = line;
        line = e.line;
        elements += draw(canvas, e.element, clock) ? 1 : 0;
        line = saved;
      }
    if (canvas.clipped()) note(Note::Kind::Skipped, "dots outside the label left out");
    PrintedLabel label;
    label.number = ++labels_printed;
    label.image = upside_down ? canvas.image().half_turn() : canvas.image();
    label.copies = static_cast<int>(std::min<int64_t>(copies, INT32_MAX));
    for (Field* f : all_fields())
      label.fields.push_back(field_name(*f) + "=" + (f->counter ? counter_text(*f) : f->value));
    report.labels.push_back(LabelReport{label.number, label.image.width, label.image.height,
                                        label.copies, elements, label.fields});
    if (sink) sink(label);
  }

  void count(const std::string& kind) { ++report.drawn[kind]; }

  bool draw(Canvas& canvas, const Element& element, const std::tm& clock) {
    if (const auto* t = std::get_if<TextElement>(&element)) return draw_text(canvas, *t, clock);
    if (const auto* b = std::get_if<BarcodeElement>(&element)) {
      LinearBarcode barcode{b->type, b->narrow, b->wide, b->height, b->human, resolve(b->data, clock)};
      Symbol s = draw_linear(barcode, fonts, options.dpi);
      for (const std::string& problem : s.notes) note(Note::Kind::Approximated, "barcode " + printable(b->type) + ": " + problem);
      if (s.mask.empty()) note(Note::Kind::Skipped, "a barcode larger than the preview draws");
      canvas.draw(s.mask, b->x, b->y, b->turns, Ink::Black);
      count("barcode " + s.symbology);
      return !s.mask.empty();
    }
    if (const auto* s = std::get_if<SymbolElement>(&element)) {
      std::vector<std::string_view> options_view(s->options.begin(), s->options.end());
      Symbol symbol = draw_2d(s->kind, options_view, resolve(s->data, clock), options.dpi);
      for (const std::string& problem : symbol.notes) note(Note::Kind::Approximated, problem);
      if (symbol.mask.empty()) note(Note::Kind::Skipped, "a symbol larger than the preview draws");
      canvas.draw(symbol.mask, s->x, s->y, symbol.quarter_turns, Ink::Black);
      if (!symbol.symbology.empty()) count(symbol.symbology);
      return !symbol.mask.empty();
    }
    if (const auto* box = std::get_if<BoxElement>(&element)) {
      // The box's outer edge runs from (x, y) to the end point, exclusive; lines grow inwards.
      const int64_t x0 = std::min(box->x, box->x2), x1 = std::max(box->x, box->x2);
      const int64_t y0 = std::min(box->y, box->y2), y1 = std::max(box->y, box->y2);
      const int64_t tw = std::min(box->thickness, x1 - x0), th = std::min(box->thickness, y1 - y0);
      canvas.rect(x0, y0, x1 - x0, th, Ink::Black);
      canvas.rect(x0, y1 - th, x1 - x0, th, Ink::Black);
      canvas.rect(x0, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
      canvas.rect(x1 - tw, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
      count("box");
      return true;
    }
    if (const auto* bar = std::get_if<BarElement>(&element)) {
      canvas.rect(bar->x, bar->y, bar->w, bar->h, bar->ink);
      count(bar->ink == Ink::Black ? "line" : bar->ink == Ink::Xor ? "xor line" : "white line");
      return true;
    }
    const auto& g = std::get<GraphicElement>(element);
    const auto found = graphics.find(g.name);
    if (found == graphics.end()) {
      note(Note::Kind::Skipped, "graphic \"" + printable(g.name) + "\" is not stored");
      return false;
    }
    canvas.draw(found->second, g.x, g.y, 0, Ink::Black);
    count("graphic");
    return true;
  }

  std::string face_name() const {
    const size_t slash = fonts.face_file().rfind('/');
    return slash == std::string::npos ? fonts.face_file() : fonts.face_file().substr(slash + 1);
  }

  bool draw_text(Canvas& canvas, const TextElement& t, const std::tm& clock) {
    const std::string text = resolve(t.data, clock);
    Mask mask;
    if (t.font.size() == 1 && t.font[0] >= 'a' && t.font[0] <= 'z') {
      const auto found = soft_fonts.find(t.font[0]);
      if (found == soft_fonts.end()) {
        note(Note::Kind::Skipped, "text in soft font " + t.font + ", which is not stored");
        return false;
      }
      std::string missing;
      mask = draw_soft_text(found->second, text, t.h, t.v, missing);
      if (!missing.empty()) note(Note::Kind::Skipped, "soft font " + t.font + " lacks " + printable(missing));
      count("soft-font text");
    } else {
      const auto number = to_number(t.font);
      const auto cell = number ? resident_cell(static_cast<int>(std::clamp<int64_t>(*number, -1, 6)), options.dpi) : std::nullopt;
      if (!cell) {
        note(Note::Kind::Skipped, "text in font " + printable(t.font) + ", which the printer model lacks");
        return false;
      }
      mask = fonts.draw(text, *cell, t.h, t.v);
      if (!fonts.ready()) note(Note::Kind::Approximated, "no monospaced face installed: text drawn as boxes");
      else note(Note::Kind::Approximated, "resident font " + t.font + " drawn with " + face_name());
      count("text");
    }
    if (t.reversed) mask.invert();
    canvas.draw(mask, t.x, t.y, t.turns, t.reversed ? Ink::Copy : Ink::Black);
    return true;
  }
};

Printer::Printer(PrinterOptions options) : state_(std::make_unique<State>(std::move(options))) {}
Printer::~Printer() = default;

void Printer::on_label(std::function<void(const PrintedLabel&)> sink) { state_->sink = std::move(sink); }

void Printer::feed(std::string_view bytes) {
  State& s = *state_;
  while (s.skip > 0 && !bytes.empty()) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(s.skip, bytes.size()));
    bytes.remove_prefix(n);
    s.skip -= n;
  }
  s.pending.append(bytes);
  s.run(false);
}

void Printer::finish() {
  State& s = *state_;
  if (s.skip > 0) s.note(Note::Kind::LostTrack, "the job ends inside a graphic download");
  s.skip = 0;
  s.run(true);
  s.pending.clear();
  if (s.storing) {
    s.note(Note::Kind::LostTrack, "the job ends while form \"" + State::printable(*s.storing) + "\" is stored (no FE)");
    s.storing.reset();
    s.storing_form = StoredForm{};
  }
  if (s.values_awaited > s.values_read)
    s.note(Note::Kind::LostTrack, "the job ends before all values after ? arrived");
  s.values_awaited = s.values_read = 0;
  s.line = 1;
}

const Report& Printer::report() const { return state_->report; }

Report Printer::take_report() {
  Report r = std::move(state_->report);
  state_->report = Report{};
  state_->note_index.clear();
  return r;
}

std::vector<std::string> Printer::stored_graphics() const {
  std::vector<std::string> names;
  for (const auto& [name, mask] : state_->graphics) names.push_back(name);
  return names;
}

std::vector<std::string> Printer::stored_forms() const {
  std::vector<std::string> names;
  for (const auto& [name, form] : state_->forms) names.push_back(name);
  return names;
}

std::vector<char> Printer::stored_fonts() const {
  std::vector<char> names;
  for (const auto& [name, font] : state_->soft_fonts) names.push_back(name);
  return names;
}

std::vector<PrintedLabel> render_job(std::string_view job, const PrinterOptions& options, Report* report) {
  Printer printer(options);
  std::vector<PrintedLabel> labels;
  printer.on_label([&](const PrintedLabel& l) { labels.push_back(l); });
  printer.feed(job);
  printer.finish();
  if (report) *report = printer.take_report();
  return labels;
}

}  // namespace winkova::preview
