// The preview reads what the library writes: jobs composed through the exports, printed to a
// file and drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support.h"
#include "winkova.h"

namespace kovapreview::test {
namespace {

// The exports take no handle, so the library itself holds the open connection. Each test therefore
// makes its calls between SetUp and printed(), which closes the connection and hands the written
// bytes to the preview.
class LibraryJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    K_Set_DebugDialog(0);
    // A failed ASSERT in SetUp keeps the test body from running without a connection.
    ASSERT_EQ(K_CreatePrn(10, job_path_.c_str()), 0);
  }
  // Needed when an assertion ends a test before printed(); otherwise this is a second close.
  void TearDown() override { K_ClosePrn(); }

  // Closes the connection and draws the job it wrote.
  std::vector<PrintedLabel> printed(Report* report = nullptr) {
    // The file has to be closed before it is read, or the end of the job could still be unwritten.
    K_ClosePrn();
    std::ifstream in(job_path_, std::ios::binary);
    job_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return render(job_, report);
  }

  // Must stay above job_path_, whose initializer uses it: members are initialized in the order of
  // declaration.
  TempDir dir_;
  std::string job_path_ = dir_.path + "/job.prn";
  std::string job_;
};

// A packed 24-bit bitmap of the picture, black and white, rows bottom first.
std::vector<unsigned char> packed_bitmap(const Mask& p) {
  // Bitmap rows are padded to a multiple of four bytes: 21 dots take 63 bytes, and (63 + 3) & ~3
  // gives 64.
  const size_t row = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
  std::vector<unsigned char> bmp(40 + row * static_cast<size_t>(p.height), 0);
  // Writes the value lowest byte first, whatever the byte order of the machine.
  const auto put32 = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      bmp[at + size_t(i)] = static_cast<unsigned char>(uint32_t(v) >> (8 * i));
  };
  // The header's own size, then width and height. A positive height means that the bottom row is
  // stored first.
  put32(0, 40), put32(4, p.width), put32(8, p.height);
  bmp[12] = 1, bmp[14] = 24;
  // With 5 rows of 64 bytes, the top row y = 0 goes to 40 + 4 * 64 = 296, the last row of the
  // buffer. All three colour bytes get the same value, 0 for a black dot and 255 for a white one.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c)
        bmp[40 + size_t(p.height - 1 - y) * row + size_t(x) * 3 + size_t(c)] = p.at(x, y) ? 0 : 255;
  return bmp;
}

