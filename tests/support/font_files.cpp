/*
 * Builds test fonts by giving an existing TrueType file a new name table. renamed_font lays out
 * eight records, with_names finds the directory entry tagged "name", and name_table turns the
 * records into bytes that are appended to the font. The directory entry is then pointed at them.
 * Numbers in the file are big-endian, so put16 and set32 write the high byte first.
 */
#include "support/font_files.h"

#include <stdexcept>

namespace winkova::test {
namespace {

uint16_t u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b.at(at)) << 8 |
                               static_cast<uint8_t>(b.at(at + 1)));
}
void put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v >> 8);
  b += static_cast<char>(v & 0xFF);
}
void set32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

std::string utf16be(const std::string& ascii) {
  std::string out;
  for (char c : ascii) put16(out, static_cast<uint8_t>(c));
  return out;
}

std::string name_table(const std::vector<NameRecord>& records) {
  std::string table, strings;
  put16(table, 0);
  put16(table, static_cast<uint16_t>(records.size()));
  // Where the strings start: a 6-byte header and 12 bytes a record, so 102 for eight records.
  put16(table, static_cast<uint16_t>(6 + 12 * records.size()));
  for (const NameRecord& r : records) {
    for (uint16_t v : {r.platform, r.encoding, r.language, r.name_id}) put16(table, v);
    put16(table, static_cast<uint16_t>(r.bytes.size()));
    // Counted from the start of the strings, so it is taken before these bytes are added.
    put16(table, static_cast<uint16_t>(strings.size()));
    strings += r.bytes;
  }
  table += strings;
  return table;
}

std::string with_names(const std::string& font, const std::vector<NameRecord>& records) {
  const uint16_t tables = u16(font, 4);
  // 0 can mean "not found", as the first directory entry starts at byte 12.
  size_t name_record = 0;
  for (size_t i = 0; i < tables; ++i)
    if (font.compare(12 + 16 * i, 4, "name") == 0) name_record = 12 + 16 * i;
  if (name_record == 0) throw std::runtime_error("the font has no name table");

  const std::string table = name_table(records);

  std::string out = font;
  // Tables start on multiples of four: 10 bytes would grow to 12. The padded size becomes the
  // table's offset, so this comes before it is stored.
  out.resize((out.size() + 3) / 4 * 4, '\0');
  set32(out, name_record + 8, static_cast<uint32_t>(out.size()));
  set32(out, name_record + 12, static_cast<uint32_t>(table.size()));
  out += table;
  return out;
}

std::string renamed_font(const std::string& font, const std::string& family) {
  std::string postscript;
  for (char c : family)
    if (c != ' ') postscript += c;
  // Sorted as the format asks: by platform, encoding, language, then name.
  return with_names(font, {{1, 0, 0, 1, family},
                           {1, 0, 0, 2, "Regular"},
                           {1, 0, 0, 4, family},
                           {1, 0, 0, 6, postscript},
                           {3, 1, 0x409, 1, utf16be(family)},
                           {3, 1, 0x409, 2, utf16be("Regular")},
                           {3, 1, 0x409, 4, utf16be(family)},
                           {3, 1, 0x409, 6, utf16be(postscript)}});
}

}  // namespace winkova::test
