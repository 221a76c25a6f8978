// Soft fonts: the character set, the glyph records and the download layout, the text command,
// the checks, the height scaled for the printer, the size limit and the failures.
#include "fonts/soft_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "platform/device_context.h"
#include "platform/drawing_context.h"
#include "platform/font_engine.h"
#include "platform/text_decoding.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using namespace std::string_literals;

// Zeroing the structure first keeps the face name terminated, since at most LF_FACESIZE - 1
// characters are copied. The escapement of 900 lets a test see whether the library has set it to
// 0.
LOGFONTA description(int height, const char* face = "DejaVu Sans") {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfEscapement = 900;
  lf.lfWeight = 400;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// A download taken apart: its head and its records, each checked against the layout.
struct Record {
  // The width is in dots and the row length in bytes. The rows follow each other from the top
  // without separators, so row y starts at y * row_length.
  uint8_t code;
  int width;
  int row_length;
  std::string rows;
};
struct Download {
  char name = 0;
  int count = 0;
  int height = 0;
  std::vector<Record> records;
};

// The head takes ten bytes: five of lead-in, the font letter, a quote, the glyph count, a zero and
// the height. Each record then has three bytes and row_length * height bytes of dots. EXPECT is
// used throughout because an ASSERT cannot return from a function that has a result.
Download parse_download(const std::string& bytes) {
  Download d;
  EXPECT_EQ(bytes.substr(0, 5), "\r\nES\"");
  d.name = bytes[5];
  EXPECT_EQ(bytes[6], '"');
  // The cast to an unsigned byte matters where char is signed: a count or height above 127 would
  // otherwise turn negative.
  d.count = static_cast<uint8_t>(bytes[7]);
  EXPECT_EQ(bytes[8], '\0');
  d.height = static_cast<uint8_t>(bytes[9]);
  size_t at = 10;
  for (int i = 0; i < d.count; ++i) {
    // The count comes from the data itself, so a download that is too short must end the loop
    // before the three head bytes are read.
    if (at + 3 > bytes.size()) {
      ADD_FAILURE() << "download ends in record " << i;
      return d;
    }
    Record r{static_cast<uint8_t>(bytes[at]),
             static_cast<uint8_t>(bytes[at + 1]),
             static_cast<uint8_t>(bytes[at + 2]),
             {}};
    at += 3;
    r.rows = bytes.substr(at, static_cast<size_t>(r.row_length) * d.height);
    // Advances by what was really there. A cut-off last record leaves the position at the end of
    // the data, where the final substr is still valid.
    at += r.rows.size();
    d.records.push_back(r);
  }
  EXPECT_EQ(bytes.substr(at), "\r\n");
  return d;
}

// Codes 32 to 127 are present whatever the text holds, which makes 96. Control characters add
// nothing. High bytes are added once each in rising order, so 0xE9 twice, 0xFF and 0x80 give 99
// codes.
TEST(SoftFontLayout, TheCharacterSetIsPrintableAsciiAndTheTextsHighBytes) {
  const std::vector<uint8_t> ascii = soft_font::character_set("Hello\x01\x1F");
  ASSERT_EQ(ascii.size(), 96u);
  EXPECT_EQ(ascii.front(), 32);
  EXPECT_EQ(ascii.back(), 127);
  const std::vector<uint8_t> high = soft_font::character_set("\xE9t\xE9\xFF\x80");
  ASSERT_EQ(high.size(), 99u);
  EXPECT_EQ(std::vector<uint8_t>(high.end() - 3, high.end()),
            (std::vector<uint8_t>{0x80, 0xE9, 0xFF}));
}

// The result is height * dpi / 100, so 20 at 300 dpi gives 60. Negative heights round away from
// zero like positive ones, -40.6 to -41, and a product too large for the type stops at INT32_MAX.
TEST(SoftFontLayout, HeightsAreScaledByDpiToTheNearestDot) {
  EXPECT_EQ(soft_font::scaled_height(20, 300), 60);
  EXPECT_EQ(soft_font::scaled_height(20, 203), 41);  // 40.6
  EXPECT_EQ(soft_font::scaled_height(-20, 203), -41);
  EXPECT_EQ(soft_font::scaled_height(INT32_MAX, 300), INT32_MAX);
}

// A record is code, width, row length and rows, with the leftmost dot in the highest bit. Ten dots
// need two bytes, so a full row is FF C0 and dot 9 alone is 00 40. An empty glyph still has one
// byte per row. A width of 300 keeps only its low byte, 0x2C, while the row length is the full 38.
TEST(SoftFontLayout, RecordsHoldRowsOfTheGlyphWidthAndExactlyTheFontHeight) {
  platform::InkMask glyph(10, 3);
  glyph.fill(0, 0, 10, 1);  // a full top row
  glyph.set(9, 2);
  EXPECT_EQ(soft_font::glyph_record('A', glyph, 3), "A\x0A\x02\xFF\xC0\0\0\0\x40"s);
  EXPECT_EQ(soft_font::glyph_record('A', glyph, 2), "A\x0A\x02\xFF\xC0\0\0"s);            // cut
  EXPECT_EQ(soft_font::glyph_record('A', glyph, 4), "A\x0A\x02\xFF\xC0\0\0\0\x40\0\0"s);  // padded
  EXPECT_EQ(soft_font::glyph_record(' ', platform::InkMask(0, 2), 2), " \0\x01\0\0"s);
  EXPECT_EQ(soft_font::glyph_record('W', platform::InkMask(300, 1), 1).substr(0, 3), "W\x2C\x26"s);
}

class SoftFontTest : public LibraryTest {
 protected:
  // The download and text checks below need a connection; the layout tests above call the font
  // helpers directly and use plain TEST.
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
  }
};

