// Printing: each label drawn with its fields filled in, element by element.
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "preview/barcode.h"
#include "preview/fields.h"
#include "preview/printer_state.h"
#include "preview/work_pool.h"

namespace kovapreview {
namespace {

// The dots a w x h rectangle can cover on a label.
int64_t covered_dots(int64_t w, int64_t h) {
  // Each side is capped before the product is formed, so that sides far beyond the label do not
  // overflow it.
  return std::min(std::min(w, int64_t{kMaxSide}) * std::min(h, int64_t{kMaxSide}), kMaxDots);
}

}  // namespace

// Joins the pieces into the text an element shows. Fields are looked up in field_table, so
// draw_label must have filled it for this label. An undefined field adds nothing to the text; one
// without a value is noted and adds what it holds.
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
        // The number is tested before it indexes the table: one out of range is reported as not
        // defined, like an empty slot.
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
  // Pieces are charged as well as bytes, so that many pieces with empty text still use up the
  // budget.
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

// Moves the stepping counters on by `times` labels at once: a count of 10 with step 2 and times 5
// becomes 20. A counter whose result would not fit keeps its old value and gets a note, and the
// others still move.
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

// With a stepping counter each set is a label of its own; otherwise one label stands for them all.
// 5 sets of 2 copies give five labels with 2 copies each in the first case, and one label with 10
// copies in the second.
void Printer::State::print(int64_t sets, int64_t copies) {
  if (values_awaited > values_read)
    note(Note::Kind::LostTrack,
         "printed before all " + std::to_string(values_awaited) + " values arrived");
  values_awaited = values_read = 0;
  const int64_t distinct = has_stepping_counters() ? sets : 1;
  // Labels still being drawn on the pool are counted here too, since draw_on_pool enters them in
  // the report when it hands them over.
  const int64_t room =
      std::max<int64_t>(0, options.max_images_per_job - int64_t(report.labels.size()));
  const int64_t drawn = std::min<int64_t>({distinct, options.max_images_per_print, room});
  if (drawn < distinct)
    note(Note::Kind::Skipped, std::to_string(distinct - drawn) + " labels of a print of " +
                                  std::to_string(sets) + " not drawn" +
                                  (drawn == room ? " (the job's images are at their limit)" : ""));
  // Read once, so that the labels of one print show the same time however long they take to draw.
  const std::tm clock = now();
  // Stepping by ones and stepping in one jump differ near the limit of the range: one below the
  // largest count with step 1, three single steps reach the largest count and stop there, while a
  // jump of 3 does not fit and moves nothing.
  int64_t k = 0;
  if (!drawing) {
    // A follower steps the counters as the drawer does, a label at a time.
    for (; k < drawn; ++k) step_counters(1);
  }
  for (; k < drawn && may_draw_now(); ++k) {
    draw_label(distinct == 1 ? sets * copies : copies, clock);
    step_counters(1);
  }
  if (k < drawn && drawing)
    note(Note::Kind::Skipped, std::to_string(drawn - k) + " labels of a print of " +
                                  std::to_string(sets) +
                                  " not drawn: the job has drawn all the dots it may");
  // Labels not drawn still move the counters, so that the next print goes on from the right value:
  // 100 sets with 10 drawn leave a jump of 90.
  if (distinct > k) step_counters(distinct - k);
  // Counted up to the largest count, where a job of many huge prints stops rather than wraps.
  if (__builtin_add_overflow(report.printed, uint64_t(sets) * uint64_t(copies), &report.printed))
    report.printed = UINT64_MAX;
  recall_printed = true;
}

namespace {

// The data an element fills in when it is drawn, if it has any.
const std::vector<DataPiece>* data_of(const Element& e) {
  // The result points into the element, and is null for boxes, bars and graphics, which have no
  // text to fill in.
  if (const auto* t = std::get_if<TextElement>(&e)) return &t->data;
  if (const auto* b = std::get_if<BarcodeElement>(&e)) return &b->data;
  if (const auto* s = std::get_if<SymbolElement>(&e)) return &s->data;
  return nullptr;
}

}  // namespace

// With `kept` set the drawing runs on a pool thread, where the report must not be touched: the
// note is stored with the element's line, and take_back_one records it on the printer's thread.
// Without it the note goes straight to the report. count and charge divide the same way.
void Printer::State::Drawer::note(Note::Kind kind, std::string text, bool fault) {
  if (!kept) return state.note(kind, std::move(text), fault);
  kept->notes.push_back({kind, line, std::move(text), fault});
}

void Printer::State::Drawer::count(std::string kind) {
  if (!kept) return state.count(kind);
  kept->counted.push_back(std::move(kind));
}

void Printer::State::Drawer::charge(int64_t dots) {
  if (kept)
    kept->charged += dots;
  else
    state.dots_left -= dots;
}

// Offers the label to the pool first and draws it here when that is refused. This path tests the
// budget before each element, so it needs the true dots_left, which is known once the labels in
// flight have been taken back.
void Printer::State::draw_label(int64_t copies, const std::tm& clock) {
  // Filled before draw_on_pool, since both ways of drawing resolve fields through it. The pointers
  // are taken anew for each label, and where two fields share kind and number the later one takes
  // the slot.
  field_table = {};
  for (size_t i = 0; i < field_count(); ++i) {
    Field& f = field_at(i);
    field_table[f.counter][size_t(f.number)] = &f;
  }
  if (draw_on_pool(copies, clock)) return;
  // Here each element's drawing may find the job's dots spent: drawn where every label
  // before it is done.
  drain();
  PrintedLabel label;
  auto [spare, cleared] = take_spare();
  Canvas canvas(static_cast<int>(options.forced_width ? options.forced_width : width),
                static_cast<int>(options.forced_length ? options.forced_length : length),
                std::move(spare), cleared);
  if (options.record_strokes) canvas.record(&label.strokes);
  encode_ahead(clock);
  Drawer d{*this, fonts, nullptr};
  int elements = 0;
  for (LabelProgram* program : {&recalled, &free})
    for (const PlacedElement& e : program->elements) {
      // Notes carry the current line, so it is set to the one that placed the element while that
      // is drawn, then put back to the line being handled.
      const uint64_t saved = line;
      line = e.line;
      // Each element is charged what it covers; once the job's dots are spent, the rest of
      // its elements are left out.
      if (may_draw()) {
        // The cost of a picture is known after it is drawn, so an element begun with few dots left
        // is still drawn whole, and the ones after it are left out.
        dots_left -= kElementDots;
        const std::vector<DataPiece>* pieces = data_of(e.element);
        elements +=
            draw(canvas, e.element, pieces ? resolve(*pieces, clock) : std::string(), d) ? 1 : 0;
        if (canvas.take_clipped())
          note(Note::Kind::Skipped, "dots outside the label left out", true);
      } else {
        note(Note::Kind::Skipped, "elements left out: the job has drawn all the dots it may");
      }
      line = saved;
    }
  // The entries point at elements of the two programs, so they are dropped before those can
  // change.
  ahead.clear();
  label.number = ++labels_printed;
  label.copies = static_cast<int>(std::min<int64_t>(copies, INT32_MAX));
  finish_label(std::move(canvas), label, d);
  for (size_t i = 0; i < std::min(field_count(), kMaxListedFields); ++i) {
    const Field& f = field_at(i);
    label.fields.push_back(field_name(f) + "=" + printable(f.counter ? counter_text(f) : f.value));
  }
  const int left_out = static_cast<int>(field_count() - label.fields.size());
  // The entry copies what it needs from the label before the sink takes the label away.
  report.labels.push_back(LabelReport{label.number, label.image.width, label.image.height,
                                      label.copies, elements, label.fields, left_out});
  if (sink) sink(std::move(label));
}

// Takes the picture out of the canvas, turns it if the label prints upside down, and charges the
// larger of the picture and what the canvas held. The held dots are read first, because take_image
// gives the canvas up.
void Printer::State::finish_label(Canvas&& canvas, PrintedLabel& label, Drawer& d) {
  label.upside_down = upside_down;
  const int64_t held = int64_t(canvas.held_dots());
  label.image = std::move(canvas).take_image();
  if (label.upside_down) label.image = label.image.half_turn();
  d.charge(std::max(int64_t(label.image.dots.size()), held));
}

// Hands the label to the pool if the budget covers the most it could cost, and returns false when
// the caller has to draw it. A pool thread cannot stop at the point where the dots run out, so the
// worst case is reserved beforehand in in_flight_bound and replaced by the true charge in
// take_back_one.
bool Printer::State::draw_on_pool(int64_t copies, const std::tm& clock) {
  WorkPool* pool = options.labels_on_pool ? WorkPool::shared() : nullptr;
  if (!pool || !may_draw()) return false;
  // The most the label may charge: what it covers, and for its text, barcodes and symbols the
  // largest picture an element may have, with what their data costs.
  LabelWork work{static_cast<int>(options.forced_width ? options.forced_width : width),
                 static_cast<int>(options.forced_length ? options.forced_length : length),
                 upside_down,
                 {},
                 {},
                 {},
                 {},
                 false};
  int64_t bound = kMaxDots;  // the label's picture
  for (LabelProgram* program : {&recalled, &free})
    for (const PlacedElement& e : program->elements) {
      bound += kElementDots;
      if (const std::vector<DataPiece>* pieces = data_of(e.element)) {
        // Resolved quietly because the label may yet be refused and drawn by draw_label; notes and
        // charges made here would then appear twice.
        const auto bytes = int64_t(resolve(*pieces, clock, true).size());
        // Mirrors the charges made elsewhere: one dot a byte and kPieceDots a piece in resolve,
        // kSymbolByteDots a byte in draw, and the picture itself. A new charge there has to be
        // added here, or the bound no longer holds.
        bound += kMaxDots + bytes * (kSymbolByteDots + 1) + int64_t(pieces->size()) * kPieceDots;
      } else if (const auto* box = std::get_if<BoxElement>(&e.element)) {
        bound += covered_dots(std::abs(box->x2 - box->x), std::abs(box->y2 - box->y));
      } else if (const auto* bar = std::get_if<BarElement>(&e.element)) {
        bound += covered_dots(bar->w, bar->h);
      } else if (const auto found = graphics.find(std::get<GraphicElement>(e.element).name);
                 found != graphics.end()) {
        bound += int64_t(found->second.dots.size());
      }
    }
  // Labels on the pool come back until the job's dots are known well enough, or all are back
  // and the label is drawn here, element by element.
  while (!in_flight.empty() && dots_left - in_flight_bound - bound <= 0) take_back_one();
  // With 100 dots left, 60 reserved and a bound of 50, 100 - 60 - 50 = -10 makes the loop take a
  // label back. If that one had reserved the 60 and charged 20, 80 - 0 - 50 = 30 remains and this
  // label may go.
  if (dots_left - in_flight_bound - bound <= 0) return false;
  // Its fields are filled in now, with what they notice kept for its place in the report.
  for (LabelProgram* program : {&recalled, &free})
    for (const PlacedElement& e : program->elements) {
      // The element is copied and its text resolved here, so that the pool thread depends on
      // neither the programs nor the counters, which step as soon as this returns.
      work.elements.push_back(e);
      work.data_notes.emplace_back();
      const std::vector<DataPiece>* pieces = data_of(e.element);
      struct Keeping {  // the notes go back to the report however the resolve ends
        State& s;
        uint64_t saved_line;
        ~Keeping() { s.keeping = nullptr, s.line = saved_line; }
      } keep{*this, line};
      line = e.line;
      // This points into data_notes, which may move when it grows; `keep` resets it at the end of
      // each turn, before the next emplace_back.
      keeping = &work.data_notes.back();
      work.data.push_back(pieces ? resolve(*pieces, clock) : std::string());
    }
  // The picture's likely size, for the memory limit below; without both sides the largest picture
  // is assumed.
  const int64_t dots = work.width > 0 && work.length > 0
                           ? std::min(int64_t{work.width} * work.length, kMaxDots)
                           : kMaxDots;
  // Limits how many labels and dots are held at once. With nothing in flight the label goes ahead
  // whatever its size.
  while (!in_flight.empty() &&
         (in_flight.size() >= kMostInFlight || in_flight_dots + dots > kMostInFlightDots))
    take_back_one();
  std::tie(work.spare, work.cleared) = take_spare();
  // The number and the place in the report are given now, in print order. Width, height and
  // element count stay 0 until take_back_one fills them in.
  LabelReport entry{
      ++labels_printed, 0, 0, static_cast<int>(std::min<int64_t>(copies, INT32_MAX)), 0, {}, 0};
  // The values are listed before print steps the counters, so they match the text already
  // resolved.
  for (size_t i = 0; i < std::min(field_count(), kMaxListedFields); ++i) {
    const Field& f = field_at(i);
    entry.fields.push_back(field_name(f) + "=" + printable(f.counter ? counter_text(f) : f.value));
  }
  entry.fields_left_out = static_cast<int>(field_count() - entry.fields.size());
  report.labels.push_back(entry);
  in_flight_bound += bound;
  in_flight_dots += dots;
  in_flight.push_back(
      InFlight{pool->run([this, work = std::move(work)]() mutable { return draw_pooled(work); }),
               bound,
               dots,
               report.labels.size() - 1,
               {}});
  take_back_ready();
  return true;
}

// Runs on a pool thread and gathers notes, counts and charges in its result. It reads the options,
// graphics and soft fonts through the shared state without a lock, so these must not change while
// a label is in flight; drain waits until none is.
Printer::State::DrawnLabel Printer::State::draw_pooled(LabelWork& work) {
  // Each pool thread draws text with a rasteriser of its own: the same face gives the same dots.
  thread_local ResidentFonts own_fonts;
  DrawnLabel out;
  Drawer d{*this, own_fonts, &out};
  Canvas canvas(work.width, work.length, std::move(work.spare), work.cleared);
  if (options.record_strokes) canvas.record(&out.label.strokes);
  for (size_t i = 0; i < work.elements.size(); ++i) {
    d.line = work.elements[i].line;
    // Notes from filling in the data come before those from drawing the same element, the order
    // draw_label gives them.
    for (KeptNote& n : work.data_notes[i]) out.notes.push_back(std::move(n));
    d.charge(kElementDots);
    out.elements += draw(canvas, work.elements[i].element, work.data[i], d) ? 1 : 0;
    if (canvas.take_clipped()) d.note(Note::Kind::Skipped, "dots outside the label left out", true);
  }
  out.label.upside_down = work.upside_down;
  const int64_t held = int64_t(canvas.held_dots());
  out.label.image = std::move(canvas).take_image();
  if (work.upside_down) out.label.image = out.label.image.half_turn();
  d.charge(std::max(int64_t(out.label.image.dots.size()), held));
  return out;
}

// Settles the oldest label in flight, waiting for it if need be. Taking from the front keeps
// notes, counts and pictures in print order even when a later label is finished first.
void Printer::State::take_back_one() {
  InFlight f = std::move(in_flight.front());
  in_flight.pop_front();
  DrawnLabel drawn = f.drawn.get();
  // The true charge replaces the reserve: a label that reserved 60 dots and used 20 gives 40 back
  // to the labels that follow.
  dots_left -= drawn.charged;
  in_flight_bound -= f.bound;
  in_flight_dots -= f.dots;
  for (const KeptNote& n : drawn.notes) record_note(n);
  for (const std::string& kind : drawn.counted) count(kind);
  // Found by index, since the report's vector may have moved its entries as later labels were
  // added.
  LabelReport& entry = report.labels[f.report_index];
  entry.width = drawn.label.image.width;
  entry.height = drawn.label.image.height;
  entry.elements = drawn.elements;
  drawn.label.number = entry.number;
  drawn.label.copies = entry.copies;
  drawn.label.fields = entry.fields;
  if (sink) sink(std::move(drawn.label));
  for (const KeptNote& n : f.after) record_note(n);
}

// Takes back finished labels without waiting. It stops at the first one still being drawn, even if
// others behind it are done, to keep the order.
void Printer::State::take_back_ready() {
  while (!in_flight.empty() &&
         in_flight.front().drawn.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    take_back_one();
}

void Printer::State::drain() {
  while (!in_flight.empty()) take_back_one();
}

// dots_left does not yet show what the labels in flight will charge. Waiting for them is needed
// only when their reserves could use it up: with 100 left and 100 reserved they are drained, and
// if they charged 30, 70 remain to draw with.
bool Printer::State::may_draw_now() {
  if (!in_flight.empty() && dots_left - in_flight_bound <= 0) drain();
  return may_draw();
}

// Offers the label's first barcodes and symbols to the pool, so that they can be encoded while the
// elements before them are drawn. An element passed over here loses nothing: draw finds no entry
// and encodes it itself.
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
      // A running total for the comparison with dots_left; the budget itself is charged in draw.
      charge += int64_t(a.data.size()) * kSymbolByteDots;
      if (charge >= dots_left) return;
      if (b) {
        // The task owns copies of the type and the data, so it does not depend on the element or
        // on `ahead`, whose entries are moved about.
        a.linear = pool->offer(
            [type = std::string(b->type), data = a.data] { return encode_linear(type, data); });
      } else {
        a.symbol = pool->offer(
            [kind = s->kind, options = s->options, data = a.data, dpi = this->options.dpi] {
              // The views are built inside the task, so that they refer to its own copy of the
              // options.
              std::vector<std::string_view> view(options.begin(), options.end());
              return draw_2d(kind, view, data, dpi);
            });
      }
      ahead.push_back(std::move(a));
    }
}

