// The Chinese bitmap font files: the Big5 glyph index, the record table, drawing from small
// sparse font files that hold known patterns at the records that matter, and opening them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/state.h"
#include "fonts/big5_font_files.h"
#include "platform/device_context.h"
#include "support/library_fixture.h"
#include "support/pcx_decoder.h"
#include "support/system_objects.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using big5::glyph_index;
using big5::record_place;
using big5::RecordPlace;

enum File {
  kStdFont1_15,
  kStdFontS_15,
  kSpcFont_15,
  kSpcFsupp_15,
  kStdFont_24,
  kSpcFont_24,
  kSpcFsupp_24
};

TEST(Big5Index, CharactersMapToTheContiguousIndexSpace) {
  struct Case {
    uint16_t character, index;
  } const cases[] = {
      {0xA140, 0x8400},
      {0xA3BF, 0x8597},
      {0xA3C0, 0x8598},
      {0xA440, 0x8800},
      {0xA47E, 0x883E},
      {0xA4A1, 0x883F},
      {0xC67E, 0x9D18},
      {0xC6A1, 0x8001},
      {0xC8D3, 0x816D},
      {0xC740, 0x805F},
      {0xC940, 0x9D19},
      {0xF9FE, 0xBB25},
      // not Big5 characters: a trail byte outside both ranges, a lead byte outside every range
      {0xA43F, 0},
      {0xA47F, 0},
      {0xA4A0, 0},
      {0xA4FF, 0},
      {0xA000, 0},
      {0xFA40, 0},
      {0x4142, 0},
      {0xA400, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(glyph_index(c.character >> 8, c.character & 0xFF), c.index)
        << std::hex << c.character;
}

TEST(Big5Index, IndexesFindTheirRecordInTheFileOfTheirSize) {
  struct Case {
    uint16_t index;
    std::optional<RecordPlace> small, large;
  } const cases[] = {
      {0x8800, RecordPlace{kStdFont1_15, 0}, RecordPlace{kStdFont_24, 0}},
      {0x8597, RecordPlace{kSpcFont_15, 407}, RecordPlace{kSpcFont_24, 407}},
      {0x8598, std::nullopt, std::nullopt},
      {0x8001, RecordPlace{kSpcFsupp_15, 0}, RecordPlace{kSpcFsupp_24, 0}},
      {0x805F, RecordPlace{kSpcFsupp_15, 94}, RecordPlace{kSpcFsupp_24, 94}},
      {0x816D, RecordPlace{kSpcFsupp_15, 364}, RecordPlace{kSpcFsupp_24, 364}},
      {0x8C3A, RecordPlace{kStdFont1_15, 0x43A}, RecordPlace{kStdFont_24, 0x43A}},
      {0x8C3B, RecordPlace{kStdFontS_15, 0}, RecordPlace{kStdFont_24, 0x43B}},
      {0x9D19, RecordPlace{kStdFontS_15, 4318}, RecordPlace{kStdFont_24, 5401}},
      {0xBB25, RecordPlace{kStdFontS_15, 0xBB25 - 0x8C3B},
       RecordPlace{kStdFont_24, 0xBB25 - 0x8800}},
      {0, std::nullopt, std::nullopt},
      {0x816E, std::nullopt, std::nullopt},
      {0x83FF, std::nullopt, std::nullopt},
      {0xBB26, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record_place(c.index, false), c.small) << std::hex << c.index;
    EXPECT_EQ(record_place(c.index, true), c.large) << std::hex << c.index;
  }
}

// Seven font files in a folder, empty but for the records a test puts in them.
class ChineseFontFiles : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = temp_dir_ + "/fonts";
    std::filesystem::create_directory(dir_);
    // All seven files have to exist, even if empty, because opening stops at the first one
    // missing.
    for (const auto& file : big5::kFontFiles) std::ofstream(path(file.name), std::ios::binary);
  }
  std::string path(std::string_view name) const { return dir_ + "/" + std::string(name); }

  // Writes a record whose every row is `row` (the row's bytes, left to right).
  void put_record(File file, uint32_t record, std::vector<uint8_t> row) {
    const bool large = file >= kStdFont_24;
    const big5::GlyphSize size = large ? big5::kLarge : big5::kSmall;
    std::fstream out(path(big5::kFontFiles[file].name),
                     std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(record) * size.record_bytes());
    for (int r = 0; r < size.rows; ++r)
      out.write(reinterpret_cast<const char*>(row.data()), size.row_bytes);
  }

  // The array returned is a copy of the pointers, while the library still owns the files. Another
  // opening or K_ClosePrn() closes them and leaves the copy stale.
  std::array<std::FILE*, 7> open_all() {
    EXPECT_EQ(K_Open_ChineseFont(dir_.c_str()), 0);
    return state().chinese_fonts;
  }

  // Row 0 of a mask as text, '#' ink and '.' none.
  static std::string top_row(const platform::InkMask& mask) {
    std::string row;
    for (int x = 0; x < mask.width(); ++x) row += mask.at(x, 0) ? '#' : '.';
    return row;
  }

  std::string dir_;
};

