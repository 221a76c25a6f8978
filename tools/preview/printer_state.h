// The inside of a Printer: what it keeps, the label being composed, and the steps that
// execute a job (printer.cpp: the stream; stored.cpp: downloads, forms and values;
// commands.cpp: the commands; label_drawing.cpp: printing and drawing).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/barcode.h"
#include "preview/character_set.h"
#include "preview/command.h"
#include "preview/downloaded_fonts.h"
#include "preview/element_rules.h"
#include "preview/label_program.h"
#include "preview/printer.h"
#include "preview/resident_font.h"
#include "preview/tokenizer.h"
#include "preview/work_pool.h"

namespace kovapreview {

// Distinct notes a report holds; further ones are counted.
inline constexpr size_t kMaxNotes = 400;
// What a note or a label's field shows of the job's own bytes (a line, a name, a value), and
// the longest note, so that the report stays small whatever the job holds.
inline constexpr size_t kMaxQuoted = 80;
inline constexpr size_t kMaxNoteText = 400;
// The fields a label's report lists; the rest are counted.
inline constexpr size_t kMaxListedFields = 100;
// What each stored graphic, font and form line costs beyond its bytes (its name and entry),
// so that many tiny downloads count against the printer's memory too.
inline constexpr size_t kEntryBytes = 64;
// Elements (by count and by what they take) and fields one label (the recalled form, or what
// is composed freely) holds.
inline constexpr size_t kMaxElements = 100'000;
inline constexpr size_t kMaxLabelBytes = 64u << 20;
inline constexpr size_t kMaxFields = 1000;
// What drawing costs beyond the dots it covers, charged to the job's dots so that they bound
// its time too: each element drawn, each piece and byte of its data, and each byte a barcode
// or symbol encodes (encoding a 2 KB QR Code takes as long as drawing some millions of dots).
inline constexpr int64_t kElementDots = 1024;
inline constexpr int64_t kPieceDots = 256;
inline constexpr int64_t kSymbolByteDots = 1024;
// Forms recalled inside a recalled form are not followed.
inline constexpr int kMaxRecallDepth = 1;

struct Printer::State {
  explicit State(PrinterOptions o)
      : options(std::move(o)),
        dots_left(options.max_dots_per_job),
        recalled_lines_left(options.max_recalled_lines_per_job) {}

  PrinterOptions options;
  std::function<void(PrintedLabel&&)> sink;
  // Memory for the next labels' canvases, each with whether it is all white already (a few, so
  // that labels on the pool find one each instead of fetching fresh memory).
  std::vector<std::pair<std::vector<uint8_t>, bool>> spares;
  size_t spare_bytes = 0;
  static constexpr size_t kMostSpares = 20;
  static constexpr size_t kMostSpareBytes = size_t{192} << 20;
  std::pair<std::vector<uint8_t>, bool> take_spare() {
    if (spares.empty()) return {};
    auto spare = std::move(spares.back());
    spares.pop_back();
    spare_bytes -= spare.first.capacity();
    return spare;
  }
  bool drawing = true;
  std::function<bool(bool)> download_gate;
  // When the job's drawing began, for its time bound (set at its first label or download).
  std::optional<std::chrono::steady_clock::time_point> job_started;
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
  const CharacterSet* charset = &default_character_set();  // of resident-font text (I)

  // What the printer keeps.
  std::map<std::string, Mask> graphics;
  std::map<char, SoftFont> soft_fonts;
  std::map<std::string, StoredForm> forms;
  size_t memory_used = 0;
  static size_t graphic_bytes(const std::string& name, const Mask& mask) {
    return name.size() + mask.dots.size() + kEntryBytes;
  }

