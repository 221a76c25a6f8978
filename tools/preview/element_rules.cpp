/*
 * Checks label elements against the label's area and the printer's fonts, barcode types and symbol
 * options, and prepares linear barcode data for libzint. Each check stops at the first broken rule
 * and returns it as a Verdict; an empty Finding means that nothing was found. Text, barcodes,
 * boxes and bars first have their position checked, then the rectangle they cover, which
 * covered_on_label compares with the label after adding the reference point. Options written as
 * strings are parsed into numbers and letters, with values outside the valid ranges standing for
 * malformed input, so that the same range checks refuse them. The two tables are constant and are
 * searched from the front.
 */
#include "preview/element_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kovapreview {
namespace {

// The cells of the printer model at 203 dots per inch.
constexpr std::array<ResidentCell, 5> kCells203 = {
    {{8, 12, 10}, {10, 16, 12}, {12, 20, 14}, {14, 24, 16}, {32, 48, 36}}};

std::string n(int64_t value) { return std::to_string(value); }

// At most 16 bytes of a name from a job or a caller, its other bytes as \xNN.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s.substr(0, 16)) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + (s.size() > 16 ? "...\"" : "\"");
}

// Copies the argument name and takes over the text, so a Verdict does not depend on the caller's
// views. Functions returning a Finding return this directly, and the optional wraps it.
Verdict verdict(Rule rule, std::string_view argument, std::string why) {
  return Verdict{rule, std::string(argument), std::move(why)};
}

// The position (x, y) of an element, its reference point added, on the label.
Finding position_on_label(const LabelArea& a, int64_t x, int64_t y) {
  if (a.width > 0 && x + a.ref_x >= a.width)
    return verdict(Rule::kPosition, "x",
                   n(x) + (a.ref_x ? " (" + n(x + a.ref_x) + " with the origin)" : "") +
                       " lies beyond the label's width of " + n(a.width) + " dots");
  if (a.length > 0 && y + a.ref_y >= a.length)
    return verdict(Rule::kPosition, "y",
                   n(y) + (a.ref_y ? " (" + n(y + a.ref_y) + " with the origin)" : "") +
                       " lies beyond the label's length of " + n(a.length) + " dots");
  return std::nullopt;
}

// What a picture `along` x `across` dots covers when turned `ori` quarter turns clockwise about
// its position, as the printer turns text and barcodes: the columns x0..x1 and rows y0..y1.
struct Covered {
  int64_t x0, y0, x1, y1;
};
// The position stays a corner of the result while the picture swings around it. For 100 x 20 dots
// at (50, 60), one quarter turn covers columns 30 to 50 and rows 60 to 160, and two cover columns
// -50 to 50 and rows 40 to 60. An ori other than 1 to 3 counts as not turned.
Covered turned(int64_t x, int64_t y, int64_t along, int64_t across, int ori) {
  switch (ori) {
    case 1:
      return {x - across, y, x, y + along};
    case 2:
      return {x - along, y - across, x, y};
    case 3:
      return {x, y - along, x + across, y};
    default:
      return {x, y, x + along, y + across};
  }
}

