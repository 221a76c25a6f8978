/*
 * Turns the data of printer barcode commands into masks of single dots, with libzint doing the
 * encoding. A linear barcode goes through two steps: encode_linear looks up the type and encodes
 * the data, then draw_linear gives the bars their widths and heights and adds the readable line,
 * so one encoding can serve several drawings. Two-dimensional symbols enter at draw_2d, which
 * picks a function by letter; that function reads the options, encodes and returns the finished
 * Symbol. Data that cannot be encoded does not stop the preview: the Symbol then carries the
 * reason in `refusal` and an outlined box as its mask.
 */
#include "preview/barcode.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "preview/command.h"
#include "preview/element_rules.h"

namespace kovapreview {
namespace {

// The symbol and the bitmap libzint hangs on it are released together, so whatever is needed from
// either must be copied out before the ZintSymbol goes. unique_ptr does not call this for a null
// pointer, which is how a failed encode is returned.
struct ZintDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// libzint packs eight columns to a byte, lowest bit first: column 10 is bit 2 of byte 1. Nothing
// is checked here, so callers must keep row below s.rows and col below s.width.
bool module_set(const zint_symbol& s, int row, int col) {
  return (s.encoded_data[row][col >> 3] >> (col & 7)) & 1;
}

// The shared table names libzint's symbologies by number: they must be zint.h's.
static_assert(zint_id::kCode25Standard == BARCODE_C25STANDARD &&
              zint_id::kCode25Interleaved == BARCODE_C25INTER &&
              zint_id::kCode39 == BARCODE_CODE39 && zint_id::kEan == BARCODE_EANX &&
              zint_id::kGs1_128 == BARCODE_GS1_128 && zint_id::kCodabar == BARCODE_CODABAR &&
              zint_id::kCode128 == BARCODE_CODE128 && zint_id::kCode93 == BARCODE_CODE93 &&
              zint_id::kDataBar == BARCODE_DBAR_OMN &&
              zint_id::kDataBarLimited == BARCODE_DBAR_LTD &&
              zint_id::kDataBarExpanded == BARCODE_DBAR_EXP && zint_id::kUpcA == BARCODE_UPCA &&
              zint_id::kUpcE == BARCODE_UPCE && zint_id::kPostnet == BARCODE_POSTNET &&
              zint_id::kMsi == BARCODE_MSI_PLESSEY && zint_id::kCode128B == BARCODE_CODE128B &&
              zint_id::kDataBarStacked == BARCODE_DBAR_STK &&
              zint_id::kDataBarStackedOmni == BARCODE_DBAR_OMNSTK &&
              zint_id::kPlessey == BARCODE_PLESSEY);
// encode_linear copies a request's input mode into the symbol as it stands, so a number that
// differed from zint.h would silently change how data is read; this stops the build instead.
static_assert(zint_id::kDataMode == DATA_MODE && zint_id::kGs1Mode == GS1_MODE &&
              zint_id::kGs1ParensMode == GS1PARENS_MODE && zint_id::kError == ZINT_ERROR);

}  // namespace

std::vector<BarcodeType> linear_barcode_types() {
  std::vector<BarcodeType> types;
  for (const auto& t : kLinearTypes) types.push_back({t.name, t.description});
  return types;
}

namespace {

// The buffer has the 32 bytes libzint asks for and starts zeroed, so a symbology without a name
// gives an empty string. The prefix is dropped: "BARCODE_CODE39" becomes "CODE39".
std::string zint_name(int symbology) {
  char name[32] = {};
  ZBarcode_BarcodeName(symbology, name);
  std::string s = name;
  if (s.rfind("BARCODE_", 0) == 0) s = s.substr(8);
  return s;
}

// Encodes with libzint; nothing (and the reason in `error`) when the data does not fit.
ZintSymbol encode(int symbology, std::string_view data, std::string& error,
                  const std::function<void(zint_symbol&)>& configure = {}) {
  ZintSymbol s(ZBarcode_Create());
  if (!s) {
    error = "out of memory";
    return nullptr;
  }
  s->symbology = symbology;
  s->input_mode = DATA_MODE;
  // Runs after the defaults above, so that a caller can replace them; encode_linear sets its own
  // input mode this way.
  if (configure) configure(*s);
  // The length goes along with the pointer, so a zero byte within the data is encoded instead of
  // ending it.
  const int result = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                     static_cast<int>(data.size()));
  // Codes below ZINT_ERROR are success or warnings, and a symbol exists for both. The text is
  // copied into `error` before the return frees the symbol that holds it.
  if (result >= ZINT_ERROR) {
    error = s->errtxt;
    return nullptr;
  }
  return s;
}

// An outlined box standing for a symbol that could not be drawn.
Mask outline(int width, int height) {
  // At least 2 dots each way, so that opposite edges never fall on the same line, even for a width
  // or height of 0.
  Mask m(std::clamp(width, 2, kMaxSide), std::clamp(height, 2, kMaxSide));
  m.fill(0, 0, m.width, 1, 1);
  m.fill(0, m.height - 1, m.width, 1, 1);
  m.fill(0, 0, 1, m.height, 1);
  m.fill(m.width - 1, 0, 1, m.height, 1);
  return m;
}

// The dots of a module matrix, each module w x h dots.
Mask modules(const zint_symbol& s, int w, int h) {
  w = std::clamp(w, 1, kMaxSide), h = std::clamp(h, 1, kMaxSide);
  // Worked out in 64 bits and then capped: a symbol beyond kMaxSide loses its right or bottom part
  // and is not scaled down. If the capped area still exceeds kMaxDots, the result is an empty
  // mask.
  const int64_t width = std::min<int64_t>(int64_t{s.width} * w, kMaxSide);
  const int64_t height = std::min<int64_t>(int64_t{s.rows} * h, kMaxSide);
  if (width * height > kMaxDots) return Mask();
  Mask m(static_cast<int>(width), static_cast<int>(height));
  // Each row of modules is drawn once as a line of dots and copied down the module's height.
  for (int row = 0; row < s.rows; ++row) {
    const int64_t top = int64_t{row} * h, bottom = std::min<int64_t>(top + h, height);
    // Rows run downwards, so once one starts at or below the capped height, all later ones do too.
    if (top >= bottom) break;
    for (int col = 0; col < s.width; ++col)
      if (module_set(s, row, col)) m.fill(col * w, static_cast<int>(top), w, 1, 1);
    const auto first = m.dots.begin() + top * m.width;
    for (int64_t y = top + 1; y < bottom; ++y)
      std::copy_n(first, m.width, m.dots.begin() + y * m.width);
  }
  return m;
}

// A two-dimensional symbol drawn in modules of w x h dots; one that could not be encoded is
// noted with the encoder's error and drawn as an outline of `columns` x `rows` modules.
Symbol with_modules(Symbol out, const ZintSymbol& s, const std::string& error, int w, int h,
                    int columns, int rows) {
  if (!s) {
    out.refusal = error.empty() ? "not encodable" : error;
    out.mask = outline(columns * w, rows * h);
    return out;
  }
  out.mask = modules(*s, w, h);
  return out;
}

}  // namespace

