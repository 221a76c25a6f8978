/*
 * Cuts one token off the front of the job's bytes: a graphic download, a soft font download or a
 * plain line. next_token() tries the two downloads by their opening bytes and falls back to
 * line_token() when they decline. A download function returns true once it has decided, which
 * includes asking for more bytes, and false to have the bytes read as a line. The token's size
 * tells how many bytes it takes up, line ending included.
 */
#include "preview/tokenizer.h"

#include <algorithm>

namespace kovapreview {
namespace {

Token line_token(std::string_view data, bool at_end) {
  Token t;
  const size_t lf = data.find('\n');
  if (lf == std::string_view::npos) {
    // Without an LF in sight, kMaxLine bytes go out as one piece, so that the wait for a line's
    // end is bounded. A longer line whose LF is already here goes out whole.
    if (data.size() >= kMaxLine) {
      t.kind = Token::Kind::Line;
      t.size = kMaxLine;
      t.text = data.substr(0, kMaxLine);
      t.overlong = true;
      return t;
    }
    if (!at_end || data.empty()) return t;  // NeedMore (or nothing left)
    t.kind = Token::Kind::Line;
    t.size = data.size();
    t.text = data;
  } else {
    t.kind = Token::Kind::Line;
    t.size = lf + 1;
    t.text = data.substr(0, lf);
  }
  if (!t.text.empty() && t.text.back() == '\r') t.text.remove_suffix(1);
  return t;
}

// GM"name"digits LF (a CR before the LF is allowed); bytes follow.
bool graphic_token(std::string_view data, bool at_end, Token& t) {
  const size_t close = data.find('"', 3);
  const size_t lf = data.find('\n', 3);
  if (close == std::string_view::npos || (lf != std::string_view::npos && lf < close)) {
    if (lf == std::string_view::npos && !at_end && data.size() < kMaxLine) {
      t.kind = Token::Kind::NeedMore;
      return true;
    }
    return false;  // no name: an ordinary (bad) line
  }
  size_t pos = close + 1;
  uint64_t length = 0;
  size_t digits = 0;
  while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9') {
    // The cap keeps a long run of digits from wrapping round to a small length.
    length = std::min<uint64_t>(length * 10 + static_cast<uint64_t>(data[pos] - '0'), 1ull << 40);
    ++pos, ++digits;
  }
  if (pos < data.size() && data[pos] == '\r') ++pos;
  if (pos >= data.size()) {
    // Past 20 digits it stops waiting for the LF, so endless digits cannot hold up the stream.
    if (!at_end && digits <= 20) {
      t.kind = Token::Kind::NeedMore;
      return true;
    }
    return false;
  }
  if (data[pos] != '\n' || digits == 0) return false;
  const size_t header = pos + 1;
  t.kind = Token::Kind::Graphic;
  t.text = data.substr(0, header);
  t.name = data.substr(3, close - 3);
  t.declared = length;
  const size_t available = data.size() - header;
  if (length > kMaxGraphicBytes) {
    t.oversized = true;
    // Only the bytes on hand are taken and no payload is set; what is left of the declared length
    // is still to come.
    t.size = header + static_cast<size_t>(std::min<uint64_t>(available, length));
    t.cut = available < length && at_end;
    return true;
  }
  if (available < length) {
    if (!at_end) {
      t = Token{};
      return true;  // NeedMore
    }
    t.cut = true;
    t.payload = data.substr(header);
    t.size = data.size();
    return true;
  }
  t.payload = data.substr(header, static_cast<size_t>(length));
  t.size = header + static_cast<size_t>(length);
  return true;
}

// ES"c" count 0 height, then count records: code, width, row length, row length x height.
bool soft_font_token(std::string_view data, bool at_end, Token& t) {
  if (data.size() < 5) {
    if (!at_end) {
      t.kind = Token::Kind::NeedMore;
      return true;
    }
    return false;
  }
  if (data[4] != '"') return false;
  t.kind = Token::Kind::SoftFont;
  t.name = data.substr(3, 1);
  t.text = data.substr(0, 5);
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
  size_t pos = 5;
  bool complete = false;
  if (data.size() >= pos + 3) {
    const unsigned count = byte(pos), height = byte(pos + 2);
    pos += 3;
    unsigned records = 0;
    while (records < count && pos + 3 <= data.size()) {
      // A row length of 2 at height 24 makes a record of 3 + 48 = 51 bytes.
      const size_t record = 3 + size_t{byte(pos + 2)} * height;
      if (pos + record > data.size()) break;
      pos += record;
      ++records;
    }
    // A count of 0 is complete at once, with just the three header bytes as payload.
    complete = records == count;
  }
  if (!complete) {
    if (!at_end) {
      t = Token{};
      return true;  // NeedMore
    }
    t.cut = true;
    pos = data.size();
  }
  t.payload = data.substr(5, pos - 5);
  t.size = pos;
  return true;
}

}  // namespace

Token next_token(std::string_view data, bool at_end, bool raw_line) {
  if (!raw_line) {
    Token t;
    if (data.size() >= 3 && data.substr(0, 3) == "GM\"" && graphic_token(data, at_end, t)) return t;
    t = Token{};
    if (data.size() >= 3 && data.substr(0, 3) == "ES\"" && soft_font_token(data, at_end, t))
      return t;
  }
  return line_token(data, at_end);
}

}  // namespace kovapreview