TEST_F(SoftFontTest, AnAsciiTextDownloadsTheNinetySixGlyphsAndPlacesTheText) {
  LOGFONTA lf = description(10);
  ASSERT_EQ(K_Make_SoftFont(10, 20, 0, 'b', 1, 1, 300, &lf, "Ab\"c"), 0);
  // The caller's own structure is changed by the call: the 900 set by description() is gone.
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(body(), "A10,20,0,b,1,1,N,\"Ab\\\"c\"\r\n");
  // The glyph data has moved to the output, and nothing is left in the working buffer.
  EXPECT_TRUE(state().graphic_data.empty());
  const Download d = parse_download(output());
  EXPECT_EQ(d.name, 'b');
  EXPECT_EQ(d.count, 96);

  // Each record is the engine's own glyph at the scaled height, shifted by its overhang.
  LOGFONTA scaled = description(30);
  scaled.lfEscapement = 0;
  const auto font = platform::Font::create(scaled);
  EXPECT_EQ(d.height, font->metrics().height);
  for (int i = 0; i < 96; ++i) {
    const Record& r = d.records[i];
    const char32_t c = static_cast<char32_t>(32 + i);
    ASSERT_EQ(r.code, 32 + i);
    const platform::AbcWidths abc = font->abc_widths(c);
    // A glyph with a negative left bearing starts left of its origin. With a = -2 it is drawn 2
    // dots to the right so that no ink is cut, and the width grows by the overhang on both sides.
    const int shift = abc.a < 0 ? -abc.a : 0;
    const int width = font->text_extent(std::u32string(1, c)).cx + shift + (abc.c < 0 ? -abc.c : 0);
    EXPECT_EQ(r.width, width) << r.code;
    EXPECT_EQ(r.row_length, std::max((width + 7) / 8, 1)) << r.code;
    platform::InkMask glyph(width, d.height);
    font->draw(glyph, shift, 0, std::u32string(1, c));
    // The first three bytes are the record's head, already checked field by field above, so only
    // the rows are compared.
    EXPECT_EQ(r.rows, soft_font::glyph_record(r.code, glyph, d.height).substr(3)) << r.code;
    if (width % 8 != 0) {  // the unused low bits of each row's last byte are 0
      for (int y = 0; y < d.height; ++y) {
        // For a width of 10 two bits of the last byte are used and the mask is 0xFF >> 2 = 0x3F.
        // Widths that are a multiple of 8 are left out because their last byte has no spare bits.
        EXPECT_EQ(r.rows[y * r.row_length + r.row_length - 1] & (0xFF >> (width % 8)), 0);
      }
    }
  }
}

