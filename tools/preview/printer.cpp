/*
 * Executes a job's byte stream, which may arrive in pieces of any size. Bytes gather in a pending
 * buffer, from which complete tokens are cut and executed in order; a partial one waits for the
 * next piece. A line is taken as an awaited value, as part of a form being stored or as a command.
 * What is noticed on the way ends up in a report that merges repeats. Finishing a job flushes the
 * buffer and renews the per-job limits, while stored graphics, forms and fonts remain.
 */
#include "preview/printer.h"

#include <algorithm>
#include <cstdio>

#include "preview/printer_state.h"

namespace kovapreview {

// A note goes to the list being kept, if there is one, else to the newest label in flight, else
// straight into the report. The line number is taken now, because reading may have moved on by the
// time the note is recorded.
void Printer::State::note(Note::Kind kind, std::string text, bool fault) {
  if (keeping) return keeping->push_back({kind, line, std::move(text), fault});
  if (!in_flight.empty())
    return in_flight.back().after.push_back({kind, line, std::move(text), fault});
  record_note({kind, line, std::move(text), fault});
}

void Printer::State::record_note(const KeptNote& n) {
  // Notes may carry what the job wrote (a barcode's type, a libzint message about its data).
  std::string text = printable(n.text, kMaxNoteText);
  const std::string key = std::string(kind_name(n.kind)) + text;
  // Looked up before the limit below, so a note already listed goes on counting its repeats when
  // the report is full. It keeps the line of its first appearance.
  if (const auto found = note_index.find(key); found != note_index.end()) {
    ++report.notes[found->second].repeats;
    return;
  }
  if (report.notes.size() >= kMaxNotes) {
    ++report.notes_left_out;
    return;
  }
  // The index is the place the note is about to take, so this must come before the push_back.
  note_index.emplace(key, report.notes.size());
  // Unknown commands and lost track are faults whatever the caller passed.
  const bool fault = n.fault || n.kind == Note::Kind::Unknown || n.kind == Note::Kind::LostTrack;
  report.notes.push_back(Note{n.kind, n.line, std::move(text), 1, fault});
}

void Printer::State::run(bool at_end) {
  size_t pos = 0;
  while (pos < pending.size()) {
    // This view points into the pending buffer, so the buffer must not change inside the loop;
    // what was consumed is erased once, at the end.
    const std::string_view data = std::string_view(pending).substr(pos);
    // Asked afresh for each token, since executing the previous one may have started or ended a
    // wait for values.
    const Token t = next_token(data, at_end, values_awaited > values_read);
    if (t.kind == Token::Kind::NeedMore || t.size == 0) break;
    pos += t.size;
    execute(t);
    // Counted after executing, so that notes carry the line on which the token starts.
    line += static_cast<uint64_t>(std::count(data.begin(), data.begin() + ptrdiff_t(t.size), '\n'));
    // The token's bytes beyond its text count as data already taken: with 1000 declared, a size of
    // 110 and a text of 10, 900 are still to be skipped.
    if (t.oversized && t.declared > t.size - t.text.size()) {
      skip = t.declared - (t.size - t.text.size());
      if (at_end) note(Note::Kind::LostTrack, "the job ends inside a graphic download");
    }
    // Drops what has already arrived; feed() drops the rest as it comes.
    while (skip > 0 && pos < pending.size()) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(skip, pending.size() - pos));
      pos += n, skip -= n;
    }
  }
  pending.erase(0, pos);
}

void Printer::State::execute(const Token& t) {
  switch (t.kind) {
    case Token::Kind::Graphic:
      return store_graphic(t);
    case Token::Kind::SoftFont:
      return store_soft_font(t);
    case Token::Kind::Line:
      if (t.overlong) note(Note::Kind::LostTrack, "a line longer than 1 MiB, cut");
      // While values are awaited a line is data, even if it reads like a command.
      return values_awaited > values_read ? take_value(t.text) : execute_line(t.text);
    case Token::Kind::NeedMore:
      return;
  }
}

void Printer::State::execute_line(std::string_view text) {
  if (text.empty()) return;
  // While a form is stored, store_line decides whether the line ends here or is also executed.
  if (storing && !store_line(text)) return;
  const CommandLine c = parse_command(text);
  if (c.name.empty()) {
    note(Note::Kind::Unknown, "command " + printable(text.substr(0, 12)) + " skipped");
    return;
  }
  dispatch(c, text);
}

