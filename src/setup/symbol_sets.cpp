// Symbol sets: "I" num_bit "," symbol "," country, appended to the label body. The library
// keeps no table of sets or countries; the printer interprets the numbers.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

using namespace winkova;

namespace {

constexpr int kSymbolRefused = KOVA_E_SYMBOL_ARGUMENT;

// The country code in at least three places: "00" before a value up to 9 (a negative one
// too, before its minus sign), "0" before 10 to 99.
Command& country_code(Command& line, int32_t country) {
  if (country <= 9)
    line << "00";
  else if (country <= 99)
    line << '0';
  return line << country;
}

void append_symbol_line(int32_t num_bit, std::string_view symbol, int32_t country) {
  // The set the printer's text is in from now on, for the text encoding.
  LibraryState& s = state();
  s.seven_bit_symbols = num_bit == 7;
  s.symbol_set.assign(symbol);
  Command line("I");
  line << num_bit << ',' << symbol << ',';
  append(state().label_body, country_code(line, country).crlf().view());
}

bool known_width(int32_t num_bit) { return num_bit == 7 || num_bit == 8; }

}  // namespace

int KovaSetTextEncoding(const char* encoding) noexcept {
  const Call call("KovaSetTextEncoding", {{"encoding", encoding}});
  return call.run([&] {
    struct Name {
      std::string_view name;
      TextEncoding encoding;
    };
    static constexpr Name kNames[] = {{"bytes", TextEncoding::kBytes},
                                      {"UTF-8", TextEncoding::kUtf8},
                                      {"UTF8", TextEncoding::kUtf8},
                                      {"system", TextEncoding::kSystem}};
    const std::string_view given = encoding ? encoding : "bytes";
    for (const Name& n : kNames) {
      const bool same = given.size() == n.name.size() &&
                        std::equal(given.begin(), given.end(), n.name.begin(),
                                   [](char a, char b) { return upper(a) == upper(b); });
      if (!same) continue;
      state().text_encoding = n.encoding;
      return 0;
    }
    return call.fail(KOVA_E_TEXT_ENCODING_NAME, msg::kArgument);
  });
}

int K_Select_Symbol(int num_bit, int symbol, int country) noexcept {
  const Call call("K_Select_Symbol",
                  {{"num_bit", num_bit}, {"symbol", symbol}, {"country", country}});
  return call.run([&] {
    const int32_t highest = num_bit == 7 ? 8 : 5;
    if (!known_width(num_bit) || symbol < 0 || symbol > highest)
      return call.fail(kSymbolRefused, msg::kArgument);
    append_symbol_line(num_bit, (Command() << symbol).view(), country);
    return 0;
  });
}

int K_Select_Symbol2(int num_bit, const char* Symbol, int KDUcountry) noexcept {
  const Call call("K_Select_Symbol2",
                  {{"num_bit", num_bit}, {"Symbol", Symbol}, {"KDUcountry", KDUcountry}});
  return call.run([&] {
    if (!known_width(num_bit) || Symbol == nullptr)
      return call.fail(kSymbolRefused, msg::kArgument);
    // Only the first two characters name the set.
    append_symbol_line(num_bit, std::string_view(Symbol).substr(0, 2), KDUcountry);
    return 0;
  });
}
