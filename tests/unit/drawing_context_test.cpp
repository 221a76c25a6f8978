// Drawing contexts: ellipses with inside-frame pens, wide lines with round ends, one-dot
// lines, brushes, and bitmaps made from the caller's pixels.
#include "platform/drawing_context.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/posix/graphics_objects.h"
#include "support/pictures.h"

namespace winkova::test {
namespace {

using namespace platform;

// A memory context drawing on a white surface of its own.
class Canvas {
 public:
  // The bitmap is made to match dc_, which therefore has to exist first. It must be selected
  // before drawing, because it is the surface that the checks read.
  Canvas(int width, int height) : dc_(create_compatible_dc(nullptr)) {
    bitmap_ = create_compatible_bitmap(dc_, width, height);
    select_bitmap(dc_, bitmap_);
  }
  // Torn down in reverse: the bitmap is taken out of the context before it is deleted, so the
  // context never holds a deleted bitmap.
  ~Canvas() {
    select_bitmap(dc_, nullptr);
    delete_bitmap(bitmap_);
    delete_dc(dc_);
  }
  HDC dc() const { return dc_; }
  // Refers into the bitmap, so the reference is good only while this Canvas lives.
  const Surface& surface() const { return bitmap_->surface; }
  bool black(int x, int y) const { return surface().get(x, y) == kBlack; }
  int black_count() const {
    int n = 0;
    for (Rgb dot : surface().dots()) n += dot == kBlack;
    return n;
  }
  // Whether the black dots form one piece (neighbours in eight directions).
  bool connected() const {
    // Floods outward from the first black dot found and compares the number of dots reached with
    // the number there are. A blank surface gives 0 == 0 and counts as connected, so the tests
    // also check that certain dots are black.
    const Surface& s = surface();
    std::vector<bool> seen(s.dots().size());
    std::deque<std::pair<int, int>> queue;
    // Both loops stop once the queue has an entry, so there is exactly one starting dot. With
    // more, separate pieces would each be flooded and pass as one.
    for (int y = 0; y < s.height() && queue.empty(); ++y)
      for (int x = 0; x < s.width() && queue.empty(); ++x)
        if (black(x, y)) queue.emplace_back(x, y), seen[y * s.width() + x] = true;
    int reached = 0;
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      ++reached;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // The bounds test must come first: x -1 would otherwise index the last dot of the row
          // above in seen. The dot itself, at dx and dy 0, is already marked and falls out here.
          if (!s.contains(nx, ny) || !black(nx, ny) || seen[ny * s.width() + nx]) continue;
          // Marked when queued, not when taken out, so a dot with several black neighbours is
          // queued and counted once.
          seen[ny * s.width() + nx] = true;
          queue.emplace_back(nx, ny);
        }
    }
    return reached == black_count();
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
};

// An inside-frame pen keeps the whole stroke within the shape's rectangle, which the ellipse tests
// rely on when they look for dots outside it.
void use_pen(HDC dc, int width, Brush brush) {
  select_pen(dc, *create_pen(PenStyle::kInsideFrame, width, kBlack));
  select_brush(dc, brush);
}

struct EllipseCase {
  int width, height, thickness;
};

class EllipseOutline : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseOutline, StaysInsideItsRectangleTouchingEverySide) {
  const auto [w, h, t] = GetParam();
  // The width is rounded up to a multiple of 8, which leaves spare columns to catch dots drawn too
  // far right: 100 becomes 104, so columns 100 to 103 must stay white. A width of 200 has no spare
  // column.
  Canvas canvas((w + 7) / 8 * 8, h);
  use_pen(canvas.dc(), t, stock_brush(StockBrush::kHollow));
  // The right and bottom edges are exclusive, so the last column and row that can be black are w -
  // 1 and h - 1.
  ellipse(canvas.dc(), 0, 0, w, h);
  const Surface& s = canvas.surface();
  for (int y = 0; y < h; ++y)
    for (int x = w; x < s.width(); ++x)
      ASSERT_FALSE(canvas.black(x, y)) << "beyond the width at " << x;
  auto row_has_black = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (canvas.black(x, y)) return true;
    return false;
  };
  auto column_has_black = [&](int x) {
    for (int y = 0; y < h; ++y)
      if (canvas.black(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(row_has_black(0));
  EXPECT_TRUE(row_has_black(h - 1));
  EXPECT_TRUE(column_has_black(0));
  EXPECT_TRUE(column_has_black(w - 1));
  EXPECT_TRUE(canvas.connected());
  // Symmetric about both axes.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(canvas.black(x, y), canvas.black(w - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(canvas.black(x, y), canvas.black(x, h - 1 - y)) << x << "," << y;
    }
  // The outline is t dots thick where it crosses the axes, and the middle is white.
  if (2 * t < std::min(w, h)) {
    // For 100 by 50 with a pen of 3, column 50 must be black in rows 0 to 2 and white in row 3.
    // Shapes whose opposite bands meet, such as 5 by 4 with a pen of 3, have no white middle and
    // skip this.
    const int cx = w / 2, cy = h / 2;
    for (int k = 0; k < t; ++k) {
      EXPECT_TRUE(canvas.black(cx, k)) << "top, depth " << k;
      EXPECT_TRUE(canvas.black(k, cy)) << "left, depth " << k;
    }
    EXPECT_FALSE(canvas.black(cx, t)) << "top band thicker than " << t;
    EXPECT_FALSE(canvas.black(t, cy)) << "left band thicker than " << t;
    EXPECT_FALSE(canvas.black(cx, cy));
  }
}

// The first five shapes have a white middle. The last three are so small or flat that the outline
// fills them at the axes.
INSTANTIATE_TEST_SUITE_P(Shapes, EllipseOutline,
                         ::testing::Values(EllipseCase{100, 50, 3}, EllipseCase{100, 50, 1},
                                           EllipseCase{7, 31, 1}, EllipseCase{200, 9, 2},
                                           EllipseCase{33, 33, 5}, EllipseCase{5, 4, 3},
                                           EllipseCase{1, 1, 1}, EllipseCase{300, 2, 1}));

TEST(EllipseFill, BlackBrushFillsEveryRowAsOneSpan) {
  Canvas canvas(104, 50);
  use_pen(canvas.dc(), 3, stock_brush(StockBrush::kBlack));
  ellipse(canvas.dc(), 0, 0, 100, 50);
  for (int y = 0; y < 50; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = 0; x < 104; ++x)
      if (canvas.black(x, y)) {
        if (first < 0) first = x;
        last = x;
        ++count;
      }
    ASSERT_GT(count, 0) << y;
    // A row without gaps has as many black dots as its span: from 10 to 89 that is 80. Fewer means
    // the fill and the outline do not meet.
    EXPECT_EQ(count, last - first + 1) << "row " << y << " has a hole";
  }
  EXPECT_TRUE(canvas.black(50, 25));
}