TEST_F(ChineseFontFiles, OpeningStopsAtTheFirstFileMissingAndKeepsTheOnesBefore) {
  std::filesystem::remove(path("SPCFONT.24"));
  enable_command_log();
  EXPECT_EQ(K_Open_ChineseFont(dir_.c_str()), KOVA_E_CHINESE_FONT_FILE6);
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Open_ChineseFont()", "File open failed.", 0}}));
  const auto& files = state().chinese_fonts;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(files[i] != nullptr, i < 5) << i;
  EXPECT_EQ(command_log(), "K_Open_ChineseFont()\r\n\tpath: " + dir_ + "\r\n");

  boxes_.clear();
  EXPECT_EQ(K_Open_ChineseFont(nullptr), KOVA_E_CHINESE_FONT_PATH);
  EXPECT_EQ(K_Open_ChineseFont(""), KOVA_E_CHINESE_FONT_PATH);
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "The argument is error.");
  EXPECT_EQ(K_Open_ChineseFont((temp_dir_ + "/nowhere").c_str()), KOVA_E_CHINESE_FONT_FILE1);
  // A named pipe in a file's place is refused at once, not waited on for a writer (where a
  // folder can hold one: not on Windows).
  std::filesystem::remove(path("STDFONT1.15"));
  const NamedPipe pipe(path("STDFONT1.15"));
  if (pipe.in_folder()) {
    EXPECT_EQ(K_Open_ChineseFont(dir_.c_str()), KOVA_E_CHINESE_FONT_FILE1);
  }
}

TEST_F(ChineseFontFiles, ReopeningReplacesTheFilesAndClosingThePrinterClosesThem) {
  open_all();
  EXPECT_EQ(K_Open_ChineseFont(dir_.c_str()), 0);  // the first seven are closed, not leaked
  for (std::FILE* file : state().chinese_fonts) EXPECT_NE(file, nullptr);
  // Closing the printer must also reset the pointers to null, so that a later call cannot use a
  // closed file.
  K_ClosePrn();
  for (std::FILE* file : state().chinese_fonts) EXPECT_EQ(file, nullptr);
}

// In a record the highest bit of the first byte is the leftmost dot. F0 01 draws "####" and a dot
// in column 15, and 80 03 draws column 0 and the last two. The same two characters come from other
// files at the large size, as records 0 and 5401 of STDFONT.24, in cells of 24 dots.
TEST_F(ChineseFontFiles, TextIsDrawnCellByCellFromTheRecordsOfItsSize) {
  put_record(kStdFont1_15, 0, {0xF0, 0x01});     // 0xA440
  put_record(kStdFontS_15, 4318, {0x80, 0x03});  // 0xC940
  put_record(kStdFont_24, 0, {0x81, 0x00, 0xFF});
  put_record(kStdFont_24, 5401, {0x00, 0x18, 0x00});
  const auto files = open_all();

  const platform::InkMask small = big5::draw_text("\xA4\x40\xC9\x40", false, files);
  EXPECT_EQ(small.width(), 32);
  EXPECT_EQ(small.height(), 15);
  EXPECT_EQ(top_row(small), "####...........##.............##");
  const platform::InkMask large = big5::draw_text("\xA4\x40\xC9\x40", true, files);
  EXPECT_EQ(large.width(), 48);
  EXPECT_EQ(large.height(), 24);
  EXPECT_EQ(top_row(large), "#......#........########...........##...........");
  for (int y = 0; y < 24; ++y) EXPECT_EQ(large.at(0, y), true);  // every row of the record
}

