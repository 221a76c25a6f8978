// The family name read from a font file's name table: which record is taken, faces and
// collections, and the files that are no font or are cut short.
#include "fonts/font_family.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/font_files.h"

namespace winkova::test {
namespace {

// Small font files are put together in memory, big-endian as the format requires, and the family
// name read from them is checked. put16 and put32 append the numbers, face lays out a header, a
// table directory and the table bytes, and named wraps a name table into a complete file.
// family_of then hands the bytes to fonts::read_family_name through a callback that refuses reads
// past the end. The damaged files are made by cutting or altering a good one, so they depend on
// the exact layout that face produces.
void put32(std::string& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
}
void put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v >> 8);
  b += static_cast<char>(v & 0xFF);
}

// A face of these tables, placed from `base` on (its offset within a collection).
std::string face(const std::vector<std::pair<std::string, std::string>>& tables,
                 uint32_t tag = 0x00010000, uint32_t base = 0) {
  std::string head, data;
  put32(head, tag);
  put16(head, static_cast<uint16_t>(tables.size()));
  put16(head, 0);
  put16(head, 0);
  put16(head, 0);
  // Table data begins after the 12-byte header and 16 bytes per directory entry, and offsets count
  // from the start of the whole file, hence base. For two tables at base 0, data starts at 44, so
  // a 54-byte head table puts the name table at 98.
  const uint32_t start = base + 12 + 16 * static_cast<uint32_t>(tables.size());
  for (const auto& [name, bytes] : tables) {
    head += name;
    // The checksum stays zero, as do the three search fields above; reading the name has to work
    // without them.
    put32(head, 0);
    // The offset is taken before the bytes are appended, while data still ends where this table
    // begins.
    put32(head, start + static_cast<uint32_t>(data.size()));
    put32(head, static_cast<uint32_t>(bytes.size()));
    data += bytes;
  }
  return head + data;
}

std::string named(const std::vector<NameRecord>& records, uint32_t tag = 0x00010000) {
  // The name table comes second and last; the test that lengthens it by one byte relies on both.
  return face({{"head", std::string(54, '\0')}, {"name", name_table(records)}}, tag);
}

std::optional<std::u32string> family_of(const std::string& bytes) {
  return fonts::read_family_name(bytes.size(), [&](uint64_t offset, std::span<uint8_t> out) {
    // Testing the offset first keeps the subtraction from wrapping. In 100 bytes, 4 wanted at 98
    // fail because only 2 remain.
    if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
    std::memcpy(out.data(), bytes.data() + offset, out.size());
    return true;
  });
}

// The numbers are platform, encoding, language and name id. Platform 3 is Windows, 1 Macintosh and
// 0 Unicode; language 0x409 is US English and 0x407 German; name id 1 is the family and 4 the full
// name.
const NameRecord kWindowsEnglish{3, 1, 0x409, 1, utf16be("Kova Sans")};
const NameRecord kWindowsGerman{3, 1, 0x407, 1, utf16be("Kova Grotesk")};
const NameRecord kMac{1, 0, 0, 1, "Kova Mac"};
const NameRecord kFullName{3, 1, 0x409, 4, utf16be("Kova Sans Regular")};

// The preferred record does not come first in the opening cases, so taking the first one would
// fail. Undecodable names include half a surrogate pair, an odd byte count and an empty string.
// Explicit lengths keep a zero byte inside a literal from ending it.
TEST(FontFamily, TheWindowsEnglishFamilyIsTakenBeforeOtherLanguagesAndPlatforms) {
  struct Case {
    std::vector<NameRecord> records;
    std::u32string family;
  } const cases[] = {
      {{kMac, kWindowsGerman, kWindowsEnglish, kFullName}, U"Kova Sans"},
      {{kMac, kWindowsGerman, kFullName}, U"Kova Grotesk"},
      {{{0, 3, 0, 1, utf16be("Kova Unicode")}, kMac}, U"Kova Unicode"},
      {{kMac, kFullName}, U"Kova Mac"},
      // A supplementary character is its surrogate pair.
      {{{3, 10, 0x409, 1, utf16be("Kova ") + std::string("\xD8\x3D\xDE\x00", 4)}},
       U"Kova \U0001F600"},
      // Records that do not decode are passed over.
      {{{3, 1, 0x409, 1, std::string("\xD8\x3D", 2)}, kMac}, U"Kova Mac"},
      {{{3, 1, 0x409, 1, "odd"}, kWindowsGerman}, U"Kova Grotesk"},
      {{{1, 0, 0, 1, "Caf\x8E"}, kWindowsGerman}, U"Kova Grotesk"},
      {{{3, 1, 0x409, 1, ""}, kMac}, U"Kova Mac"},
  };
  for (const Case& c : cases) {
    const auto family = family_of(named(c.records));
    ASSERT_TRUE(family) << c.records.size();
    EXPECT_EQ(*family, c.family);
  }
}

TEST(FontFamily, OutlineKindsAndCollectionsAreReadByTheirFirstFace) {
  EXPECT_EQ(family_of(named({kWindowsEnglish}, 0x4F54544F)), U"Kova Sans");  // "OTTO"
  EXPECT_EQ(family_of(named({kWindowsEnglish}, 0x74727565)), U"Kova Sans");  // "true"

  // A collection of two faces: the header, the two offsets, then the faces.
  const uint32_t first = 20;
  // The collection header takes 12 bytes and its two offsets 8, hence 20. The first face's table
  // data then starts at 20 + 12 + 16 = 48.
  const std::string one = face({{"name", name_table({kWindowsEnglish})}}, 0x00010000, first);
  const std::string two = face({{"name", name_table({kWindowsGerman})}}, 0x00010000,
                               first + static_cast<uint32_t>(one.size()));
  std::string collection = "ttcf";
  put32(collection, 0x00010000);
  put32(collection, 2);
  put32(collection, first);
  put32(collection, first + static_cast<uint32_t>(one.size()));
  EXPECT_EQ(family_of(collection + one + two), U"Kova Sans");
}

TEST(FontFamily, BytesThatAreNoWholeFontHaveNoFamily) {
  const std::string font = named({kWindowsEnglish});
  std::string no_family = named({kFullName});
  std::string table_past_the_end = font;
  // This is byte 43, the lowest byte of the length in the second directory entry.
  table_past_the_end[12 + 16 + 15] += 1;  // the name table one byte longer than the file holds
  std::string empty_collection = "ttcf";
  put32(empty_collection, 0x00010000);
  put32(empty_collection, 0);
  std::string collection_past_the_end = "ttcf";
  put32(collection_past_the_end, 0x00010000);
  put32(collection_past_the_end, 1);
  // The file is only 16 bytes long, so offset 4096 lies far outside it.
  put32(collection_past_the_end, 4096);

  // The cuts at 8 and 20 fall inside the 12-byte header and the first directory entry. The web
  // font differs from the good file in its tag alone, so the tag must be what rules it out.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "This is not a font, only some words in a file.\n"},
      {"a web font", "wOFF" + font.substr(4)},
      {"no tables", face({})},
      {"no name table", face({{"head", std::string(54, '\0')}})},
      {"no family record", no_family},
      {"cut in the header", font.substr(0, 8)},
      {"cut in the table directory", font.substr(0, 20)},
      {"cut in the last table", font.substr(0, font.size() - 1)},
      {"a table past the end", table_past_the_end},
      {"a collection of no faces", empty_collection},
      {"a collection's face past the end", collection_past_the_end},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(family_of(bytes)) << what;
}

}  // namespace
}  // namespace winkova::test
