// kova preview JOB: the labels a job prints, as PNG images, and a short report.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli.h"
#include "preview/image_writer.h"
#include "preview/png.h"

namespace kova {

int preview_file(const std::string& job, const std::string& dir, const std::string& stem,
                 const winkova::preview::PrinterOptions& options, std::ostream& out) {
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
  winkova::preview::Printer printer(options);
  // Pictures are encoded and written on the other cores while the printer draws on, each as
  // it is printed, so that a long job does not hold all its images.
  const int dpi = options.dpi;
  winkova::preview::ImageWriter writer(
      [dpi](const std::string& path, const winkova::preview::Mask& image, std::string& error) {
        return winkova::preview::write_png(path, image, dpi, error);
      });
  printer.on_label([&](winkova::preview::PrintedLabel&& label) {
    writer.add(label_path(dir, stem, label.number, "png"), std::move(label.image));
    printer.recycle(writer.spare());
  });
  std::vector<char> chunk(1 << 20);
  while (*in) {
    in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    printer.feed(std::string_view(chunk.data(), static_cast<size_t>(in->gcount())));
  }
  if (in->bad()) {
    complain("cannot read the job " + job + ": " + std::strerror(errno));
    return kFailure;
  }
  printer.finish();
  const auto written = writer.finish();
  for (const std::string& error : written.errors) complain("cannot write the image " + error);
  if (verbosity() > kQuiet) {
    out << printer.report().text();
    for (const std::string& p : written.written) out << "image: " << p << "\n";
  }
  return written.errors.empty() ? kSuccess : kFailure;
}

int run_preview(const std::vector<std::string>& args) {
  const Arguments a(args, {{"output", 'o', true}, {"dpi", 0, true}, {"clock", 0, true}});
  if (!a.ok()) return usage_error("preview", a.error());
  if (a.operands().size() != 1)
    return usage_error("preview", "give one job file (or - for standard input)");
  const auto options = printer_options(a, "preview");
  if (!options) return kUsage;
  const std::string& job = a.operands()[0];
  const std::string stem = job == "-" ? "label" : std::filesystem::path(job).stem().string();
  return preview_file(job, a.value("output").value_or("out"), stem, *options, std::cout);
}

}  // namespace kova
