// Text rendered as graphics through libwinkova.so and the real port library: TrueType text in
// a metric-compatible face, Unicode text, soft fonts and Chinese bitmap fonts, each job written
// to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/integration_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

class RenderedTextIntegrationTest : public IntegrationTest {
 protected:
  // The job of one label composed by `compose`, as the printer file receives it.
  template <class Compose>
  std::string job(Compose compose) {
    const auto path = this->path("job.prn");
    // Removing the file of an earlier call makes the result this job alone, whatever the open does
    // with existing content.
    std::filesystem::remove(path);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns a string.
    EXPECT_EQ(K_CreatePrn(10, path.c_str()), 0);
    EXPECT_EQ(compose(), 0);
    EXPECT_EQ(K_Print_Out(1), 0);
    K_ClosePrn();
    return read_file(path);
  }
  std::string truetype_job(const char* face, const char* text) {
    return job([&] { return K_Prn_Text_TrueType(10, 20, 48, face, 0, 0, 0, 0, 0, "T", text); });
  }
};

TEST_F(RenderedTextIntegrationTest, TimesNewRomanRendersInItsMetricCompatibleFace) {
  const std::string times = truetype_job("Times New Roman", "Order 4711 - Qty 12");
  // The graphic is stored under its name ahead of the label, and the label body then only places
  // it at 10,20.
  EXPECT_EQ(times.substr(0, 5), "GM\"T\"");
  EXPECT_NE(times.find("N\r\nGG10,20,\"T\"\r\nP1\r\n"), std::string::npos);
  EXPECT_EQ(truetype_job("Liberation Serif", "Order 4711 - Qty 12"), times);
  // The counter-check: without it, the equality above would also hold if the face name were
  // ignored.
  EXPECT_NE(truetype_job("DejaVu Sans", "Order 4711 - Qty 12"), times);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RenderedTextIntegrationTest, UnicodeTextMatchesTheSameTextInEightBits) {
  const std::string eight_bit = truetype_job("Times New Roman", "Caf\xE9");  // C locale: 1252
  // The same character in three encodings: the single byte E9, the UTF-8 pair C3 A9 and the UTF-16
  // unit 00E9. The last argument goes with the encoding, 3 for the UTF-8 call and 1 for the UTF-16
  // one; 0 is refused further down.
  const std::string utf8 = job([] {
    return K_Prn_Text_TrueType_Uni(10, 20, 48, "Times New Roman", 0, 0, 0, 0, 0, "T", "Caf\xC3\xA9",
                                   3);
  });
  EXPECT_EQ(utf8, eight_bit);
  const char16_t utf16[] = u"Caf\u00E9";
  EXPECT_EQ(job([&] {
              return K_Prn_Text_TrueType_UniB(10, 20, 48, "Times New Roman", 0, 0, 0, 0, 0, "T",
                                              utf16, 1);
            }),
            eight_bit);
  ASSERT_EQ(K_CreatePrn(10, (dir_ / "x.prn").c_str()), 0);
  EXPECT_EQ(K_Prn_Text_TrueType_Uni(0, 0, 48, nullptr, 0, 0, 0, 0, 0, "T", "Caf\xC3\xA9", 0),
            KOVA_E_TRUETYPE_ARGUMENT);
  // Exactly one box, so the three jobs before the refused call raised none.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "K_Prn_Text_TrueType_Uni()");
  EXPECT_EQ(boxes_[0].text, "No matched format!");
}

TEST_F(RenderedTextIntegrationTest, SoftFontsAndChineseTextReachThePrinter) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 10;
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  const std::string soft = job([&] { return K_Make_SoftFont(5, 6, 0, 'k', 2, 2, 203, &lf, "Hi"); });
  // Eight characters: CR LF, ES, the quoted font name and the byte after it. The text itself
  // follows as an ordinary A element that names font k, not as a graphic.
  EXPECT_EQ(soft.substr(0, 8), "\r\nES\"k\"\x60");
  EXPECT_NE(soft.find("\r\nN\r\nA5,6,0,k,2,2,N,\"Hi\"\r\nP1\r\n"), std::string::npos);

  const auto fonts = dir_ / "fonts";
  std::filesystem::create_directory(fonts);
  // Each font file is just 72 bytes of FF, so the checks below cover the commands around the
  // graphic and not the shape of a glyph.
  for (const char* name : {"STDFONT1.15", "STDFONTS.15", "SPCFONT.15", "SPCFSUPP.15", "STDFONT.24",
                           "SPCFONT.24", "SPCFSUPP.24"})
    std::ofstream(fonts / name, std::ios::binary) << std::string(72, '\xFF');
  const std::string chinese = job([&] {
    const int opened = K_Open_ChineseFont(fonts.c_str());
    // A failed open is passed on as the result, so the check in job() reports its code and the
    // text call is skipped.
    return opened != 0 ? opened : K_Prn_Text_Chinese(7, 8, 1, "CN", "\xA4\x40");
  });
  EXPECT_EQ(chinese.substr(0, 6), "GM\"CN\"");
  EXPECT_NE(chinese.find("N\r\nGG7,8,\"CN\"\r\nP1\r\n"), std::string::npos);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace winkova::test
