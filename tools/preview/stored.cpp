// Downloads, stored forms and the values that fill a recalled form.
#include <algorithm>

#include "preview/fields.h"
#include "preview/pcx.h"
#include "preview/printer_state.h"

namespace kovapreview {

// Books the bytes as well as testing for them, so a caller that gets true must store the thing and
// later subtract the same amount. On false nothing is booked and a note says what was left out.
bool Printer::State::fits_memory(size_t bytes, const std::string& what) {
  if (memory_used + bytes <= options.memory_bytes) {
    memory_used += bytes;
    return true;
  }
  note(Note::Kind::Skipped, what + " not stored: the printer's memory is full");
  return false;
}

void Printer::State::store_graphic(const Token& t) {
  drain();  // labels on the pool may be drawing with what it replaces
  const std::string name(t.name);
  if (t.oversized) {
    note(Note::Kind::Skipped, "graphic \"" + printable(name) + "\" of " +
                                  std::to_string(t.declared) + " bytes is too large to store");
    return;
  }
  if (t.cut)
    note(Note::Kind::LostTrack,
         "the job ends inside the download of graphic \"" + printable(name) + "\"");
  // Decoding draws the image's dots (a few bytes of a PCX image cut short can name millions),
  // so it is charged to the job's drawing.
  bool dots = drawing ? may_draw() : dots_left > 0;
  if (download_gate) dots = download_gate(dots);
  if (!dots) {
    note(Note::Kind::Skipped,
         "graphic \"" + printable(name) + "\" not stored: the job has drawn all the dots it may");
    return;
  }
  Mask mask;
  std::string problem;
  const bool decoded = decode_pcx(t.payload, mask, problem);
  dots_left -= int64_t(mask.dots.size());
  if (!decoded) {
    note(Note::Kind::Skipped, "graphic \"" + printable(name) + "\": " + problem);
    return;
  }
  if (!problem.empty())
    note(Note::Kind::LostTrack, "graphic \"" + printable(name) + "\": " + problem);
  forget_graphic(name);
  if (!fits_memory(graphic_bytes(name, mask), "graphic \"" + printable(name) + "\"")) return;
  graphics[name] = std::move(mask);
}

void Printer::State::forget_graphic(const std::string& name) {
  drain();  // labels on the pool may be drawing with what it replaces
  if (const auto found = graphics.find(name); found != graphics.end()) {
    memory_used -= graphic_bytes(name, found->second);
    graphics.erase(found);
  }
}

void Printer::State::store_soft_font(const Token& t) {
  drain();  // labels on the pool may be drawing with what it replaces
  const char name = t.name.empty() ? '?' : t.name[0];
  std::string problem;
  SoftFont font = parse_soft_font(t.payload, problem);
  font.bytes = sizeof(SoftFont) + t.payload.size();
  if (!problem.empty())
    note(Note::Kind::LostTrack, std::string("soft font ") + name + ": " + problem);
  if (name < 'a' || name > 'z')
    note(Note::Kind::Unknown, std::string("soft font named ") + printable(std::string(1, name)) +
                                  " (fonts a to z are used)");
  if (const auto found = soft_fonts.find(name); found != soft_fonts.end()) {
    memory_used -= found->second.bytes;
    soft_fonts.erase(found);
  }
  if (!fits_memory(font.bytes, std::string("soft font ") + name)) return;
  soft_fonts[name] = std::move(font);
}

// Must be called only while storing holds a name, since each path may read it. Lines are tallied
// in storing_form and reach memory_used only at FE.
bool Printer::State::store_line(std::string_view text) {
  if (text == "FE") {
    storing_form.bytes += storing->size() + kEntryBytes;
    const size_t bytes = storing_form.bytes;
    // An older form of this name is dropped even when the new one turns out too large, so a later
    // recall cannot bring back outdated lines.
    if (const auto old = forms.find(*storing); old != forms.end()) {
      memory_used -= old->second.bytes;
      forms.erase(old);
    }
    if (!storing_form.full && fits_memory(bytes, "form \"" + printable(*storing) + "\""))
      forms[*storing] = std::move(storing_form);
    storing.reset();
    storing_form = StoredForm{};
    return false;
  }
  if (text.substr(0, 2) == "FS") {
    note(Note::Kind::LostTrack,
         "form \"" + printable(*storing) + "\" not ended before the next form");
    storing.reset();
    // The new FS still has to be executed as a command to open its own form.
    return true;
  }
  // The form takes the printer's memory as it is stored, so that one without its end cannot
  // grow without bound.
  const size_t bytes = text.size() + kEntryBytes;
  if (!storing_form.full && memory_used + storing_form.bytes + bytes > options.memory_bytes) {
    note(Note::Kind::Skipped,
         "form \"" + printable(*storing) + "\" not stored: the printer's memory is full");
    // Lines gathered so far are released, but storing stays set: the rest of the form is swallowed
    // up to FE instead of being executed as commands.
    storing_form = StoredForm{};
    storing_form.full = true;
  }
  if (storing_form.full) return false;
  storing_form.lines.emplace_back(line, text);
  storing_form.bytes += bytes;
  // Long lines weigh more against the recall limit: at 64 bytes a step, a 130-byte line counts 1 +
  // 2 = 3.
  storing_form.replayed_lines += 1 + int64_t(text.size() / kRecalledLineBytes);
  return false;
}

void Printer::State::recall(const std::string& name) {
  const auto found = forms.find(name);
  recalled.clear();
  recall_printed = false;
  if (found == forms.end()) {
    note(Note::Kind::Skipped, "form \"" + printable(name) + "\" is not stored", true);
    return;
  }
  if (recall_depth >= kMaxRecallDepth) {
    note(Note::Kind::Skipped, "form recalled inside a recalled form");
    return;
  }
  const int64_t lines = found->second.replayed_lines;
  if (lines > recalled_lines_left) {
    note(Note::Kind::Skipped,
         "form \"" + printable(name) +
             "\" not recalled: the job has replayed all the stored lines it may");
    return;
  }
  recalled_lines_left -= lines;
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

void Printer::State::take_value(std::string_view text) {
  // Values fill fields by position, the recalled form's first. A value beyond the last field is
  // dropped but still counted below, so the awaited total can be reached.
  if (values_read < field_count()) {
    Field& f = field_at(values_read);
    f.value = std::string(text);
    f.has_value = true;
    // A counter's value is read as a number once, as it arrives, and steps as one.
    if (f.counter) f.count = to_number(f.value);
    // A width of 0 means no limit, and counters are exempt. With width 5, "ABCDEFG" becomes
    // "ABCDE".
    if (!f.counter && int64_t(f.value.size()) > f.width && f.width > 0) {
      note(Note::Kind::Approximated,
           field_name(f) + " value cut to its " + std::to_string(f.width) + " characters");
      f.value.resize(size_t(f.width));
    }
  }
  ++values_read;
  // Equality makes the automatic print happen once, on the last awaited value, after that value is
  // in its field; further values do not print again.
  if (values_read == values_awaited && recalled.auto_print)
    print(recalled.auto_print->first, recalled.auto_print->second);
}

}  // namespace kovapreview