TEST(EllipseFill, ThickPenOverAThinEllipseIsSolid) {
  Canvas canvas(16, 6);
  use_pen(canvas.dc(), 4, stock_brush(StockBrush::kHollow));
  ellipse(canvas.dc(), 0, 0, 16, 6);
  // The brush is hollow, so this dot can only come from the pen. Two bands of 4 overlap in a
  // height of 6, and the inner ellipse would have a negative height, which must not leave a hole.
  EXPECT_TRUE(canvas.black(8, 3));
}

TEST(WideLine, RoundEndsAtTheGivenPoints) {
  Canvas canvas(80, 40);
  use_pen(canvas.dc(), 4, stock_brush(StockBrush::kHollow));
  move_to(canvas.dc(), 2, 2);
  line_to(canvas.dc(), 78, 38);
  EXPECT_TRUE(canvas.black(2, 2));
  EXPECT_TRUE(canvas.black(0, 1));  // within 2 of the start
  EXPECT_TRUE(canvas.black(77, 37));
  EXPECT_TRUE(canvas.black(79, 38));
  // Taking a dot at its centre, (0.5, 0.5) is about 2.12 from the end point (2, 2), just over the
  // half width of 2, while (0.5, 1.5) is about 1.58 away and is painted. The far end mirrors this.
  EXPECT_FALSE(canvas.black(0, 0)) << "a square end";
  EXPECT_FALSE(canvas.black(79, 39)) << "a square end";
  EXPECT_FALSE(canvas.black(40, 2)) << "off the line";
  EXPECT_TRUE(canvas.connected());
  // Across the stroke, about 4 dots in each column.
  for (int x = 4; x < 76; ++x) {
    // The line falls 36 over 76, so a stroke 4 wide measures about 4.4 down a column, hence 4 or 5
    // dots. The columns near the round ends are left out.
    int count = 0;
    for (int y = 0; y < 40; ++y) count += canvas.black(x, y);
    EXPECT_GE(count, 4) << x;
    EXPECT_LE(count, 5) << x;
  }
}

TEST(WideLine, OddWidthsStayInsideTheInsetRectangle) {
  for (int t : {3, 5, 7}) {
    // An odd width has no middle dot, so the inset is split unevenly and a + b == t. For t 3, a is
    // 2 and b is 1, and the line runs from (82, 2) to (2, 20).
    const int w = 83, h = 21, a = (t + 1) / 2, b = t / 2;
    Canvas canvas(88, h);
    use_pen(canvas.dc(), t, stock_brush(StockBrush::kHollow));
    move_to(canvas.dc(), w - b, a);
    line_to(canvas.dc(), a, h - b);
    for (int y = 0; y < h; ++y)
      for (int x = w; x < 88; ++x) ASSERT_FALSE(canvas.black(x, y)) << "t " << t << " at " << x;
    EXPECT_TRUE(canvas.black(w - b, a));
    EXPECT_TRUE(canvas.black(a, h - b - 1));
  }
}

