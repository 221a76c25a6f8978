// TrueType text as graphics: sizes from the font's own metrics, lines, the five directions as
// turned pictures of direction 0, the checks, and the Unicode forms and their log lines.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

#include "fonts/font_to_graphic.h"
#include "platform/device_context.h"
#include "platform/drawing_context.h"
#include "platform/font_engine.h"
#include "support/library_fixture.h"
#include "support/pcx_decoder.h"
#include "winkova.h"

namespace winkova::test {
namespace {

// The font a K_Prn_Text_TrueType call with this size and weight asks for.
std::unique_ptr<platform::Font> engine_font(int size, const char* face = "Times New Roman",
                                            int width = 0) {
  // Height and width are given the way the exports take them, and the description comes from the
  // library's own truetype_description(), so the expected pictures follow a change made there.
  // Fields not set here keep their defaults.
  TrueTypeFont request;
  request.height = size;
  request.width = width;
  request.face = face;
  return platform::Font::create(truetype_description(request));
}

// Rounds a width up to a multiple of 8, as the graphics are padded to whole bytes of eight dots:
// 41 gives 48, and 40 stays 40.
int ceil8(int n) { return (n + 7) / 8 * 8; }

// Compares what the library stored with what the font engine draws for the same text. print()
// makes the call, graphic() decodes the picture now in the library's state, and engine_picture()
// builds the expected one. A later print replaces the stored picture, so a test that compares two
// of them keeps the first before printing again.
class TrueTypeTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
  }
  // The direction comes before the size here, the other way round from the export, since it is the
  // value the tests change most often. The four zeros are the weight, italic, underline and
  // strikeout.
  int print(const char* text, int direction = 0, int size = 40,
            const char* face = "Times New Roman") {
    return K_Prn_Text_TrueType(10, 20, size, face, direction, 0, 0, 0, 0, "TT", text);
  }
  DecodedPcx graphic() const { return decode_pcx(state().graphic_data.view()); }