// The byte 0xE9 occurs twice in the text but adds a single record, the 97th, behind the ASCII
// ones. In the text command it stays the same raw byte, which is also the code of its record.
TEST_F(SoftFontTest, HighBytesOfTheTextAddTheirGlyphsInCodeOrder) {
  LOGFONTA lf = description(8);
  ASSERT_EQ(K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 203, &lf, "caf\xE9 \xE9"), 0);
  const Download d = parse_download(output());
  ASSERT_EQ(d.count, 97);
  EXPECT_EQ(d.records.back().code, 0xE9);
  // 0xE9 is drawn as é (Windows-1252 under a multi-byte or C locale), not as a missing glyph.
  LOGFONTA scaled = description(16);  // 8 x 203 / 100 = 16.24
  const auto font = platform::Font::create(scaled);
  EXPECT_EQ(d.height, font->metrics().height);
  EXPECT_EQ(d.records.back().width, font->text_extent(U"\u00E9").cx);
  EXPECT_EQ(body(), "A0,0,0,a,1,1,N,\"caf\xE9 \xE9\"\r\n");
}

TEST_F(SoftFontTest, ArgumentsOutsideTheirRangesAreRefused) {
  struct Case {
    int x, ori, font_id, hor, ver, dpi;
    bool logfont;
    int make_code, text_code;
  } const cases[] = {
      {0, 0, 'a', 0, 25, 203, true, 0, 0},
      {-1, 0, 'a', 1, 1, 203, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 4, 'a', 1, 1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, -1, 'a', 1, 1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 0, 'A', 1, 1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 0, '{', 1, 1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 0, 'z', 26, 1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 0, 'z', 1, -1, 300, true, KOVA_E_SOFT_FONT_ARGUMENT, KOVA_E_SOFT_FONT_TEXT_ARGUMENT},
      {0, 0, 'z', 1, 1, 250, true, KOVA_E_SOFT_FONT_ARGUMENT, 0},
      {0, 0, 'z', 1, 1, 300, false, KOVA_E_SOFT_FONT_ARGUMENT, 0},
  };
  for (const Case& c : cases) {
    testing::reset_library_state();
    open_connection();
    LOGFONTA lf = description(5);
    EXPECT_EQ(K_Make_SoftFont(c.x, 0, c.ori, c.font_id, c.hor, c.ver, c.dpi,
                              c.logfont ? &lf : nullptr, "x"),
              c.make_code);
    // The escapement is set to 0 even when another argument is refused. It stays at 900 only in
    // the case that passes no structure.
    EXPECT_EQ(lf.lfEscapement, c.logfont ? 0 : 900);
    EXPECT_EQ(K_Prn_Text_SoftFont(c.x, 0, c.ori, c.font_id, c.hor, c.ver, "x"), c.text_code);
    if (c.make_code != 0) {
      EXPECT_EQ(output(), "");
      // The font is made before the text is placed, so its box is the first one and the text
      // command's box the last.
      EXPECT_EQ(boxes_.front(), (Box{"K_Make_SoftFont()", "The argument is error.", 0}));
    }
    if (c.text_code != 0) {
      EXPECT_EQ(boxes_.back(), (Box{"K_Prn_Text_SoftFont()", "The argument is error.", 0}));
    }
  }
}

