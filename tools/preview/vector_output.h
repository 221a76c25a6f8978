// Labels at true size as PDF pages and SVG drawings, through cairo: bars, boxes and the
// modules of symbols as rectangles, text and graphics as their dots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "preview/printer.h"

namespace kovapreview {

// A label and where its top-left corner sits on the page, in dots.
struct PlacedLabel {
  const PrintedLabel* label;
  int x = 0, y = 0;
};

// A PDF document, a page at a time; each page is `width` x `height` dots at `dpi`.
class PdfDocument {
 public:
  PdfDocument(std::string path, int dpi);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void add_page(int width, int height, const std::vector<PlacedLabel>& labels);
  // Ends the document; false, with the reason in `error`, when it could not be written.
  bool close(std::string& error);

 private:
  struct Surface;
  std::unique_ptr<Surface> surface_;
  std::string path_;
  int dpi_;
};

// An SVG drawing of `width` x `height` dots at `dpi`. False, with the reason in `error`, when
// it could not be written.
bool write_svg(const std::string& path, int width, int height, int dpi,
               const std::vector<PlacedLabel>& labels, std::string& error);

}  // namespace kovapreview
