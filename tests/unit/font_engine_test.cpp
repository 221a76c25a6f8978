// The font engine against FreeType's own output for the same face and size, font matching
// through fontconfig, and the decoding of 8-bit and UTF-16 text.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/font_engine.h"
#include "platform/posix/font_match.h"
#include "platform/text_decoding.h"

namespace winkova::platform {
namespace {

// Each engine result, whether ink, advances, cell metrics or file choice, is held against a value
// obtained independently: from FreeType driven directly through Reference, or from literals. The
// usual path is a LOGFONTA from description, a Font made from it, then text_extent for the size of
// an InkMask and draw to fill it. The list set by use_font_files, the C locale and LOCPATH belong
// to the whole process, so whatever a test changes there is put back before the next one runs. The
// exact file names and glyphs expected rest on the Liberation and DejaVu fonts being installed.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A positive height asks for a cell of that many dots and a negative one for an em, so -40 and 40
// give different sizes. Copying at most LF_FACESIZE - 1 bytes into the zeroed structure leaves a
// terminator even after a long name.
LOGFONTA description(const char* face, int height, int weight = 400, bool italic = false) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfPitchAndFamily = 0x12;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// For a path with no slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes
// back.
std::string file_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The same face opened straight through FreeType, at an em height in whole dots.
class Reference {
 public:
  Reference(const char* path, int em) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, path, 0, &face_), 0);
    // A width of 0 means the same as the height, which leaves the face unstretched.
    EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, em), 0);
  }
  // The face belongs to the library, so it has to be released first.
  ~Reference() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }
  // The table is owned by the face, so the reference is good only while this Reference lives.
  const TT_OS2& os2() const { return *static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); }
  // y_scale is a 16.16 factor from font units to 1/64 dots, hence the two divisions. At em 40 with
  // 2048 units per em it is 81920, which gives 1.25 and then 0.01953, the same as 40 / 2048.
  double dots_per_unit() const { return face_->size->metrics.y_scale / 65536.0 / 64.0; }
  int ascent() const { return static_cast<int>(std::lround(os2().usWinAscent * dots_per_unit())); }

  // Renders one character as the engine should: hinted for a 1-bit target, 1-bit coverage.
  FT_GlyphSlot render(char32_t c) const {
    // Bitmaps embedded in the face are passed over, so the outline is what gets compared. The slot
    // returned is the face's single glyph slot: the next render overwrites it, and callers must
    // read it before then.
    EXPECT_EQ(FT_Load_Char(face_, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO), 0);
    EXPECT_EQ(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO), 0);
    return face_->glyph;
  }

  // The text drawn glyph by glyph at the advances FreeType gives, baseline at `ascent`.
  InkMask draw(std::u32string_view text, int width, int height) const {
    InkMask mask(width, height);
    int pen = 0;
    for (char32_t c : text) {
      FT_GlyphSlot slot = render(c);
      // Rows are pitch bytes apart and eight dots share a byte, highest bit leftmost: column 10 is
      // bit 0x20 of byte 1. bitmap_top counts upwards from the baseline while mask rows count
      // downwards, so it is subtracted. A space has no rows and only moves the pen.
      for (unsigned row = 0; row < slot->bitmap.rows; ++row)
        for (unsigned column = 0; column < slot->bitmap.width; ++column)
          if (slot->bitmap.buffer[row * slot->bitmap.pitch + column / 8] & (0x80 >> (column % 8)))
            mask.set(pen + slot->bitmap_left + static_cast<int>(column),
                     ascent() - slot->bitmap_top + static_cast<int>(row));
      // Advances are in 1/64 dots, so 1216 moves the pen 19 dots.
      pen += static_cast<int>(slot->advance.x >> 6);
    }
    return mask;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Weight 0 has to end at the ordinary weight, here the plain italic, and 900 at the bold file
// although that is a 700 face. These families have real files for the styles asked, so thickening
// or slanting on top of them would apply the style twice.
TEST(FontMatch, FaceNamesFindInstalledOrMetricCompatibleFaces) {
  struct Case {
    const char* face;
    int weight;
    bool italic;
    const char* file;
  } const cases[] = {
      {"Times New Roman", 400, false, "LiberationSerif-Regular.ttf"},
      {"Times New Roman", 700, false, "LiberationSerif-Bold.ttf"},
      {"Times New Roman", 0, true, "LiberationSerif-Italic.ttf"},
      {"Arial", 900, true, "LiberationSans-BoldItalic.ttf"},
      {"Courier New", 400, false, "LiberationMono-Regular.ttf"},
      {"DejaVu Sans", 400, false, "DejaVuSans.ttf"},
  };
  for (const Case& c : cases) {
    const auto font = Font::create(description(c.face, 30, c.weight, c.italic));
    ASSERT_NE(font, nullptr) << c.face;
    EXPECT_EQ(file_name(font->file()), c.file) << c.face << " " << c.weight << " " << c.italic;
    EXPECT_FALSE(font->synthetic_bold());
    EXPECT_FALSE(font->synthetic_italic());
  }
}

// The low bits of the value carry the pitch and the high four the family. Fixed pitch decides by
// itself, as 0x01 shows, and 0x00, which states neither, gets sans-serif.
TEST(FontMatch, AnUnknownFaceFallsBackToTheFamilyTheDescriptionAsksFor) {
  EXPECT_EQ(generic_family(0x12), "serif");  // variable pitch, roman
  EXPECT_EQ(generic_family(0x22), "sans-serif");
  EXPECT_EQ(generic_family(0x31), "monospace");
  EXPECT_EQ(generic_family(0x01), "monospace");  // fixed pitch, any family
  EXPECT_EQ(generic_family(0x00), "sans-serif");
  // Which file answers depends on the fonts installed, so only the presence of one is checked.
  const auto font = Font::create(description("No Such Face Anywhere", 30));
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->file().empty());
}

