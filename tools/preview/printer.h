// A KOVA printer that draws: executes jobs and hands over an image of every label printed.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/canvas.h"
#include "preview/report.h"

namespace kovapreview {

struct PrinterOptions {
  int dpi = 203;                     // 203 or 300 dots per inch
  std::optional<std::tm> clock;      // the time TD and TT fields print; the local time if empty
  int max_images_per_print = 100;    // images drawn for one print command; the rest are counted
  int max_images_per_job = 1000;     // images drawn between two finish() calls; likewise
  size_t memory_bytes = 256u << 20;  // what the stored graphics, fonts and forms may take
  // Dots a job may draw and write out between two finish() calls: label images, elements and
  // graphics decoded, and for what the work takes, 1024 more for each element, 256 for each
  // piece of its data, one for each byte of it, and 1024 for each byte a barcode or symbol
  // encodes. Elements and labels beyond are left out and reported, so that a short job cannot
  // draw for hours.
  int64_t max_dots_per_job = 4'000'000'000;
  // Stored form lines that recalls may replay between two finish() calls, a long line counting
  // once more for each 64 bytes it holds; a recall beyond is skipped and reported, so that a
  // few lines recalling a large form cannot run for hours.
  int64_t max_recalled_lines_per_job = 10'000'000;
  // A size every label is drawn at, whatever q and Q say (0: as the job says).
  int forced_width = 0, forced_length = 0;
  // Whether labels carry their drawings as strokes too (for PDF and SVG).
  bool record_strokes = false;
  // Seconds a job may draw between two finish() calls (0: no bound); once they are spent the
  // job is treated as having drawn all its dots, and the report says so.
  double max_seconds_per_job = 0;
  // Set from another thread to end the job's drawing as its time bound does.
  const std::atomic<bool>* cancel = nullptr;
  // Whether labels are drawn on the work pool while the printer reads on (taken back in
  // order, the same pictures and report); off where several printers already draw at once.
  bool labels_on_pool = true;
};

struct PrintedLabel {
  int number = 0;  // 1-based, in the order printed since the printer was made
  Mask image;
  std::vector<Stroke> strokes;  // with PrinterOptions::record_strokes: what drew the image
  bool upside_down = false;     // the image was turned by half a turn after the strokes
  int copies = 1;
  std::vector<std::string> fields;  // "C0=0002", "V00=Smith"; a long value is shown cut, and
                                    // the first 100 fields only
};

class Printer {
 public:
  explicit Printer(PrinterOptions options = {});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Called with each label as it is printed; the label is the sink's to keep.
  void on_label(std::function<void(PrintedLabel&&)> sink);

  // Memory the next label may be drawn in (a picture the sink has done with). `cleared`: its
  // dots are all white already, so the canvas need not clear them again.
  void recycle(std::vector<uint8_t>&& dots, bool cleared = false);

  // With drawing off, the printer executes jobs as with it (what it stores, its settings, its
  // counters) but draws no label: a printer that follows the jobs another one draws, so that
  // both hold the same for the next job. The one decision that hangs on what the drawing took
  // (whether a graphic download is still decoded once the job's dots are spent) is asked of
  // `gate` with this printer's own answer; the follower returns the drawer's.
  void set_drawing(bool draw);
  void set_download_gate(std::function<bool(bool dots_left)> gate);

  // Executes every complete command of the bytes (with what an earlier call left over).
  void feed(std::string_view bytes);
  // The end of the stream: executes what is left, reporting a command cut short. The printer
  // keeps its stored graphics, fonts and forms and its settings for the next job; the report
  // starts afresh.
  void finish();

  // What was noticed since the last finish (or take_report).
  const Report& report() const;
  Report take_report();

  // What the printer holds, by name.
  std::vector<std::string> stored_graphics() const;
  std::vector<std::string> stored_forms() const;
  std::vector<char> stored_fonts() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Executes a whole job on a fresh printer and returns the labels it printed.
std::vector<PrintedLabel> render_job(std::string_view job, const PrinterOptions& options,
                                     Report* report = nullptr);

}  // namespace kovapreview
