// Font files for tests: an installed font under a family name no font engine knows, so that
// text drawn in that family can only come from the copy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace winkova::test {

// An installed outline font of the test fonts (scripts/packages.txt), as the path the tests'
// system reads it by (under Wine the host's root is drive Z:).
std::string installed_font(const std::string& file_name);

// One record of a font's name table: (platform, encoding, language, name id) and its bytes as
// stored (UTF-16 big-endian for the Windows platform).
struct NameRecord {
  uint16_t platform, encoding, language, name_id;
  std::string bytes;
};

// A name table of these records, in their order.
std::string name_table(const std::vector<NameRecord>& records);

// The bytes of a TrueType file with its name table replaced by one holding these records (the
// old table stays in the file, unreferenced; the checksums are not made anew, as the engines do
// not check them).
std::string with_names(const std::string& font, const std::vector<NameRecord>& records);

// The bytes of a TrueType file whose face is named `family` (ASCII), style "Regular".
std::string renamed_font(const std::string& font, const std::string& family);

// Big-endian UTF-16 of ASCII text, as the Windows platform's names are stored.
std::string utf16be(const std::string& ascii);

}  // namespace winkova::test