Printer::Printer(PrinterOptions options) : state_(std::make_unique<State>(std::move(options))) {}
Printer::~Printer() {
  // Labels still on the pool read the printer: they end before it goes.
  for (auto& f : state_->in_flight) f.drawn.wait();
}

void Printer::on_label(std::function<void(PrintedLabel&&)> sink) { state_->sink = std::move(sink); }

void Printer::recycle(std::vector<uint8_t>&& dots, bool cleared) {
  State& s = *state_;
  // A refused buffer is not moved from, so it stays with the caller. Capacity is what counts
  // against the limit, being the memory really held.
  if (dots.empty() || s.spares.size() >= State::kMostSpares ||
      s.spare_bytes + dots.capacity() > State::kMostSpareBytes)
    return;
  s.spare_bytes += dots.capacity();
  s.spares.emplace_back(std::move(dots), cleared);
}

void Printer::set_drawing(bool draw) { state_->drawing = draw; }

void Printer::set_download_gate(std::function<bool(bool)> gate) {
  state_->download_gate = std::move(gate);
}

// Setting dots_left to 0 makes the refusal last: later calls stop at the first test, so the reason
// is noted once, until finish() refills the dots.
bool Printer::State::may_draw() {
  if (dots_left <= 0) return false;
  if (options.cancel && options.cancel->load(std::memory_order_relaxed)) {
    dots_left = 0;
    note(Note::Kind::Skipped, "the rest of the job left out: the server is stopping");
    return false;
  }
  if (options.max_seconds_per_job > 0) {
    const auto now = std::chrono::steady_clock::now();
    // The time runs from the first call that gets this far, not from the job's first byte.
    if (!job_started) job_started = now;
    if (std::chrono::duration<double>(now - *job_started).count() > options.max_seconds_per_job) {
      dots_left = 0;
      char limit[32];
      std::snprintf(limit, sizeof limit, "%g", options.max_seconds_per_job);
      note(Note::Kind::Skipped, std::string("the rest of the job left out: it has drawn for ") +
                                    limit + " s, the most a job may");
      return false;
    }
  }
  return true;
}

void Printer::feed(std::string_view bytes) {
  State& s = *state_;
  // The rest of an oversized download may span several calls: with 900 to skip, a piece of 400
  // bytes is dropped whole and leaves 500.
  while (s.skip > 0 && !bytes.empty()) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(s.skip, bytes.size()));
    bytes.remove_prefix(n);
    s.skip -= n;
  }
  s.pending.append(bytes);
  s.run(false);
  // Every label the bytes printed has reached the sink when feed returns.
  s.drain();
}

void Printer::finish() {
  State& s = *state_;
  if (s.skip > 0) s.note(Note::Kind::LostTrack, "the job ends inside a graphic download");
  s.skip = 0;
  s.run(true);
  s.drain();
  s.pending.clear();
  // A form without its end is dropped, not stored in part.
  if (s.storing) {
    s.note(Note::Kind::LostTrack,
           "the job ends while form \"" + State::printable(*s.storing) + "\" is stored (no FE)");
    s.storing.reset();
    s.storing_form = StoredForm{};
  }
  if (s.values_awaited > s.values_read)
    s.note(Note::Kind::LostTrack, "the job ends before all values after ? arrived");
  s.values_awaited = s.values_read = 0;
  // Reset only after the closing notes, which still carry the job's last line.
  s.line = 1;
  s.dots_left = s.options.max_dots_per_job;
  s.job_started.reset();
  s.recalled_lines_left = s.options.max_recalled_lines_per_job;
}

const Report& Printer::report() const {
  state_->drain();
  return state_->report;
}

Report Printer::take_report() {
  state_->drain();
  Report r = std::move(state_->report);
  state_->report = Report{};
  // The index holds positions in the report just handed over, so it must be emptied along with it.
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

// The report is taken after finish(), so that it includes the notes made at the job's end.
std::vector<PrintedLabel> render_job(std::string_view job, const PrinterOptions& options,
                                     Report* report) {
  Printer printer(options);
  std::vector<PrintedLabel> labels;
  printer.on_label([&](PrintedLabel&& l) { labels.push_back(std::move(l)); });
  printer.feed(job);
  printer.finish();
  if (report) *report = printer.take_report();
  return labels;
}

}  // namespace kovapreview
