/*
 * Paints rectangles and turned masks into a buffer of one byte a dot that may grow as it is drawn
 * on. rect and draw first keep a stroke when recording is on, then hand the box they want to cover
 * to reach, which grows the buffer if it may, cuts the box to what exists and widens the drawn
 * extent; only the box it returns is written. The buffer can be larger than the picture, so image
 * and take_image cut it to the fixed sides or the extent.
 */
#include "preview/canvas.h"

#include <algorithm>

namespace kovapreview {

Mask::Mask(int w, int h, uint8_t value)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      dots(static_cast<size_t>(width) * static_cast<size_t>(height), value) {}

Mask::Mask(int w, int h, std::vector<uint8_t>&& storage, bool cleared)
    : width(std::max(w, 0)), height(std::max(h, 0)), dots(std::move(storage)) {
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  // With `cleared` the dots already in the storage are kept as they are, so one leftover 1 would
  // show in the picture. assign rewrites all n dots, but reuses the memory where its capacity is
  // enough.
  if (cleared)
    dots.resize(n, 0);
  else
    dots.assign(n, 0);
}

void Mask::fill(int x, int y, int w, int h, uint8_t v) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The sum is made in 64 bits, since x + w could overflow an int before it is cut to the width.
  const int x1 = std::min<int64_t>(int64_t{x} + w, width);
  const int y1 = std::min<int64_t>(int64_t{y} + h, height);
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row)
    std::fill_n(dots.begin() + ptrdiff_t(row) * width + x0, x1 - x0, v);
}

void Mask::invert() {
  for (auto& d : dots) d = d ? 0 : 1;
}

Mask Mask::half_turn() const {
  Mask turned(width, height);
  // Dots lie row after row, so reversing the whole array turns both axes at once: in a 3 x 2 mask,
  // index 1, dot (1, 0), lands on index 4, dot (1, 1).
  std::reverse_copy(dots.begin(), dots.end(), turned.dots.begin());
  return turned;
}

Mask Mask::resized(int w, int h) const {
  Mask out(w, h);
  if (empty()) return out;
  for (int row = 0; row < out.height; ++row) {
    // Rounds down, so 3 rows stretched to 6 are read as 0, 0, 1, 1, 2, 2, and the source row stays
    // below height. The 64-bit product cannot overflow.
    const int src_row = static_cast<int>(int64_t{row} * height / out.height);
    for (int col = 0; col < out.width; ++col)
      out.set(col, row, at(static_cast<int>(int64_t{col} * width / out.width), src_row));
  }
  return out;
}

Canvas::Canvas(int fixed_width, int fixed_height, std::vector<uint8_t>&& storage, bool cleared)
    : fixed_width_(std::clamp(fixed_width, 0, kMaxSide)),
      fixed_height_(std::clamp(fixed_height, 0, kMaxSide)) {
  // Each side may be within kMaxSide and the area still too large: 12000 x 12000 keeps its width
  // and is cut to 4000 rows.
  if (int64_t{fixed_width_} * fixed_height_ > kMaxDots)
    fixed_height_ = static_cast<int>(kMaxDots / std::max(fixed_width_, 1));
  buffer_ = Mask(fixed_width_, fixed_height_, std::move(storage), cleared);
}

Canvas::Box Canvas::reach(Box wanted) {
  const int64_t limit_w = fixed_width_ ? fixed_width_ : kMaxSide;
  const int64_t limit_h = fixed_height_ ? fixed_height_ : kMaxSide;
  Box in{std::max<int64_t>(wanted.x0, 0), std::max<int64_t>(wanted.y0, 0),
         std::min(wanted.x1, limit_w), std::min(wanted.y1, limit_h)};
  if (in.x0 >= in.x1 || in.y0 >= in.y1) {
    // Only a box that had dots to lose counts as clipped; an empty one is dropped silently.
    if (wanted.x0 < wanted.x1 && wanted.y0 < wanted.y1) clipped_ = true;
    return {0, 0, 0, 0};
  }
  if (in.x1 > buffer_.width || in.y1 > buffer_.height) {
    // Grow by half again at least, so that many small drawings do not copy the image each time.
    int64_t w = std::max<int64_t>(
        buffer_.width, fixed_width_
                           ? limit_w
                           : std::min(limit_w, std::max(in.x1, int64_t{buffer_.width} * 3 / 2)));
    int64_t h = std::max<int64_t>(
        buffer_.height, fixed_height_
                            ? limit_h
                            : std::min(limit_h, std::max(in.y1, int64_t{buffer_.height} * 3 / 2)));
    // When the generous growth breaks the dot limit, ask for just what the box needs. Width goes
    // first and the height takes what remains, but neither side falls below the buffer's, or dots
    // already drawn would be lost.
    if (w * h > kMaxDots) {
      w = std::max<int64_t>(buffer_.width, in.x1);
      h = std::max<int64_t>(buffer_.height, std::min(in.y1, kMaxDots / std::max<int64_t>(w, 1)));
    }
    // Still too large, because the present height cannot shrink to make room for the new width:
    // keep the buffer as it is and let the box be cut to it.
    if (w * h > kMaxDots) w = buffer_.width, h = buffer_.height;
    // A box the limits leave out entirely does not grow the image for nothing.
    if (in.x0 >= w || in.y0 >= h) {
      clipped_ = true;
      return {0, 0, 0, 0};
    }
    if (w != buffer_.width || h != buffer_.height) {
      // Rows must be copied one at a time, because a wider buffer moves the start of each row
      // after the first.
      Mask grown(static_cast<int>(w), static_cast<int>(h));
      for (int row = 0; row < buffer_.height; ++row)
        std::copy_n(buffer_.dots.begin() + static_cast<ptrdiff_t>(row) * buffer_.width,
                    buffer_.width, grown.dots.begin() + static_cast<ptrdiff_t>(row) * w);
      buffer_ = std::move(grown);
    }
    in.x1 = std::min<int64_t>(in.x1, buffer_.width);
    in.y1 = std::min<int64_t>(in.y1, buffer_.height);
  }
  if (in.x0 != wanted.x0 || in.y0 != wanted.y0 || in.x1 != wanted.x1 || in.y1 != wanted.y1)
    clipped_ = true;
  if (in.x0 >= in.x1 || in.y0 >= in.y1) return {0, 0, 0, 0};
  // The extent follows the box and not the ink, so white drawings also enlarge a growing picture.
  extent_width_ = std::max(extent_width_, static_cast<int>(in.x1));
  extent_height_ = std::max(extent_height_, static_cast<int>(in.y1));
  return in;
}

