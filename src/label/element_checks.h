// Validation (KovaSetValidation): an element checked against the printer's rules
// (preview/element_rules.h) before it is composed. Each returns 0, or the code of the rule the
// element breaks having shown a box that names the argument and why. The element calls make
// them only while the printer's validation is on.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/frame.h"

namespace winkova {

// Text in resident font `font` (its data as it is sent: a counter suffix is counted as its
// start value's digits; `field` data, whose length the printer learns later, only placed).
int check_text_element(const Call& call, int32_t x, int32_t y, int32_t ori, int32_t font,
                       int32_t hor_factor, int32_t ver_factor, std::string_view data,
                       bool field = false);
// A linear barcode; `data` null for a field's, which is not checked.
int check_barcode_element(const Call& call, int32_t x, int32_t y, int32_t ori,
                          std::string_view type, int32_t height, const char* data);
int check_box_element(const Call& call, int32_t x, int32_t y, int32_t thickness, int32_t x2,
                      int32_t y2);
int check_line_element(const Call& call, int32_t x, int32_t y, int32_t hor_dots, int32_t ver_dots);
// The position of an element whose size the check does not know (a two-dimensional symbol,
// soft-font text), and the options of the symbols that have checks.
int check_position_element(const Call& call, int32_t x, int32_t y);
int check_qr_element(const Call& call, int32_t x, int32_t y, const kovapreview::QrOptions& options);
int check_datamatrix_element(const Call& call, int32_t x, int32_t y, int32_t rows, int32_t columns);

}  // namespace winkova
