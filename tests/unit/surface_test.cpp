// Surfaces: stretching by the enlarge and shrink rules, turning, and the 1-bit read-back.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include "support/pictures.h"

namespace winkova::test {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::rgb;
using platform::Surface;

struct StretchCase {
  // Also serves as the test name, once the generator at the end of the suite has replaced the
  // characters that gtest does not accept.
  const char* what;
  std::vector<std::string> source;
  // The size of the target. The ratio to the source decides, for each axis, whether dots are
  // repeated or merged.
  int width, height;
  std::vector<std::string> expected;
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {};

// The caller creates the target and stretch fills it, so the scale comes from the two surfaces
// alone.
TEST_P(StretchTest, GivesTheExpectedPicture) {
  const StretchCase& c = GetParam();
  const Surface source = surface_from(c.source);
  auto target = Surface::create(c.width, c.height);
  ASSERT_TRUE(target);
  platform::stretch(source, *target);
  EXPECT_EQ(picture_of(*target), lines(c.expected));
}

// Shrinking merges all dots that fall on one target dot, and black wins: from 8 by 2 to 4 by 1,
// column 3 lands in the pair 2 and 3, which is dot 1. Enlarging takes one source dot: from 4 to 6,
// target dot 2 has its centre at 2.5 * 4 / 6 = 1.67, so it copies dot 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, StretchTest,
    ::testing::Values(
        StretchCase{"same size is a copy", {"#.", ".#"}, 2, 2, {"#.", ".#"}},
        StretchCase{
            "doubling repeats every dot", {"#.", ".#"}, 4, 4, {"##..", "##..", "..##", "..##"}},
        StretchCase{"one axis only", {"#."}, 6, 1, {"###..."}},
        StretchCase{
            "a lone dark column survives halving", {"...#....", "........"}, 4, 1, {".#.."}},
        StretchCase{"a lone dark row survives a reduction to one row",
                    {"....", "....", ".#..", "...."},
                    4,
                    1,
                    {".#.."}},
        StretchCase{"shrinking to one dot keeps any black", {"....", "...#"}, 1, 1, {"#"}},
        StretchCase{
            "enlarging by 3/2 takes the dot under each centre", {"#.#."}, 6, 1, {"#..#.."}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // The cast matters because isalnum is undefined for negative char values. Two descriptions
      // that differ just in punctuation would end up with the same name, which gtest rejects.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// ANDing explains why black survives shrinking: white has all bits set and changes nothing, while
// black clears every channel. Here red and green are each cleared by one of the dots, and blue is
// set in both.
TEST(StretchColours, ShrinkingAndsTheColoursTogether) {
  auto source = Surface::create(2, 1);
  source->set(0, 0, rgb(255, 0, 255));
  source->set(1, 0, rgb(0, 255, 255));
  auto target = Surface::create(1, 1);
  platform::stretch(*source, *target);
  EXPECT_EQ(target->get(0, 0), rgb(0, 0, 255));
}

TEST(Rotation, TurnsAsTheCodesSay) {
  // "ab" over "cd" in black and white: a black, others told apart by position.
  const Surface source = surface_from({"#..", "..#"});
  // A half turn maps this picture onto itself, so codes 0 and 2 look alike, as do 1 and 3. The L
  // shape below separates them.
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {"#..", "..#"}},
      {1, {".#", "..", "#."}},  // the top-left dot goes to the top-right
      {2, {"#..", "..#"}},
      {3, {".#", "..", "#."}},
  };
  for (const auto& [rotation, expected] : cases) {
    auto turned = platform::rotated(source, rotation);
    ASSERT_TRUE(turned);
    EXPECT_EQ(picture_of(*turned), lines(expected)) << "rotation " << rotation;
  }
  // An asymmetric picture tells the quarter turns apart.
  const Surface l_shape = surface_from({"##.", "#.."});
  // Code 1 turns clockwise: the dot at (x, y) moves to (height - 1 - y, x), so the corner (0, 0)
  // goes to (1, 0). Code 3 is the opposite quarter turn.
  EXPECT_EQ(picture_of(*platform::rotated(l_shape, 1)), lines({"##", ".#", ".."}));
  EXPECT_EQ(picture_of(*platform::rotated(l_shape, 2)), lines({"..#", ".##"}));
  EXPECT_EQ(picture_of(*platform::rotated(l_shape, 3)), lines({"..", "#.", "##"}));
}

TEST(Rotation, LargePicturesTurnWholeAcrossTiles) {
  auto source = Surface::create(131, 70);
  // x stays below 1000, so y * 1000 + x is different for each dot, and a misplaced dot cannot pass
  // as another.
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 131; ++x) source->set(x, y, static_cast<platform::Rgb>(y * 1000 + x));
  auto one = platform::rotated(*source, 1);
  auto three = platform::rotated(*source, 3);
  ASSERT_EQ(one->width(), 70);
  ASSERT_EQ(one->height(), 131);
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 131; ++x) {
      // The corner (0, 0) must appear at (69, 0) after code 1 and at (0, 130) after code 3. ASSERT
      // stops at the first wrong dot instead of reporting up to 9170 of them.
      ASSERT_EQ(one->get(69 - y, x), source->get(x, y));
      ASSERT_EQ(three->get(y, 130 - x), source->get(x, y));
    }
  }
}

