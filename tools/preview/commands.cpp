// The printer's commands: what each line does to the label and to the printer.
#include <cstdio>

#include "preview/fields.h"
#include "preview/printer_state.h"

namespace winkova::preview {

// Makes bytes from the command stream fit for a note: at most `most` of them, with control and
// non-ASCII bytes written as hex, so an escape byte becomes \x1B.
std::string Printer::State::printable(std::string_view s, size_t most) {
  std::string out;
  // Read as unsigned so that bytes from 0x80 up do not turn negative and print as long hex
  // numbers.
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

// Reads parameter i, with both bounds inclusive. A missing or refused value is noted here, so
// callers just return when the result is empty. They often read several parameters before testing
// them, which gives each bad one its own note.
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

// Undoes the comma cuts from parameter `from` on, so that parse_data sees the data as it was
// written. Extra parameters after the data are thereby reported as a problem instead of vanishing.
// A start beyond the last parameter gives no pieces and no note.
std::vector<DataPiece> Printer::State::data_from(const CommandLine& c, size_t from) {
  std::string joined;
  for (size_t i = from; i < c.params.size(); ++i) {
    if (i > from) joined.push_back(',');
    joined.append(c.params[i]);
  }
  std::string problem;
  std::vector<DataPiece> pieces = parse_data(joined, &problem);
  // The pieces read before the problem are still returned, so the element is added with what could
  // be understood.
  if (!problem.empty()) note(Note::Kind::LostTrack, std::string(c.name) + " " + problem);
  return pieces;
}

// Checks the element count, then the total size, before changing the program; a refused element
// leaves both as they were. The current line is stored with the element.
void Printer::State::add(LabelProgram& program, Element e) {
  if (program.elements.size() >= kMaxElements)
    return note(Note::Kind::Skipped, "elements beyond " + std::to_string(kMaxElements) +
                                         " of one label left out");
  const size_t bytes = element_bytes(e);
  // The size is compared before it is added, so program.bytes does not pass kMaxLabelBytes here.
  if (program.bytes + bytes > kMaxLabelBytes)
    return note(Note::Kind::Skipped, "elements beyond " + std::to_string(kMaxLabelBytes >> 20) +
                                         " MiB of one label left out");
  program.bytes += bytes;
  program.elements.push_back({std::move(e), line});
}

// Carries out one command. Elements and fields go to `into` when a form is being stored and to the
// free label otherwise, while settings change the printer's state directly. The reference point is
// added to positions as each element is read, so a later R does not move elements already added.
void Printer::State::dispatch(const CommandLine& c, std::string_view text, LabelProgram* into) {
  LabelProgram& program = into ? *into : free;
  // Far beyond any image side, yet small enough that a position plus a reference offset stays well
  // within 64 bits.
  constexpr int64_t kPos = int64_t{1} << 40;
  const std::string_view n = c.name;
  if (n == "A" || n == "B") {
    // A and B share their first three parameters, but B has one more before its data.
    const size_t data_at = n == "A" ? 7 : 8;
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    const auto r = number(c, 2, 0, 3, "rotation");
    if (!x || !y || !r) return;
    if (n == "A") {
      // Guards the direct reads of params[3] and params[6] below; number does its own check for a
      // missing parameter.
      if (c.params.size() < 7) return note(Note::Kind::Skipped, "A with too few parameters");
      const auto h = number(c, 4, 0, 99, "multiplier"), v = number(c, 5, 0, 99, "multiplier");
      if (!h || !v) return;
      const std::string_view mode = c.params[6];
      if (mode != "N" && mode != "R")
        return note(Note::Kind::Skipped, "A with the mode " + printable(mode));
      // The element keeps the 0 as given; it is not changed to 1 here.
      if (*h == 0 || *v == 0) note(Note::Kind::Approximated, "text multiplier 0 drawn as 1");
      add(program, TextElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]), int(*h),
                               int(*v), mode == "R", data_from(c, data_at)});
    } else {
      const auto narrow = number(c, 4, 1, 255, "narrow width");
      const auto wide = number(c, 5, 0, 255, "wide width");
      // The limit of kMaxSide also makes the later cast to int lossless.
      const auto height = number(c, 6, 1, kMaxSide, "height");
      if (!narrow || !wide || !height) return;
      if (c.params.size() < 8 || (c.params[7] != "B" && c.params[7] != "N"))
        return note(Note::Kind::Skipped, "B without B or N for its human-readable line");
      add(program,
          BarcodeElement{*x + ref_x, *y + ref_y, int(*r), std::string(c.params[3]), int(*narrow),
                         int(*wide), int(*height), c.params[7] == "B", data_from(c, data_at)});
    }
  } else if (n == "b") {
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    if (!x || !y) return;
    if (c.params.size() < 3 || c.params[2].size() != 1)
      return note(Note::Kind::Skipped, "b without its symbol letter");
    // The number of options varies, so the data is taken to start at the first parameter that
    // opens with a quote. For bx,y,Q,m2,s4,"abc" that leaves m2 and s4 as options. With no such
    // parameter, all the rest are options and the data is empty.
    size_t data_at = 3;
    while (data_at < c.params.size() && (c.params[data_at].empty() || c.params[data_at][0] != '"'))
      ++data_at;
    std::vector<std::string> options(
        c.params.begin() + 3, c.params.begin() + ptrdiff_t(std::min(data_at, c.params.size())));
    add(program, SymbolElement{*x + ref_x, *y + ref_y, c.params[2][0], std::move(options),
                               data_from(c, data_at)});
  } else if (n == "X") {
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    // Negative values are let through so that a thickness of zero or less gets the more specific
    // note below.
    const auto t = number(c, 2, -kPos, kPos, "thickness");
    const auto x2 = number(c, 3, 0, kPos, "end x"), y2 = number(c, 4, 0, kPos, "end y");
    if (!x || !y || !t || !x2 || !y2) return;
    if (*t <= 0)
      return note(Note::Kind::Skipped, "box with a line thickness of " + std::to_string(*t));
    // The end is a position like the start, so it is shifted too. The width and height of a bar
    // are sizes and are not.
    add(program, BoxElement{*x + ref_x, *y + ref_y, *t, *x2 + ref_x, *y2 + ref_y});
  } else if (n == "LO" || n == "LE" || n == "LW") {
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    const auto w = number(c, 2, 0, kPos, "width"), h = number(c, 3, 0, kPos, "height");
    if (!x || !y || !w || !h) return;
    // The three bar commands differ only in the ink they leave.
    const Ink ink = n == "LO" ? Ink::Black : n == "LE" ? Ink::Xor : Ink::White;
    add(program, BarElement{*x + ref_x, *y + ref_y, *w, *h, ink});
  } else if (n == "GG") {
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    if (!x || !y) return;
    // params[2] is used next to find where the name starts: the parameters are views into c.rest,
    // so the difference between the two pointers is the offset. For GG10,20,"A,B" it is 6.
    if (c.params.size() < 3) return note(Note::Kind::Skipped, "GG without a graphic name");
    // The name runs to the end of the line, whatever commas or quotes it holds.
    const std::string_view name = c.rest.substr(size_t(c.params[2].data() - c.rest.data()));
    add(program, GraphicElement{*x + ref_x, *y + ref_y, quoted_name(name)});
  } else if (n == "GM") {
    note(Note::Kind::LostTrack, "graphic download without its length");
  } else if (n == "ES") {
    note(Note::Kind::LostTrack, "soft font download without its name");
  } else if (n == "GK") {
    const std::string name = quoted_name(c.rest);
    // The note does not end the branch, so forget_graphic is called for an unknown name as well.
    if (!graphics.count(name))
      note(Note::Kind::Skipped, "GK of graphic \"" + printable(name) + "\", which is not stored");
    forget_graphic(name);
  } else if (n == "FK") {
    const std::string name = quoted_name(c.rest);
    if (const auto found = forms.find(name); found != forms.end()) {
      // The form's bytes are given back before the erase, which makes `found` invalid. An unknown
      // name changes nothing and is not noted.
      memory_used -= found->second.bytes;
      forms.erase(found);
    }
  } else if (n == "FS") {
    if (into) return note(Note::Kind::Skipped, "FS inside a stored form");
    storing = quoted_name(c.rest);
    // Starts from an empty form, so nothing from an earlier one is carried over.
    storing_form = StoredForm{};
  } else if (n == "FE") {
    note(Note::Kind::Skipped, "FE without a form being stored");
  } else if (n == "FR") {
    if (into) return note(Note::Kind::Skipped, "FR inside a stored form");
    recall(quoted_name(c.rest));
  } else if (n == "?") {
    // Sets how many values are expected and restarts the count of those read, so a second ? begins
    // again from the first value.
    values_awaited = field_count();
    values_read = 0;
    if (values_awaited == 0) note(Note::Kind::Skipped, "? without variables or counters to fill");
  } else if (n == "V" || n == "C") {
    const bool counter = n == "C";
    const auto num = number(c, 0, 0, 999, counter ? "counter number" : "variable number");
    const auto width = number(c, 1, 0, 4096, "length");
    if (!num || !width) return;
    // The limit covers variables and counters together, counted for this label or form alone.
    if (program.fields.size() >= kMaxFields)
      return note(Note::Kind::Skipped, "variables and counters beyond " +
                                           std::to_string(kMaxFields) + " of one label left out");
    Field f;
    f.counter = counter;
    f.number = int(*num);
    f.width = *width;
    if (counter) {
      // The step is the fourth parameter. A missing or unreadable one keeps the counter with a
      // step of 0, and +2 reads as 2.
      const auto step = c.params.size() > 3 ? to_number(c.params[3]) : std::nullopt;
      if (!step)
        note(Note::Kind::Approximated, "counter C" + std::to_string(*num) + " step " +
                                           printable(c.params.size() > 3 ? c.params[3] : "") +
                                           " read as 0");
      f.step = step.value_or(0);
    }
    program.fields.push_back(f);
  } else if (n == "TD" || n == "TT") {
    (n == "TD" ? date_format : time_format) = std::string(c.rest);
  } else if (n == "N") {
    free.clear();
    // A recalled form that has not been printed yet survives N. Clearing the flag with the form
    // keeps the next N from dropping a newly recalled one too early.
    if (recall_printed) recalled.clear(), recall_printed = false;
    // Also ends any wait for values begun by ?.
    values_awaited = values_read = 0;
  } else if (n == "P" || n == "PA") {
    constexpr int64_t kMost = 999'999'999;
    // A missing count means 1, while an unreadable one becomes -1 and is refused by the range test
    // below. P gives 1 and 1, P3,2 gives 3 and 2, and P0 is skipped.
    const int64_t sets = c.params.empty() ? 1 : to_number(c.params[0]).value_or(-1);
    const int64_t copies = c.params.size() < 2 ? 1 : to_number(c.params[1]).value_or(-1);
    if (sets < 1 || copies < 1 || sets > kMost || copies > kMost)
      return note(Note::Kind::Skipped, "print command " + printable(text));
    if (into && n == "PA") {
      // A PA in a form is kept with the form instead of printing now; a later PA in the same form
      // replaces it.
      into->auto_print = std::pair{sets, copies};
      return;
    }
    print(sets, copies);
  } else if (n == "q") {
    // A refused width leaves the old one in place, but the line is still passed to setting.
    if (const auto w = number(c, 0, 0, kMaxSide, "width")) width = *w;
    setting(text);
  } else if (n == "Q") {
    if (const auto l = number(c, 0, 0, kMaxSide, "length")) length = *l;
    setting(text);
  } else if (n == "R") {
    const auto x = number(c, 0, 0, kPos, "x"), y = number(c, 1, 0, kPos, "y");
    // Both values must be good before either is stored, so the reference point does not move along
    // one axis alone.
    if (x && y) ref_x = *x, ref_y = *y;
    setting(text);
  } else if (n == "ZT" || n == "ZB") {
    upside_down = n == "ZB";
    setting(text);
  } else if (n == "U" && text == "U") {
    // Reached when U is the whole line; a longer line starting with U goes to the last branch.
    note(Note::Kind::Setting, "U: the printer would print its configuration");
  } else if (n == "^@") {
    // Clears the sizes, reference point, orientation and both images. Stored forms, graphics and
    // the date and time formats are not touched.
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

}  // namespace winkova::preview
