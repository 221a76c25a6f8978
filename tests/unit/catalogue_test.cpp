// The message catalogue: its texts in three languages, the language a locale chooses, and the
// conversion to the locale's character set.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/posix/locale_text.h"

namespace winkova::platform {
namespace {

// Texts are compared in full, spelling and punctuation included, so rewording a message in the
// catalogue means changing its row here too.
TEST(CatalogueTest, EveryNumberInEveryLanguage) {
  struct Row {
    int number;
    const char* english;
    const char* traditional;
    const char* simplified;
  };
  // The loop below visits just the numbers listed here, so a message added to the catalogue is
  // covered once it has a row.
  const Row rows[] = {
      {101, "The argument is error.", "參數錯誤。", "参数错误。"},
      {102, "Memory allocation fail.", "記憶體配置失敗。", "内存配置失败。"},
      {103, "File open failed.", "檔案開啟失敗。", "档案开启失败。"},
      {104, "Two ',' of var argument cann't link together.", "var 參數的兩個 ',' 無法連結在一起。",
       "var 参数的两个 ',' 无法连结在一起。"},
      {115, "The port open failed.", "連接埠開啟失敗。", "连接埠开启失败。"},
      {201, "UTF-8 data format is error!", "UTF-8 資料格式錯誤!", "UTF-8 数据格式错误!"},
      {202, "No matched format!", "沒有匹配的格式!", "没有匹配的格式!"},
      {203, "DownLoad Font Making False!", "下載字型製作時失敗!", "下载字型制作时失败!"},
      {204, "The printer's symbol set cannot print a character of the text.",
       "印表機的符號集無法列印文字中的某個字元。", "打印机的符号集无法打印文字中的某个字符。"},
      {205, "The printer would not take this element.", "印表機不接受這個元素。",
       "打印机不接受这个元素。"},
      {400, "The default printer DC is created failed.", "預設印表機 DC 建立失敗。",
       "预设打印机 DC 建立失败。"},
      {401, "The font file is error.", "字型檔案錯誤。", "字型档案错误。"},
      {402, "The brush object is created failed.", "刷子物件建立失敗。", "刷子对象建立失败。"},
      {403, "The pen object is created failed.", "筆物件建立失敗。", "笔对象建立失败。"},
      {404, "Error opening file.", "開啟檔案失敗。", "开启档案失败。"},
      {405, "Error reading file.", "讀取檔案失敗。", "读取档案失败。"},
      {406, "Not a recognised BMP format file.", "無法識別的 BMP 格式檔案。",
       "无法识别的 BMP 格式档案。"},
      {407, "OS/2 style BMPs Not Supported.", "不支援 OS/2 樣式的 BMP。",
       "不支持 OS/2 样式的 BMP。"},
      {408, "The DC object is created failed.", "DC 物件建立失敗。", "DC 对象建立失败。"},
  };
  for (const Row& row : rows) {
    // The expectations don't stop the loop, so the trace tells which message number a mismatch
    // belongs to.
    SCOPED_TRACE(row.number);
    // EXPECT_EQ compares addresses when both sides are C strings; these checks compare content
    // only while catalogue_text returns a string type.
    EXPECT_EQ(catalogue_text(row.number, Language::kEnglish), row.english);
    EXPECT_EQ(catalogue_text(row.number, Language::kTraditionalChinese), row.traditional);
    EXPECT_EQ(catalogue_text(row.number, Language::kSimplifiedChinese), row.simplified);
  }
  // A number without a message gives an empty text.
  EXPECT_EQ(catalogue_text(999, Language::kEnglish), "");
}

TEST(CatalogueTest, LanguageOfALocale) {
  struct Case {
    const char* locale;
    Language language;
  };
  // The territory decides between the two Chinese scripts, with or without a character set after
  // the dot: zh_HK.Big5-HKSCS and zh_MO both give traditional. A bare zh gives simplified, and a
  // language without texts of its own, such as de_DE, gives English.
  const Case cases[] = {
      {"C", Language::kEnglish},
      {"POSIX", Language::kEnglish},
      {"en_US.UTF-8", Language::kEnglish},
      {"de_DE", Language::kEnglish},
      {"zh_TW.UTF-8", Language::kTraditionalChinese},
      {"zh_HK.Big5-HKSCS", Language::kTraditionalChinese},
      {"zh_MO", Language::kTraditionalChinese},
      {"zh_CN.GB18030", Language::kSimplifiedChinese},
      {"zh_SG", Language::kSimplifiedChinese},
      {"zh", Language::kSimplifiedChinese},
  };
  for (const Case& c : cases) EXPECT_EQ(language_for_locale(c.locale), c.language) << c.locale;
}

// setlocale changes the whole process and nothing here restores it, so the C locale stays in force
// after this test.
TEST(CatalogueTest, TextsTheLocaleCannotHoldBecomeQuestionMarks) {
  // Under the C locale the character set is ASCII.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(to_locale_charset("The argument is error."), "The argument is error.");
  // One question mark stands for each character, not each byte: the five Chinese characters take
  // 15 bytes in UTF-8 but become five marks, while the ASCII around them is kept.
  EXPECT_EQ(to_locale_charset("var 参数的两个 ','"), "var ????? ','");
  EXPECT_EQ(load_string(101), "The argument is error.");
}

}  // namespace
}  // namespace winkova::platform