TEST(FontMatch, AFaceNameFillingTheWholeFieldIsReadToItsThirtyFirstByte) {
  LOGFONTA lf = description("", 30);
  // This has to follow description, whose zeroed field would otherwise end the name. The engine
  // must stop by the size of the field, because the next zero byte may lie beyond the structure.
  std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);  // no terminator at all
  EXPECT_NE(Font::create(lf), nullptr);
}

TEST(FontMatch, AnswersKeptStayBoundedHoweverManyFacesAreAskedFor) {
  testing::use_font_files({kDejaVuSans});
  for (int i = 0; i < 1000; ++i) {
    // A new name every round means no earlier answer can serve, and with a face and a character
    // asked for each time up to 2000 answers could pile up against the limit of 512.
    const FontRequest request{"Face " + std::to_string(i), 400, false, 0x12};
    EXPECT_TRUE(match_font(request));
    match_font_for_char(request, U'A');
  }
  EXPECT_LE(testing::kept_font_answers(), 512u);
  // An empty list brings the installed fonts back. The checks above are EXPECT rather than ASSERT,
  // so a failure among them still reaches this line.
  testing::use_font_files({});
}

// With the regular DejaVu Sans as the only file on offer, a bold or italic request can be met only
// by altering its outlines.
class SyntheticStyles : public ::testing::Test {
 protected:
  void SetUp() override { testing::use_font_files({kDejaVuSans}); }
  void TearDown() override { testing::use_font_files({}); }