  // The label being composed.
  LabelProgram recalled, free;
  bool recall_printed = false;  // a print since the form was recalled
  size_t values_awaited = 0, values_read = 0;
  std::optional<std::string> storing;  // the form whose lines are being stored
  StoredForm storing_form;
  int recall_depth = 0;
  int labels_printed = 0;
  int64_t dots_left = 0;  // of the job's drawing; set from the options at each job's start
  int64_t recalled_lines_left = 0;  // of the job's recalls; likewise
  // The fields by kind and number while a label is drawn (the last defined wins).
  std::array<std::array<Field*, kMaxFields>, 2> field_table{};

  // Whether the job may still draw: dots left, and its time and the cancel flag not spent
  // (either of which spends its dots, with a note).
  bool may_draw();

  // ----- Notes -----
  // `fault`: the note makes the job wrong for a strict preview (unknown commands and lines
  // the printer lost track of always do). While labels are drawn on the pool, a note waits
  // behind theirs, so that the report lists notes in the order they come whatever draws.
  void note(Note::Kind kind, std::string text, bool fault = false);
  struct KeptNote {
    Note::Kind kind;
    uint64_t line;
    std::string text;
    bool fault;
  };
  void record_note(const KeptNote& n);
  std::vector<KeptNote>* keeping = nullptr;  // where note() puts notes for later, when set

  // ----- The stream -----
  void run(bool at_end);
  void execute(const Token& t);
  void execute_line(std::string_view text);

  // ----- Downloads and stored things -----
  bool fits_memory(size_t bytes, const std::string& what);
  void store_graphic(const Token& t);
  void forget_graphic(const std::string& name);
  void store_soft_font(const Token& t);

  // Lines between FS and FE go into the form; FE ends it. Returns whether to execute the line.
  bool store_line(std::string_view text);
  void recall(const std::string& name);

  // ----- Values after "?" -----
  // The label's fields in the order they were defined: the recalled form's, then the others.
  size_t field_count() const { return recalled.fields.size() + free.fields.size(); }
  Field& field_at(size_t i) {
    return i < recalled.fields.size() ? recalled.fields[i]
                                      : free.fields[i - recalled.fields.size()];
  }
  void take_value(std::string_view text);

  // ----- Commands -----
  // The bytes as text: control and other bytes as \xNN, at most `most` of them (then "...").
  static std::string printable(std::string_view s, size_t most = kMaxQuoted);
  std::optional<int64_t> number(const CommandLine& c, size_t i, int64_t low, int64_t high,
                                const char* what);

  // The element data: the parameters from `from` on, joined again by their commas.
  std::vector<DataPiece> data_from(const CommandLine& c, size_t from);
  void setting(std::string_view text) { note(Note::Kind::Setting, printable(text)); }
  // The label as the job has set it, for the element rules.
  LabelArea area() const { return {width, length, ref_x, ref_y}; }
  // An element rule's finding, noted as what makes the job wrong.
  void refuse(const Finding& finding, std::string_view what);

  void dispatch(const CommandLine& c, std::string_view text, LabelProgram* into = nullptr);
  // A line to execute: the command taken apart, its text, and what it composes into (the
  // label, or the stored form being recalled, `into`).
  struct Command {
    const CommandLine& line;
    std::string_view text;
    LabelProgram& program;
    LabelProgram* into;
  };
  struct CommandRow {
    std::string_view name;
    void (State::*run)(const Command&);
  };
  static const std::vector<CommandRow>& command_table();
  // The commands, a handler each (commands.cpp).
  void text_line(const Command& m);
  void barcode_line(const Command& m);
  void symbol_line(const Command& m);
  void box_line(const Command& m);
  void bar_line(const Command& m);
  void graphic_line(const Command& m);
  void download_line(const Command& m);
  void forget_graphic_line(const Command& m);
  void forget_form_line(const Command& m);
  void store_form_line(const Command& m);
  void end_form_line(const Command& m);
  void recall_line(const Command& m);
  void values_line(const Command& m);
  void field_line(const Command& m);
  void clock_format_line(const Command& m);
  void clear_line(const Command& m);
  void print_line(const Command& m);
  void width_line(const Command& m);
  void length_line(const Command& m);
  void reference_line(const Command& m);
  void direction_line(const Command& m);
  void symbol_set_line(const Command& m);
  void configuration_line(const Command& m);
  void reset_line(const Command& m);
  void list_line(const Command& m);
  void add(LabelProgram& program, Element e);