void Canvas::rect(int64_t x, int64_t y, int64_t w, int64_t h, Ink ink) {
  if (w <= 0 || h <= 0) return;
  // Kept before reach cuts it, so the stroke holds the rectangle as asked for, even where it
  // leaves the image.
  if (strokes_) strokes_->push_back({Stroke::Kind::Rect, ink, x, y, w, h});
  const Box in = reach({x, y, x + w, y + h});
  for (int64_t row = in.y0; row < in.y1; ++row) {
    const auto first = buffer_.dots.begin() + row * buffer_.width + in.x0;
    if (ink == Ink::Xor)
      std::for_each(first, first + (in.x1 - in.x0), [](uint8_t& d) { d ^= 1; });
    else
      std::fill(first, first + (in.x1 - in.x0), ink == Ink::White ? 0 : 1);
  }
}

void Canvas::draw(const Mask& mask, int64_t x, int64_t y, int quarter_turns, Ink ink,
                  bool modules) {
  if (mask.empty()) return;
  if (strokes_)
    strokes_->push_back({modules ? Stroke::Kind::Modules : Stroke::Kind::Dots, ink, x, y, 0, 0,
                         quarter_turns, std::make_shared<const Mask>(mask)});
  const int64_t w = mask.width, h = mask.height;
  // The remainder of a negative number is negative in C++, so -1 is brought to 3 by adding 4 and
  // reducing again.
  const int turn = ((quarter_turns % 4) + 4) % 4;
  // The dots the turned mask covers.
  Box covered{};
  switch (turn) {
    case 0:
      covered = {x, y, x + w, y + h};
      break;
    case 1:
      covered = {x - h, y, x, y + w};
      break;
    case 2:
      covered = {x - w, y - h, x, y};
      break;
    default:
      covered = {x, y - w, x + h, y};
      break;
  }
  const Box in = reach(covered);
  if (in.x0 >= in.x1) return;
  // The mask dot that lands on (col, row), as an index into its dots, and how far it moves
  // from one column to the next.
  const auto dot_at = [&](int64_t col, int64_t row) {
    // Inverts the turn. For turn 1 the column x - 1 gives mask row 0, and the canvas row y gives
    // mask column 0; one column to the right is then one mask row back, which is why step is -w.
    switch (turn) {
      case 0:
        return (row - y) * w + (col - x);
      case 1:
        return (x - 1 - col) * w + (row - y);
      case 2:
        return (y - 1 - row) * w + (x - 1 - col);
      default:
        return (col - x) * w + (y - 1 - row);
    }
  };
  const int64_t step = turn == 0 ? 1 : turn == 1 ? -w : turn == 2 ? -1 : w;
  // The canvas's dots are 0 or 1, so the inks are bit operations, which an unturned row
  // (consecutive dots of the mask) does many at a time.
  const auto each_row = [&](auto put) {
    for (int64_t row = in.y0; row < in.y1; ++row) {
      uint8_t* out = buffer_.dots.data() + row * buffer_.width + in.x0;
      const uint8_t* from = mask.dots.data() + dot_at(in.x0, row);
      const int64_t n = in.x1 - in.x0;
      if (step == 1) {
        for (int64_t i = 0; i < n; ++i) put(out[i], uint8_t(from[i] != 0));
      } else {
        for (int64_t i = 0; i < n; ++i, from += step) put(out[i], uint8_t(*from != 0));
      }
    }
  };
  switch (ink) {
    case Ink::Black:
      return each_row([](uint8_t& d, uint8_t black) { d |= black; });
    case Ink::White:
      // A black mask dot gives 0 here and clears the dot; a white one gives 1 and leaves it.
      return each_row([](uint8_t& d, uint8_t black) { d &= black ^ 1; });
    case Ink::Xor:
      return each_row([](uint8_t& d, uint8_t black) { d ^= black; });
    case Ink::Copy:
      return each_row([](uint8_t& d, uint8_t black) { d = black; });
  }
}

Mask Canvas::image() const {
  const int w = std::max(fixed_width_ ? fixed_width_ : extent_width_, 1);
  const int h = std::max(fixed_height_ ? fixed_height_ : extent_height_, 1);
  Mask out(w, h);
  for (int row = 0; row < std::min(h, buffer_.height); ++row)
    std::copy_n(buffer_.dots.begin() + ptrdiff_t(row) * buffer_.width, std::min(w, buffer_.width),
                out.dots.begin() + ptrdiff_t(row) * w);
  return out;
}

Mask Canvas::take_image() && {
  const int w = std::max(fixed_width_ ? fixed_width_ : extent_width_, 1);
  const int h = std::max(fixed_height_ ? fixed_height_ : extent_height_, 1);
  // Moving leaves the canvas without its dots, so it must not be drawn on or read afterwards; the
  // && on the method makes callers say so.
  if (w == buffer_.width && h == buffer_.height) return std::move(buffer_);
  return image();
}

}  // namespace kovapreview
