// kova preview JOB: the labels a job prints, as PNG, PDF or SVG pictures, and a short report.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli.h"
#include "preview/image_writer.h"
#include "preview/png.h"
#include "preview/vector_output.h"

namespace kova {
namespace {

using kovapreview::Mask;
using kovapreview::PlacedLabel;
using kovapreview::PrintedLabel;

enum class Format { Png, Pdf, Svg };

struct FormatName {
  const char* name;
  Format format;
};
constexpr FormatName kFormats[] = {
    {"png", Format::Png}, {"pdf", Format::Pdf}, {"svg", Format::Svg}};

// Labels on a sheet: side by side in rows no wider than the largest picture, this far apart.
constexpr int kSheetGap = 24;
// What a sheet may hold; the labels beyond are left off it.
constexpr int64_t kMaxSheetDots = int64_t{256} << 20;

// What the command line chose. Output and preview_job keep it by reference, so it has to outlive
// both.
struct PreviewSettings {
  kovapreview::PrinterOptions printer;
  Format format = Format::Png;
  bool sheet = false;
  bool strict = false;
};

// A sheet of labels: where each sits, and the sheet's size.
struct Sheet {
  // labels[i] and placed[i] belong together: add() appends to both or to neither.
  std::vector<PrintedLabel> labels;
  std::vector<PlacedLabel> placed;
  int width = 0, height = 0;
  int left_off = 0;
  // Where the next label would start, the top of the current row and the height of its tallest
  // label so far.
  int row_x = 0, row_y = 0, row_height = 0;

  // Puts the label to the right of the last one, or at the start of a new row. All is computed in
  // locals first, so a label that does not fit changes nothing but the count left off.
  void add(PrintedLabel&& label) {
    const int w = label.image.width, h = label.image.height;
    int x = row_x, y = row_y;
    // After an 800 by 1200 label the next starts at x = 824; if it would pass kMaxSide, it goes to
    // x = 0, y = 0 + 1200 + 24 = 1224. The test x > 0 keeps a label that is too wide by itself
    // from wrapping at the start of a row.
    if (x > 0 && x + w > kovapreview::kMaxSide) x = 0, y = row_y + row_height + kSheetGap;
    // 64-bit, so that the product below cannot overflow an int.
    const int64_t sheet_w = std::max(width, x + w), sheet_h = std::max(height, y + h);
    if (sheet_w * sheet_h > kMaxSheetDots) {
      ++left_off;
      return;
    }
    // A new row forgets the height of the one above. This has to come before row_y is set, since
    // the comparison tells a new row from the very first label.
    if (x == 0 && y != row_y) row_height = 0;
    row_x = x + w + kSheetGap, row_y = y, row_height = std::max(row_height, h);
    width = int(sheet_w), height = int(sheet_h);
    labels.push_back(std::move(label));
    // The pointer stays null for now: `labels` may move its elements as it grows, which would
    // leave a stored address dangling. places() fills it in.
    placed.push_back({nullptr, x, y});
  }
  // The labels' places, once no label is added any more.
  const std::vector<PlacedLabel>& places() {
    // Refilled on each call, so calling it again is harmless; a later add() can make the pointers
    // stale.
    for (size_t i = 0; i < placed.size(); ++i) placed[i].label = &labels[i];
    return placed;
  }
  // Draws the sheet by copying each label row by row to its place. An empty sheet becomes a
  // picture of one dot, so that there is still an image to write. Row offsets are computed as
  // ptrdiff_t, as dots can be too many for an int.
  Mask picture() {
    Mask out(std::max(width, 1), std::max(height, 1));
    for (const PlacedLabel& p : places())
      for (int row = 0; row < p.label->image.height; ++row)
        std::copy_n(p.label->image.dots.begin() + ptrdiff_t(row) * p.label->image.width,
                    p.label->image.width,
                    out.dots.begin() + ptrdiff_t(p.y + row) * out.width + p.x);
    return out;
  }
};

// WIDTHxLENGTH in dots, or with "in" or "mm" after the length, in inches or millimetres at
// the printer's resolution.
std::optional<std::pair<int, int>> label_size(std::string_view text, int dpi) {
  // Dots per unit of the text: 1 without a suffix. At 203 dpi, 4x6in gives 812 by 1218 dots, and
  // 100x50mm gives 799.2 and 399.6, rounded to 799 by 400.
  double per_unit = 1;
  for (const auto& [suffix, dots] : {std::pair{"in", double(dpi)}, std::pair{"mm", dpi / 25.4}})
    if (text.size() > 2 && text.substr(text.size() - 2) == suffix) {
      per_unit = dots;
      text.remove_suffix(2);
    }
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  double sides[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string_view part = i == 0 ? text.substr(0, x) : text.substr(x + 1);
    // The number has to fill its whole part: in 4x6x2 the second part is "6x2", where parsing
    // stops at the x, so the text is refused. from_chars also ignores the locale, so the decimal
    // sign is a point everywhere.
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), sides[i]);
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
      return std::nullopt;
  }
  const int w = int(std::lround(sides[0] * per_unit)), l = int(std::lround(sides[1] * per_unit));
  // Written as !(side > 0) so that NaN, which from_chars can parse, is refused too. A positive
  // side that rounds to 0 dots fails w < 1 or l < 1, and the area is multiplied in 64 bits.
  if (!(sides[0] > 0) || !(sides[1] > 0) || w < 1 || l < 1 || w > kovapreview::kMaxSide ||
      l > kovapreview::kMaxSide || int64_t{w} * l > kovapreview::kMaxDots)
    return std::nullopt;
  return std::pair{w, l};
}

