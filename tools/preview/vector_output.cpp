#include "preview/vector_output.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>

#include "preview/library_calls.h"

namespace kovapreview {
namespace {

struct Cairo {
  kovaport::SystemLibrary library{"libcairo.so.2", "PDF and SVG images"};
  KOVAPORT_LIBRARY_CALL(library, cairo_clip);
  KOVAPORT_LIBRARY_CALL(library, cairo_create);
  KOVAPORT_LIBRARY_CALL(library, cairo_destroy);
  KOVAPORT_LIBRARY_CALL(library, cairo_fill);
  KOVAPORT_LIBRARY_CALL(library, cairo_get_source);
  KOVAPORT_LIBRARY_CALL(library, cairo_image_surface_create);
  KOVAPORT_LIBRARY_CALL(library, cairo_image_surface_get_data);
  KOVAPORT_LIBRARY_CALL(library, cairo_image_surface_get_stride);
  KOVAPORT_LIBRARY_CALL(library, cairo_matrix_init);
  KOVAPORT_LIBRARY_CALL(library, cairo_paint);
  KOVAPORT_LIBRARY_CALL(library, cairo_pattern_set_filter);
  KOVAPORT_LIBRARY_CALL(library, cairo_pdf_surface_create);
  KOVAPORT_LIBRARY_CALL(library, cairo_pdf_surface_set_size);
  KOVAPORT_LIBRARY_CALL(library, cairo_rectangle);
  KOVAPORT_LIBRARY_CALL(library, cairo_restore);
  KOVAPORT_LIBRARY_CALL(library, cairo_save);
  KOVAPORT_LIBRARY_CALL(library, cairo_scale);
  KOVAPORT_LIBRARY_CALL(library, cairo_set_antialias);
  KOVAPORT_LIBRARY_CALL(library, cairo_set_operator);
  KOVAPORT_LIBRARY_CALL(library, cairo_set_source_rgb);
  KOVAPORT_LIBRARY_CALL(library, cairo_set_source_surface);
  KOVAPORT_LIBRARY_CALL(library, cairo_status_to_string);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_destroy);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_finish);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_flush);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_mark_dirty);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_show_page);
  KOVAPORT_LIBRARY_CALL(library, cairo_surface_status);
  KOVAPORT_LIBRARY_CALL(library, cairo_svg_surface_create);
  KOVAPORT_LIBRARY_CALL(library, cairo_svg_surface_set_document_unit);
  KOVAPORT_LIBRARY_CALL(library, cairo_transform);
  KOVAPORT_LIBRARY_CALL(library, cairo_translate);
};

// Why PDF and SVG images cannot be written (cairo or one of its calls is missing); empty when
// they can. cairo's calls are taken when the first PDF or SVG is written.
std::string cairo_missing() {
  std::string why;
  library_calls<Cairo>(why);
  return why;
}

// cairo's calls, once cairo_missing() found them.
const Cairo& cairo() {
  std::string why;
  return *library_calls<Cairo>(why);
}

constexpr double kPointsPerInch = 72.0;

// Maps the mask's dots to the label's as Canvas::draw turns them (quarter turns clockwise
// about the position).
cairo_matrix_t turned(const Stroke& s) {
  cairo_matrix_t m;
  switch (((s.quarter_turns % 4) + 4) % 4) {
    case 0:
      cairo().cairo_matrix_init(&m, 1, 0, 0, 1, double(s.x), double(s.y));
      break;
    case 1:
      cairo().cairo_matrix_init(&m, 0, 1, -1, 0, double(s.x), double(s.y));
      break;
    case 2:
      cairo().cairo_matrix_init(&m, -1, 0, 0, -1, double(s.x), double(s.y));
      break;
    default:
      cairo().cairo_matrix_init(&m, 0, -1, 1, 0, double(s.x), double(s.y));
      break;
  }
  return m;
}

// The mask's black dots as rectangles: each row's runs, a run joined with the same run of
// the rows below (a bar is one rectangle, a module one square).
void add_module_rectangles(cairo_t* cr, const Mask& mask) {
  struct Run {
    int x0, x1, top;
  };
  std::vector<Run> open, next;
  const auto close_run = [&](const Run& r, int bottom) {
    cairo().cairo_rectangle(cr, r.x0, r.top, r.x1 - r.x0, bottom - r.top);
  };
  for (int y = 0; y <= mask.height; ++y) {
    next.clear();
    size_t k = 0;
    for (int x = 0; y < mask.height && x < mask.width;) {
      if (!mask.at(x, y)) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < mask.width && mask.at(x, y)) ++x;
      while (k < open.size() && open[k].x0 < x0) close_run(open[k++], y);
      if (k < open.size() && open[k].x0 == x0 && open[k].x1 == x) {
        next.push_back(open[k++]);
      } else {
        next.push_back({x0, x, y});
      }
    }
    while (k < open.size()) close_run(open[k++], y);
    std::swap(open, next);
  }
}

// The mask as a picture of its black dots in the ink's colour, the others transparent (a
// plain picture, which PDF and SVG readers all draw alike).
cairo_surface_t* dots_surface(const Mask& mask, Ink ink) {
  cairo_surface_t* s =
      cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mask.width, mask.height);
  if (cairo().cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  cairo().cairo_surface_flush(s);
  unsigned char* data = cairo().cairo_image_surface_get_data(s);
  const int stride = cairo().cairo_image_surface_get_stride(s);
  const uint32_t dot = ink == Ink::Black || ink == Ink::Copy ? 0xFF000000u : 0xFFFFFFFFu;
  for (int y = 0; y < mask.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride);
    for (int x = 0; x < mask.width; ++x) row[x] = mask.at(x, y) ? dot : 0;
  }
  cairo().cairo_surface_mark_dirty(s);
  return s;
}