// The graphic's name goes out unchanged, backslashes and all, in the download and the placement.
TEST_F(LibraryJobs, GraphicsLandDotForDotWhereTheyArePlaced) {
  // 21 dots are no whole number of bytes, so the unused bits at the end of each row are put to the
  // test too.
  const Mask pattern =
      picture({"#.#.#.#.#.#.#.#.#.#.#", "##...##...##...##...#", "#####################",
               "....................#", "#.........#.........#"});
  std::vector<unsigned char> bmp = packed_bitmap(pattern);
  // 80 by 30 dots leave room around the graphic, which ends at 33 + 21 = 54 across and 7 + 5 = 12
  // down, so stray dots would show.
  ASSERT_EQ(K_Set_Labwidth(80), 0);
  ASSERT_EQ(K_Set_Labgap(30, 0), 0);
  ASSERT_EQ(K_Get_Graphic_ColorBMP_Mem(33, 7, 0, 0, "art\\PAT\\", bmp.data()), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  const auto labels = printed();
  ASSERT_EQ(labels.size(), 1u) << job_;
  EXPECT_EQ(rows_of(crop(labels[0].image, 33, 7, pattern.width, pattern.height)), rows_of(pattern));
  EXPECT_EQ(black_outside(labels[0].image, 33, 7, pattern.width, pattern.height), 0);
}

// The image of a plain label holding two texts in font 3 at (10, 10) and (10, 30).
Mask plain(const std::string& first, const std::string& second) {
  return render("N\r\nq200\r\nQ60,0\r\nA10,10,0,3,1,1,N,\"" + first + "\"\r\nA10,30,0,3,1,1,N,\"" +
                second + "\"\r\nP1\r\n")
      .at(0)
      .image;
}

TEST_F(LibraryJobs, StoredFormWithAVariableAndACounterPrintsTheirValues) {
  int counter = -1;
  K_Set_Form_New("TEMP");  // stored and printed at once
  ASSERT_EQ(K_Prn_Text_Form(10, 10, 0, 3, 1, 1, 'N', "Name?", 0, 8, "Smith", nullptr), 0);
  ASSERT_EQ(K_Prn_Text_Form(10, 30, 0, 3, 1, 1, 'N', "Box", 1, 4, "0001", &counter), 0);
  // Width 200 and length 60 match the label of plain(), as whole images are compared.
  ASSERT_EQ(K_Set_Labwidth(200), 0);
  ASSERT_EQ(K_Set_Labgap(60, 0), 0);
  ASSERT_EQ(K_Print_Form_Save(3, 1), 0);
  // Stored: later calls only feed values, and each save prints the form again.
  ASSERT_EQ(K_Prn_Text_Form(10, 10, 0, 3, 1, 1, 'N', "Name?", 0, 8, "Jones", nullptr), 0);
  ASSERT_EQ(K_Prn_Text_Form(10, 30, 0, 3, 1, 1, 'N', "Box", 1, 4, "0040", &counter), 0);
  // The size isn't set again in this round; the stored form has to bring it along for the image to
  // match.
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  Report report;
  const auto labels = printed(&report);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Smith", "0001"}, {"Smith", "0002"}, {"Smith", "0003"}, {"Jones", "0040"}};
  ASSERT_EQ(labels.size(), expected.size()) << job_ << "\n" << report.text();
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(rows_of(labels[i].image), rows_of(plain(expected[i].first, expected[i].second)))
        << "label " << i + 1 << "\n"
        << job_;
}

// Calls the exports one after another on one label and checks that the preview meets no command it
// doesn't know.
TEST_F(LibraryJobs, EveryElementAndSettingIsKnownToThePreview) {
  int counter = -1;
  LOGFONTA soft{};
  soft.lfHeight = 10;
  std::snprintf(soft.lfFaceName, sizeof soft.lfFaceName, "%s", "DejaVu Sans");
  // A braced list is evaluated from left to right, so the calls run in the order written. The
  // order matters: K_Make_SoftFont has to come before the text that uses font 'b' again.
  const int results[] = {
      K_Set_Labwidth(600),
      K_Set_Labgap(400, 24),
      K_Set_Originpoint(2, 3),
      K_Set_Direction('t'),
      K_Set_Darkness(8),
      K_Set_Speed(3),
      K_Set_Backfeed('b'),
      K_Set_Backfeed_Offset(-12),
      K_Set_CutPeel_Offset(5),
      K_Select_Option(3),
      K_Select_Symbol(8, 1, 1),
      K_Set_LabelForSmartPrint(400, 24),
      K_Set_FlashMemory(5),
      K_Error_Reporting('n'),
      K_Set_Prncomport(96, 'N', 8, 1),
      K_Define_Date(5, '/', 4, '/', 2),
      K_Define_Time(1, ':', 2, ':', 3, 0),
      K_Prn_Text(10, 10, 0, 2, 1, 1, 'N', "plain"),
      K_Prn_Text_A(10, 40, 1, 3, 2, 2, 'r', "a \"quoted\" \\ text"),
      K_Prn_Text(10, 70, 0, 1, 1, 1, 'N', "0001<+1>"),
      K_Prn_Barcode(10, 100, 0, "3", 2, 5, 50, 'b', "CODE39"),
      K_Prn_Barcode_A(10, 170, 2, "1", 2, 4, 50, 'n', "x\"y"),
      K_Bar2d_QR(300, 10, 2, 4, 'h', 'a', 1, 2, 58, "QR"),
      K_Bar2d_PDF417(300, 120, 400, 300, 2, 0, 2, 6, 0, 0, 0, 0, "PDF"),
      K_Bar2d_DataMatrix(300, 220, 0, 0, 4, 0, "DM"),
      K_Bar2d_Maxi(420, 220, 2, 840, 12345, "MAXI"),
      K_Draw_Box(5, 5, 3, 590, 390),
      K_Draw_Line('o', 5, 200, 580, 2),
      K_Draw_Line('e', 5, 60, 580, 30),
      K_Draw_Line('w', 8, 210, 100, 2),
      K_Prn_Text_Form(200, 300, 0, 2, 1, 1, 'N', "", -1, 0, nullptr, nullptr),
      K_Prn_Text_Form(200, 330, 0, 2, 1, 1, 'N', "", -2, 0, nullptr, nullptr),
      K_Prn_Barcode_Form(10, 300, 0, "1", 2, 4, 40, 'N', "Lot", 1, 3, "100", &counter),
      K_Prn_Text_TrueType(300, 300, 30, "DejaVu Sans", 2, 400, 0, 1, 0, "TT", "True\r\nType"),
      K_Make_SoftFont(300, 340, 1, 'b', 2, 1, 203, &soft, "Soft \"font\" \xE9"),
      K_Prn_Text_SoftFont(300, 370, 0, 'b', 1, 1, "again"),
  };
  // The number in the message is the call's place in the list above, counted from 0.
  for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(results[i], 0) << "call " << i;
  ASSERT_EQ(K_Print_Out(2), 0);
  Report report;
  const auto labels = printed(&report);
  // Two entries, not one with two copies, because the counting fields make the labels differ.
  EXPECT_EQ(labels.size(), 2u);
  EXPECT_EQ(report.drawn["soft-font text"], 4);  // two texts on each of the two labels
  // One graphic on each of the two labels.
  EXPECT_EQ(report.drawn["graphic"], 2);
  // Other kinds of notes may appear; only an unknown command or losing track of the job fails the
  // test.
  for (const Note& n : report.notes)
    EXPECT_TRUE(n.kind != Note::Kind::Unknown && n.kind != Note::Kind::LostTrack)
        << "line " << n.line << ": " << n.text << "\n"
        << job_;
}

// Text written in UTF-8 prints in the printer's set under the UTF-8 text encoding: the preview
// draws the characters written (as it draws the same text in the set's own bytes) and finds
// nothing wrong, while the same bytes without the setting are flagged as UTF-8 in a set of a
// byte a character.
TEST_F(LibraryJobs, Utf8TextPrintsInThePrintersSymbolSet) {
  const char* zurich =
      "Z\xC3\xBCrich \xC2\xA3"
      "2.99";
  const auto label = [&](const char* encoding, const char* text, Report& report) {
    K_ClosePrn();
    EXPECT_EQ(K_CreatePrn(10, job_path_.c_str()), 0);
    EXPECT_EQ(KovaSetTextEncoding(encoding), 0);
    EXPECT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', text), 0);
    EXPECT_EQ(K_Print_Out(1), 0);
    const auto labels = printed(&report);
    EXPECT_EQ(labels.size(), 1u);
    return labels.empty() ? Mask{} : labels[0].image;
  };
  const auto faults = [](const Report& r) {
    std::string found;
    for (const Note& n : r.notes)
      if (n.fault) found += n.text + "\n";
    return found;
  };
  Report converted, own_bytes, raw;
  const Mask from_utf8 = label("UTF-8", zurich, converted);
  EXPECT_NE(job_.find("\"Z\x81rich \x9C"
                      "2.99\""),
            std::string::npos)
      << job_;
  const Mask from_set = label("bytes",
                              "Z\x81rich \x9C"
                              "2.99",
                              own_bytes);
  EXPECT_EQ(faults(converted), "");
  EXPECT_EQ(rows_of(from_utf8), rows_of(from_set));
  label(nullptr, zurich, raw);
  EXPECT_NE(faults(raw).find("looks like UTF-8"), std::string::npos) << faults(raw);
}

// Under another set, the same characters are that set's bytes; a character no set holds is
// refused with its code and nothing composed.
TEST_F(LibraryJobs, TextEncodingFollowsTheSymbolSetAndRefusesWhatItCannotPrint) {
  ASSERT_EQ(KovaSetTextEncoding("utf-8"), 0);
  ASSERT_EQ(K_Select_Symbol2(8, "A", 1), 0);  // Windows-1252
  EXPECT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N',
                       "Z\xC3\xBCrich \xC2\xA3"
                       "2.99"),
            0);
  EXPECT_EQ(K_Prn_Text(10, 40, 0, 3, 1, 1, 'N', "\xE2\x98\x83"), KOVA_E_TEXT_CHARACTER);
  EXPECT_EQ(K_Prn_Text(10, 40, 0, 3, 1, 1, 'N', "Z\xFCrich"), KOVA_E_TEXT_NOT_UTF8);
  EXPECT_EQ(KovaSetTextEncoding("latin-9"), KOVA_E_TEXT_ENCODING_NAME);
  EXPECT_EQ(K_Print_Out(1), 0);
  printed();
  EXPECT_NE(job_.find("\"Z\xFCrich \xA3"
                      "2.99\""),
            std::string::npos)
      << job_;
  EXPECT_EQ(job_.find("\xE2"), std::string::npos) << job_;
  ASSERT_EQ(K_CreatePrn(10, job_path_.c_str()), 0);
  EXPECT_EQ(KovaSetTextEncoding("bytes"), 0);
}