// Quotes and backslashes get a backslash in front so that they cannot end the quoted text early. A
// null text is accepted and becomes an empty one.
TEST_F(SoftFontTest, PlacingTextEscapesItAndWritesNoLog) {
  enable_command_log();
  EXPECT_EQ(K_Prn_Text_SoftFont(10, 20, 0, 'b', 1, 1, "AB"), 0);
  EXPECT_EQ(K_Prn_Text_SoftFont(1, 2, 3, 'z', 25, 0, "a\"b\\c"), 0);
  EXPECT_EQ(K_Prn_Text_SoftFont(1, 2, 3, 'z', 25, 0, nullptr), 0);
  EXPECT_EQ(body(),
            "A10,20,0,b,1,1,N,\"AB\"\r\n"
            "A1,2,3,z,25,0,N,\"a\\\"b\\\\c\"\r\n"
            "A1,2,3,z,25,0,N,\"\"\r\n");
  LOGFONTA lf = description(5);
  EXPECT_EQ(K_Make_SoftFont(0, 0, 0, 'c', 1, 1, 203, &lf, "x"), 0);
  EXPECT_EQ(command_log(), "");
}

// The size limit has its own code and shows no box, so the return value is the only sign of it.
// Neither the font nor its text command is kept, because text without its font could not be
// printed as meant.
TEST_F(SoftFontTest, ADownloadOf51200BytesOrMoreIsDroppedWithoutABox) {
  LOGFONTA lf = description(40);  // 120 dots at 300 dpi
  EXPECT_EQ(K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 300, &lf, "A"), KOVA_E_SOFT_FONT_TOO_LARGE);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
  EXPECT_TRUE(state().graphic_data.empty());
  lf.lfHeight = 1000000;  // far beyond any font: refused before anything is drawn
  EXPECT_EQ(K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 300, &lf, "A"), KOVA_E_SOFT_FONT_FAILED);
}

TEST_F(SoftFontTest, AFontThatCannotBeMadeIsReportedAndAppendsNothing) {
  LOGFONTA lf = description(10);
  platform::testing::set_screen_dc_available(false);
  EXPECT_EQ(K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 300, &lf, "A"), KOVA_E_SOFT_FONT_FAILED);
  // Two boxes appear for one failure: first the step that could not get a context, then the export
  // that depends on it.
  EXPECT_EQ(boxes_, (std::vector<Box>{
                        {"On_CreatePrinterDC()", "The default printer DC is created failed.", 0},
                        {"K_Make_SoftFont()", "DownLoad Font Making False!", 0}}));
  // The screen context has to be back before the memory contexts are withheld, or the first
  // failure would simply repeat.
  platform::testing::set_screen_dc_available(true);
  platform::testing::set_memory_dcs_available(false);
  lf.lfEscapement = 1800;
  EXPECT_EQ(K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 300, &lf, "A"), KOVA_E_SOFT_FONT_FAILED);
  platform::testing::set_memory_dcs_available(true);
  // The second failure adds just one box, that of K_Make_SoftFont, because no printer context box
  // comes before it.
  EXPECT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
  EXPECT_TRUE(state().graphic_data.empty());
  EXPECT_EQ(lf.lfEscapement, 0);
}

// The output works as a queue: the font is appended behind the graphic that is already waiting.
// K_Print_Out sends both, followed by the label, in a single write, and each download appears in
// it once.
TEST_F(SoftFontTest, TheNextJobCarriesAnEarlierGraphicOnceThenTheFont) {
  ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 20, nullptr, 0, 0, 0, 0, 0, "G", "x"), 0);
  const std::string graphic = output();
  LOGFONTA lf = description(5);
  ASSERT_EQ(K_Make_SoftFont(5, 6, 0, 'q', 1, 1, 203, &lf, "x"), 0);
  const std::string font = output().substr(graphic.size());
  // The eighth byte, 0x60, is the glyph count of 96, so the font begins right where the graphic
  // ended.
  ASSERT_EQ(font.substr(0, 8), "\r\nES\"q\"\x60"s);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(port_.writes[0].bytes,
            graphic + font + "N\r\nGG0,0,\"G\"\r\nA5,6,0,q,1,1,N,\"x\"\r\nP1\r\n");
}

}  // namespace
}  // namespace winkova::test