  static InkMask drawn(const LOGFONTA& lf, std::u32string_view text) {
    const auto font = Font::create(lf);
    // The 20 extra columns leave room for ink that leans or swells past the last advance.
    InkMask mask(font->text_extent(text).cx + 20, font->metrics().height);
    font->draw(mask, 0, 0, text);
    return mask;
  }
  // The leftmost and rightmost inked column of a row, -1 when it has none.
  static std::pair<int, int> ink_span(const InkMask& mask, int y) {
    // Gaps are not noticed: ink in columns 3, 4 and 9 gives {3, 9}.
    int first = -1, last = -1;
    for (int x = 0; x < mask.width(); ++x)
      if (mask.at(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
};

TEST_F(SyntheticStyles, AFamilyWithoutTheFaceIsEmboldenedOrSlanted) {
  const auto bold = Font::create(description("DejaVu Sans", -40, 700));
  const auto italic = Font::create(description("DejaVu Sans", -40, 400, true));
  EXPECT_TRUE(bold->synthetic_bold());
  EXPECT_FALSE(bold->synthetic_italic());
  EXPECT_EQ(bold->metrics().weight, 700);
  EXPECT_TRUE(italic->synthetic_italic());
  EXPECT_FALSE(italic->synthetic_bold());

  // A vertical stem: the bold one is wider, the slanted one leans right at the top.
  const InkMask regular_l = drawn(description("DejaVu Sans", -40), U"l");
  const InkMask bold_l = drawn(description("DejaVu Sans", -40, 700), U"l");
  const InkMask italic_l = drawn(description("DejaVu Sans", -40, 400, true), U"l");
  // The row 25 dots above the baseline crosses the stem of the l high up, where a slant has
  // already carried it well to the right.
  const int top = Reference(kDejaVuSans, 40).ascent() - 25;
  const auto [r0, r1] = ink_span(regular_l, top);
  const auto [b0, b1] = ink_span(bold_l, top);
  const auto [i0, i1] = ink_span(italic_l, top);
  // Both differences are one less than the stem's width, so comparing them compares the widths.
  EXPECT_GT(b1 - b0, r1 - r0);
  // More than two dots are asked for, so a rounding difference cannot pass for a slant.
  EXPECT_GT(i0, r0 + 2);
  // The advance has to grow with the ink, or thickened letters would crowd each other.
  EXPECT_GT(bold->text_extent(U"l").cx,
            Font::create(description("DejaVu Sans", -40))->text_extent(U"l").cx);
}

TEST(FontEngine, GlyphsAndAdvancesAreFreeTypesOwnForTheSameFaceAndSize) {
  const char32_t text[] = U"Ag, Wy!";
  for (int em : {12, 27, 48}) {
    const auto font = Font::create(description("DejaVu Sans", -em));
    ASSERT_EQ(file_name(font->file()), "DejaVuSans.ttf");
    const Reference reference(kDejaVuSans, em);
    int advances = 0;
    // The sum holds no kerning, so the engine must place pairs such as "Wy" by plain advances too.
    // The loop ends at the literal's terminating zero.
    for (const char32_t* c = text; *c; ++c) advances += reference.render(*c)->advance.x >> 6;
    const TextSize size = font->text_extent(text);
    EXPECT_EQ(size.cx, advances) << em;
    EXPECT_EQ(size.cy, font->metrics().height);
    InkMask mask(size.cx, size.cy);
    font->draw(mask, 0, 0, text);
    // The masks are compared dot for dot, so a glyph shifted by one column or row fails as surely
    // as a wrong shape.
    EXPECT_TRUE(mask == reference.draw(text, size.cx, size.cy)) << em;
  }
}

TEST(FontEngine, CharactersTheFaceLacksAreDrawnFromAFaceThatHasThem) {
  // Liberation Serif has no snowman; DejaVu Sans has one. The cell stays Liberation's.
  const auto font = Font::create(description("Times New Roman", -40));
  ASSERT_EQ(file_name(font->file()), "LiberationSerif-Regular.ttf");
  const Reference dejavu(kDejaVuSans, 40);
  // Em 40 matches the -40 above, since a borrowed glyph is expected at the em of the face it
  // stands in for. Nothing else is rendered through this Reference before the slot is read.
  const FT_GlyphSlot snowman = dejavu.render(U'\u2603');
  EXPECT_EQ(font->text_extent(U"\u2603").cx, snowman->advance.x >> 6);
  EXPECT_EQ(font->abc_widths(U'\u2603').b, snowman->bitmap.width);
  // A character no installed font has shows the face's missing-glyph shape, with its advance.
  EXPECT_GT(font->text_extent(U"\U0010FFFD").cx, 0);
}

TEST(FontEngine, HeightIsTheCellAboveZeroTheEmBelowZeroAndADefaultAtZero) {
  const Reference reference(kDejaVuSans, 40);
  const TT_OS2& os2 = reference.os2();
  const double per_unit = reference.dots_per_unit();
  const auto em40 = Font::create(description("DejaVu Sans", -40));
  EXPECT_EQ(em40->metrics().ascent, std::lround(os2.usWinAscent * per_unit));
  EXPECT_EQ(em40->metrics().descent, std::lround(os2.usWinDescent * per_unit));
  // Internal leading is what the cell has beyond the em: a 47-dot cell at em 40 has 7.
  EXPECT_EQ(em40->metrics().internal_leading, em40->metrics().height - 40);

  for (int cell : {10, 48, 97}) {
    const auto font = Font::create(description("Times New Roman", cell));
    EXPECT_EQ(font->metrics().height, cell);
    // Ascent and descent rounded separately could add up to 49 for a cell of 48; they have to
    // share out the exact height.
    EXPECT_EQ(font->metrics().ascent + font->metrics().descent, cell);
    EXPECT_EQ(font->text_extent(U"Hello").cy, cell);
  }
  EXPECT_EQ(Font::create(description("Times New Roman", 0))->metrics().height, kDefaultCellHeight);
  // The limit is on the em, which can be smaller than the cell, so the height is doubled to be
  // clearly over it.
  EXPECT_EQ(Font::create(description("Times New Roman", kMaxEmHeight * 2)), nullptr);
  // INT32_MIN has no positive counterpart in 32 bits, so taking its magnitude by plain negation
  // would overflow; it has to be refused.
  EXPECT_EQ(Font::create(description("Times New Roman", INT32_MIN)), nullptr);
}

TEST(FontEngine, WidthScalesTheFaceToThatAverageCharacterWidth) {
  LOGFONTA lf = description("DejaVu Sans", 40);
  // With lfWidth still 0 this is the unstretched extent that the widths below are scaled from.
  const int natural = Font::create(lf)->text_extent(U"mmmmmmmmmm").cx;
  for (int width : {8, 20, 45}) {
    lf.lfWidth = width;
    const auto font = Font::create(lf);
    EXPECT_NEAR(font->metrics().ave_char_width, width, 1);
    EXPECT_EQ(font->metrics().height, 40);
    // With a natural extent of 300 and an average width of 15, asking for 20 should give 400. The
    // 8 percent allowance covers the rounding of the average and of each advance to whole dots.
    const double expected =
        natural * width /
        double(Font::create(description("DejaVu Sans", 40))->metrics().ave_char_width);
    EXPECT_NEAR(font->text_extent(U"mmmmmmmmmm").cx, expected, expected * 0.08) << width;
  }
}

TEST(FontEngine, AbcWidthsAreLeftBearingInkAndTheRestOfTheAdvance) {
  const auto font = Font::create(description("DejaVu Sans", -48));
  const Reference reference(kDejaVuSans, 48);
  for (char32_t c : {U'A', U'j', U'f', U' '}) {
    const FT_GlyphSlot slot = reference.render(c);
    const AbcWidths abc = font->abc_widths(c);
    EXPECT_EQ(abc.a, slot->bitmap_left);
    EXPECT_EQ(abc.b, slot->bitmap.width);
    // The three parts must make up the advance exactly: -2, 10 and 4 give 12. A space has no ink,
    // so its b is 0 and the other two carry everything.
    EXPECT_EQ(abc.a + static_cast<int>(abc.b) + abc.c, font->text_extent(std::u32string(1, c)).cx);
  }
  EXPECT_LT(font->abc_widths(U'j').a, 0);  // the descender reaches left of the pen
}

TEST(FontEngine, UnderlineAndStrikeOutAreDrawnWhereTheFontPutsThem) {
  LOGFONTA lf = description("DejaVu Sans", -40);
  const Reference reference(kDejaVuSans, 40);
  const double per_unit = reference.dots_per_unit();
  const int ascent = reference.ascent();
  const TT_OS2& os2 = reference.os2();
  struct Case {
    uint8_t underline, strike_out;
    // FreeType gives the underline's position at the middle of the stroke, but the OS/2 table
    // gives the top of the strike-out, so half its size comes off: 530 with size 102 has its
    // centre at 479.
    double centre_units, thickness_units;  // above the baseline
  } const cases[] = {
      {1, 0, double(reference.face()->underline_position),
       double(reference.face()->underline_thickness)},
      {0, 1, os2.yStrikeoutPosition - os2.yStrikeoutSize / 2.0, double(os2.yStrikeoutSize)},
  };
  for (const Case& c : cases) {
    // Both flags are written every round, because lf is reused and the underline would otherwise
    // stay on for the strike-out case.
    lf.lfUnderline = c.underline;
    lf.lfStrikeOut = c.strike_out;
    const auto font = Font::create(lf);
    const std::u32string text = U"  ";  // spaces: only the stroke has ink
    const int width = font->text_extent(text).cx;
    // The extra columns make the one just past the advance readable, to show that the stroke stops
    // there.
    InkMask mask(width + 10, font->metrics().height);
    font->draw(mask, 0, 0, text);
    std::vector<int> rows;
    for (int y = 0; y < mask.height(); ++y) {
      EXPECT_EQ(mask.at(0, y), mask.at(width - 1, y)) << "row " << y;  // whole advance
      EXPECT_FALSE(mask.at(width, y)) << "row " << y;                  // and no further
      if (mask.at(0, y)) rows.push_back(y);
    }
    ASSERT_FALSE(rows.empty());
    // The rows must be one unbroken band: 36 to 38 spans 3 and holds 3.
    EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size()));
    // A stroke thinner than half a dot still gets one row.
    EXPECT_EQ(static_cast<int>(rows.size()),
              std::max(1L, std::lround(c.thickness_units * per_unit)));
    const double centre = ascent - c.centre_units * per_unit;
    // Rows 36 to 38 cover 36.0 to 39.0, so the added 1 puts the middle at 37.5. One dot either way
    // is left for rounding.
    EXPECT_NEAR((rows.front() + rows.back() + 1) / 2.0, centre, 1.0);
  }
}

TEST(FontEngine, DrawingCutsWhatFallsOutsideThePicture) {
  const auto font = Font::create(description("DejaVu Sans", 40));
  InkMask mask(30, 20);
  // The first text starts above and left of the picture and runs far past its right edge; the
  // second begins inside the lower right corner. Between them they cross all four edges.
  font->draw(mask, -15, -10, U"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  font->draw(mask, 25, 15, U"W");
  int inked = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) inked += mask.at(x, y);
  EXPECT_GT(inked, 0);
}

// Runs a test body under an LC_CTYPE locale, restoring the previous one.
class LocaleScope {
 public:
  // setlocale may reuse the storage it returns, so the name is copied before the body changes the
  // locale.
  explicit LocaleScope(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    // A failed call leaves the locale as it was, and the destructor then merely sets the same one
    // again.
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

// UTF-8 comes first only where the locale uses it, and Windows-1252 takes over when the bytes do
// not fit. The unfinished E2 82 therefore becomes two characters, U+00E2 and U+201A, and is not
// dropped.
TEST(TextDecoding, EightBitTextIsReadInTheLocalesCharacterSet) {
  struct Case {
    const char* locale;
    std::string bytes;
    std::u32string text;
  } const cases[] = {
      {"C", "A\x80\xE9\x81", U"A\u20AC\u00E9\u0081"},  // Windows-1252, an undefined byte kept
      {"POSIX", "\x93q\x94", U"\u201Cq\u201D"},
      {"C.UTF-8", "A\xC3\xA9\xE2\x82\xAC", U"A\u00E9\u20AC"},
      {"C.UTF-8", "\xE9t\xE9", U"\u00E9t\u00E9"},    // bytes that are not UTF-8: Windows-1252
      {"C.UTF-8", "ab\xE2\x82", U"ab\u00E2\u201A"},  // a sequence cut short at the end
  };
  for (const Case& c : cases) {
    const LocaleScope locale(c.locale);
    ASSERT_TRUE(locale.ok()) << c.locale;
    EXPECT_EQ(decode_8bit(c.bytes), c.text) << c.locale << " " << c.bytes;
  }
}

// A single-byte locale made for the test (Latin-9, whose 0xA4 is the euro sign), found
// through LOCPATH while it lives.
class Latin9Locale {
 public:
  Latin9Locale() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/winkova-locale-XXXXXX";
    dir_ = mkdtemp(pattern);
    const std::string command =
        "localedef -i en_US -f ISO-8859-15 " + dir_ + "/en_US.ISO-8859-15 >/dev/null 2>&1";
    // A missing localedef also ends with a nonzero status, which lets the test skip where no
    // locale can be made.
    made_ = std::system(command.c_str()) == 0;
    setenv("LOCPATH", dir_.c_str(), 1);
  }
  ~Latin9Locale() {
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir_);
  }
  bool made() const { return made_; }