void set_ink(cairo_t* cr, Ink ink) {
  // Black and white dots only, so that exclusive-or is the difference of white and the page.
  cairo().cairo_set_operator(cr, ink == Ink::Xor ? CAIRO_OPERATOR_DIFFERENCE : CAIRO_OPERATOR_OVER);
  const double level = ink == Ink::Black || ink == Ink::Copy ? 0.0 : 1.0;
  cairo().cairo_set_source_rgb(cr, level, level, level);
}

void paint_stroke(cairo_t* cr, const Stroke& s) {
  cairo().cairo_save(cr);
  if (s.kind == Stroke::Kind::Rect) {
    set_ink(cr, s.ink);
    cairo().cairo_rectangle(cr, double(s.x), double(s.y), double(s.w), double(s.h));
    cairo().cairo_fill(cr);
    cairo().cairo_restore(cr);
    return;
  }
  const cairo_matrix_t m = turned(s);
  cairo().cairo_transform(cr, &m);
  if (s.ink == Ink::Copy) {
    // Every dot of the mask replaces the one under it: its white first, then its black.
    set_ink(cr, Ink::White);
    cairo().cairo_rectangle(cr, 0, 0, s.mask->width, s.mask->height);
    cairo().cairo_fill(cr);
  }
  set_ink(cr, s.ink);
  if (s.kind == Stroke::Kind::Modules) {
    add_module_rectangles(cr, *s.mask);
    cairo().cairo_fill(cr);
  } else {
    cairo_surface_t* dots = dots_surface(*s.mask, s.ink);
    cairo().cairo_set_source_surface(cr, dots, 0, 0);
    cairo().cairo_pattern_set_filter(cairo().cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo().cairo_paint(cr);
    cairo().cairo_surface_destroy(dots);
  }
  cairo().cairo_restore(cr);
}

void paint_label(cairo_t* cr, const PlacedLabel& placed) {
  const PrintedLabel& label = *placed.label;
  const double w = label.image.width, h = label.image.height;
  cairo().cairo_save(cr);
  cairo().cairo_translate(cr, placed.x, placed.y);
  cairo().cairo_rectangle(cr, 0, 0, w, h);
  cairo().cairo_clip(cr);
  cairo().cairo_set_source_rgb(cr, 1, 1, 1);
  cairo().cairo_paint(cr);
  // A label printed upside down: its strokes turned by half a turn about its middle.
  if (label.upside_down) {
    cairo().cairo_translate(cr, w, h);
    cairo().cairo_scale(cr, -1, -1);
  }
  for (const Stroke& s : label.strokes) paint_stroke(cr, s);
  cairo().cairo_restore(cr);
}

void paint_page(cairo_surface_t* surface, int dpi, const std::vector<PlacedLabel>& labels) {
  cairo_t* cr = cairo().cairo_create(surface);
  cairo().cairo_scale(cr, kPointsPerInch / dpi, kPointsPerInch / dpi);
  // The dots draw edge to edge: no smoothing between a bar and the space beside it.
  cairo().cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (const PlacedLabel& p : labels) paint_label(cr, p);
  cairo().cairo_destroy(cr);
}

double points(int dots, int dpi) { return dots * kPointsPerInch / dpi; }

std::string status_text(cairo_status_t status) { return cairo().cairo_status_to_string(status); }

}  // namespace

struct PdfDocument::Surface {
  cairo_surface_t* surface = nullptr;
};

PdfDocument::PdfDocument(std::string path, int dpi)
    : surface_(std::make_unique<Surface>()), path_(std::move(path)), dpi_(dpi) {}

PdfDocument::~PdfDocument() {
  if (surface_->surface) cairo().cairo_surface_destroy(surface_->surface);
}

void PdfDocument::add_page(int width, int height, const std::vector<PlacedLabel>& labels) {
  if (!cairo_missing().empty()) return;  // close says why
  if (!surface_->surface)
    surface_->surface =
        cairo().cairo_pdf_surface_create(path_.c_str(), points(width, dpi_), points(height, dpi_));
  else
    cairo().cairo_pdf_surface_set_size(surface_->surface, points(width, dpi_),
                                       points(height, dpi_));
  paint_page(surface_->surface, dpi_, labels);
  cairo().cairo_surface_show_page(surface_->surface);
}

bool PdfDocument::close(std::string& error) {
  if (!cairo_missing().empty()) {
    error = path_ + ": no PDF output: " + cairo_missing();
    return false;
  }
  if (!surface_->surface) add_page(1, 1, {});  // a job without labels: one empty page
  cairo().cairo_surface_finish(surface_->surface);
  const cairo_status_t status = cairo().cairo_surface_status(surface_->surface);
  cairo().cairo_surface_destroy(surface_->surface);
  surface_->surface = nullptr;
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = path_ + ": " + status_text(status);
  return false;
}

bool write_svg(const std::string& path, int width, int height, int dpi,
               const std::vector<PlacedLabel>& labels, std::string& error) {
  if (!cairo_missing().empty()) {
    error = path + ": no SVG output: " + cairo_missing();
    return false;
  }
  cairo_surface_t* surface =
      cairo().cairo_svg_surface_create(path.c_str(), points(width, dpi), points(height, dpi));
  cairo().cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
  paint_page(surface, dpi, labels);
  cairo().cairo_surface_finish(surface);
  const cairo_status_t status = cairo().cairo_surface_status(surface);
  cairo().cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = path + ": " + status_text(status);
  return false;
}

}  // namespace kovapreview