TEST_F(ChineseFontFiles, PairsWithoutRecordsAndShortRecordsStayBlank) {
  put_record(kSpcFont_15, 407, {0xFF, 0xFF});  // 0xA3BF, the last symbol
  const auto files = open_all();
  // 0xA3C0 has no record, 0x4142 is no Big5 pair, a lone last byte takes half a cell; a
  // record beyond the end of its file (0xA440) reads nothing.
  const platform::InkMask mask =
      big5::draw_text("\xA3\xC0\x41\x42\xA4\x40\xA3\xBF\xA3", false, files);
  EXPECT_EQ(mask.width(), 72);
  EXPECT_EQ(top_row(mask), std::string(48, '.') + std::string(16, '#') + std::string(8, '.'));
  // At 24 dots a lone byte adds no cell, but a text of one byte has one blank cell.
  EXPECT_EQ(big5::draw_text("\xA3\xBF\xA3", true, files).width(), 24);
  EXPECT_EQ(top_row(big5::draw_text("\xA3", true, files)), std::string(24, '.'));
}

TEST_F(ChineseFontFiles, TextBecomesADownloadedAndPlacedGraphicOfItsCells) {
  put_record(kStdFont1_15, 0, {0x80, 0x01});
  put_record(kStdFont_24, 5401, {0x00, 0x18, 0x00});
  open_connection();
  open_all();
  enable_command_log();
  ASSERT_EQ(K_Prn_Text_Chinese(5, 6, 0, "C1", "\xA4\x40\xC9\x40"), 0);
  DecodedPcx pcx = decode_pcx(state().graphic_data.view());
  EXPECT_EQ(pcx.width, 32);
  EXPECT_EQ(pcx.height, 15);
  EXPECT_EQ(pcx.picture(), [] {
    std::string row = "#..............." + std::string(16, '.') + "\n";
    row[15] = '#';
    std::string all;
    for (int i = 0; i < 15; ++i) all += row;
    return all;
  }());
  const std::string pcx_bytes(state().graphic_data.view());
  EXPECT_EQ(output(), "GM\"C1\"" + std::to_string(pcx_bytes.size()) + "\n" + pcx_bytes);
  EXPECT_EQ(body(), "GG5,6,\"C1\"\r\n");
  EXPECT_EQ(command_log(),
            "K_Prn_Text_Chinese()\r\n\tx: 5\r\n\ty: 6\r\n\tfonttype: 0\r\n"
            "\tid_name: C1\r\n\tdata: \xA4\x40\xC9\x40\r\n");

  ASSERT_EQ(K_Prn_Text_Chinese(0, 0, 1, "C2", "\xA4\x40\xC9\x40"), 0);
  pcx = decode_pcx(state().graphic_data.view());
  EXPECT_EQ(pcx.width, 48);
  EXPECT_EQ(pcx.height, 24);
  EXPECT_TRUE(pcx.black(24 + 11, 0) && pcx.black(24 + 12, 23) && !pcx.black(0, 0));
}

TEST_F(ChineseFontFiles, ChecksAndMissingFilesComposeNothing) {
  open_connection();
  EXPECT_EQ(K_Prn_Text_Chinese(0, 0, 0, "C", "\xA4\x40"),
            KOVA_E_CHINESE_FONT_FILES);  // nothing opened yet
  EXPECT_EQ(boxes_, (std::vector<Box>{{"On_DrawEtFont()", "The font file is error.", 0}}));
  std::filesystem::remove(path("SPCFONT.24"));
  EXPECT_EQ(K_Open_ChineseFont(dir_.c_str()), KOVA_E_CHINESE_FONT_FILE6);
  EXPECT_EQ(K_Prn_Text_Chinese(0, 0, 0, "C", "\xA4\x40"), KOVA_E_CHINESE_FONT_FILES);
  std::ofstream(path("SPCFONT.24"), std::ios::binary);
  open_all();
  struct Case {
    int x, y, fonttype;
    const char* id_name;
    const char* data;
  } const cases[] = {
      {-1, 0, 0, "C", "\xA4\x40"}, {0, -1, 0, "C", "\xA4\x40"}, {0, 0, 2, "C", "\xA4\x40"},
      {0, 0, -1, "C", "\xA4\x40"}, {0, 0, 0, "", "\xA4\x40"},   {0, 0, 0, nullptr, "\xA4\x40"},
      {0, 0, 0, "C", nullptr},     {0, 0, 1, "C", ""},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_EQ(K_Prn_Text_Chinese(c.x, c.y, c.fonttype, c.id_name, c.data),
              KOVA_E_CHINESE_TEXT_ARGUMENT);
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Prn_Text_Chinese()", "The argument is error.", 0}}));
  }
  platform::testing::set_screen_dc_available(false);
  EXPECT_EQ(K_Prn_Text_Chinese(0, 0, 0, "C", "\xA4\x40"), KOVA_E_NO_PRINTER_DC);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

}  // namespace
}  // namespace winkova::test
