// Pictures of dots: masks (a drawn element) and the label image they are drawn into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kovapreview {

// How a drawing meets the dots under it.
enum class Ink : uint8_t {
  Black,  // the drawing's black dots become black
  White,  // the drawing's black dots become white
  Xor,    // the drawing's black dots invert the dots under them
  Copy,   // every dot of the drawing replaces the dot under it
};

// A picture of width x height dots, one byte a dot: 1 black, 0 white.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> dots;

  Mask() = default;
  Mask(int w, int h, uint8_t value = 0);
  // All white, in the memory of `storage` where it holds enough (`cleared`: its dots are
  // all white already, so only what it lacks is added).
  Mask(int w, int h, std::vector<uint8_t>&& storage, bool cleared = false);

  uint8_t at(int x, int y) const { return dots[static_cast<size_t>(y) * width + x]; }
  void set(int x, int y, uint8_t v) { dots[static_cast<size_t>(y) * width + x] = v; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Sets the rectangle's dots, clipped to the mask.
  void fill(int x, int y, int w, int h, uint8_t v);
  // Every dot inverted.
  void invert();
  // The mask turned by half a turn.
  Mask half_turn() const;
  // The mask stretched to w x h by repeating or dropping dots (nearest dot).
  Mask resized(int w, int h) const;
};

// A drawing as the canvas took it, for outputs that draw the label again at any scale:
// rectangles (bars, boxes), a symbol's modules, or dots (text, graphics).
struct Stroke {
  enum class Kind { Rect, Modules, Dots };
  Kind kind;
  Ink ink;
  int64_t x, y;           // a rectangle's corner, or where the mask is drawn
  int64_t w = 0, h = 0;   // a rectangle's size
  int quarter_turns = 0;  // of the mask, as Canvas::draw turns it
  std::shared_ptr<const Mask> mask;
};

// The largest picture a mask of an element or a label may have.
inline constexpr int kMaxSide = 12000;
inline constexpr int64_t kMaxDots = 48'000'000;

// The label image. A side given at construction is fixed (the label's width or length); a
// side of 0 grows with what is drawn, up to kMaxSide and kMaxDots. Dots outside the image
// (left of or above the corner, beyond a fixed side or the limits) are dropped and noted.
class Canvas {
 public:
  // `storage`: memory to draw in, where it holds enough (a picture written before);
  // `cleared`: its dots are all white already.
  Canvas(int fixed_width, int fixed_height, std::vector<uint8_t>&& storage = {},
         bool cleared = false);

  // A w x h rectangle with its top-left dot at (x, y).
  void rect(int64_t x, int64_t y, int64_t w, int64_t h, Ink ink);
  // A mask turned by `quarter_turns` clockwise about (x, y): turn 0 puts the mask's top-left
  // dot at (x, y); turn 1 makes its top row the column just left of x, running down from y.
  // `modules`: the mask is a symbol's modules (bars, squares), drawn again as shapes.
  void draw(const Mask& mask, int64_t x, int64_t y, int quarter_turns, Ink ink,
            bool modules = false);
  // From now on, what is drawn is also kept as strokes in `strokes`.
  void record(std::vector<Stroke>* strokes) { strokes_ = strokes; }

  // Whether anything fell outside the image since the last call.
  bool take_clipped() { return std::exchange(clipped_, false); }
  // The dots the canvas holds: its image's and the room it grew for more.
  size_t held_dots() const { return buffer_.dots.size(); }
  // The image: its fixed sides, or the extent of what was drawn (at least 1 x 1).
  Mask image() const;
  // The same, taking the canvas's own dots where they are the image already (a label of a
  // fixed size), so that a label's picture is not copied once more.
  Mask take_image() &&;

 private:
  struct Box {
    int64_t x0, y0, x1, y1;  // x1, y1 exclusive
  };
  // Grows the buffer towards the box and returns the part of it inside the image.
  Box reach(Box wanted);

  int fixed_width_;
  int fixed_height_;
  int extent_width_ = 0;
  int extent_height_ = 0;
  bool clipped_ = false;
  Mask buffer_;
  std::vector<Stroke>* strokes_ = nullptr;
};

}  // namespace kovapreview