// Whether what an element covers stays on the label. `along_arg` and `across_arg` name the
// arguments that make its width and height before it is turned; `what` says what it is.
Finding covered_on_label(const LabelArea& a, Covered c, int ori, std::string_view along_arg,
                         std::string_view across_arg, const std::string& what) {
  // The rectangle arrives in the element's own coordinates; the reference point is added here
  // once, so callers must not add it beforehand.
  c = {c.x0 + a.ref_x, c.y0 + a.ref_y, c.x1 + a.ref_x, c.y1 + a.ref_y};
  const std::string turn = ori ? ", turned " + n(ori) + " quarter turns," : "";
  // The left and top edges are at 0 whatever the label's size, so this test also runs when width
  // and length are not set.
  if (c.x0 < 0 || c.y0 < 0)
    return verdict(Rule::kPosition, "ori",
                   what + turn + " reaches " + (c.x0 < 0 ? "x " + n(c.x0) : "y " + n(c.y0)) +
                       ", off the label's " + (c.x0 < 0 ? "left" : "top") + " edge");
  // After one or three quarter turns the element's own width runs down the label, so the argument
  // to blame for each edge is swapped. For a text turned once, passing the label's length is
  // blamed on "data" and passing its width on "ver_factor".
  const bool upright = ori % 2 == 0;
  if (a.width > 0 && c.x1 > a.width)
    return verdict(Rule::kSize, upright ? along_arg : across_arg,
                   what + turn + " reaches x " + n(c.x1) + ", beyond the label's width of " +
                       n(a.width) + " dots");
  if (a.length > 0 && c.y1 > a.length)
    return verdict(Rule::kSize, upright ? across_arg : along_arg,
                   what + turn + " reaches y " + n(c.y1) + ", beyond the label's length of " +
                       n(a.length) + " dots");
  return std::nullopt;
}

// The name must be a single digit, so "05" and "12" are no resident fonts. The result stays within
// 1 to 5, which check_text needs in order to dereference resident_cell's result.
std::optional<int64_t> resident_font_number(std::string_view font) {
  if (font.size() != 1 || font[0] < '1' || font[0] > '5') return std::nullopt;
  return font[0] - '0';
}

bool soft_font_letter(std::string_view font) {
  return font.size() == 1 && font[0] >= 'a' && font[0] <= 'z';
}

// A NUL stands for an option not given, as letter_option returns it.
bool left_to_printer(char c) { return c == 0 || c == ' '; }

}  // namespace

// Other resolutions scale the 203 dpi cell and round each measure by itself, never below 1 dot.
// Font 1 at 300 dpi becomes 12 x 18 dots with a step of 15, from 11.82, 17.73 and 14.78.
std::optional<ResidentCell> resident_cell(int font, int dpi) {
  if (font < 1 || font > 5) return std::nullopt;
  ResidentCell cell = kCells203[static_cast<size_t>(font - 1)];
  if (dpi != 203) {
    const auto scale = [dpi](int dots) {
      return std::max(1, static_cast<int>(std::lround(dots * double(dpi) / 203.0)));
    };
    cell = {scale(cell.glyph_width), scale(cell.glyph_height), scale(cell.cell_width)};
  }
  return cell;
}

// The font comes first because it decides how much can be checked: a resident font with a known
// character count is measured in full, other text only by its position.
Finding check_text(const LabelArea& area, const TextElementCheck& t) {
  const std::optional<int64_t> resident = resident_font_number(t.font);
  if (!resident && !soft_font_letter(t.font))
    return verdict(Rule::kFont, "font",
                   "the printer has no font " + quoted(t.font) +
                       ": its resident fonts are 1 to 5, its soft fonts a to z");
  if (Finding f = position_on_label(area, t.x, t.y)) return f;
  // A soft font's glyphs have the widths of its download, which the check does not know.
  if (!resident || !t.characters) return std::nullopt;
  // LabelArea carries no resolution, so the cell is taken at 203 dpi.
  const ResidentCell cell = *resident_cell(static_cast<int>(*resident), 203);
  const int64_t h = std::max<int64_t>(t.hor_factor, 1), v = std::max<int64_t>(t.ver_factor, 1);
  // Ten characters of font 3 at a horizontal factor of 2 run 10 x 14 x 2 = 280 dots; from x 600,
  // unturned, they reach 880 and are refused on a label 800 wide. The last character counts with
  // its full cell, gap included. Factors below 1 count as 1.
  const int64_t along = int64_t(*t.characters) * cell.cell_width * h;
  const int64_t across = int64_t{cell.glyph_height} * v;
  return covered_on_label(area, turned(t.x, t.y, along, across, t.ori), t.ori, "data", "ver_factor",
                          "the text of " + n(int64_t(*t.characters)) + " characters in font " +
                              n(*resident) + " (" + n(along) + " x " + n(across) + " dots)");
}