std::string job_file(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

// The pictures of a job: written as its labels are printed, or kept for the sheet until the
// end. Collects the paths written and the errors.
class Output {
 public:
  using ImageWriterResult = kovapreview::ImageWriter::Result;

  // pdf_ is built from dir_ and stem_, not from the parameters, which have been moved from by
  // then. That relies on dir_ and stem_ being declared before pdf_, as members are initialised in
  // the order of declaration.
  Output(const PreviewSettings& s, std::string dir, std::string stem, kovapreview::Printer& printer)
      : settings_(s),
        dir_(std::move(dir)),
        stem_(std::move(stem)),
        printer_(printer),
        writer_(
            [dpi = s.printer.dpi](const std::string& path, const Mask& image, std::string& error) {
              return kovapreview::write_png(path, image, dpi, error);
            }),
        pdf_(job_file(dir_, stem_ + ".pdf"), s.printer.dpi) {}

  // Called for each label as the printer hands it over. With a sheet, the format does not matter
  // yet: the label is kept and finish() writes it.
  void add(PrintedLabel&& label) {
    if (settings_.sheet) return sheet_.add(std::move(label));
    switch (settings_.format) {
      case Format::Png:
        // Encoded and written on the other cores while the printer draws on; the memory of a
        // picture written serves the next label.
        writer_.add(label_path(dir_, stem_, label.number, "png"), std::move(label.image));
        printer_.recycle(writer_.spare(), true);
        return;
      case Format::Pdf:
        pdf_.add_page(label.image.width, label.image.height, {{&label, 0, 0}});
        return;
      case Format::Svg: {
        const std::string path = label_path(dir_, stem_, label.number, "svg");
        std::string error;
        // A failed write is noted and the job goes on, so later labels still get their pictures;
        // the error comes out with the result of finish().
        const bool ok = kovapreview::write_svg(path, label.image.width, label.image.height,
                                               settings_.printer.dpi, {{&label, 0, 0}}, error);
        (ok ? written_ : errors_).push_back(ok ? path : error);
        return;
      }
    }
  }

  // Writes what waits for the end; the paths written, or the errors.
  ImageWriterResult finish() {
    // Waits for the PNG writer's results first, then adds those of the SVG files. Without a sheet
    // only the chosen format has any; with one, both lists are empty and the sheet's own path or
    // error follows.
    auto result = writer_.finish();
    for (std::string& p : written_) result.written.push_back(std::move(p));
    for (std::string& e : errors_) result.errors.push_back(std::move(e));
    std::string error;
    const std::string extension = settings_.format == Format::Png   ? "png"
                                  : settings_.format == Format::Pdf ? "pdf"
                                                                    : "svg";
    if (settings_.sheet) {
      const std::string path = job_file(dir_, stem_ + "-sheet." + extension);
      bool ok = true;
      if (settings_.format == Format::Png) {
        ok = kovapreview::write_png(path, sheet_.picture(), settings_.printer.dpi, error);
      } else if (settings_.format == Format::Svg) {
        // At least 1 by 1, as in picture(), for a job without labels.
        ok = kovapreview::write_svg(path, std::max(sheet_.width, 1), std::max(sheet_.height, 1),
                                    settings_.printer.dpi, sheet_.places(), error);
      } else {
        // A document of its own with a single page; pdf_ would give each label a page.
        kovapreview::PdfDocument sheet_pdf(path, settings_.printer.dpi);
        sheet_pdf.add_page(std::max(sheet_.width, 1), std::max(sheet_.height, 1), sheet_.places());
        ok = sheet_pdf.close(error);
      }
      (ok ? result.written : result.errors).push_back(ok ? path : error);
      // Only a message: labels left off are not added to the errors, so they do not change the
      // exit status.
      if (sheet_.left_off > 0)
        complain("the sheet holds the first " + std::to_string(sheet_.labels.size()) + " labels; " +
                 std::to_string(sheet_.left_off) + " more were left off it");
    }
    // pdf_ is constructed whatever the format, but closed only here, in the one case where add()
    // gives it pages.
    if (settings_.format == Format::Pdf && !settings_.sheet) {
      const std::string path = job_file(dir_, stem_ + ".pdf");
      const bool ok = pdf_.close(error);
      (ok ? result.written : result.errors).push_back(ok ? path : error);
    }
    return result;
  }

 private:
  // A reference, as is printer_: both must outlive this object.
  const PreviewSettings& settings_;
  std::string dir_, stem_;
  kovapreview::Printer& printer_;
  kovapreview::ImageWriter writer_;
  kovapreview::PdfDocument pdf_;
  Sheet sheet_;
  std::vector<std::string> written_, errors_;
};

// Executes the job file into DIR: the report on `out`, the pictures' paths after it. Under
// --strict, what makes the job wrong on standard error and the exit status 3.
int preview_job(const std::string& job, const std::string& dir, const std::string& stem,
                const PreviewSettings& settings, std::ostream& out) {
  // Both kinds of input are read through `in`; in_file is declared out here so that it lives as
  // long as the pointer to it.
  std::ifstream in_file;
  std::istream* in = &std::cin;
  if (job != "-") {
    in_file.open(job, std::ios::binary);
    if (!in_file) {
      complain("cannot read the job " + job + ": " + std::strerror(errno));
      return kFailure;
    }
    in = &in_file;
  }
  if (!make_directory(dir)) return kFailure;
  kovapreview::Printer printer(settings.printer);
  Output output(settings, dir, stem, printer);
  // Set before the first feed(), so that each label reaches `output` while the job is still being
  // read.
  printer.on_label([&](PrintedLabel&& label) { output.add(std::move(label)); });
  std::vector<char> chunk(1 << 20);
  // The read that meets the end sets the stream's fail state but still delivers bytes, so gcount()
  // is fed before the state is tested again. A job of 2.5 MiB takes three reads, the last giving
  // half a MiB.
  while (*in) {
    in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    printer.feed(std::string_view(chunk.data(), static_cast<size_t>(in->gcount())));
  }
  // bad() and not fail(), which is also set at a plain end of file. Returning here skips finish(),
  // so no sheet or PDF is completed from a partly read job.
  if (in->bad()) {
    complain("cannot read the job " + job + ": " + std::strerror(errno));
    return kFailure;
  }
  // The printer finishes first: a label it hands over only now has to reach `output` before the
  // sheet or the PDF is written.
  printer.finish();
  const auto written = output.finish();
  for (const std::string& error : written.errors) complain("cannot write the image " + error);
  const kovapreview::Report& report = printer.report();
  if (verbosity() > kQuiet) {
    out << report.text();
    for (const std::string& p : written.written) out << "image: " << p << "\n";
  }
  // A picture that could not be written outranks --strict: the status is kFailure even when the
  // job has faults as well.
  if (!written.errors.empty()) return kFailure;
  if (!settings.strict) return kSuccess;
  // A job that prints nothing counts as wrong even without a fault noted. The loop then reports
  // every fault, not just the first.
  bool wrong = report.printed == 0;
  if (wrong) complain("strict: the job prints no label");
  for (const kovapreview::Note& n : report.notes)
    if (n.fault) {
      complain("strict: line " + std::to_string(n.line) + ": " + n.text);
      wrong = true;
    }
  return wrong ? kStrictFailure : kSuccess;
}

}  // namespace

