/*
 * Converts 8-bit text to and from UTF-32, through iconv for the locale's character set or by
 * Windows-1252 when locale_codeset() gives null. The locale is asked again on each call, so a
 * later setlocale changes the next result. Decoding replaces a byte that iconv rejects and carries
 * on, while encoding gives up the whole text when one character does not fit.
 */
#include "platform/text_decoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace winkova::platform {
namespace {

// The locale's character set, or null when text is to be read as Windows-1252.
const char* locale_codeset() {
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  // A program that has not called setlocale is in the "C" locale, so its text takes the
  // Windows-1252 route.
  if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) return nullptr;
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || !*codeset || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 ||
      std::strcmp(codeset, "ASCII") == 0)
    return nullptr;
  return codeset;
}

class Converter {
 public:
  // A failed iconv_open returns the same value as kNone, so a null codeset and an unknown one both
  // leave usable() false. Naming the byte order (LE) keeps a byte order mark out of the output.
  explicit Converter(const char* codeset)
      : cd_(codeset ? iconv_open("UTF-32LE", codeset) : kNone) {}
  ~Converter() {
    if (cd_ != kNone) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool usable() const { return cd_ != kNone; }

  // Decodes the bytes; a byte that does not decode becomes its Windows-1252 character.
  std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    while (in_left > 0) {
      char chunk[256];
      char* dst = chunk;
      size_t dst_left = sizeof chunk;
      const size_t r = iconv(cd_, &in, &in_left, &dst, &dst_left);
      append_utf32le(out, chunk, static_cast<size_t>(dst - chunk));
      // E2BIG only means that the chunk is full, at 64 characters of 4 bytes; iconv has moved `in`
      // past what it converted, so the next round goes on from there.
      if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
      // Also reached for a sequence cut off at the end of the text. Giving up one byte each time
      // ensures that the loop ends.
      out += windows_1252(static_cast<uint8_t>(*in));
      ++in;
      --in_left;
      // Back to the initial shift state, so that the bad byte does not affect how the following
      // ones are read.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  static void append_utf32le(std::u32string& out, const char* bytes, size_t count) {
    for (size_t i = 0; i + 4 <= count; i += 4) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes + i);
      out +=
          static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
  }
  iconv_t cd_;
};

std::u32string decode_windows_1252(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char c : text) out += windows_1252(static_cast<uint8_t>(c));
  return out;
}

// Windows-1252 of the characters; none where one is not in it.
std::optional<std::string> encode_windows_1252(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    int code = -1;
    for (int byte = 0; byte < 256 && code < 0; ++byte)
      if (windows_1252(static_cast<uint8_t>(byte)) == c) code = byte;
    if (code < 0) return std::nullopt;
    out += static_cast<char>(code);
  }
  return out;
}

}  // namespace

std::optional<std::string> encode_8bit(std::u32string_view text) {
  const char* codeset = locale_codeset();
  if (!codeset) return encode_windows_1252(text);
  const iconv_t cd = iconv_open(codeset, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in;
  for (char32_t c : text)
    for (int shift = 0; shift < 32; shift += 8) in += static_cast<char>((c >> shift) & 0xFF);
  // The 16 spare bytes leave room for a closing shift sequence: 3 characters make 12 bytes of
  // input and 28 of output space.
  std::string out(in.size() + 16, '\0');  // no character set takes more than 4 bytes a character
  char* source = in.data();
  size_t source_left = in.size();
  char* target = out.data();
  size_t target_left = out.size();
  const bool whole =
      iconv(cd, &source, &source_left, &target, &target_left) != static_cast<size_t>(-1) &&
      iconv(cd, nullptr, nullptr, &target, &target_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!whole || source_left != 0) return std::nullopt;
  out.resize(out.size() - target_left);
  return out;
}

std::u32string decode_8bit(std::string_view text) {
  Converter converter(locale_codeset());
  return converter.usable() ? converter.decode(text) : decode_windows_1252(text);
}

char32_t decode_single_byte(uint8_t code) {
  // In a multibyte locale a lone high byte need not be a whole character, so it is read as
  // Windows-1252.
  if (code < 0x80 || MB_CUR_MAX != 1) return windows_1252(code);
  Converter converter(locale_codeset());
  if (!converter.usable()) return windows_1252(code);
  const char byte = static_cast<char>(code);
  const std::u32string decoded = converter.decode(std::string_view(&byte, 1));
  return decoded.size() == 1 ? decoded[0] : windows_1252(code);
}

}  // namespace winkova::platform
