// The printer's 8-bit character sets: the character each byte of resident-font text stands for.
#pragma once

#include <array>
#include <string_view>

namespace kovapreview {

// The code points of a set's 256 bytes; 0 where the set leaves a byte undefined.
using CharacterSet = std::array<char32_t, 256>;

// The set that the symbol-set command names ("0" to "6", "A" to "E"), from the table in
// resources/character_sets.tsv; nothing for a name the table lacks.
const CharacterSet* character_set(std::string_view id);
// The set before any symbol-set command: code page 437.
const CharacterSet& default_character_set();
// ASCII, for the 7-bit national sets: the bytes above 0x7F undefined.
const CharacterSet& ascii_character_set();

}  // namespace kovapreview
