#include "fonts/font_family.h"

#include <array>
#include <vector>

namespace winkova::fonts {
namespace {

constexpr uint32_t tag(const char (&name)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

// The first four bytes of a face: TrueType outlines, OpenType's compact outlines, the older
// Apple TrueType tag. A collection starts with its own tag and the offsets of its faces.
constexpr std::array<uint32_t, 3> kFaceTags = {0x00010000, tag("OTTO"), tag("true")};
constexpr uint32_t kCollectionTag = tag("ttcf");
constexpr uint16_t kFamilyNameId = 1;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The reads of a file of known size: nothing is read past its end.
class Bytes {
 public:
  Bytes(uint64_t size, const ReadAt& read) : size_(size), read_(read) {}
  bool within(uint64_t offset, uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  bool read(uint64_t offset, std::span<uint8_t> out) const {
    return within(offset, out.size()) && read_(offset, out);
  }

 private:
  uint64_t size_;
  const ReadAt& read_;
};

// A name record's string as characters; none for an encoding that is not read, or a string
// that does not decode.
std::optional<std::u32string> decode_name(uint16_t platform, const std::vector<uint8_t>& bytes) {
  std::u32string out;
  if (platform == 1) {  // Macintosh Roman: only its ASCII half is taken
    for (uint8_t b : bytes) {
      if (b >= 0x80) return std::nullopt;
      out += b;
    }
    return out;
  }
  if (bytes.size() % 2 != 0) return std::nullopt;  // UTF-16, big-endian
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t unit = u16(&bytes[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = u16(&bytes[i + 2]);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      out += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return std::nullopt;
    } else {
      out += unit;
    }
  }
  return out;
}

// How well a name record fits, lower first: Windows' Unicode names in US English, in another
// language, the Unicode platform's, then Macintosh Roman in English; none for other records.
std::optional<int> preference(uint16_t platform, uint16_t encoding, uint16_t language) {
  if (platform == 3 && (encoding == 0 || encoding == 1 || encoding == 10))
    return language == 0x409 ? 0 : 1;
  if (platform == 0) return 2;
  if (platform == 1 && encoding == 0 && language == 0) return 3;
  return std::nullopt;
}

// The family name from the `name` table at `offset`, `length` bytes long.
std::optional<std::u32string> family_from_table(const Bytes& file, uint64_t offset,
                                                uint32_t length) {
  std::array<uint8_t, 6> head{};
  if (length < head.size() || !file.read(offset, head)) return std::nullopt;
  const uint16_t count = u16(&head[2]);
  const uint16_t storage = u16(&head[4]);
  if (length < head.size() + 12ull * count) return std::nullopt;
  std::vector<uint8_t> records(12ull * count);
  if (!file.read(offset + head.size(), records)) return std::nullopt;

  std::optional<std::u32string> best;
  int best_rank = 4;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = &records[12 * i];
    if (u16(r + 6) != kFamilyNameId) continue;
    const std::optional<int> rank = preference(u16(r), u16(r + 2), u16(r + 4));
    if (!rank || *rank >= best_rank) continue;
    const uint64_t start = uint64_t{storage} + u16(r + 10);
    const uint16_t size = u16(r + 8);
    if (size == 0 || start + size > length) continue;
    std::vector<uint8_t> bytes(size);
    if (!file.read(offset + start, bytes)) continue;
    std::optional<std::u32string> name = decode_name(u16(r), bytes);
    if (!name || name->empty()) continue;
    best = std::move(name);
    best_rank = *rank;
  }
  return best;
}

}  // namespace

std::optional<std::u32string> read_family_name(uint64_t size, const ReadAt& read) {
  const Bytes file(size, read);
  std::array<uint8_t, 12> head{};
  if (!file.read(0, head)) return std::nullopt;
  uint64_t face = 0;
  if (u32(&head[0]) == kCollectionTag) {
    if (u32(&head[8]) == 0) return std::nullopt;  // a collection of no faces
    std::array<uint8_t, 4> first{};
    if (!file.read(12, first)) return std::nullopt;
    face = u32(&first[0]);
    if (!file.read(face, head)) return std::nullopt;
  }
  bool known = false;
  for (uint32_t t : kFaceTags) known = known || u32(&head[0]) == t;
  const uint16_t tables = u16(&head[4]);
  if (!known || tables == 0) return std::nullopt;

  std::vector<uint8_t> directory(16ull * tables);
  if (!file.read(face + head.size(), directory)) return std::nullopt;
  std::optional<std::pair<uint32_t, uint32_t>> name;
  for (size_t i = 0; i < tables; ++i) {
    const uint8_t* record = &directory[16 * i];
    const uint32_t offset = u32(record + 8), length = u32(record + 12);
    // Every table must lie inside the file: one past its end is a font cut short.
    if (!file.within(offset, length)) return std::nullopt;
    if (u32(record) == tag("name")) name = {offset, length};
  }
  if (!name) return std::nullopt;
  return family_from_table(file, name->first, name->second);
}

}  // namespace winkova::fonts
