// What the printer does not take in a label element: positions and sizes beyond the label,
// fonts it lacks, boxes with no inside, barcode types it does not know, symbol options outside
// their values. The one set of rules behind the library's validation (KovaSetValidation) and
// `kova preview --strict`, each giving them the element as it has it. Barcode data is checked
// by libzint itself, from the settings linear_request() gives (the library loads libzint when
// it checks, the preview links it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovapreview {

// The rule an element breaks; each has a code of the library's (winkova.h).
enum class Rule {
  kPosition,      // its position lies beyond the label
  kSize,          // it reaches beyond the label, or has no size
  kFont,          // a font the printer lacks
  kThickness,     // a box whose lines leave it no inside, or draw nothing
  kBarcodeType,   // a barcode type the printer does not know
  kBarcodeData,   // data the barcode's symbology cannot hold (libzint's reason)
  kSymbolOption,  // a two-dimensional symbol's option outside its values
};

// What is wrong: the rule, the argument concerned (the library's parameter name) and why.
struct Verdict {
  Rule rule;
  std::string argument;
  std::string why;
  // "argument: why", as a box or a note says it.
  std::string text() const { return argument + ": " + why; }
};
using Finding = std::optional<Verdict>;

// The label as the job has set it: width (q) and length (Q) in dots, 0 where not set (then
// nothing is checked against it), and the reference point (R) added to every position.
struct LabelArea {
  int64_t width = 0, length = 0;
  int64_t ref_x = 0, ref_y = 0;
};

// The character cell of a resident font.
struct ResidentCell {
  int glyph_width;   // dots
  int glyph_height;  // dots; also the height of the cell
  int cell_width;    // dots from one character to the next
};
// The cell of resident font 1 to 5 at the resolution (203 dots per inch, or scaled to it).
std::optional<ResidentCell> resident_cell(int font, int dpi);

// Text in a resident font (a number) or a soft font (a letter a to z). `characters`: how many
// the text prints, or nothing when its data holds fields whose length is known only when
// printed (then only its position is checked).
struct TextElementCheck {
  int64_t x, y;
  int ori;
  std::string_view font;
  int64_t hor_factor, ver_factor;
  std::optional<size_t> characters;
};
Finding check_text(const LabelArea& area, const TextElementCheck& text);

struct BarcodeElementCheck {
  int64_t x, y;
  int ori;
  std::string_view type;
  int64_t height;
};
Finding check_barcode(const LabelArea& area, const BarcodeElementCheck& barcode);

// A box's outer edge from (x, y) to (x2, y2), its lines `thickness` dots.
Finding check_box(const LabelArea& area, int64_t x, int64_t y, int64_t thickness, int64_t x2,
                  int64_t y2);
// A bar w x h dots at (x, y).
Finding check_bar(const LabelArea& area, int64_t x, int64_t y, int64_t w, int64_t h);
// The position of a two-dimensional symbol (whose size only its encoding gives).
Finding check_symbol_position(const LabelArea& area, int64_t x, int64_t y);

// The options of a QR Code as the printer reads them; 0 (or a NUL or space letter) stands for
// an option left to the printer.
struct QrOptions {
  int64_t model = 0, scale = 0;
  char error = 0, input = 0;
  int64_t symbol = 0, of = 0;  // structured append: this symbol's number and the count
};
Finding check_qr_options(const QrOptions& options);
// A Data Matrix of `rows` x `columns` modules (0 x 0: as the data needs) must be one of the
// symbol's sizes.
Finding check_datamatrix_size(int64_t rows, int64_t columns);
// The options of a two-dimensional symbol command of `kind` (Q, D; the others have no checks
// here) as a job writes them: a letter and a value each ("m2", "s4", "eM", "Dc1d2p0F", "c18").
Finding check_symbol_options(char kind, const std::vector<std::string>& options);
// The sizes of Data Matrix (rows, columns), in libzint's order of size numbers (1 to 30).
extern const std::array<std::pair<int, int>, 30> kDataMatrixSizes;

// libzint's numbers for what the printer's linear types are encoded as (its zint.h names
// them; the preview, which includes it, checks that they agree).
namespace zint_id {
inline constexpr int kCode25Standard = 2, kCode25Interleaved = 3, kCode39 = 8, kEan = 13,
                     kGs1_128 = 16, kCodabar = 18, kCode128 = 20, kCode93 = 25, kDataBar = 29,
                     kDataBarLimited = 30, kDataBarExpanded = 31, kUpcA = 34, kUpcE = 37,
                     kPostnet = 40, kMsi = 47, kCode128B = 60, kDataBarStacked = 79,
                     kDataBarStackedOmni = 80, kPlessey = 86;
inline constexpr int kDataMode = 0, kGs1Mode = 2, kGs1ParensMode = 0x0010;
// ZBarcode_Encode results from this on are refusals.
inline constexpr int kError = 5;
}  // namespace zint_id

// A linear barcode type of the printer and how libzint encodes it.
struct LinearType {
  std::string_view name;
  int symbology;  // zint_id
  int option_2;
  bool two_widths;            // bars and spaces are narrow or wide; else multiples of the narrow
  int add_on;                 // digits of an EAN/UPC add-on at the end of the data
  bool gs1;                   // data with application identifiers
  const char* approximation;  // what the preview does differently from the printer, if known
  const char* description;    // the symbology, for people
};
extern const std::array<LinearType, 35> kLinearTypes;
const LinearType* find_linear_type(std::string_view name);

// What libzint is given to encode a linear barcode's data.
struct ZintRequest {
  int symbology;
  int input_mode;
  int option_2;
  std::string data;
};
ZintRequest linear_request(const LinearType& type, std::string_view data);
// libzint's refusal of the data, as a verdict on the argument `data`.
Verdict barcode_data_verdict(std::string_view type, std::string_view refusal);

}  // namespace kovapreview