// Previews with the default settings: one PNG a label, no sheet and no strict check, so the result
// is kSuccess or kFailure, never kStrictFailure.
int preview_file(const std::string& job, const std::string& dir, const std::string& stem,
                 const kovapreview::PrinterOptions& options, std::ostream& out) {
  PreviewSettings settings;
  settings.printer = options;
  return preview_job(job, dir, stem, settings, out);
}

// Checks all the arguments before preview_job touches the disk, so a usage error leaves no
// directory behind.
int run_preview(const std::vector<std::string>& args) {
  const Arguments a(args, {{"output", 'o', true},
                           {"dpi", 0, true},
                           {"clock", 0, true},
                           {"format", 'f', true},
                           {"size", 0, true},
                           {"sheet", 0, false},
                           {"strict", 0, false}});
  if (!a.ok()) return usage_error("preview", a.error());
  if (a.operands().size() != 1)
    return usage_error("preview", "give one job file (or - for standard input)");
  const auto options = printer_options(a, "preview");
  if (!options) return kUsage;
  PreviewSettings settings;
  settings.printer = *options;
  if (const auto name = a.value("format")) {
    // Names are compared exactly, so PNG in capitals is refused.
    const auto found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                    [&](const FormatName& f) { return *name == f.name; });
    if (found == std::end(kFormats))
      return usage_error("preview", "--format must be png, pdf or svg, not " + *name);
    settings.format = found->format;
  }
  if (const auto size = a.value("size")) {
    // Needs the resolution, so it comes after printer_options().
    const auto sides = label_size(*size, settings.printer.dpi);
    if (!sides)
      return usage_error("preview",
                         "--size wants WIDTHxLENGTH in dots, or with in or mm "
                         "after it (4x6in), not " +
                             *size);
    settings.printer.forced_width = sides->first;
    settings.printer.forced_length = sides->second;
  }
  // Strokes are recorded only for PDF and SVG; PNG is written from the dots.
  settings.printer.record_strokes = settings.format != Format::Png;
  settings.sheet = a.has("sheet");
  settings.strict = a.has("strict");
  const std::string& job = a.operands()[0];
  // The stem drops the directory and the last extension: jobs/order.v2.txt gives order.v2, and its
  // sheet is order.v2-sheet.png.
  const std::string stem = job == "-" ? "label" : std::filesystem::path(job).stem().string();
  return preview_job(job, a.value("output").value_or("out"), stem, settings, std::cout);
}

}  // namespace kova