Finding check_barcode(const LabelArea& area, const BarcodeElementCheck& b) {
  const LinearType* type = find_linear_type(b.type);
  if (!type)
    return verdict(
        Rule::kBarcodeType, "type",
        "the printer knows no barcode type " + quoted(b.type) + " (kova barcodes lists its types)");
  if (Finding f = position_on_label(area, b.x, b.y)) return f;
  // The bars' width comes from the encoding; the height is the caller's.
  return covered_on_label(area, turned(b.x, b.y, 0, b.height, b.ori), b.ori, "data", "height",
                          "the barcode with bars of " + n(b.height) + " dots");
}

Finding check_box(const LabelArea& area, int64_t x, int64_t y, int64_t thickness, int64_t x2,
                  int64_t y2) {
  if (Finding f = position_on_label(area, x, y)) return f;
  // The corners may come in either order, so the size is taken without its sign.
  const int64_t w = std::abs(x2 - x), h = std::abs(y2 - y);
  if (w == 0 || h == 0)
    return verdict(Rule::kSize, w == 0 ? "hor_dots" : "ver_dots",
                   "a box from (" + n(x) + ", " + n(y) + ") to (" + n(x2) + ", " + n(y2) + ") is " +
                       n(w) + " x " + n(h) + " dots: it draws nothing");
  if (thickness <= 0)
    return verdict(Rule::kThickness, "thickness",
                   "lines " + n(thickness) + " dots thick draw nothing");
  // The lines on two opposite sides must leave at least one dot between them: a box of 100 x 20
  // dots takes lines of 9 dots, which leave 2, but not of 10.
  if (2 * thickness >= std::min(w, h))
    return verdict(Rule::kThickness, "thickness",
                   "lines " + n(thickness) + " dots thick leave no inside in a box of " + n(w) +
                       " x " + n(h) + " dots (a filled bar is a line)");
  // covered_on_label expects the smaller coordinates first, so the corners are sorted here.
  return covered_on_label(area,
                          {std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)}, 0,
                          "hor_dots", "ver_dots", "the box to (" + n(x2) + ", " + n(y2) + ")");
}

Finding check_bar(const LabelArea& area, int64_t x, int64_t y, int64_t w, int64_t h) {
  if (Finding f = position_on_label(area, x, y)) return f;
  // Unlike a box, a bar is given by its size and extends right and down from its position, so a
  // negative size is refused rather than turned around. If both sizes are wrong, the width is
  // named.
  if (w <= 0 || h <= 0)
    return verdict(Rule::kSize, w <= 0 ? "hor_dots" : "ver_dots",
                   "a bar of " + n(w) + " x " + n(h) + " dots draws nothing");
  return covered_on_label(area, {x, y, x + w, y + h}, 0, "hor_dots", "ver_dots",
                          "the bar of " + n(w) + " x " + n(h) + " dots");
}

Finding check_symbol_position(const LabelArea& area, int64_t x, int64_t y) {
  return position_on_label(area, x, y);
}

