// A program's own font file: its family drawn as the installed face it copies, in TrueType
// text and soft fonts, from several printers at once; the files refused and the arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "platform/font_engine.h"
#include "platform/posix/font_match.h"
#include "support/files.h"
#include "support/font_files.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

// A copy of Liberation Mono that only its own file can give: no installed font has its family.
constexpr const char* kFamily = "Kova Test Mono";

class FontFileTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
    copy_ = temp_dir_ + "/brand.ttf";
    write_file(copy_,
               renamed_font(read_file(installed_font("LiberationMono-Regular.ttf")), kFamily));
  }
  void TearDown() override {
    platform::testing::use_font_files({});  // the installed fonts alone again
    LibraryTest::TearDown();
  }

  // The graphic of TrueType text in the face, drawn afresh.
  std::string truetype_graphic(const char* face) {
    open_connection();
    EXPECT_EQ(K_Prn_Text_TrueType(10, 20, 40, face, 0, 400, 0, 0, 0, "TT", "Label 123"), KOVA_OK);
    return std::string(state().graphic_data.view());
  }
  // The job of a soft font made from the face.
  std::string soft_font_job(const char* face) {
    open_connection();
    LOGFONTA lf{};
    lf.lfHeight = 12;
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    EXPECT_EQ(K_Make_SoftFont(40, 100, 0, 'a', 1, 1, 203, &lf, "Label 123"), KOVA_OK);
    return header() + body();
  }

  std::string copy_;
};

