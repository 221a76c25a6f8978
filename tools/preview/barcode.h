// Linear barcodes and two-dimensional symbols, encoded with libzint and drawn in dots.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "preview/canvas.h"
#include "preview/resident_font.h"

namespace kovapreview {

struct Symbol {
  Mask mask;              // the symbol's dots, its top-left corner at the element's position
  int quarter_turns = 0;  // a turn the symbol's own options ask for (PDF417)
  std::string symbology;  // what was drawn, for the report
  std::vector<std::string> notes;  // what was approximated or left out
  std::string refusal;  // why the data could not be encoded (then the mask is an outline)
};

struct LinearBarcode {
  std::string_view type;
  int narrow = 1;  // dots
  int wide = 2;    // dots
  int height = 1;  // dots
  bool human_readable = false;
  std::string data;
};

// libzint's encoding of a linear barcode's data, made apart from its drawing so that it can
// be made on another thread (it touches no font).
struct LinearEncoding;
std::shared_ptr<const LinearEncoding> encode_linear(std::string_view type, const std::string& data);

// A type code of K_Prn_Barcode and the symbology it stands for.
struct BarcodeType {
  std::string_view code;
  std::string_view description;
};
// The linear barcode types the printer knows, in the order of the reference's table.
std::vector<BarcodeType> linear_barcode_types();

// A linear barcode of the printer's type string. An unknown type, or data the symbology
// cannot hold, gives an outlined box of the bar height and a note. `encoded`: the encoding of
// the same type and data, made ahead.
Symbol draw_linear(const LinearBarcode& barcode, ResidentFonts& fonts, int dpi,
                   const LinearEncoding* encoded = nullptr);

// A two-dimensional symbol: `kind` Q (QR Code), P (PDF417), M (MaxiCode) or D (Data Matrix),
// `options` the command's parameters between the kind and the data.
Symbol draw_2d(char kind, const std::vector<std::string_view>& options, std::string data, int dpi);

}  // namespace kovapreview
