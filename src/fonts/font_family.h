// The family name a TrueType or OpenType font file gives its faces, read from the file's own
// `name` table, so that both systems' engines are asked for the same name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace winkova::fonts {

// Reads `out.size()` bytes at `offset`; false where the file ends before them or cannot be
// read.
using ReadAt = std::function<bool(uint64_t offset, std::span<uint8_t> out)>;

// The family name (name 1, in English where the file has it) of the first face of a font file
// of `size` bytes: a TrueType or OpenType file, or a collection of them. None where the bytes
// are no such font, a table reaches past the end of the file (a font cut short) or no family
// name can be read.
std::optional<std::u32string> read_family_name(uint64_t size, const ReadAt& read);

}  // namespace winkova::fonts
