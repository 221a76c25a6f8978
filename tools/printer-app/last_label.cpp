/*
 * Turns a printed job's bytes back into a PNG on disk and serves it over HTTP. draw_last_label
 * renders and stores the picture when a job ends; serve_picture rereads the file on each request,
 * so the two meet only at the path picture_path builds. Set the folder before either runs: a later
 * change leaves earlier pictures behind in the old one.
 */
#include "last_label.h"

#include <cstdio>

#include "preview/png.h"
#include "preview/printer.h"

namespace kova_app {
namespace {

std::string g_folder = "/tmp";

std::string picture_path(pappl_printer_t* printer) {
  return g_folder + "/" + papplPrinterGetName(printer) + "-last-label.png";
}

std::string page_path(pappl_printer_t* printer) {
  return std::string("/") + papplPrinterGetName(printer) + "/last-label.png";
}

// Serves the printer's picture as it is now (404 before its first label).
bool serve_picture(pappl_client_t* client, void* data) {
  auto* printer = static_cast<pappl_printer_t*>(data);
  std::FILE* file = std::fopen(picture_path(printer).c_str(), "rb");
  if (!file) return papplClientRespond(client, HTTP_STATUS_NOT_FOUND, nullptr, nullptr, 0, 0);
  // Read whole first, because the response header carries the length before the body is sent.
  std::string png;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) png.append(buffer, n);
  std::fclose(file);
  if (!papplClientRespond(client, HTTP_STATUS_OK, nullptr, "image/png", 0, png.size()))
    return false;
  return httpWrite2(papplClientGetHTTP(client), png.data(), png.size()) ==
         static_cast<ssize_t>(png.size());
}

}  // namespace

void set_picture_folder(const std::string& folder) { g_folder = folder; }

// The printer is passed as the callback's data, which is how serve_picture knows whose file to
// open.
void add_last_label_page(pappl_printer_t* printer) {
  papplSystemAddResourceCallback(papplPrinterGetSystem(printer), page_path(printer).c_str(),
                                 "image/png", serve_picture, printer);
  papplPrinterAddLink(printer, "Last label", page_path(printer).c_str(), PAPPL_LOPTIONS_STATUS);
}

void draw_last_label(pappl_printer_t* printer, std::string_view job, int dpi) {
  kovapreview::PrinterOptions options;
  options.dpi = dpi;
  const auto labels = kovapreview::render_job(job, options);
  // A job that renders no label keeps the earlier picture; of several labels, only the last is
  // drawn.
  if (labels.empty()) return;
  // Written beside and renamed into place, so that the page never serves half a picture.
  const std::string path = picture_path(printer), partial = path + ".part";
  std::string error;
  if (kovapreview::write_png(partial, labels.back().image, dpi, error))
    std::rename(partial.c_str(), path.c_str());
  else
    papplLogPrinter(printer, PAPPL_LOGLEVEL_WARN, "The last label's picture: %s", error.c_str());
}

}  // namespace kova_app
