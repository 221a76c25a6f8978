/*
 * Parses an embedded table of character sets on the first lookup and answers later ones from the
 * same map. The sets live in function-local statics, so the pointers and references handed out
 * stay valid while the program runs.
 */
#include "preview/character_set.h"

#include <charconv>
#include <map>
#include <string>

namespace kovapreview {

extern const char kCharacterSetsText[];

namespace {

// The table's rows: set id, byte and code point (both hexadecimal), tab-separated; "#" starts
// a comment line.
std::map<std::string, CharacterSet, std::less<>> read_table() {
  std::map<std::string, CharacterSet, std::less<>> sets;
  std::string_view text = kCharacterSetsText;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view row = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Without a first tab, tab1 + 1 wraps to 0 and the second search fails as well, so testing
    // tab2 covers both.
    const size_t tab1 = row.find('\t'), tab2 = row.find('\t', tab1 + 1);
    if (row.empty() || row[0] == '#' || tab2 == std::string_view::npos) continue;
    unsigned byte = 0, code = 0;
    std::from_chars(row.data() + tab1 + 1, row.data() + tab2, byte, 16);
    std::from_chars(row.data() + tab2 + 1, row.data() + row.size(), code, 16);
    // A new set starts with all 256 entries 0, so bytes the table does not list stay undefined; of
    // repeated rows the last wins.
    if (byte < 256) sets[std::string(row.substr(0, tab1))][byte] = code;
  }
  return sets;
}

const std::map<std::string, CharacterSet, std::less<>>& table() {
  static const auto sets = read_table();
  return sets;
}

}  // namespace

const CharacterSet* character_set(std::string_view id) {
  const auto found = table().find(id);
  return found == table().end() ? nullptr : &found->second;
}

const CharacterSet& default_character_set() {
  static const CharacterSet cp437 = [] {
    const CharacterSet* set = character_set("0");
    return set ? *set : ascii_character_set();
  }();
  return cp437;
}

const CharacterSet& ascii_character_set() {
  static const CharacterSet ascii = [] {
    CharacterSet set{};
    for (char32_t c = 0; c < 0x80; ++c) set[c] = c;
    return set;
  }();
  return ascii;
}

}  // namespace kovapreview
