// kova preview JOB: the labels a job prints, as PNG images, and a short report.
#include <filesystem>
#include <iostream>

#include "cli.h"

namespace kova {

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