// to_mono can turn while it reads. Its result must equal turning a copy first and reading that
// back unturned.
TEST(Rotation, TurnedReadBackMatchesTheTurnedSurface) {
  auto source = Surface::create(131, 70);  // more rows and columns than a gathering group
  // A fixed seed gives the same picture on each run. The unsigned arithmetic wraps at 32 bits by
  // definition.
  uint32_t noise = 7;
  for (platform::Rgb& dot : source->dots()) {
    noise = noise * 1103515245 + 12345;
    // Bit 16 is used because the lowest bits of such a generator repeat after very few steps; bit
    // 0 would just alternate.
    dot = (noise >> 16) & 1 ? kBlack : kWhite;
  }
  for (int rotation : {0, 1, 2, 3}) {
    const platform::MonoGraphic direct = platform::to_mono(*source, rotation);
    const platform::MonoGraphic via_copy = platform::to_mono(*platform::rotated(*source, rotation));
    EXPECT_EQ(direct.width, via_copy.width) << rotation;
    EXPECT_EQ(direct.height, via_copy.height) << rotation;
    EXPECT_EQ(direct.bits, via_copy.bits) << rotation;
  }
}

TEST(BlackOrWhite, TheSumOfTheChannelsDecides) {
  struct Case {
    platform::Rgb dot;
    bool white;
  };
  // The cases close in on the limit: 127 + 128 + 127 = 382 is black and 383 is white. No single
  // channel decides, since 255 + 128 + 0 is white while 255 alone is black.
  for (const Case& c : {Case{rgb(128, 128, 128), true}, Case{rgb(127, 128, 127), false},
                        Case{rgb(127, 128, 128), true}, Case{kBlack, false}, Case{kWhite, true},
                        Case{rgb(255, 128, 0), true}, Case{rgb(0, 0, 255), false}}) {
    EXPECT_EQ(platform::is_white(c.dot), c.white) << std::hex << c.dot;
  }
}

TEST(MonoReadBack, PadsEveryRowWithWhite) {
  struct Case {
    int width;
    uint32_t stride;
    uint8_t last_data_byte;  // of an all-black row
  };
  // Rows are filled up to a multiple of 4 bytes, and a set bit means white. At width 10 the second
  // byte holds two black dots and six padding bits, 00111111 or 0x3F; at width 33 the fifth byte
  // holds one dot, and three whole padding bytes follow.
  for (const Case& c : {Case{1, 4, 0x7F}, Case{8, 4, 0x00}, Case{10, 4, 0x3F}, Case{33, 8, 0x7F},
                        Case{32, 4, 0x00}}) {
    auto surface = Surface::create(c.width, 2);
    surface->fill(kBlack);
    const platform::MonoGraphic mono = platform::to_mono(*surface);
    ASSERT_EQ(mono.stride, c.stride) << c.width;
    const uint32_t data_bytes = (c.width + 7) / 8;
    for (int y = 0; y < 2; ++y) {
      for (uint32_t i = 0; i + 1 < data_bytes; ++i) EXPECT_EQ(mono.row(y)[i], 0x00);
      EXPECT_EQ(mono.row(y)[data_bytes - 1], c.last_data_byte) << c.width;
      for (uint32_t i = data_bytes; i < c.stride; ++i) EXPECT_EQ(mono.row(y)[i], 0xFF) << c.width;
    }
  }
}

// The leftmost dot is the highest bit of a byte. In a row of 9 dots, dot 0 clears the top bit of
// byte 0 and dot 8 the top bit of byte 1, giving 0x7F in both. Row 0 is the top row.
TEST(MonoReadBack, KeepsRowOrderAndBitOrder) {
  const Surface surface = surface_from({"#.......#", ".........", "........#"});
  const platform::MonoGraphic mono = platform::to_mono(surface);
  EXPECT_EQ(mono.row(0)[0], 0x7F);
  EXPECT_EQ(mono.row(0)[1], 0x7F);
  EXPECT_EQ(mono.row(1)[0], 0xFF);
  EXPECT_EQ(mono.row(2)[0], 0xFF);
  EXPECT_EQ(mono.row(2)[1], 0x7F);
}

// The longest side is itself accepted and one more is refused. The total is limited separately, so
// a surface can be refused for its 1.6 billion dots.
TEST(SurfaceLimits, RefusesEmptyAndAbsurdSizes) {
  EXPECT_FALSE(Surface::create(0, 5));
  EXPECT_FALSE(Surface::create(5, -1));
  EXPECT_FALSE(Surface::create(platform::kMaxSurfaceSide + 1, 1));
  EXPECT_FALSE(Surface::create(40000, 40000));  // more dots than allowed
  EXPECT_TRUE(Surface::create(platform::kMaxSurfaceSide, 1));
}

}  // namespace
}  // namespace winkova::test