// The library's validation and the strict preview judge an element by the same rules: each
// element the validation refuses, composed with it off, is a fault of the preview in the same
// words (the argument and why).
TEST_F(LibraryJobs, ValidationAndTheStrictPreviewReachTheSameVerdicts) {
  struct Wrong {
    const char* what;
    int (*call)();
    int code;
  };
  const Wrong rows[] = {
      {"box with no inside", [] { return K_Draw_Box(10, 10, 800, 400, 3); },
       KOVA_E_CHECK_THICKNESS},
      {"line beyond the label", [] { return K_Draw_Line('O', 300, 10, 150, 4); },
       KOVA_E_CHECK_SIZE},
      {"font 99", [] { return K_Prn_Text(10, 10, 0, 99, 1, 1, 'N', "x"); }, KOVA_E_CHECK_FONT},
      {"text turned off the label", [] { return K_Prn_Text(10, 40, 2, 2, 1, 1, 'N', "ABCD"); },
       KOVA_E_CHECK_POSITION},
      {"text beyond the origin-moved label",
       [] { return K_Prn_Text_A(100, 10, 0, 4, 3, 1, 'N', "ABCDEFGH"); }, KOVA_E_CHECK_SIZE},
      {"barcode type ZZ", [] { return K_Prn_Barcode(10, 10, 0, "ZZ", 2, 4, 50, 'N', "1"); },
       KOVA_E_CHECK_BARCODE_TYPE},
      {"EAN-13 of letters", [] { return K_Prn_Barcode(10, 10, 0, "E30", 2, 4, 50, 'N', "abc"); },
       KOVA_E_CHECK_BARCODE_DATA},
      {"bars below the label", [] { return K_Prn_Barcode(10, 250, 0, "3", 2, 5, 80, 'N', "A1"); },
       KOVA_E_CHECK_SIZE},
      {"Data Matrix of 11 x 11", [] { return K_Bar2d_DataMatrix(10, 10, 11, 11, 4, 0, "x"); },
       KOVA_E_CHECK_SYMBOL_OPTION},
      {"QR Code beyond the label", [] { return K_Bar2d_QR(400, 10, 2, 4, 'M', 'A', 0, 0, 0, "x"); },
       KOVA_E_CHECK_POSITION},
  };
  std::vector<std::string> boxes;
  KovaSetMessageBoxHandler(
      [](void* user, const char*, const char* text, int) {
        static_cast<std::vector<std::string>*>(user)->push_back(text);
      },
      &boxes);
  K_Set_DebugDialog(1);
  const auto label = [] { K_Set_Labwidth(400), K_Set_Labgap(300, 24), K_Set_Originpoint(20, 0); };
  for (const Wrong& row : rows) {
    SCOPED_TRACE(row.what);
    K_ClosePrn();
    ASSERT_EQ(K_CreatePrn(10, job_path_.c_str()), 0);
    label();
    boxes.clear();
    ASSERT_EQ(KovaSetValidation(1), 0);
    EXPECT_EQ(row.call(), row.code);
    ASSERT_EQ(boxes.size(), 1u);
    // "The printer would not take this element. (argument: why)"
    const size_t open = boxes[0].find(" (");
    ASSERT_NE(open, std::string::npos) << boxes[0];
    const std::string verdict = boxes[0].substr(open + 2, boxes[0].size() - open - 3);
    ASSERT_EQ(KovaSetValidation(0), 1);
    EXPECT_EQ(row.call(), 0);
    EXPECT_EQ(K_Print_Out(1), 0);
    Report report;
    printed(&report);
    std::string faults;
    for (const Note& n : report.notes)
      if (n.fault) faults += n.text + "\n";
    EXPECT_NE(faults.find(" " + verdict + "\n"), std::string::npos)
        << "validation: " << verdict << "\npreview:\n"
        << faults;
  }
  K_Set_DebugDialog(0);
  KovaSetMessageBoxHandler(nullptr, nullptr);
}

}  // namespace
}  // namespace kovapreview::test