// The -1 that number_option returns for a malformed number falls outside each range below, and the
// '?' of letter_option is in neither letter list, so both are refused without a test of their own.
Finding check_qr_options(const QrOptions& o) {
  if (o.model != 0 && o.model != 1 && o.model != 2)
    return verdict(Rule::kSymbolOption, "model",
                   "QR Code model " + n(o.model) + " does not exist: it is 1 or 2");
  if (o.scale != 0 && (o.scale < 1 || o.scale > 99))
    return verdict(Rule::kSymbolOption, "scale",
                   "a scale of " + n(o.scale) + " dots a module is outside 1 to 99");
  const std::string_view levels = "LMQHlmqh", inputs = "AMam";
  if (!left_to_printer(o.error) && levels.find(o.error) == std::string_view::npos)
    return verdict(Rule::kSymbolOption, "error",
                   "error level " + quoted({&o.error, 1}) + " is not L, M, Q or H");
  if (!left_to_printer(o.input) && inputs.find(o.input) == std::string_view::npos)
    return verdict(Rule::kSymbolOption, "dinput",
                   "data input " + quoted({&o.input, 1}) + " is not A or M");
  // Both at 0 means no structured append. If just one is 0 the checks below refuse it: symbol 0 of
  // 3 is blamed on "c", symbol 2 of 0 on "d".
  if (o.symbol == 0 && o.of == 0) return std::nullopt;
  // The count is checked before the symbol's number, since it is the upper limit for that number.
  if (o.of < 1 || o.of > 16)
    return verdict(Rule::kSymbolOption, "d",
                   "a structured append of " + n(o.of) + " symbols is outside 1 to 16");
  if (o.symbol < 1 || o.symbol > o.of)
    return verdict(Rule::kSymbolOption, "c",
                   "symbol " + n(o.symbol) + " of a structured append of " + n(o.of) +
                       " is outside 1 to " + n(o.of));
  return std::nullopt;
}

namespace {

// The first option of `letter`, without its letter.
std::optional<std::string_view> option(const std::vector<std::string>& options, char letter) {
  for (const std::string& o : options)
    if (!o.empty() && o[0] == letter) return std::string_view(o).substr(1);
  return std::nullopt;
}

// A whole number at the start of `s`, which it then leaves; -1 for none.
int64_t take_number(std::string_view& s, int base = 10) {
  int64_t v = -1;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (error != std::errc()) return -1;
  s.remove_prefix(size_t(end - s.data()));
  return v;
}

// Keeps an absent option (0) apart from a malformed one (-1): "s4" gives 4, while "s", "s4x" and
// "s-4" give -1. A written 0 reads the same as an absent option.
int64_t number_option(const std::vector<std::string>& options, char letter) {
  std::optional<std::string_view> o = option(options, letter);
  if (!o) return 0;
  const int64_t v = take_number(*o);
  return v < 0 || !o->empty() ? -1 : v;
}

// Gives NUL for an absent option and '?' unless exactly one character follows the letter: "eM"
// gives M, "e" and "eMM" give '?'.
char letter_option(const std::vector<std::string>& options, char letter) {
  const std::optional<std::string_view> o = option(options, letter);
  if (!o) return 0;
  return o->size() == 1 ? (*o)[0] : '?';
}

}  // namespace

Finding check_symbol_options(char kind, const std::vector<std::string>& options) {
  if (kind == 'D')
    return check_datamatrix_size(number_option(options, 'r'), number_option(options, 'c'));
  if (kind != 'Q') return std::nullopt;
  // The values are matched to QrOptions by place, so their order here must follow its fields.
  QrOptions qr{number_option(options, 'm'),
               number_option(options, 's'),
               letter_option(options, 'e'),
               letter_option(options, 'i'),
               0,
               0};
  if (std::optional<std::string_view> d = option(options, 'D')) {
    // Dc<symbol>d<count>p<parity in hexadecimal>
    std::string_view s = *d;
    // A D option is present, so its numbers start at -1 instead of 0; otherwise one that cannot be
    // read would pass as no structured append at all.
    qr.symbol = qr.of = -1;
    // Each take_number moves `s` past its digits, so the parts must be read in this order.
    // "c1d2p0F" gives symbol 1 and leaves "d2p0F", then gives count 2 and leaves "p0F"; the parity
    // is not checked.
    if (!s.empty() && s[0] == 'c') s.remove_prefix(1), qr.symbol = take_number(s);
    if (!s.empty() && s[0] == 'd') s.remove_prefix(1), qr.of = take_number(s);
  }
  return check_qr_options(qr);
}