TEST(ThinLine, OneDotPerStepAndTheEndLeftOut) {
  Canvas canvas(80, 40);
  use_pen(canvas.dc(), 1, stock_brush(StockBrush::kHollow));
  move_to(canvas.dc(), 1, 1);
  // 76 columns against 39 rows makes x the stepping axis, giving one dot in each of columns 1 to
  // 76. The end point lies one row below the canvas and is not painted.
  line_to(canvas.dc(), 77, 40);
  EXPECT_TRUE(canvas.black(1, 1));
  EXPECT_FALSE(canvas.black(0, 0));
  for (int x = 1; x < 77; ++x) {
    int count = 0;
    for (int y = 0; y < 40; ++y) count += canvas.black(x, y);
    EXPECT_EQ(count, 1) << x;
  }
  for (int y = 0; y < 40; ++y) EXPECT_FALSE(canvas.black(77, y));
  EXPECT_TRUE(canvas.connected());
  // The position still moves to the end point, so a following line_to would start with the dot
  // left out here.
  EXPECT_EQ(canvas.dc()->position.x, 77);
}

TEST(Brushes, WhiteFillAndHollowPaintsNothing) {
  Canvas canvas(4, 2);
  fill_rect(canvas.dc(), 0, 0, 4, 2, stock_brush(StockBrush::kBlack));
  // Right and bottom are exclusive: this whitens columns 1 and 2 of row 0 only.
  fill_rect(canvas.dc(), 1, 0, 3, 1, stock_brush(StockBrush::kWhite));
  fill_rect(canvas.dc(), 0, 0, 4, 2, stock_brush(StockBrush::kHollow));
  EXPECT_EQ(picture_of(canvas.surface()), lines({"#..#", "####"}));
}

TEST(CallerBitmaps, MadeFromEachDepthRowsTopFirst) {
  // The leftmost dot is the highest bit, and a clear bit is black: 0xBF starts 101, giving ".#.".
  // Each row takes one byte here.
  const uint8_t one_bit[] = {0xBF, 0x7F};  // 3 wide: ".#." over "#.."
  const uint8_t rgb24[] = {0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 10, 20, 30};
  // The same colours as rgb24, with a fourth byte of 9 on each dot that must not affect the
  // colour.
  const uint8_t rgb32[] = {0,   0,   0,   9, 255, 255, 255, 9, 0,  0,  255, 9,
                           255, 255, 255, 9, 0,   0,   0,   9, 10, 20, 30,  9};
  HBITMAP one = KovaCreateBitmap(3, 2, 1, one_bit);
  HBITMAP b24 = KovaCreateBitmap(3, 2, 24, rgb24);
  HBITMAP b32 = KovaCreateBitmap(3, 2, 32, rgb32);
  ASSERT_TRUE(one && b24 && b32);
  EXPECT_EQ(picture_of(one->surface), lines({".#.", "#.."}));
  for (HBITMAP b : {b24, b32}) {
    EXPECT_EQ(b->surface.get(0, 0), kBlack);
    EXPECT_EQ(b->surface.get(2, 0), rgb(255, 0, 0));  // blue, green, red in that order
    EXPECT_EQ(b->surface.get(2, 1), rgb(30, 20, 10));
  }
  EXPECT_EQ(KovaDeleteBitmap(one) + KovaDeleteBitmap(b24) + KovaDeleteBitmap(b32), 3);
}

TEST(CallerBitmaps, BadArgumentsGiveNoBitmap) {
  const uint8_t bits[16] = {};
  EXPECT_EQ(KovaCreateBitmap(2, 2, 8, bits), nullptr);
  EXPECT_EQ(KovaCreateBitmap(0, 2, 1, bits), nullptr);
  EXPECT_EQ(KovaCreateBitmap(2, -1, 24, bits), nullptr);
  EXPECT_EQ(KovaCreateBitmap(2, 2, 24, nullptr), nullptr);
  // One row of this width would take 12500 bytes and bits has 16, so the size has to be refused
  // before any data is read.
  EXPECT_EQ(KovaCreateBitmap(100000, 1, 1, bits), nullptr);
  int not_a_bitmap = 0;
  // A handle that the library did not make is answered with 0, as null is, where a real bitmap
  // gives 1.
  EXPECT_EQ(KovaDeleteBitmap(reinterpret_cast<HBITMAP>(&not_a_bitmap)), 0);
  EXPECT_EQ(KovaDeleteBitmap(nullptr), 0);
}

}  // namespace
}  // namespace winkova::test
