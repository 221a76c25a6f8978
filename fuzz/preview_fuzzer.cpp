// Feeds arbitrary bytes to the preview's Printer as a job from kova serve or kova preview:
// the first two bytes choose where the job is cut into two feed() calls (so that commands and
// downloads cross the cut) and the resolution; the rest is the job. A second, short job on the
// same printer then draws with whatever the first one stored (graphics, soft fonts, forms).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "preview/printer.h"

namespace {

using kovapreview::PrintedLabel;
using kovapreview::Printer;
using kovapreview::PrinterOptions;

PrinterOptions small_printer(int dpi) {
  PrinterOptions o;
  o.dpi = dpi;
  o.clock = std::tm{};
  o.clock->tm_year = 126, o.clock->tm_mon = 11, o.clock->tm_mday = 22, o.clock->tm_hour = 13;
  o.max_images_per_print = 20;
  o.max_images_per_job = 50;
  o.memory_bytes = 16u << 20;
  o.max_dots_per_job = 10'000'000;
  o.max_recalled_lines_per_job = 200'000;
  return o;
}

// A label's picture must be as large as it says.
void check(const PrintedLabel& label) {
  const auto& m = label.image;
  if (m.width < 0 || m.height < 0 || m.dots.size() != size_t(m.width) * size_t(m.height)) abort();
}

// Draws every stored thing once (a few of each), the way a later job would use them.
std::string reuse_job(const Printer& printer) {
  std::string job = "N\r\n";
  int n = 0;
  for (const std::string& g : printer.stored_graphics())
    if (n++ < 4) job += "GG10,10,\"" + g + "\"\r\n";
  for (char f : printer.stored_fonts())
    if (n++ < 8) job += std::string("A10,40,1,") + f + ",2,1,N,\"AZaz09\"\r\n";
  job += "P1\r\n";
  for (const std::string& f : printer.stored_forms())
    if (n++ < 12) job += "N\r\nFR\"" + f + "\"\r\n?\r\n12\r\nab\r\n7\r\nP2\r\n";
  return job;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view job(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t cut = (size_t{data[0]} << 8 | data[1]) % (job.size() + 1);
  Printer printer(small_printer(data[0] & 0x80 ? 300 : 203));
  printer.on_label(check);
  printer.feed(job.substr(0, cut));
  printer.feed(job.substr(cut));
  printer.finish();
  (void)printer.take_report().text();
  printer.feed(reuse_job(printer));
  printer.finish();
  (void)printer.report().text();
  return 0;
}