  // What the engine draws for the text, one line a cell, as a picture of the given size.
  static std::string engine_picture(const std::vector<std::u32string>& lines, int width,
                                    int size = 40) {
    // The caller passes the width with its padding already added, since the decoded graphic
    // includes it. Line i is drawn at i times the font's height, so an empty line leaves a blank
    // band.
    const auto font = engine_font(size);
    platform::InkMask mask(width, font->metrics().height * static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
      font->draw(mask, 0, static_cast<int>(i) * font->metrics().height, lines[i]);
    std::string text;
    for (int y = 0; y < mask.height(); ++y) {
      // The marks and the line break after each row must match what DecodedPcx::picture() returns,
      // because the tests compare the two strings directly.
      for (int x = 0; x < mask.width(); ++x) text += mask.at(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }
};

TEST_F(TrueTypeTest, TextBecomesADownloadedAndPlacedGraphicOfTheMeasuredSize) {
  ASSERT_EQ(print("Hello"), 0);
  const auto font = engine_font(40);
  // The width comes from the engine's own measure rather than a fixed number, so the test does not
  // depend on which font file stands in for the face.
  const int width = font->text_extent(U"Hello").cx;
  const DecodedPcx pcx = graphic();
  EXPECT_EQ(pcx.width, ceil8(width));
  EXPECT_EQ(pcx.height, 40);
  EXPECT_EQ(pcx.picture(), engine_picture({U"Hello"}, ceil8(width)));
  const std::string pcx_bytes(state().graphic_data.view());
  // The download is the GM command with the name and the byte count, one line feed, then exactly
  // that many bytes of picture with nothing after them. The label body gets just the GG command
  // that places the graphic by its name.
  EXPECT_EQ(output(), "GM\"TT\"" + std::to_string(pcx_bytes.size()) + "\n" + pcx_bytes);
  EXPECT_EQ(body(), "GG10,20,\"TT\"\r\n");
  EXPECT_TRUE(boxes_.empty());
}

// Text is cut where CR and LF stand together; either one alone stays in its line as a character. A
// break at the end of the text starts one more line, so "AW" followed by CR LF is two lines high.
// Direction 1 gives the same picture as 0.
TEST_F(TrueTypeTest, LinesStackAtCrLfAndAnEmptyLastLineAddsTheHeightOfOne) {
  const auto font = engine_font(40);
  const int h = font->metrics().height;
  // The block is as wide as its widest line wherever that line stands, so this one width also
  // serves the rows in which AW comes second or is followed by empty lines.
  const int two = font->text_extent(U"AW").cx;
  struct Case {
    const char* text;
    int direction;
    std::vector<std::u32string> lines;
    int width;
  } const cases[] = {
      {"AW\r\ni", 1, {U"AW", U"i"}, two},
      {"AW\r\ni", 0, {U"AW", U"i"}, two},
      {"i\r\nAW", 0, {U"i", U"AW"}, two},
      {"AW\r\n", 0, {U"AW", U""}, two},
      {"AW\r\n\r\ni", 0, {U"AW", U"", U"i"}, two},
      {"i\rW\nA", 0, {U"i\rW\nA"}, font->text_extent(U"i\rW\nA").cx},  // lone CR, LF: characters
  };
  for (const Case& c : cases) {
    ASSERT_EQ(print(c.text, c.direction), 0) << c.text;
    const DecodedPcx pcx = graphic();
    EXPECT_EQ(pcx.width, ceil8(c.width)) << c.text;
    EXPECT_EQ(pcx.height, h * static_cast<int>(c.lines.size())) << c.text;
    EXPECT_EQ(pcx.picture(), engine_picture(c.lines, ceil8(c.width))) << c.text;
  }
}

// Directions 2, 3 and 4 turn the block clockwise by 90, 180 and 270 degrees. The unpadded block is
// turned and the padding added afterwards, so the width is always a multiple of 8 while the
// height, which is wb for 2 and 4, need not be.
TEST_F(TrueTypeTest, TheOtherDirectionsAreTurnedPicturesOfDirectionZero) {
  const char* text = "Ab\r\nWy";
  ASSERT_EQ(print(text, 0), 0);
  const DecodedPcx upright = graphic();
  const auto font = engine_font(40);
  // Measured without padding, because upright is padded on its right and those columns are not
  // part of the block that is turned.
  const int wb = std::max(font->text_extent(U"Ab").cx, font->text_extent(U"Wy").cx);
  const int hb = 2 * font->metrics().height;
  // Where dot (x, y) of the unpadded block lands; the rest of each graphic is white.
  struct Case {
    // Follow the top left dot (0, 0): direction 2 puts it in the top right corner, 3 in the bottom
    // right and 4 in the bottom left. Subtracting from the padded width, as 2 and 3 do, leaves the
    // padding on the left; in direction 4 it is on the right.
    int direction, width, height;
    std::function<std::pair<int, int>(int, int)> at;
  } const cases[] = {
      {2, ceil8(hb), wb, [&](int x, int y) { return std::pair(ceil8(hb) - 1 - y, x); }},
      {3, ceil8(wb), hb, [&](int x, int y) { return std::pair(ceil8(wb) - 1 - x, hb - 1 - y); }},
      {4, ceil8(hb), wb, [&](int x, int y) { return std::pair(y, wb - 1 - x); }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(print(text, c.direction), 0);
    const DecodedPcx turned = graphic();
    // The size must be right before the dots are compared, since the coordinates below are worked
    // out from it.
    ASSERT_EQ(turned.width, c.width) << c.direction;
    ASSERT_EQ(turned.height, c.height) << c.direction;
    int black = 0;
    for (int y = 0; y < hb; ++y)
      for (int x = 0; x < wb; ++x) {
        const auto [tx, ty] = c.at(x, y);
        EXPECT_EQ(turned.black(tx, ty), upright.black(x, y)) << c.direction << " " << x << "," << y;
        black += upright.black(x, y);
      }
    int turned_black = 0;
    for (int y = 0; y < turned.height; ++y)
      for (int x = 0; x < turned.width; ++x) turned_black += turned.black(x, y);
    // Without this, two blank pictures would agree dot for dot and pass.
    EXPECT_GT(black, 0);
    // The loop above looks just at places where a dot of the block lands. Equal totals show that
    // no further black dot exists elsewhere.
    EXPECT_EQ(turned_black, black) << c.direction;  // nothing in the padding
  }
}

TEST_F(TrueTypeTest, AnOverhangIsCutAtTheMeasuredBlockAndThePaddingStaysWhite) {
  // An italic "ff" reaches past its advance: drawn unclipped, its ink would lie beyond Wb.
  TrueTypeFont request;
  request.height = 35;
  request.face = "Times New Roman";
  request.italic = 1;
  const auto font = platform::Font::create(truetype_description(request));
  const int wb = font->text_extent(U"ff").cx;
  // With a width that is already a multiple of 8 there would be no padding to look at, so the test
  // needs this size and text to leave some.
  ASSERT_NE(wb % 8, 0);
  // The mask is as wide as the padded graphic and nothing is cut at wb, so ink found from column
  // wb on is what the library has to remove.
  platform::InkMask unclipped(ceil8(wb), font->metrics().height);
  font->draw(unclipped, 0, 0, U"ff");
  bool overhang = false;
  for (int y = 0; y < unclipped.height(); ++y)
    for (int x = wb; x < unclipped.width(); ++x) overhang |= unclipped.at(x, y);
  // Makes sure the chosen text really overhangs; otherwise white padding would prove nothing about
  // the cut.
  ASSERT_TRUE(overhang);
  // Direction 0 pads on the right, direction 3 on the left.
  for (int direction : {0, 3}) {
    ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 35, "Times New Roman", direction, 0, 1, 0, 0, "TT", "ff"),
              0);
    const DecodedPcx pcx = graphic();
    ASSERT_EQ(pcx.width, ceil8(wb));
    // The range of padding columns. If wb were 29, the graphic would be 32 wide: direction 0 would
    // check columns 29 to 31 and direction 3 columns 0 to 2.
    const int first = direction == 0 ? wb : 0, end = direction == 0 ? pcx.width : pcx.width - wb;
    for (int y = 0; y < pcx.height; ++y)
      for (int x = first; x < end; ++x) EXPECT_FALSE(pcx.black(x, y)) << direction << ": " << x;
  }
}

// The position, name and data are checked first, then the direction, then the weight, and the
// first failure ends the call. The rows with several bad values show it: x -1, direction 5 and
// weight 901 give the argument error; with x 0 the same pair gives the direction error; with
// direction 4 the weight error is left.
TEST_F(TrueTypeTest, ChecksFailInTheirOrderAndComposeNothing) {
  struct Case {
    int x;
    const char* id_name;
    const char* data;
    int direction, weight;
    int code;
    Box box;
  } const cases[] = {
      {-1,
       "TT",
       "A",
       0,
       0,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {0,
       "",
       "A",
       0,
       0,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {0,
       nullptr,
       "A",
       0,
       0,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {0,
       "TT",
       nullptr,
       0,
       0,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {0,
       "TT",
       "",
       0,
       0,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {-1,
       "TT",
       "A",
       5,
       901,
       KOVA_E_TRUETYPE_ARGUMENT,
       {"On_Text_TrueType()", "The argument is error.", 0}},
      {0,
       "TT",
       "A",
       5,
       901,
       KOVA_E_FONT_DIRECTION,
       {"On_FontToGraphic()", "The argument is error.", 0}},
      {0,
       "TT",
       "A",
       -1,
       0,
       KOVA_E_FONT_DIRECTION,
       {"On_FontToGraphic()", "The argument is error.", 0}},
      {0,
       "TT",
       "A",
       4,
       901,
       KOVA_E_FONT_WEIGHT,
       {"On_FontToGraphic()", "The argument is error.", 0}},
      {0,
       "TT",
       "A",
       0,
       -1,
       KOVA_E_FONT_WEIGHT,
       {"On_FontToGraphic()", "The argument is error.", 0}},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    // The null face is passed on purpose and is no error, so it does not disturb the code expected
    // from the other values.
    EXPECT_EQ(
        K_Prn_Text_TrueType(c.x, 0, 30, nullptr, c.direction, c.weight, 0, 0, 0, c.id_name, c.data),
        c.code);
    // Comparing the whole list also shows that a refusal puts up one box and not a second from a
    // later check.
    EXPECT_EQ(boxes_, std::vector<Box>{c.box});
    EXPECT_EQ(output(), "");
    EXPECT_EQ(body(), "");
  }
  // With the debug switch off the code is the same and the box is gone.
  K_Set_DebugDialog(0);
  boxes_.clear();
  EXPECT_EQ(print("A", 7), KOVA_E_FONT_DIRECTION);
  EXPECT_TRUE(boxes_.empty());
}

// The first picture uses a null face with weight 0 and the second names the face with weight 400;
// that they match shows both defaults at once. Weight 900 must differ, or the weight would not be
// reaching the font at all.
TEST_F(TrueTypeTest, WeightsZeroAndNineHundredAreAcceptedAndANullFaceIsTimesNewRoman) {
  ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 40, nullptr, 0, 0, 0, 0, 0, "TT", "Bold?"), 0);
  const std::string null_face = graphic().picture();
  ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 40, "Times New Roman", 0, 400, 0, 0, 0, "TT", "Bold?"), 0);
  EXPECT_EQ(graphic().picture(), null_face);
  ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 40, "Times New Roman", 0, 900, 0, 0, 0, "TT", "Bold?"), 0);
  EXPECT_NE(graphic().picture(), null_face);
}

// Underline and strikeout are 1, 0 in the first call and 0, 1 in the second, so a mix-up of the
// two would show in the log. The second export logs FHeight and FWidth in place of FSize.
TEST_F(TrueTypeTest, TheWidthExportScalesTheFaceAndBothLogTheirArguments) {
  enable_command_log();
  ASSERT_EQ(K_Prn_Text_TrueType(1, 2, 30, "Arial", 0, 700, 1, 1, 0, "N1", "ab"), 0);
  ASSERT_EQ(K_Prn_Text_TrueType_W(1, 2, 30, 25, "Arial", 0, 700, 1, 0, 1, "N2", "mmmm"), 0);
  EXPECT_EQ(command_log(),
            "K_Prn_Text_TrueType()\r\n\tx: 1\r\n\ty: 2\r\n\tFSize: 30\r\n\tFType: Arial\r\n"
            "\tFspin: 0\r\n\tFWeight: 700\r\n\tFItalic: 1\r\n\tFUnline: 1\r\n\tFStrikeOut: 0\r\n"
            "\tid_name: N1\r\n\tdata: ab\r\n"
            "K_Prn_Text_TrueType_W()\r\n\tx: 1\r\n\ty: 2\r\n\tFHeight: 30\r\n\tFWidth: 25\r\n"
            "\tFType: Arial\r\n\tFspin: 0\r\n\tFWeight: 700\r\n\tFItalic: 1\r\n\tFUnline: 0\r\n"
            "\tFStrikeOut: 1\r\n\tid_name: N2\r\n\tdata: mmmm\r\n");
  const int wide = graphic().width;
  ASSERT_EQ(K_Prn_Text_TrueType_W(1, 2, 30, 10, "Arial", 0, 700, 1, 0, 1, "N2", "mmmm"), 0);
  // The character width falls from 25 to 10, a factor of 2.5. The test asks for more than 2, which
  // leaves room for the rounding of both widths to a multiple of 8. The height must stay at 30.
  EXPECT_LT(graphic().width * 2, wide);
  EXPECT_EQ(graphic().height, 30);
}

TEST_F(TrueTypeTest, EightBitTextIsReadInTheLocalesCharacterSet) {
  // Copied into a string, because the pointer setlocale returns may no longer hold this name after
  // the next call to it.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  // Ends the test where this locale is not installed, since the two-byte form could not be read
  // then.
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  ASSERT_EQ(print("caf\xC3\xA9"), 0);
  const std::string utf8 = graphic().picture();
  std::setlocale(LC_CTYPE, "C");
  // The same letter as one byte: the "C" locale falls back to this character set, so the picture
  // must match the one made from the two bytes C3 A9.
  ASSERT_EQ(print("caf\xE9"), 0);  // Windows-1252
  EXPECT_EQ(graphic().picture(), utf8);
  std::setlocale(LC_CTYPE, previous.c_str());
  // Both pictures could be wrong in the same way, so one is also held against the engine's drawing
  // of the letter itself.
  EXPECT_EQ(utf8,
            engine_picture({U"caf\u00E9"}, ceil8(engine_font(40)->text_extent(U"caf\u00E9").cx)));
}

// Two limits are met at different steps. A size of 40 would be fine for a long line, but 3000 wide
// letters at size 900 make a picture too large for a drawing context. A size of 100000 is refused
// for itself, even with one letter, under its own code.
TEST_F(TrueTypeTest, ThePictureTooLargeToMakeIsRefusedWithoutComposing) {
  std::string long_line(3000, 'W');
  EXPECT_EQ(print(long_line.c_str(), 0, 900), KOVA_E_DRAWING_CONTEXT);
  EXPECT_EQ(boxes_,
            (std::vector<Box>{{"On_FontToGraphic()", "The DC object is created failed.", 0}}));
  EXPECT_EQ(print("A", 0, 100000), KOVA_E_FONT_SIZE);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

// Two kinds of context can be lacking, each with its own code and box. Without the screen's and
// without one from the caller, the call fails as having no printer context. With the caller's it
// gets past that, and then needs a memory context to draw in.
TEST_F(TrueTypeTest, RenderingNeedsADeviceContextTheCallersOrTheScreens) {
  platform::testing::set_screen_dc_available(false);
  EXPECT_EQ(print("A"), KOVA_E_NO_PRINTER_DC);
  EXPECT_EQ(
      boxes_,
      (std::vector<Box>{{"On_CreatePrinterDC()", "The default printer DC is created failed.", 0}}));
  EXPECT_EQ(output(), "");
  CDC callers;  // the caller's context serves without the screen
  ASSERT_EQ(K_Set_PrinterDC(&callers), 1);
  EXPECT_EQ(print("A"), 0);
  EXPECT_EQ(body(), "GG10,20,\"TT\"\r\n");
  // The library keeps the caller's pointer and not a copy, so the object must live as long as
  // prints may use it.
  EXPECT_EQ(state().render_dc, &callers);

  boxes_.clear();
  platform::testing::set_memory_dcs_available(false);
  EXPECT_EQ(print("A"), KOVA_E_DRAWING_CONTEXT);
  // Put back straight after the call and before the checks, so that the setting does not reach
  // beyond this one print.
  platform::testing::set_memory_dcs_available(true);
  EXPECT_EQ(boxes_,
            (std::vector<Box>{{"On_FontToGraphic()", "The DC object is created failed.", 0}}));
}

// The Unicode exports: the form of the data, its log lines, the text passed on.
struct UnicodeCase {
  // 1 is UTF-16 with the low byte first, 2 is UTF-16 with the high byte first, 3 is UTF-8, and 0
  // lets the byte order mark decide. With 0 and no mark the call is refused, and so are 9 and -1.
  int format;
  std::string data;  // the bytes, the terminator included
  int code;
  std::string box;         // the box's text, empty for none
  std::string data_line;   // the line logged for the data, empty for none
  std::string translated;  // the little-endian bytes passed on, for a success
};

class UnicodeTest : public TrueTypeTest {
 protected:
  // The two exports share one signature, so a function pointer picks between them and the same
  // cases run through both.
  int print_unicode(const std::string& bytes, int format, bool b_export = false) {
    const auto fn = b_export ? K_Prn_Text_TrueType_UniB : K_Prn_Text_TrueType_Uni;
    // No length is passed on, so the library has to find the end by itself. The case data
    // therefore carries its own terminator: two zero bytes for UTF-16 and one for UTF-8.
    return fn(3, 4, 40, "Times New Roman", 0, 0, 0, 0, 0, "U", bytes.data(), format);
  }
};

using namespace std::string_literals;

// Whatever the form, the text is passed on as UTF-16 with the low byte first. FE FF 00 41 becomes
// FF FE 41 00, with the mark kept, and the UTF-8 pair C3 A9 becomes E9 00, from 3 times 64 plus 29
// hex.
TEST_F(UnicodeTest, FormsAreToldByTheFormatOrTheByteOrderMark) {
  // The s suffix keeps the zero bytes, at which a plain literal would end when turned into a
  // string. The marks stand in a literal of their own because a hex escape takes in all hex digits
  // that follow, and the A after FE would become part of it.
  const UnicodeCase cases[] = {
      {0,
       "\xFF\xFE"
       "A\0\0\0"s,
       0, "",
       "\tUTF-16 data: \xFF\xFE"
       "A\0"s,
       "\xFF\xFE"
       "A\0"s},
      {0, "A\0\0\0"s, KOVA_E_TRUETYPE_ARGUMENT, "No matched format!", "", ""},
      {1, "A\0\0\0"s, 0, "", "\tUTF-16 data: A\0"s, "A\0"s},
      {2, "\xFE\xFF\0A\0\0"s, 0, "", "\tUTF-16 BE data: \xFE\xFF\0A"s,
       "\xFF\xFE"
       "A\0"s},
      {0, "\xFE\xFF\0A\0\0"s, 0, "", "\tUTF-16 BE data: \xFE\xFF\0A"s,
       "\xFF\xFE"
       "A\0"s},
      {3, "\xC3\xA9\0"s, 0, "", "\tUTF-8 data: \xC3\xA9", "\xE9\0"s},
      {0,
       "\xEF\xBB\xBF"
       "A\0"s,
       0, "",
       "\tUTF-8 data: \xEF\xBB\xBF"
       "A",
       "\xFF\xFE"
       "A\0"s},
      {3, "\xF0\x9F\x98\x80\0"s, 0, "", "\tUTF-8 data: \xF0\x9F\x98\x80", "\x00\xF6"s},
      {3, "\xC0\xAF\0"s, 0, "", "\tUTF-8 data: \xC0\xAF", "/\0"s},  // overlong, accepted
      {3, "A\x80\0"s, KOVA_E_TRUETYPE_ARGUMENT, "UTF-8 data format is error!", "", ""},
      {3, "\xFE\0"s, KOVA_E_TRUETYPE_ARGUMENT, "UTF-8 data format is error!", "", ""},
      {3, "ab\xE2\x82\0"s, KOVA_E_TRUETYPE_ARGUMENT, "UTF-8 data format is error!", "",
       ""},  // cut short
      {9, "A\0\0\0"s, KOVA_E_TRUETYPE_ARGUMENT, "The argument is error.", "", ""},
      {-1, "A\0\0\0"s, KOVA_E_TRUETYPE_ARGUMENT, "The argument is error.", "", ""},
  };
  for (const UnicodeCase& c : cases) {
    for (bool b_export : {false, true}) {
      const std::string title = b_export ? "K_Prn_Text_TrueType_UniB" : "K_Prn_Text_TrueType_Uni";
      // Each round starts from fresh state, so the boxes and the log hold just its own call; the
      // connection and the log then have to be set up again.
      testing::reset_library_state();
      open_connection();
      enable_command_log();
      EXPECT_EQ(print_unicode(c.data, c.format, b_export), c.code) << title << " " << c.format;
      const std::vector<Box> boxes =
          c.box.empty() ? std::vector<Box>{} : std::vector<Box>{{title + "()", c.box, 0}};
      EXPECT_EQ(boxes_, boxes) << c.format;
      // These lines are expected for refused calls too. The two data lines are added for a success
      // alone, so a failed conversion leaves an entry that ends at id_name.
      std::string log = title +
                        "()\r\n\tx: 3\r\n\ty: 4\r\n\tFSize: 40\r\n\tFType: Times New Roman\r\n"
                        "\tFspin: 0\r\n\tFWeight: 0\r\n\tFItalic: 0\r\n\tFUnline: 0\r\n"
                        "\tFStrikeOut: 0\r\n\tid_name: U\r\n";
      if (c.code == 0)
        log += c.data_line + "\r\n\tTranslated UTF-16 data: " + c.translated + "\r\n";
      EXPECT_EQ(command_log(), log) << c.format;
      EXPECT_EQ(body(), c.code == 0 ? "GG3,4,\"U\"\r\n" : "");
    }
  }
}

// The mark is passed on with the text, as the translated bytes in the test above show, yet it has
// no width and no ink. The picture is therefore the same as without it, and the same as from the
// 8-bit export.
TEST_F(UnicodeTest, AByteOrderMarkStaysInTheTextButTakesNoRoom) {
  ASSERT_EQ(print_unicode("\xFF\xFE"
                          "A\0\0\0"s,
                          0),
            0);
  const std::string with_mark = graphic().picture();
  ASSERT_EQ(print_unicode("A\0\0\0"s, 1), 0);
  EXPECT_EQ(graphic().picture(), with_mark);
  ASSERT_EQ(print("A"), 0);
  EXPECT_EQ(graphic().picture(), with_mark);
}

TEST_F(UnicodeTest, Utf16LinesAreCutAtCrLfAndKeptWholeBeyondTheOldAreas) {
  std::u16string text(150, u'x');
  text += u"\r\n";
  text += std::u16string(200, u'y');
  std::string bytes;
  // Writes the low byte of each unit first, as format 1 expects: x is 0078 and becomes 78 00.
  for (char16_t unit : text)
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  // The s suffix matters here: appended as a plain literal these two zeros would count as an empty
  // string, and the text would have no full terminator.
  bytes += "\0\0"s;
  ASSERT_EQ(print_unicode(bytes, 1), 0);
  const auto font = engine_font(40);
  // The second line, with 200 letters against 150, sets the width, so a line cut short would make
  // the graphic narrower.
  EXPECT_EQ(graphic().width, ceil8(font->text_extent(std::u32string(200, U'y')).cx));
  EXPECT_EQ(graphic().height, 2 * font->metrics().height);
}

TEST_F(UnicodeTest, NullDataIsAnArgumentError) {
  enable_command_log();
  EXPECT_EQ(K_Prn_Text_TrueType_Uni(0, 0, 40, nullptr, 0, 0, 0, 0, 0, "U", nullptr, 3),
            KOVA_E_TRUETYPE_ARGUMENT);
  // The title is that of the shared text step and not of the export, which shows that null data
  // passes the conversion and is refused later. That is also why both data lines are logged, each
  // with (NULL).
  EXPECT_EQ(boxes_, (std::vector<Box>{{"On_Text_TrueType()", "The argument is error.", 0}}));
  EXPECT_NE(command_log().find("\tUTF-8 data: (NULL)\r\n\tTranslated UTF-16 data: (NULL)\r\n"),
            std::string::npos);
  // Format 0 has no mark to read when the data is null, and the result is still the argument
  // error.
  EXPECT_EQ(K_Prn_Text_TrueType_Uni(0, 0, 40, nullptr, 0, 0, 0, 0, 0, "U", nullptr, 0),
            KOVA_E_TRUETYPE_ARGUMENT);
  // Two zero bytes are a terminator with nothing before it. Empty text is refused, just as the
  // 8-bit export refuses "".
  EXPECT_EQ(K_Prn_Text_TrueType_Uni(0, 0, 40, nullptr, 0, 0, 0, 0, 0, "U", "\0\0", 1),
            KOVA_E_TRUETYPE_ARGUMENT);
}

}  // namespace
}  // namespace winkova::test