// Both the element and its text must match, so an encoding of other data is not used. The pointer
// is good until `ahead` next changes.
Printer::State::Ahead* Printer::State::made_ahead(const Element& element, const std::string& data) {
  for (Ahead& a : ahead)
    if (a.element == &element && a.data == data) return &a;
  return nullptr;
}

// Draws one element from data already resolved and returns whether it counts as drawn. It runs on
// the printer's thread and on pool threads alike, so notes, counts and charges go through `d`, not
// straight to the state.
bool Printer::State::draw(Canvas& canvas, const Element& element, const std::string& data,
                          Drawer& d) {
  if (const auto* t = std::get_if<TextElement>(&element)) return draw_text(canvas, *t, data, d);
  // Encodings made ahead belong to the printer's thread; a pool thread encodes for itself.
  const auto ahead_of = [&](const std::string& with) {
    return d.kept ? nullptr : made_ahead(element, with);
  };
  if (const auto* b = std::get_if<BarcodeElement>(&element)) {
    LinearBarcode barcode{b->type, b->narrow, b->wide, b->height, b->human, data};
    d.charge(int64_t(barcode.data.size()) * kSymbolByteDots);
    std::shared_ptr<const LinearEncoding> encoded;
    if (Ahead* a = ahead_of(barcode.data); a && a->linear) encoded = a->linear->take();
    Symbol s = draw_linear(barcode, d.fonts, options.dpi, encoded.get());
    d.charge(int64_t(s.mask.dots.size()));
    for (const std::string& problem : s.notes)
      d.note(Note::Kind::Approximated, "barcode " + printable(b->type) + ": " + problem);
    // Data its known type cannot hold is refused in the words of the library's validation.
    if (!s.refusal.empty() && find_linear_type(b->type))
      d.note(Note::Kind::Refused, "barcode " + barcode_data_verdict(b->type, s.refusal).text(),
             true);
    else if (!s.refusal.empty())
      d.note(Note::Kind::Skipped, "barcode " + printable(b->type) + ": " + s.refusal, true);
    if (s.mask.empty()) d.note(Note::Kind::Skipped, "a barcode larger than the preview draws");
    canvas.draw(s.mask, b->x, b->y, b->turns, Ink::Black, true);
    d.count("barcode " + s.symbology);
    return !s.mask.empty();
  }
  if (const auto* s = std::get_if<SymbolElement>(&element)) {
    std::vector<std::string_view> options_view(s->options.begin(), s->options.end());
    d.charge(int64_t(data.size()) * kSymbolByteDots);
    Ahead* a = ahead_of(data);
    Symbol symbol =
        a && a->symbol ? a->symbol->take() : draw_2d(s->kind, options_view, data, options.dpi);
    d.charge(int64_t(symbol.mask.dots.size()));
    for (const std::string& problem : symbol.notes) d.note(Note::Kind::Approximated, problem);
    if (!symbol.refusal.empty()) d.note(Note::Kind::Skipped, symbol.refusal, true);
    if (symbol.mask.empty()) d.note(Note::Kind::Skipped, "a symbol larger than the preview draws");
    canvas.draw(symbol.mask, s->x, s->y, symbol.quarter_turns, Ink::Black, true);
    if (!symbol.symbology.empty()) d.count(symbol.symbology);
    return !symbol.mask.empty();
  }
  if (const auto* box = std::get_if<BoxElement>(&element)) {
    // The box's outer edge runs from (x, y) to the end point, exclusive; lines grow inwards.
    const int64_t x0 = std::min(box->x, box->x2), x1 = std::max(box->x, box->x2);
    const int64_t y0 = std::min(box->y, box->y2), y1 = std::max(box->y, box->y2);
    // Lines thicker than the box are cut to its size, so they do not reach past the opposite edge.
    const int64_t tw = std::min(box->thickness, x1 - x0), th = std::min(box->thickness, y1 - y0);
    // The whole area is charged, though just the border is inked. draw_on_pool reserves the same
    // figure, so the two must agree.
    d.charge(covered_dots(x1 - x0, y1 - y0));
    // A box from (10, 20) to (110, 70) with thickness 4 gets 100 x 4 bars at y 20 and y 66, then 4
    // x 42 sides from y 24, between the bars, so that no dot is inked twice.
    canvas.rect(x0, y0, x1 - x0, th, Ink::Black);
    canvas.rect(x0, y1 - th, x1 - x0, th, Ink::Black);
    canvas.rect(x0, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
    canvas.rect(x1 - tw, y0 + th, tw, y1 - y0 - 2 * th, Ink::Black);
    d.count("box");
    return true;
  }
  if (const auto* bar = std::get_if<BarElement>(&element)) {
    d.charge(covered_dots(bar->w, bar->h));
    canvas.rect(bar->x, bar->y, bar->w, bar->h, bar->ink);
    d.count(bar->ink == Ink::Black ? "line" : bar->ink == Ink::Xor ? "xor line" : "white line");
    return true;
  }
  const auto& g = std::get<GraphicElement>(element);
  // Looked up when the label is drawn, so the graphic stored under the name at that moment is the
  // one used.
  const auto found = graphics.find(g.name);
  if (found == graphics.end()) {
    d.note(Note::Kind::Skipped, "graphic \"" + printable(g.name) + "\" is not stored", true);
    return false;
  }
  d.charge(int64_t(found->second.dots.size()));
  canvas.draw(found->second, g.x, g.y, 0, Ink::Black);
  d.count("graphic");
  return true;
}

// A font named by a single lowercase letter is a stored soft font; other names must be numbers of
// a resident font. A font that is not found leaves the text out with a note, and the element is
// not counted.
bool Printer::State::draw_text(Canvas& canvas, const TextElement& t, const std::string& text,
                               Drawer& d) {
  Mask mask;
  if (t.font.size() == 1 && t.font[0] >= 'a' && t.font[0] <= 'z') {
    const auto found = soft_fonts.find(t.font[0]);
    if (found == soft_fonts.end()) {
      d.note(Note::Kind::Skipped, "text in soft font " + t.font + ", which is not stored", true);
      return false;
    }
    std::string missing;
    mask = draw_soft_text(found->second, text, t.h, t.v, missing);
    if (!missing.empty())
      d.note(Note::Kind::Skipped, "soft font " + t.font + " lacks " + printable(missing));
    d.count("soft-font text");
  } else {
    const auto number = to_number(t.font);
    // Clamped before the cast, because a number such as 4294967298 would otherwise narrow to 2 and
    // pick another font.
    const auto cell =
        number ? resident_cell(static_cast<int>(std::clamp<int64_t>(*number, -1, 6)), options.dpi)
               : std::nullopt;
    if (!cell) {
      d.note(Note::Kind::Skipped,
             "text in font " + printable(t.font) + ", which the printer model lacks", true);
      return false;
    }
    // The character set is dereferenced here, so a text element in a resident font must have one.
    mask = d.fonts.draw(text, *t.charset, *cell, t.h, t.v);
    if (!d.fonts.ready()) {
      d.note(Note::Kind::Approximated, "no monospaced face installed: text drawn as boxes");
    } else {
      const std::string& file = d.fonts.face_file();
      // Names the file without its folders. Where the path has no slash, rfind gives npos, npos +
      // 1 wraps to 0 and the whole name is kept.
      d.note(Note::Kind::Approximated,
             "resident font " + t.font + " drawn with " + file.substr(file.rfind('/') + 1));
    }
    d.count("text");
  }
  d.charge(int64_t(mask.dots.size()));
  // The whole mask is inverted, so the ground around the letters turns black and the letters
  // white.
  if (t.reversed) mask.invert();
  canvas.draw(mask, t.x, t.y, t.turns, t.reversed ? Ink::Copy : Ink::Black);
  return true;
}

}  // namespace kovapreview