// Three outcomes: no type and no symbol for an unknown name, a type without a symbol when libzint
// refused the data, or both. In the first two, `error` is what draw_linear reports.
struct LinearEncoding {
  const LinearType* type = nullptr;
  ZintSymbol symbol;
  std::string error;
};

// Never returns null; failures are kept inside the result. Bar widths, height and dpi play no part
// here, which is why a result can be drawn again at other sizes.
std::shared_ptr<const LinearEncoding> encode_linear(std::string_view type_name,
                                                    const std::string& data) {
  auto out = std::make_shared<LinearEncoding>();
  const LinearType* type = out->type = find_linear_type(type_name);
  if (!type) {
    out->error = "unknown barcode type " + std::string(type_name);
    return out;
  }
  const ZintRequest request = linear_request(*type, data);
  out->symbol = encode(request.symbology, request.data, out->error, [&](zint_symbol& z) {
    z.option_2 = request.option_2;
    z.input_mode = request.input_mode;
  });
  return out;
}

// A given `encoded` must come from this barcode's type and data: the type is then taken from it
// alone, and barcode.data serves only to size the outline. Without one, the barcode is encoded
// here and `own` keeps the result alive until the return.
Symbol draw_linear(const LinearBarcode& barcode, ResidentFonts& fonts, int dpi,
                   const LinearEncoding* encoded) {
  Symbol out;
  const int narrow = std::clamp(barcode.narrow, 1, 255), wide = std::clamp(barcode.wide, 1, 255);
  const int height = std::clamp(barcode.height, 1, kMaxSide);
  std::shared_ptr<const LinearEncoding> own;
  if (!encoded) {
    own = encode_linear(barcode.type, barcode.data);
    encoded = own.get();
  }
  const LinearType* type = encoded->type;
  const std::string& error = encoded->error;
  const ZintSymbol& s = encoded->symbol;
  if (type && type->approximation) out.notes.emplace_back(type->approximation);
  if (!s) {
    out.refusal = error.empty() ? "not encodable" : error;
    out.symbology = "outline";
    // The width is a guess of 11 narrow widths a character: 5 characters at narrow 2 give 110
    // dots. Empty data counts as one character.
    out.mask =
        outline(std::max<int>(11 * narrow * std::max<size_t>(barcode.data.size(), 1), 2), height);
    return out;
  }
  out.symbology = zint_name(type->symbology);
  // Column edges in dots: narrow and wide elements, or modules of the narrow width.
  std::vector<int64_t> edge(static_cast<size_t>(s->width) + 1, 0);
  // Neighbouring columns of one colour form a single element. With two widths, a run of one column
  // is narrow and any longer run is wide; otherwise each column adds `narrow`. Edges inside a run
  // are spread over it: a 2-column wide element of 5 dots ends its columns at 2 and 5. Only row 0
  // is measured. Stacked rows with other patterns can share these edges when every column is
  // `narrow` dots wide, whatever the runs.
  for (int col = 0; col < s->width;) {
    int run = 1;
    while (col + run < s->width && module_set(*s, 0, col + run) == module_set(*s, 0, col)) ++run;
    const int64_t dots = type->two_widths ? (run == 1 ? narrow : wide) : int64_t{run} * narrow;
    for (int k = 0; k < run; ++k)
      edge[size_t(col + k + 1)] = edge[size_t(col)] + dots * (k + 1) / run;
    col += run;
  }
  const int64_t width = std::min<int64_t>(edge.back(), kMaxSide);
  // Row heights: a single row takes the bar height; stacked rows share it as libzint weighs them.
  float total = 0;
  // Negative heights count as 0. If no row has a height, the total stays 0 and the loop below
  // gives the rows equal shares.
  for (int row = 0; row < s->rows; ++row) total += std::max(s->row_height[row], 0.0f);
  std::vector<int> row_top(static_cast<size_t>(s->rows) + 1, 0);
  float sum = 0;
  // Rounds the running sum, not each row, so that rows meet without gaps and the last ends at
  // `height`. Weights 5, 1 and 7 in 130 dots put the edges at 0, 50, 60 and 130.
  for (int row = 0; row < s->rows; ++row) {
    sum += total > 0 ? std::max(s->row_height[row], 0.0f) : 1.0f;
    row_top[size_t(row + 1)] =
        static_cast<int>(std::lround(height * sum / (total > 0 ? total : s->rows)));
  }
  Mask text;
  const std::string hri = reinterpret_cast<const char*>(s->text);
  if (barcode.human_readable && !hri.empty()) {
    // The text grows with the bars: narrow 1 takes font 2, narrow 2 font 3, and 3 or more font 4.
    const int font = std::clamp(narrow + 1, 1, 4);
    text = fonts.draw(hri, default_character_set(), *resident_cell(font, dpi), 1, 1);
    out.notes.emplace_back("human-readable line drawn in resident font " + std::to_string(font));
  }
  constexpr int kGap = 2;
  const int64_t full_w = std::max<int64_t>(width, text.width);
  const int64_t full_h = height + (text.empty() ? 0 : kGap + text.height);
  // Leaves the mask empty with a note, not a refusal, since the data itself was encodable.
  if (full_w * full_h > kMaxDots) {
    out.notes.emplace_back("barcode larger than the preview draws");
    return out;
  }
  out.mask = Mask(static_cast<int>(full_w), static_cast<int>(full_h));
  // Each row of modules is drawn once as a line of dots and copied down its height.
  for (int row = 0; row < s->rows; ++row) {
    const int top = row_top[size_t(row)], bottom = row_top[size_t(row + 1)];
    // A low weight can round to no dots at all; later rows may still have some, so the loop goes
    // on.
    if (top >= bottom) continue;
    for (int col = 0; col < s->width; ++col)
      if (module_set(*s, row, col))
        out.mask.fill(static_cast<int>(edge[size_t(col)]), top,
                      static_cast<int>(edge[size_t(col + 1)] - edge[size_t(col)]), 1, 1);
    const auto first = out.mask.dots.begin() + ptrdiff_t(top) * out.mask.width;
    for (int y = top + 1; y < bottom; ++y)
      std::copy_n(first, out.mask.width, out.mask.dots.begin() + ptrdiff_t(y) * out.mask.width);
  }
  if (!text.empty()) {
    // Centres the text under wider bars. When the text is the wider of the two, this is 0 and the
    // bars still start at the left edge.
    const int left = static_cast<int>((full_w - text.width) / 2);
    for (int y = 0; y < text.height; ++y)
      for (int x = 0; x < text.width; ++x)
        if (text.at(x, y)) out.mask.set(left + x, height + kGap + y, 1);
  }
  return out;
}

