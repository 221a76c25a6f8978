// Two-dimensional symbols ("b" and a symbology letter): the printer encodes them; the library
// checks and formats the parameters and sends the data quoted, byte for byte.
#include <utility>

#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "label/element_checks.h"
#include "winkova.h"

using namespace winkova;

namespace {

// The symbol's command up to its data: "b" x "," y and the symbology's own pieces.
Command symbol_start(int x, int y) { return Command("b") << x << ',' << y; }

// Ends the command with the quoted data and appends it to the label body.
void append_symbol(Command symbol, const char* data) {
  // The last step of the symbols whose quotes hold nothing but the data. The caller has already
  // written the comma that separates the data from the options.
  append(state().label_body, symbol.quoted(data).crlf().view());
}

// The mask keeps the low four bits, so a caller can pass a whole byte to get its last digit: 0xA7
// gives '7', and 0xA7 >> 4 gives 'A'.
char hex_digit(int nibble) { return "0123456789ABCDEF"[nibble & 0xF]; }

}  // namespace

// A full command grows piece by piece: x 10, y 20, model 2, scale 4, error 'm', dinput 'a' and c 0
// give "b10,20,Q,m2,s4,eM,iA," and then the quoted data. With validation off, only a negative
// position or null data refuses the call.
int K_Bar2d_QR(int x, int y, int model, int scale, char error, char dinput, int c, int d, int p,
               const char* data) noexcept {
  const Call call("K_Bar2d_QR", {{"x", x},
                                 {"y", y},
                                 {"model", model},
                                 {"scale", scale},
                                 {"error", error},
                                 {"dinput", dinput},
                                 {"c", c},
                                 {"d", d},
                                 {"p", p},
                                 {"data", data}});
  return call.run([&] {
    // The capitals serve the tests and the output below; the validation check is given the letters
    // as the caller passed them.
    const char level = upper(error);
    const char input = upper(dinput);
    if (x < 0 || y < 0 || data == nullptr) return call.fail(KOVA_E_QR_ARGUMENT, msg::kArgument);
    if (call.state().validation)
      if (const int r = check_qr_element(call, x, y, {model, scale, error, dinput, c, d})) return r;
    // Options outside their values are left out; the printer then uses its defaults.
    Command symbol = symbol_start(x, y) << ",Q";
    if (model == 1 || model == 2) symbol << ",m" << model;
    if (in_range(scale, 1, 99)) symbol << ",s" << scale;
    if (one_of(level, "LMQH")) symbol << ",e" << level;
    if (one_of(input, "AM")) symbol << ",i" << input;
    // c, d and p stand or fall together: one of them out of range drops the whole piece. p is
    // written as exactly two hexadecimal digits, which is why it must fit 0 to 255: c 2, d 5, p 10
    // give ",Dc2d5p0A".
    if (in_range(c, 1, 16) && in_range(d, 1, 16) && in_range(p, 0, 255))
      symbol << ",Dc" << c << 'd' << d << 'p' << hex_digit(p >> 4) << hex_digit(p);
    // The comma ends the options even when none were written, so the shortest form is "b10,20,Q,"
    // before the data. The command is handed over by the move and must not be used afterwards.
    append_symbol(std::move(symbol << ','), data);
    return 0;
  });
}

// Unlike the QR call, no option is left out here: each is written with its letter, and a value
// outside its range refuses the whole call before anything reaches the label body.
int K_Bar2d_PDF417(int x, int y, int w, int v, int s, int c, int px, int py, int r, int l, int t,
                   int o, const char* data) noexcept {
  const Call call("K_Bar2d_PDF417", {{"x", x},
                                     {"y", y},
                                     {"w", w},
                                     {"v", v},
                                     {"s", s},
                                     {"c", c},
                                     {"px", px},
                                     {"py", py},
                                     {"r", r},
                                     {"l", l},
                                     {"t", t},
                                     {"o", o},
                                     {"data", data}});
  return call.run([&] {
    // w, v, r and l need only be 0 or more, with no upper limit here; the other options have both
    // limits.
    if (x < 0 || y < 0 || w < 0 || v < 0 || r < 0 || l < 0 || !in_range(s, 0, 8) ||
        !in_range(c, 0, 1) || !in_range(px, 2, 9) || !in_range(py, 4, 99) || !in_range(t, 0, 1) ||
        !in_range(o, 0, 3) || data == nullptr)
      return call.fail(KOVA_E_PDF417_ARGUMENT, msg::kArgument);
    // Validation looks at the position alone. The r declared here hides the parameter r only
    // within this if, so the r written into the command below is the caller's.
    if (call.state().validation)
      if (const int r = check_position_element(call, x, y)) return r;
    append_symbol(symbol_start(x, y)
                      << ",P," << w << ',' << v << ",s" << s << ",c" << c << ",x" << px << ",y"
                      << py << ",r" << r << ",l" << l << ",t" << t << ",o" << o << ',',
                  data);
    return 0;
  });
}