 private:
  std::string dir_;
  bool made_ = false;
};

TEST(TextDecoding, ASingleByteCodeIsWindows1252UnlessTheLocaleSetIsSingleByte) {
  {
    const LocaleScope locale("C.UTF-8");
    // In UTF-8 the byte 0xE9 only begins a sequence and is no character alone, so Windows-1252
    // decides.
    EXPECT_EQ(decode_single_byte(0xE9), U'\u00E9');
    EXPECT_EQ(decode_single_byte(0x80), U'\u20AC');
    EXPECT_EQ(decode_single_byte('A'), U'A');
  }
  {
    const LocaleScope locale("C");
    EXPECT_EQ(decode_single_byte(0x9F), U'\u0178');
  }
  const Latin9Locale made;
  if (!made.made()) GTEST_SKIP() << "localedef cannot make a single-byte locale here";
  // Declared after made, this is destroyed first, so the old locale is back before the files of
  // this one are removed.
  const LocaleScope latin9("en_US.ISO-8859-15");
  ASSERT_TRUE(latin9.ok());
  EXPECT_EQ(decode_single_byte(0xA4), U'\u20AC');  // the euro sign of ISO-8859-15
  EXPECT_EQ(decode_single_byte(0x80), U'\u0080');  // a C1 control there, not Windows-1252's euro
  EXPECT_EQ(decode_8bit("\xA4\xE9"), U"\u20AC\u00E9");
}

TEST(TextDecoding, Utf16PairsAreOneCharacterAndLoneSurrogatesStay) {
  // The pair gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The literal is split because B is a
  // hex digit and would be read into the escape before it.
  EXPECT_EQ(decode_utf16(u"A\xD83D\xDE00"
                         "B"),
            U"A\U0001F600B");
  EXPECT_EQ(decode_utf16(std::u16string{u'A', char16_t(0xD800), u'B', char16_t(0xDC00)}),
            (std::u32string{U'A', 0xD800, U'B', 0xDC00}));
}

}  // namespace
}  // namespace winkova::platform