// The 24 squares come first, then the 6 rectangles. The order carries the size numbers, entry 0
// being size 1, so a size must not be inserted or moved.
const std::array<std::pair<int, int>, 30> kDataMatrixSizes = {
    {{10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 18},   {20, 20},   {22, 22},   {24, 24},
     {26, 26}, {32, 32}, {36, 36}, {40, 40}, {44, 44},   {48, 48},   {52, 52},   {64, 64},
     {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
     {8, 18},  {8, 32},  {12, 26}, {12, 36}, {16, 36},   {16, 48}}};

// Both numbers must match one entry in the order rows, columns: 8 x 18 is accepted, 18 x 8 is not.
// If only one is given, the other is 0 and no entry matches.
Finding check_datamatrix_size(int64_t rows, int64_t columns) {
  if (rows == 0 && columns == 0) return std::nullopt;
  for (const auto& [r, c] : kDataMatrixSizes)
    if (r == rows && c == columns) return std::nullopt;
  // The argument is "l" only when rows are given and columns are 0; the other mismatches are
  // reported on "r".
  return verdict(Rule::kSymbolOption, rows == 0 || columns != 0 ? "r" : "l",
                 "a Data Matrix of " + n(rows) + " rows and " + n(columns) +
                     " columns is not one of its sizes (10 x 10 to 144 x 144 and the "
                     "rectangles 8 x 18 to 16 x 48; 0 x 0 sizes it to its data)");
}

// Each row follows the field order of LinearType. The size also stands in the header, so a new
// type changes both; a size larger than the number of rows would still compile and leave blank
// entries with a null description. EAN-8 and EAN-13 rows share one symbology, and libzint tells
// them apart by the number of digits.
const std::array<LinearType, 35> kLinearTypes = {{
    {"3", zint_id::kCode39, 0, true, 0, false, nullptr, "Code 39"},
    {"3C", zint_id::kCode39, 1, true, 0, false, nullptr, "Code 39 with check character"},
    {"9", zint_id::kCode93, 0, false, 0, false, nullptr, "Code 93"},
    {"1", zint_id::kCode128, 0, false, 0, false, "Code 128 subsets chosen by libzint",
     "Code 128, subsets chosen by the printer"},
    {"1A", zint_id::kCode128, 0, false, 0, false, "Code 128 subset A drawn with automatic subsets",
     "Code 128 subset A"},
    {"1B", zint_id::kCode128B, 0, false, 0, false, nullptr, "Code 128 subset B"},
    {"1C", zint_id::kCode128, 0, false, 0, false, "Code 128 subset C drawn with automatic subsets",
     "Code 128 subset C"},
    {"1E", zint_id::kGs1_128, 0, false, 0, true, nullptr, "GS1-128"},
    {"K", zint_id::kCodabar, 0, true, 0, false, nullptr, "Codabar"},
    {"2", zint_id::kCode25Interleaved, 0, true, 0, false, nullptr, "Interleaved 2 of 5"},
    {"2C", zint_id::kCode25Interleaved, 1, true, 0, false, nullptr,
     "Interleaved 2 of 5 with check digit"},
    {"2D", zint_id::kCode25Interleaved, 2, true, 0, false, nullptr,
     "Interleaved 2 of 5 with check digit, second variant"},
    {"2M", zint_id::kCode25Standard, 0, true, 0, false, nullptr, "Matrix 2 of 5"},
    {"E80", zint_id::kEan, 0, false, 0, false, nullptr, "EAN-8"},
    {"E82", zint_id::kEan, 0, false, 2, false, nullptr, "EAN-8 with 2-digit add-on"},
    {"E85", zint_id::kEan, 0, false, 5, false, nullptr, "EAN-8 with 5-digit add-on"},
    {"E30", zint_id::kEan, 0, false, 0, false, nullptr, "EAN-13"},
    {"E32", zint_id::kEan, 0, false, 2, false, nullptr, "EAN-13 with 2-digit add-on"},
    {"E35", zint_id::kEan, 0, false, 5, false, nullptr, "EAN-13 with 5-digit add-on"},
    {"UA0", zint_id::kUpcA, 0, false, 0, false, nullptr, "UPC-A"},
    {"UA2", zint_id::kUpcA, 0, false, 2, false, nullptr, "UPC-A with 2-digit add-on"},
    {"UA5", zint_id::kUpcA, 0, false, 5, false, nullptr, "UPC-A with 5-digit add-on"},
    {"UE0", zint_id::kUpcE, 0, false, 0, false, nullptr, "UPC-E"},
    {"UE2", zint_id::kUpcE, 0, false, 2, false, nullptr, "UPC-E with 2-digit add-on"},
    {"UE5", zint_id::kUpcE, 0, false, 5, false, nullptr, "UPC-E with 5-digit add-on"},
    {"L", zint_id::kPlessey, 0, true, 0, false, nullptr, "Plessey"},
    {"M", zint_id::kMsi, 0, true, 0, false, nullptr, "MSI"},
    {"P", zint_id::kPostnet, 0, false, 0, false, nullptr, "Postnet"},
    {"R14", zint_id::kDataBar, 0, false, 0, false, nullptr, "GS1 DataBar omnidirectional"},
    {"RL", zint_id::kDataBarLimited, 0, false, 0, false, nullptr, "GS1 DataBar limited"},
    {"RS", zint_id::kDataBarStacked, 0, false, 0, false, nullptr, "GS1 DataBar stacked"},
    {"RT", zint_id::kDataBar, 0, false, 0, false, "DataBar truncated drawn at the bar height given",
     "GS1 DataBar truncated"},
    {"RSO", zint_id::kDataBarStackedOmni, 0, false, 0, false, nullptr,
     "GS1 DataBar stacked omnidirectional"},
    {"REX", zint_id::kDataBarExpanded, 0, false, 0, true, nullptr, "GS1 DataBar expanded"},
    {"2G", zint_id::kCode25Interleaved, 0, true, 0, false, "type 2G drawn as Interleaved 2 of 5",
     "a further 2 of 5 variant of the printer's"},
}};

// The match is exact and respects case. The pointer refers to the static table, so the caller does
// not own it; null means an unknown type, which callers must test for.
const LinearType* find_linear_type(std::string_view name) {
  for (const auto& t : kLinearTypes)
    if (t.name == name) return &t;
  return nullptr;
}

ZintRequest linear_request(const LinearType& type, std::string_view data) {
  ZintRequest r{type.symbology, zint_id::kDataMode, type.option_2, std::string(data)};
  // An EAN or UPC add-on is split off as libzint writes it: main+addon.
  if (type.add_on > 0 && data.size() > size_t(type.add_on))
    r.data = std::string(data.substr(0, data.size() - size_t(type.add_on))) + "+" +
             std::string(data.substr(data.size() - size_t(type.add_on)));
  if (type.gs1) {
    r.input_mode = zint_id::kGs1Mode;
    // libzint expects application identifiers in square brackets unless told otherwise, so the
    // parentheses flag is added when the data holds an opening one, as in "(01)...".
    if (data.find('(') != std::string_view::npos) r.input_mode |= zint_id::kGs1ParensMode;
  }
  return r;
}

// Looks the type up again only for its description, giving for example: type "E30" (EAN-13) cannot
// hold it, followed by the refusal. An unknown type is reported without a description.
Verdict barcode_data_verdict(std::string_view type, std::string_view refusal) {
  const LinearType* t = find_linear_type(type);
  return verdict(Rule::kBarcodeData, "data",
                 "type " + quoted(type) + (t ? std::string(" (") + t->description + ")" : "") +
                     " cannot hold it: " + std::string(refusal));
}

}  // namespace kovapreview