namespace {

// The options of a symbol command: a letter and a value ("s5", "eM"); the first wins.
std::optional<std::string_view> option(const std::vector<std::string_view>& options, char letter) {
  for (std::string_view o : options)
    if (!o.empty() && o[0] == letter) return o.substr(1);
  return std::nullopt;
}

// A missing option and one that is not a number both give the fallback. The clamp makes the value
// fit an int; callers apply their own tighter ranges.
int option_number(const std::vector<std::string_view>& options, char letter, int fallback) {
  const auto o = option(options, letter);
  if (!o) return fallback;
  const auto n = to_number(*o);
  return n ? static_cast<int>(std::clamp<int64_t>(*n, -1000000, 1000000)) : fallback;
}

Symbol qr_code(const std::vector<std::string_view>& options, const std::string& data) {
  Symbol out;
  out.symbology = "QR Code";
  const int scale = option_number(options, 's', 0);
  // Scales outside 1 to 99 fall back to 3 and are noted; an explicit 3 equals the result and so
  // gets no note.
  const int module = scale >= 1 && scale <= 99 ? scale : 3;
  if (module != scale) out.notes.emplace_back("QR Code without a scale drawn with 3-dot modules");
  const auto model = option(options, 'm');
  if (model && *model == "1") out.notes.emplace_back("QR Code model 1 drawn as model 2");
  const auto input = option(options, 'i');
  if (input && *input == "M") out.notes.emplace_back("QR Code manual input drawn as automatic");
  // libzint counts the levels from 1 in the order of "LMQH", so Q becomes 3. M, which is 2, stands
  // when the option is missing or unknown.
  int ecc = 2;
  if (const auto e = option(options, 'e'); e && e->size() == 1) {
    const std::string_view levels = "LMQH";
    if (levels.find((*e)[0]) != std::string_view::npos) ecc = int(levels.find((*e)[0])) + 1;
  }
  int index = 0, count = 0, parity = 0;
  if (const auto d = option(options, 'D'); d) {
    // Dc<c>d<d>p<hh>: this symbol's number, the number of symbols, the parity.
    std::string_view s = *d;
    // Takes one letter and its number off the front of `s`. A different letter leaves `s`
    // untouched, so a missing part does not spoil the next: "c2d4p0C" gives 2, 4 and 12, while
    // "d4" gives -1 and then 4.
    const auto take = [&](char letter, int base) -> int {
      if (s.empty() || s[0] != letter) return -1;
      int v = -1;
      const auto [end, error] = std::from_chars(s.data() + 1, s.data() + s.size(), v, base);
      s.remove_prefix(static_cast<size_t>(end - s.data()));
      return error == std::errc() ? v : -1;
    };
    index = take('c', 10), count = take('d', 10), parity = take('p', 16);
  }
  std::string error;
  ZintSymbol s = encode(BARCODE_QRCODE, data, error, [&](zint_symbol& z) {
    z.option_1 = ecc;
    // Only a consistent group is passed on: 2 to 16 symbols, with this one's number among them.
    // Otherwise, including when a part came back as -1, the symbol is encoded as one standing
    // alone.
    if (count >= 2 && index >= 1 && index <= count && count <= 16) {
      z.structapp.count = count;
      z.structapp.index = index;
      snprintf(z.structapp.id, sizeof z.structapp.id, "%d", parity);
    }
  });
  return with_modules(std::move(out), s, error, module, module, 21, 21);
}

Symbol data_matrix(const std::vector<std::string_view>& options, const std::string& data) {
  Symbol out;
  out.symbology = "Data Matrix";
  const int columns = option_number(options, 'c', 0), rows = option_number(options, 'r', 0);
  const int module = std::clamp(option_number(options, 'h', 3), 1, 40);
  int size = 0;
  // libzint takes a size by its number, not its dimensions: the place in the table, rows first,
  // plus 1. No match leaves 0, which lets libzint choose.
  for (size_t i = 0; i < kDataMatrixSizes.size(); ++i)
    if (kDataMatrixSizes[i] == std::pair{rows, columns}) size = int(i) + 1;
  if ((rows || columns) && !size)
    out.notes.push_back("Data Matrix of " + std::to_string(rows) + " x " + std::to_string(columns) +
                        " drawn at the size libzint chose");
  if (option(options, 'v')) out.notes.emplace_back("Data Matrix option v left out");
  std::string error;
  ZintSymbol s =
      encode(BARCODE_DATAMATRIX, data, error, [&](zint_symbol& z) { z.option_2 = size; });
  // Data too long for the requested size is tried again at a size of libzint's choosing, so that
  // it is still drawn.
  if (!s && size) s = encode(BARCODE_DATAMATRIX, data, error);
  return with_modules(std::move(out), s, error, module, module, 10, 10);
}

Symbol pdf417(const std::vector<std::string_view>& options, const std::string& data) {
  Symbol out;
  out.symbology = "PDF417";
  // The first two options are the largest width and height; the lettered ones follow.
  const int module_w = std::clamp(option_number(options, 'x', 2), 1, 99);
  const int row_h = std::clamp(option_number(options, 'y', 3 * module_w), 1, 999);
  // 0 is a real security level, so -1 marks a missing one and leaves the choice to libzint.
  const int security = option_number(options, 's', -1);
  const int rows = option_number(options, 'r', 0), columns = option_number(options, 'l', 0);
  const bool truncated = option_number(options, 't', 0) == 1;
  // Only recorded here: the mask is returned unturned.
  out.quarter_turns = std::clamp(option_number(options, 'o', 0), 0, 3);
  std::string error;
  const auto configure = [&](zint_symbol& z) {
    if (security >= 0 && security <= 8) z.option_1 = security;
    if (columns >= 1 && columns <= 30) z.option_2 = columns;
    if (rows >= 3 && rows <= 90) z.option_3 = rows;
  };
  ZintSymbol s = encode(truncated ? BARCODE_PDF417COMP : BARCODE_PDF417, data, error, configure);
  // Tries again without the requested shape but with the same security level. The note is built
  // first because a second failure overwrites `error`.
  if (!s && (rows || columns)) {
    out.notes.push_back("PDF417 rows and columns chosen by libzint (" + error + ")");
    s = encode(truncated ? BARCODE_PDF417COMP : BARCODE_PDF417, data, error, [&](zint_symbol& z) {
      if (security >= 0 && security <= 8) z.option_1 = security;
    });
  }
  return with_modules(std::move(out), s, error, module_w, row_h, 69, 3);
}

Symbol maxicode(const std::string& quoted, int dpi) {
  Symbol out;
  out.symbology = "MaxiCode";
  out.notes.emplace_back("MaxiCode drawn from libzint's raster, scaled to 1.11 x 1.05 inches");
  // "class,country,postal code,data" inside the quotes.
  std::vector<std::string> fields;
  size_t start = 0;
  // Splits at the first three commas only, so the message keeps its own: "1,840,152382802,A,B"
  // gives class 1, country 840, the postal code and the message "A,B".
  for (int k = 0; k < 3; ++k) {
    const size_t comma = quoted.find(',', start);
    if (comma == std::string::npos) break;
    fields.push_back(quoted.substr(start, comma - start));
    start = comma + 1;
  }
  // The printed size is fixed in inches, so only dpi matters: at 203 dpi it is 225 x 214 dots.
  const int width = static_cast<int>(std::lround(1.11 * dpi)),
            height = static_cast<int>(std::lround(1.054 * dpi));
  if (fields.size() < 3) {
    out.refusal = "MaxiCode without class, country and postal code";
    out.mask = outline(width, height);
    return out;
  }
  const std::string message = quoted.substr(start);
  const std::string& postal = fields[2];
  const bool numeric = !postal.empty() && std::all_of(postal.begin(), postal.end(), ::isdigit);
  // Pads to the three digits the primary message needs: "1" becomes "001", and text that is not a
  // number "000".
  const auto three = [](const std::string& s) {
    const auto n = to_number(s);
    char buffer[8];
    snprintf(buffer, sizeof buffer, "%03d",
             n ? static_cast<int>(std::clamp<int64_t>(*n, 0, 999)) : 0);
    return std::string(buffer);
  };
  std::string error;
  ZintSymbol s = encode(BARCODE_MAXICODE, message, error, [&](zint_symbol& z) {
    // Mode 2 carries a numeric postal code, mode 3 one with other characters; an empty one counts
    // as not numeric. The primary message puts the postal code first, cut to nine characters, then
    // country and class: the example above gives "152382802840001".
    z.option_1 = numeric ? 2 : 3;
    snprintf(z.primary, sizeof z.primary, "%.9s%s%s", postal.c_str(), three(fields[1]).c_str(),
             three(fields[0]).c_str());
  });
  // The order matters: the bitmap exists only after ZBarcode_Buffer has drawn it, which needs an
  // encoded symbol.
  if (!s || ZBarcode_Buffer(s.get(), 0) >= ZINT_ERROR || !s->bitmap) {
    out.refusal = s ? std::string(s->errtxt) : error;
    out.mask = outline(width, height);
    return out;
  }
  Mask raster(s->bitmap_width, s->bitmap_height);
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x) {
      // The bitmap has three bytes a pixel, row after row. A pixel becomes a dot when its colours
      // add up to less than about half of 765: 127 three times is dark, 128 three times is not.
      const unsigned char* rgb = s->bitmap + (static_cast<size_t>(y) * raster.width + x) * 3;
      raster.set(x, y, rgb[0] + rgb[1] + rgb[2] < 383 ? 1 : 0);
    }
  out.mask = raster.resized(width, height);
  return out;
}

}  // namespace

// `data` is the text between the quotes; for M it also holds the class, country and postal code,
// and `options` is not used. An unknown kind gives a refusal without an outline, as no size can be
// told for it.
Symbol draw_2d(char kind, const std::vector<std::string_view>& options, std::string data, int dpi) {
  switch (kind) {
    case 'Q':
      return qr_code(options, data);
    case 'D':
      return data_matrix(options, data);
    case 'P':
      return pdf417(options, data);
    case 'M':
      return maxicode(data, dpi);
    default: {
      Symbol out;
      out.refusal = std::string("unknown two-dimensional symbol ") + kind;
      return out;
    }
  }
}

}  // namespace kovapreview