// A shorter way to the same ",P," command: w and h are checked and written, while the remaining
// options come as one ready-made string.
int K_Bar2d_PDF417_N(int x, int y, int w, int h, const char* pParameter,
                     const char* data) noexcept {
  const Call call(
      "K_Bar2d_PDF417_N",
      {{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"pParameter", pParameter}, {"data", data}});
  return call.run([&] {
    if (x < 0 || y < 0 || !in_range(w, 0, 999) || !in_range(h, 0, 999) || data == nullptr)
      return call.fail(KOVA_E_PDF417_N_ARGUMENT, msg::kArgument);
    if (call.state().validation)
      if (const int r = check_position_element(call, x, y)) return r;
    Command symbol = symbol_start(x, y) << ",P," << w << ',' << h;
    // The string goes in as given, so it needs its own inner commas but none at its ends: w 100, h
    // 50 and "s3,c0" give ",P,100,50,s3,c0,". A null leaves out both the string and its comma,
    // giving ",P,100,50,".
    if (pParameter != nullptr) symbol << ',' << pParameter;
    append_symbol(std::move(symbol << ','), data);
    return 0;
  });
}

// This symbol doesn't go through append_symbol, because that would put the quotes around the data
// alone.
int K_Bar2d_Maxi(int x, int y, int cl, int cc, int pc, const char* data) noexcept {
  const Call call("K_Bar2d_Maxi",
                  {{"x", x}, {"y", y}, {"cl", cl}, {"cc", cc}, {"pc", pc}, {"data", data}});
  return call.run([&] {
    if (x < 0 || y < 0 || cl < 0 || cc < 0 || pc < 0 || data == nullptr)
      return call.fail(KOVA_E_MAXI_ARGUMENT, msg::kArgument);
    if (call.state().validation)
      if (const int r = check_position_element(call, x, y)) return r;
    // The class, country and postal codes stand inside the quoted text, before the data.
    Command symbol = symbol_start(x, y)
                     << ",M,\"" << cl << ',' << cc << ',' << pc << ',' << data << '"';
    // With x 10, y 20, cl 2, cc 840, pc 12345 and data "AB" the command is
    // b10,20,M,"2,840,12345,AB" and the line end.
    append(state().label_body, symbol.crlf().view());
    return 0;
  });
}

// The command gives l first, as c, and then r, the reverse of the parameter order: r 18, l 20, h
// 4, v 1 give ",D,c20,r18,h4,v,". A v of 0 leaves out the "v" and its comma.
int K_Bar2d_DataMatrix(int x, int y, int r, int l, int h, int v, const char* data) noexcept {
  const Call call("K_Bar2d_DataMatrix",
                  {{"x", x}, {"y", y}, {"r", r}, {"l", l}, {"h", h}, {"v", v}, {"data", data}});
  return call.run([&] {
    if (x < 0 || y < 0 || !in_range(r, 0, 49) || !in_range(l, 0, 49) || !in_range(h, 1, 40) ||
        !in_range(v, 0, 1) || data == nullptr)
      return call.fail(KOVA_E_DATAMATRIX_ARGUMENT, msg::kArgument);
    // The result can't be named r as in the other calls: a new r would hide the parameter inside
    // its own initializer, and the check would be passed an unset value.
    if (call.state().validation)
      if (const int refused = check_datamatrix_element(call, x, y, r, l)) return refused;
    append_symbol(symbol_start(x, y)
                      << ",D,c" << l << ",r" << r << ",h" << h << (v == 1 ? ",v," : ","),
                  data);
    return 0;
  });
}