TEST_F(FontFileTest, TheFilesFamilyDrawsAsTheInstalledFaceItCopies) {
  const std::string before = truetype_graphic(kFamily);
  char family[LF_FACESIZE] = "untouched";
  ASSERT_EQ(KovaAddFontFile(copy_.c_str(), family, sizeof family), KOVA_OK);
  EXPECT_STREQ(family, kFamily);
  EXPECT_TRUE(boxes_.empty());

  const std::string installed = truetype_graphic("Liberation Mono");
  EXPECT_NE(before, installed) << "the family was drawn from an installed font before the file";
  EXPECT_EQ(truetype_graphic(kFamily), installed);
  EXPECT_EQ(soft_font_job(kFamily), soft_font_job("Liberation Mono"));

  // The engine draws from the copy itself, and other faces are found as before.
  LOGFONTA lf{};
  lf.lfHeight = 30;
  std::strncpy(lf.lfFaceName, kFamily, LF_FACESIZE - 1);
  EXPECT_EQ(platform::Font::create(lf)->file(), std::filesystem::canonical(copy_).string());
  std::strncpy(lf.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
  EXPECT_EQ(std::filesystem::path(platform::Font::create(lf)->file()).filename(), "DejaVuSans.ttf");
}

TEST_F(FontFileTest, AddingAFileAgainUnderAnySpellingOfItsPathChangesNothing) {
  ASSERT_EQ(KovaAddFontFile(copy_.c_str(), nullptr, 0), KOVA_OK);
  const std::string first = truetype_graphic(kFamily);
  const std::string again = temp_dir_ + "/./brand.ttf";
  char family[LF_FACESIZE] = {};
  for (const std::string& path : {copy_, again}) {
    ASSERT_EQ(KovaAddFontFile(path.c_str(), family, sizeof family), KOVA_OK) << path;
    EXPECT_STREQ(family, kFamily);
  }
  EXPECT_EQ(truetype_graphic(kFamily), first);
}

TEST_F(FontFileTest, PrintersOnSeveralThreadsDrawTheFamilyWhileFilesAreAdded) {
  ASSERT_EQ(KovaAddFontFile(copy_.c_str(), nullptr, 0), KOVA_OK);
  const std::string expected = truetype_graphic(kFamily);
  // A second file added while the printers draw drops the kept answers under them.
  const std::string other = temp_dir_ + "/other.ttf";
  write_file(other, renamed_font(read_file(installed_font("DejaVuSans.ttf")), "Kova Test Sans"));

  std::vector<std::string> graphics(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < graphics.size(); ++i) {
    threads.emplace_back([&, i] {
      KovaPrinter* printer = KovaPrinterCreate();
      KovaPrinterSelect(printer);
      K_CreatePrn(10, ("printer-" + std::to_string(i)).c_str());
      for (int round = 0; round < 5; ++round) {
        KovaAddFontFile(i == 0 ? other.c_str() : copy_.c_str(), nullptr, 0);
        K_Prn_Text_TrueType(10, 20, 40, kFamily, 0, 400, 0, 0, 0, "TT", "Label 123");
        graphics[i] = std::string(state().graphic_data.view());
      }
      K_ClosePrn();
      KovaPrinterSelect(nullptr);
      KovaPrinterDestroy(printer);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const std::string& graphic : graphics) EXPECT_EQ(graphic, expected);
}

TEST_F(FontFileTest, FilesThatAreNoWholeFontAreRefusedWithTheirCodes) {
  const std::string font = read_file(copy_);
  write_file(temp_dir_ + "/words.ttf", "This is not a font, only some words in a file.\n");
  write_file(temp_dir_ + "/half.ttf", font.substr(0, font.size() / 2));
  write_file(temp_dir_ + "/head.ttf", font.substr(0, 40));
  write_file(temp_dir_ + "/empty.ttf", "");
  write_file(temp_dir_ + "/long.ttf", renamed_font(font, std::string(32, 'K')));
  std::filesystem::create_directory(temp_dir_ + "/folder.ttf");
  struct Case {
    const char* file;
    int code;
    const char* text;
  } const cases[] = {
      {"missing.ttf", KOVA_E_FONT_FILE_OPEN, "File open failed."},
      {"folder.ttf", KOVA_E_FONT_FILE_OPEN, "File open failed."},
      {"words.ttf", KOVA_E_FONT_FILE_FORMAT, "The font file is error."},
      {"half.ttf", KOVA_E_FONT_FILE_FORMAT, "The font file is error."},
      {"head.ttf", KOVA_E_FONT_FILE_FORMAT, "The font file is error."},
      {"empty.ttf", KOVA_E_FONT_FILE_FORMAT, "The font file is error."},
      {"long.ttf", KOVA_E_FONT_FILE_NAME, "The font file is error."},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    char family[LF_FACESIZE] = "untouched";
    const std::string path = temp_dir_ + "/" + c.file;
    EXPECT_EQ(KovaAddFontFile(path.c_str(), family, sizeof family), c.code) << c.file;
    EXPECT_STREQ(family, "untouched") << c.file;
    EXPECT_EQ(boxes_, (std::vector<Box>{{"KovaAddFontFile()", c.text, KOVA_MB_WARNING}})) << c.file;
  }
  // With the warning switch off only the codes tell.
  boxes_.clear();
  ASSERT_EQ(K_Set_DebugDialog(0), KOVA_OK);
  EXPECT_EQ(KovaAddFontFile((temp_dir_ + "/words.ttf").c_str(), nullptr, 0),
            KOVA_E_FONT_FILE_FORMAT);
  EXPECT_TRUE(boxes_.empty());
}

// Under the C locale 8-bit text is Windows-1252: a family with an e acute comes back in it and
// selects the file's face; one with a Greek letter has no face name there.
TEST_F(FontFileTest, AFamilyBeyondAsciiComesBackInTheLocalesCharacterSet) {
  const std::string font = read_file(copy_);
  const auto named = [&](const std::string& family_utf16) {
    return with_names(font, {{3, 1, 0x409, 1, family_utf16}, {3, 1, 0x409, 2, utf16be("Regular")}});
  };
  write_file(temp_dir_ + "/cafe.ttf", named(utf16be("Kova Caf") + std::string("\0\xE9", 2)));
  write_file(temp_dir_ + "/omega.ttf", named(utf16be("Kova ") + std::string("\x03\xA9", 2)));

  char family[LF_FACESIZE] = {};
  ASSERT_EQ(KovaAddFontFile((temp_dir_ + "/cafe.ttf").c_str(), family, sizeof family), KOVA_OK);
  EXPECT_STREQ(family, "Kova Caf\xE9");
  EXPECT_EQ(truetype_graphic(family), truetype_graphic("Liberation Mono"));
  EXPECT_EQ(KovaAddFontFile((temp_dir_ + "/omega.ttf").c_str(), family, sizeof family),
            KOVA_E_FONT_FILE_NAME);
}

TEST_F(FontFileTest, ArgumentsAreCheckedAndAFailedCallAddsNothing) {
  char family[LF_FACESIZE] = "untouched";
  struct Case {
    const char* path;
    char* family;
    int size;
  } const cases[] = {
      {nullptr, family, sizeof family},
      {"", family, sizeof family},
      {copy_.c_str(), family, -1},
      {copy_.c_str(), nullptr, 5},
      {copy_.c_str(), family, 0},
      {copy_.c_str(), family,
       static_cast<int>(std::strlen(kFamily))},  // no room for the terminator
  };
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_EQ(KovaAddFontFile(c.path, c.family, c.size), KOVA_E_FONT_FILE_ARGUMENT) << c.size;
    EXPECT_STREQ(family, "untouched");
    EXPECT_EQ(boxes_,
              (std::vector<Box>{{"KovaAddFontFile()", "The argument is error.", KOVA_MB_WARNING}}));
  }
  LOGFONTA lf{};
  lf.lfHeight = 30;
  std::strncpy(lf.lfFaceName, kFamily, LF_FACESIZE - 1);
  EXPECT_NE(platform::Font::create(lf)->file(), std::filesystem::canonical(copy_).string());
  EXPECT_EQ(KovaAddFontFile(copy_.c_str(), family, static_cast<int>(std::strlen(kFamily)) + 1),
            KOVA_OK);
  EXPECT_STREQ(family, kFamily);
}

}  // namespace
}  // namespace winkova::test