  // ----- Printing -----
  std::string resolve(const std::vector<DataPiece>& pieces, const std::tm& now, bool quiet = false);
  // The label's barcodes and symbols, encoded on the work pool as its other elements are
  // drawn; each taken where its element is drawn with the same data.
  struct Ahead {
    const Element* element;
    std::string data;
    std::shared_ptr<Offered<std::shared_ptr<const LinearEncoding>>> linear;
    std::shared_ptr<Offered<Symbol>> symbol;
  };
  static constexpr size_t kMostAhead = 16;
  std::vector<Ahead> ahead;
  void encode_ahead(const std::tm& clock);
  Ahead* made_ahead(const Element& element, const std::string& data);
  std::tm now() const;
  void step_counters(int64_t times);
  bool has_stepping_counters();
  void print(int64_t sets, int64_t copies);
  void draw_label(int64_t copies, const std::tm& clock);
  void count(const std::string& kind) { ++report.drawn[kind]; }

  // What drawing a label's elements notices, counts and charges, and the fonts it draws
  // with: straight into the printer when the printer's thread draws, or kept for the printer
  // to take in order when a pool thread draws (which then reads only what the printer stores:
  // graphics, soft fonts, options).
  struct DrawnLabel {
    PrintedLabel label;
    std::vector<KeptNote> notes;
    std::vector<std::string> counted;
    int64_t charged = 0;
    int elements = 0;
  };
  struct Drawer {
    State& state;
    ResidentFonts& fonts;
    DrawnLabel* kept;  // null: straight into the printer
    uint64_t line = 0;
    void note(Note::Kind kind, std::string text, bool fault = false);
    void count(std::string kind);
    void charge(int64_t dots);
  };
  bool draw(Canvas& canvas, const Element& element, const std::string& data, Drawer& d);
  bool draw_text(Canvas& canvas, const TextElement& t, const std::string& text, Drawer& d);
  // The label's picture from its canvas, turned, charged and counted.
  void finish_label(Canvas&& canvas, PrintedLabel& label, Drawer& d);

  // Labels drawn on the pool while the printer executes the next commands: each label's
  // elements are known and its fields filled in when it prints, so only its drawing waits.
  // They are taken back in order (charges, notes, report, the sink). A label goes to the pool
  // only when the job's dots cannot run out in it, whatever the labels before it take, so
  // that every label draws exactly what it would one after another.
  struct LabelWork {
    int width, length;
    bool upside_down;
    std::vector<PlacedElement> elements;
    std::vector<std::string> data;                  // each element's, its fields filled in
    std::vector<std::vector<KeptNote>> data_notes;  // what filling them in noticed
    std::vector<uint8_t> spare;
    bool cleared;
  };
  struct InFlight {
    std::future<DrawnLabel> drawn;
    int64_t bound;  // the most its drawing may charge
    int64_t dots;   // the most its picture may hold
    size_t report_index;
    std::vector<KeptNote> after;  // the printer's notes since it went
  };
  std::deque<InFlight> in_flight;
  int64_t in_flight_bound = 0, in_flight_dots = 0;
  static constexpr size_t kMostInFlight = 16;
  static constexpr int64_t kMostInFlightDots = int64_t{192} << 20;
  bool draw_on_pool(int64_t copies, const std::tm& clock);
  DrawnLabel draw_pooled(LabelWork& work);
  void take_back_one();
  void take_back_ready();
  void drain();
  // may_draw(), once the labels on the pool are taken back if what they take could decide it.
  bool may_draw_now();
};

}  // namespace kovapreview
