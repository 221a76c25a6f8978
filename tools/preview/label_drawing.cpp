// Printing: each label drawn with its fields filled in, element by element.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "preview/barcode.h"
#include "preview/fields.h"
#include "preview/printer_state.h"
#include "preview/work_pool.h"

namespace kovapreview {
namespace {

// The dots a w x h rectangle can cover on a label.
int64_t covered_dots(int64_t w, int64_t h) {
  return std::min(std::min(w, int64_t{kMaxSide}) * std::min(h, int64_t{kMaxSide}), kMaxDots);
}

}  // namespace

std::string Printer::State::resolve(const std::vector<DataPiece>& pieces, const std::tm& now,
                                    bool quiet) {
  // Quiet: the same text, for the encodings made ahead, without the notes and the charge.
  const auto note = [&](Note::Kind kind, std::string text) {
    if (!quiet) State::note(kind, std::move(text));
  };
  std::string out;
  for (const DataPiece& p : pieces) {
    switch (p.kind) {
      case DataPiece::Kind::Text:
        out += p.text;
        break;
      case DataPiece::Kind::Date:
        if (date_format.empty())
          note(Note::Kind::Approximated, "TD without a date format: y4-mn-dd used");
        out += clock_text(date_format.empty() ? "y4-mn-dd" : date_format, now, false);
        break;
      case DataPiece::Kind::Time:
        if (time_format.empty())
          note(Note::Kind::Approximated, "TT without a time format: h:m used");
        out += clock_text(time_format.empty() ? "h:m" : time_format, now, true);
        break;
      case DataPiece::Kind::Variable:
      case DataPiece::Kind::Counter: {
        const bool counter = p.kind == DataPiece::Kind::Counter;
        Field* field = p.number >= 0 && size_t(p.number) < kMaxFields
                           ? field_table[counter][size_t(p.number)]
                           : nullptr;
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
  if (!quiet) dots_left -= int64_t(out.size()) + int64_t(pieces.size()) * kPieceDots;
  return out;
}

std::tm Printer::State::now() const {
  if (options.clock) return *options.clock;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

void Printer::State::step_counters(int64_t times) {
  for (size_t i = 0; i < field_count(); ++i) {
    Field& f = field_at(i);
    if (!f.counter || f.step == 0) continue;
    if (!f.count) {
      note(Note::Kind::Approximated,
           field_name(f) + " value " + printable(f.value) + " is not a number: not stepped");
      continue;
    }
    int64_t moved = 0, value = 0;
    if (__builtin_mul_overflow(f.step, times, &moved) ||
        __builtin_add_overflow(*f.count, moved, &value)) {
      note(Note::Kind::Approximated,
           field_name(f) + " would step beyond the counter's range: kept");
      continue;
    }
    f.count = value;
  }
}

bool Printer::State::has_stepping_counters() {
  for (size_t i = 0; i < field_count(); ++i)
    if (field_at(i).counter && field_at(i).step != 0) return true;
  return false;
}

void Printer::State::print(int64_t sets, int64_t copies) {
  if (values_awaited > values_read)
    note(Note::Kind::LostTrack,
         "printed before all " + std::to_string(values_awaited) + " values arrived");
  values_awaited = values_read = 0;
  const int64_t distinct = has_stepping_counters() ? sets : 1;
  const int64_t room =
      std::max<int64_t>(0, options.max_images_per_job - int64_t(report.labels.size()));
  const int64_t drawn = std::min<int64_t>({distinct, options.max_images_per_print, room});
  if (drawn < distinct)
    note(Note::Kind::Skipped, std::to_string(distinct - drawn) + " labels of a print of " +
                                  std::to_string(sets) + " not drawn" +
                                  (drawn == room ? " (the job's images are at their limit)" : ""));
  const std::tm clock = now();
  int64_t k = 0;
  if (!drawing) {
    // A follower steps the counters as the drawer does, a label at a time.
    for (; k < drawn; ++k) step_counters(1);
  }
  for (; k < drawn && may_draw(); ++k) {
    draw_label(distinct == 1 ? sets * copies : copies, clock);
    step_counters(1);
  }
  if (k < drawn && drawing)
    note(Note::Kind::Skipped, std::to_string(drawn - k) + " labels of a print of " +
                                  std::to_string(sets) +
                                  " not drawn: the job has drawn all the dots it may");
  if (distinct > k) step_counters(distinct - k);
  // Counted up to the largest count, where a job of many huge prints stops rather than wraps.
  if (__builtin_add_overflow(report.printed, uint64_t(sets) * uint64_t(copies), &report.printed))
    report.printed = UINT64_MAX;
  recall_printed = true;
}

void Printer::State::draw_label(int64_t copies, const std::tm& clock) {
  field_table = {};
  for (size_t i = 0; i < field_count(); ++i) {
    Field& f = field_at(i);
    field_table[f.counter][size_t(f.number)] = &f;
  }
  PrintedLabel label;
  Canvas canvas(static_cast<int>(options.forced_width ? options.forced_width : width),
                static_cast<int>(options.forced_length ? options.forced_length : length),
                std::move(spare_dots), std::exchange(spare_cleared, false));
  if (options.record_strokes) canvas.record(&label.strokes);
  encode_ahead(clock);
  int elements = 0;
  for (LabelProgram* program : {&recalled, &free})
    for (const PlacedElement& e : program->elements) {
      const uint64_t saved = line;
      line = e.line;
      // Each element is charged what it covers; once the job's dots are spent, the rest of
      // its elements are left out.
      if (may_draw()) {
        dots_left -= kElementDots;
        elements += draw(canvas, e.element, clock) ? 1 : 0;
        if (canvas.take_clipped())
          note(Note::Kind::Skipped, "dots outside the label left out", true);
      } else {
        note(Note::Kind::Skipped, "elements left out: the job has drawn all the dots it may");
      }
      line = saved;
    }
  ahead.clear();
  label.number = ++labels_printed;
  label.upside_down = upside_down;
  const int64_t held = int64_t(canvas.held_dots());
  label.image = std::move(canvas).take_image();
  if (upside_down) label.image = label.image.half_turn();
  dots_left -= std::max(int64_t(label.image.dots.size()), held);
  label.copies = static_cast<int>(std::min<int64_t>(copies, INT32_MAX));
  for (size_t i = 0; i < std::min(field_count(), kMaxListedFields); ++i) {
    const Field& f = field_at(i);
    label.fields.push_back(field_name(f) + "=" + printable(f.counter ? counter_text(f) : f.value));
  }
  const int left_out = static_cast<int>(field_count() - label.fields.size());
  report.labels.push_back(LabelReport{label.number, label.image.width, label.image.height,
                                      label.copies, elements, label.fields, left_out});
  if (sink) sink(std::move(label));
}

void Printer::State::encode_ahead(const std::tm& clock) {
  ahead.clear();
  WorkPool* pool = WorkPool::shared();
  if (!pool) return;
  // A few symbols a label, and no more than the job's dots could pay for: the budget still
  // bounds the work when a label holds many.
  int64_t charge = 0;
  for (LabelProgram* program : {&recalled, &free})
    for (const PlacedElement& e : program->elements) {
      if (ahead.size() >= kMostAhead) return;
      const auto* b = std::get_if<BarcodeElement>(&e.element);
      const auto* s = std::get_if<SymbolElement>(&e.element);
      if (!b && !s) continue;
      Ahead a{&e.element, resolve(b ? b->data : s->data, clock, true), {}, {}};
      charge += int64_t(a.data.size()) * kSymbolByteDots;
      if (charge >= dots_left) return;
      if (b) {
        a.linear = pool->offer([type = std::string(b->type), data = a.data] {
          return encode_linear(type, data);
        });
      } else {
        a.symbol = pool->offer([kind = s->kind, options = s->options, data = a.data,
                              dpi = this->options.dpi] {
          std::vector<std::string_view> view(options.begin(), options.end());
          return draw_2d(kind, view, data, dpi);
        });
      }
      ahead.push_back(std::move(a));
    }
}

Printer::State::Ahead* Printer::State::made_ahead(const Element& element,
                                                   const std::string& data) {
  for (Ahead& a : ahead)
    if (a.element == &element && a.data == data) return &a;
  return nullptr;
}

bool Printer::State::draw(Canvas& canvas, const Element& element, const std::tm& clock) {
  if (const auto* t = std::get_if<TextElement>(&element)) return draw_text(canvas, *t, clock);
  if (const auto* b = std::get_if<BarcodeElement>(&element)) {
    LinearBarcode barcode{b->type,   b->narrow, b->wide,
                          b->height, b->human,  resolve(b->data, clock)};
    dots_left -= int64_t(barcode.data.size()) * kSymbolByteDots;
    std::shared_ptr<const LinearEncoding> encoded;
    if (Ahead* a = made_ahead(element, barcode.data); a && a->linear) encoded = a->linear->take();
    Symbol s = draw_linear(barcode, fonts, options.dpi, encoded.get());
    dots_left -= int64_t(s.mask.dots.size());
    for (const std::string& problem : s.notes)
      note(Note::Kind::Approximated, "barcode " + printable(b->type) + ": " + problem);
    if (!s.refusal.empty())
      note(Note::Kind::Skipped, "barcode " + printable(b->type) + ": " + s.refusal, true);
    if (s.mask.empty()) note(Note::Kind::Skipped, "a barcode larger than the preview draws");
    canvas.draw(s.mask, b->x, b->y, b->turns, Ink::Black, true);
    count("barcode " + s.symbology);
    return !s.mask.empty();
  }
  if (const auto* s = std::get_if<SymbolElement>(&element)) {
    std::vector<std::string_view> options_view(s->options.begin(), s->options.end());
    std::string data = resolve(s->data, clock);
    dots_left -= int64_t(data.size()) * kSymbolByteDots;
    Ahead* a = made_ahead(element, data);
    Symbol symbol = a && a->symbol
                        ? a->symbol->take()
                        : draw_2d(s->kind, options_view, std::move(data), options.dpi);
    dots_left -= int64_t(symbol.mask.dots.size());
    for (const std::string& problem : symbol.notes) note(Note::Kind::Approximated, problem);
    if (!symbol.refusal.empty()) note(Note::Kind::Skipped, symbol.refusal, true);
    if (symbol.mask.empty()) note(Note::Kind::Skipped, "a symbol larger than the preview draws");
    canvas.draw(symbol.mask, s->x, s->y, symbol.quarter_turns, Ink::Black, true);
    if (!symbol.symbology.empty()) count(symbol.symbology);
    return !symbol.mask.empty();
  }
  if (const auto* box = std::get_if<BoxElement>(&element)) {
    // The box's outer edge runs from (x, y) to the end point, exclusive; lines grow inwards.
    const int64_t x0 = std::min(box->x, box->x2), x1 = std::max(box->x, box->x2);
    const int64_t y0 = std::min(box->y, box->y2), y1 = std::max(box->y, box->y2);
    const int64_t tw = std::min(box->thickness, x1 - x0), th = std::min(box->thickness, y1 - y0);
    dots_left -= covered_dots(x1 - x0, y1 - y0);
    canvas.rect(x0, y0, x1 - x0, th, Ink::Black);
    canvas.rect(x0, y1 - th, x1 - x0, th, Ink::Black);
    canvas.rect(x0, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
    canvas.rect(x1 - tw, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
    count("box");
    return true;
  }
  if (const auto* bar = std::get_if<BarElement>(&element)) {
    dots_left -= covered_dots(bar->w, bar->h);
    canvas.rect(bar->x, bar->y, bar->w, bar->h, bar->ink);
    count(bar->ink == Ink::Black ? "line" : bar->ink == Ink::Xor ? "xor line" : "white line");
    return true;
  }
  const auto& g = std::get<GraphicElement>(element);
  const auto found = graphics.find(g.name);
  if (found == graphics.end()) {
    note(Note::Kind::Skipped, "graphic \"" + printable(g.name) + "\" is not stored", true);
    return false;
  }
  dots_left -= int64_t(found->second.dots.size());
  canvas.draw(found->second, g.x, g.y, 0, Ink::Black);
  count("graphic");
  return true;
}

std::string Printer::State::face_name() const {
  const size_t slash = fonts.face_file().rfind('/');
  return slash == std::string::npos ? fonts.face_file() : fonts.face_file().substr(slash + 1);
}

bool Printer::State::draw_text(Canvas& canvas, const TextElement& t, const std::tm& clock) {
  const std::string text = resolve(t.data, clock);
  Mask mask;
  if (t.font.size() == 1 && t.font[0] >= 'a' && t.font[0] <= 'z') {
    const auto found = soft_fonts.find(t.font[0]);
    if (found == soft_fonts.end()) {
      note(Note::Kind::Skipped, "text in soft font " + t.font + ", which is not stored", true);
      return false;
    }
    std::string missing;
    mask = draw_soft_text(found->second, text, t.h, t.v, missing);
    if (!missing.empty())
      note(Note::Kind::Skipped, "soft font " + t.font + " lacks " + printable(missing));
    count("soft-font text");
  } else {
    const auto number = to_number(t.font);
    const auto cell =
        number ? resident_cell(static_cast<int>(std::clamp<int64_t>(*number, -1, 6)), options.dpi)
               : std::nullopt;
    if (!cell) {
      note(Note::Kind::Skipped,
           "text in font " + printable(t.font) + ", which the printer model lacks", true);
      return false;
    }
    mask = fonts.draw(text, *t.charset, *cell, t.h, t.v);
    if (!fonts.ready())
      note(Note::Kind::Approximated, "no monospaced face installed: text drawn as boxes");
    else
      note(Note::Kind::Approximated, "resident font " + t.font + " drawn with " + face_name());
    count("text");
  }
  dots_left -= int64_t(mask.dots.size());
  if (t.reversed) mask.invert();
  canvas.draw(mask, t.x, t.y, t.turns, t.reversed ? Ink::Copy : Ink::Black);
  return true;
}

}  // namespace kovapreview
