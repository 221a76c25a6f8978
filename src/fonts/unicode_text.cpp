/*
 * Finds the form of a zero-terminated text and turns it into UTF-16 units, or units back into
 * bytes. A caller first settles the form with detect_form, then picks the matching converter. The
 * functions share no state, and the converters do not test for null, so null data must be kept
 * from them. A byte-order mark is not removed: it comes out as the first unit.
 */
#include "fonts/unicode_text.h"

#include <array>

namespace winkova::unicode {
namespace {

// Lead byte ranges: the sequence length and the mask of the lead byte's value bits.
struct Lead {
  uint8_t first, last;
  int length;
  uint8_t mask;
};
// The ranges do not overlap, so at most one row matches. 80 to BF, FE and FF are in none and
// cannot start a sequence.
constexpr std::array<Lead, 6> kLeads = {{
    {0x00, 0x7F, 1, 0x7F},
    {0xC0, 0xDF, 2, 0x1F},
    {0xE0, 0xEF, 3, 0x0F},
    {0xF0, 0xF7, 4, 0x07},
    {0xF8, 0xFB, 5, 0x03},
    {0xFC, 0xFD, 6, 0x01},
}};

}  // namespace

Detected detect_form(const uint8_t* data, int format) {
  switch (format) {
    // A stated format is taken at its word, without looking at the data.
    case 1:
      return {Form::kUtf16Le};
    case 2:
      return {Form::kUtf16Be};
    case 3:
      return {Form::kUtf8};
    case 0:
      break;
    default:
      return {std::nullopt, NoForm::kBadFormat};
  }
  if (!data) return {Form::kUtf16Le};
  // Each byte is read only when the ones before it are not 0, so none past the terminator.
  if (data[0] == 0xFF && data[1] == 0xFE) return {Form::kUtf16Le};
  if (data[0] == 0xFE && data[1] == 0xFF) return {Form::kUtf16Be};
  if (data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return {Form::kUtf8};
  return {std::nullopt, NoForm::kNoMark};
}

std::string utf16_bytes(const uint8_t* data) {
  // Steps by whole units, so the single zero byte in 41 00 does not end the text.
  size_t n = 0;
  while (data[n] != 0 || data[n + 1] != 0) n += 2;
  return std::string(reinterpret_cast<const char*>(data), n);
}

std::u16string utf16_units(const uint8_t* data, bool big_endian) {
  std::u16string units;
  for (size_t i = 0;; i += 2) {
    const auto unit =
        static_cast<char16_t>(big_endian ? data[i] << 8 | data[i + 1] : data[i] | data[i + 1] << 8);
    if (unit == 0) return units;
    units += unit;
  }
}

std::optional<std::u16string> decode_utf8(const uint8_t* data, size_t& consumed) {
  std::u16string units;
  size_t i = 0;
  while (data[i] != 0) {
    const uint8_t lead = data[i];
    const Lead* found = nullptr;
    for (const Lead& l : kLeads)
      if (lead >= l.first && lead <= l.last) found = &l;
    if (!found) {
      consumed = i;
      return std::nullopt;
    }
    uint32_t value = lead & found->mask;
    for (int k = 1; k < found->length; ++k) {
      if (data[i + k] == 0) {  // the text ends inside the sequence
        consumed = i + k;
        return std::nullopt;
      }
      // Each following byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which is 20AC.
      value = value * 64 + (data[i + k] & 0x3F);
    }
    units += static_cast<char16_t>(value & 0xFFFF);
    i += static_cast<size_t>(found->length);
  }
  consumed = i;
  return units;
}

std::string little_endian_bytes(const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    // Low byte first by arithmetic, whatever the host's byte order.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace winkova::unicode
