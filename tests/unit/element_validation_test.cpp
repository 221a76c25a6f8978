// Validation (KovaSetValidation): elements the printer would not take, each refused with its
// rule's code and a box naming the argument, and nothing of it composed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using ValidationTest = LibraryTest;

// The start of the box text. The argument's name and a colon follow directly, which is how the
// test tells which argument was blamed.
constexpr const char* kRefused = "The printer would not take this element. (";

// Barcode data is checked by libzint, which Windows does not have: there it goes unchecked.
#ifdef _WIN32
constexpr bool kDataChecked = false;
#else
// When false, the rows expecting KOVA_E_CHECK_BARCODE_DATA must be accepted instead. Rules on
// type, size and position do not depend on it.
constexpr bool kDataChecked = true;
#endif

// One element that breaks a rule. label runs first and composes the settings the rule is measured
// against; call then returns the result compared with code, while title and argument are looked
// for in the box.
struct WrongElement {
  const char* name;
  std::function<void()> label;  // the label's settings before the element
  std::function<int()> call;
  const char* title;
  int code;
  const char* argument;
};

// ASSERT_EQ returns from the function it is in, so it needs a void function and ends only this
// helper, not the test that called it.
void width(int w) { ASSERT_EQ(K_Set_Labwidth(w), 0); }
void length(int l) { ASSERT_EQ(K_Set_Labgap(l, 24), 0); }
void label_400_by_300() { width(400), length(300); }

// Built on the first call and shared by two tests, which run the same rows with validation on and
// off. So each row must be accepted when validation is off, and must open no connection itself.
// Text rows follow from the cell size: 8 characters of 14 dots turned a quarter run 112 down from
// y 50 to 162, past a length of 100, and 3 characters turned a half run 42 left from x 10, past
// the edge.
const std::vector<WrongElement>& wrong_elements() {
  static const std::vector<WrongElement> rows = {
      // Boxes and lines.
      {"box arguments in the wrong order", [] {}, [] { return K_Draw_Box(10, 10, 800, 400, 3); },
       "K_Draw_Box()", KOVA_E_CHECK_THICKNESS, "thickness"},
      {"box of lines 0 thick", [] {}, [] { return K_Draw_Box(10, 10, 0, 400, 300); },
       "K_Draw_Box()", KOVA_E_CHECK_THICKNESS, "thickness"},
      {"box of no height", [] {}, [] { return K_Draw_Box(10, 10, 2, 400, 10); }, "K_Draw_Box()",
       KOVA_E_CHECK_SIZE, "ver_dots"},
      {"box beyond the width", label_400_by_300, [] { return K_Draw_Box(10, 10, 2, 401, 100); },
       "K_Draw_Box()", KOVA_E_CHECK_SIZE, "hor_dots"},
      {"box starting beyond the length", label_400_by_300,
       [] { return K_Draw_Box(10, 300, 2, 100, 10); }, "K_Draw_Box()", KOVA_E_CHECK_POSITION, "y"},
      {"line beyond the length", label_400_by_300, [] { return K_Draw_Line('O', 0, 250, 10, 51); },
       "K_Draw_Line()", KOVA_E_CHECK_SIZE, "ver_dots"},
      {"line moved off the label by the origin",
       [] {
         // The origin is added to the element's own position: 300 + 150 is 450, beyond the width
         // of 400, although 150 alone would fit.
         label_400_by_300();
         ASSERT_EQ(K_Set_Originpoint(300, 0), 0);
       },
       [] { return K_Draw_Line('O', 150, 0, 10, 10); }, "K_Draw_Line()", KOVA_E_CHECK_POSITION,
       "x"},
      {"line of no width", [] {}, [] { return K_Draw_Line('W', 5, 5, 0, 10); }, "K_Draw_Line()",
       KOVA_E_CHECK_SIZE, "hor_dots"},
      // Text.
      {"font 99", [] {}, [] { return K_Prn_Text(10, 10, 0, 99, 1, 1, 'N', "Price"); },
       "K_Prn_Text()", KOVA_E_CHECK_FONT, "font"},
      {"text wider than the label", [] { width(200); },
       // 10 characters of font 3's 14-dot cells, doubled: 280 dots from x 10.
       [] { return K_Prn_Text(10, 10, 0, 3, 2, 1, 'N', "ABCDEFGHIJ"); }, "K_Prn_Text()",
       KOVA_E_CHECK_SIZE, "data"},
      {"text taller than the label", [] { length(100); },
       [] { return K_Prn_Text_A(0, 90, 0, 1, 1, 2, 'N', "A"); }, "K_Prn_Text_A()",
       KOVA_E_CHECK_SIZE, "ver_factor"},
      {"text turned a quarter reaching beyond the length", [] { length(100); },
       [] { return K_Prn_Text(50, 50, 1, 3, 1, 1, 'N', "ABCDEFGH"); }, "K_Prn_Text()",
       KOVA_E_CHECK_SIZE, "data"},
      {"soft-font text beyond the width", [] { width(200); },
       [] { return K_Prn_Text_SoftFont(200, 0, 0, 'a', 1, 1, "x"); }, "K_Prn_Text_SoftFont()",
       KOVA_E_CHECK_POSITION, "x"},
      {"text turned a half off the left edge", [] {},
       [] { return K_Prn_Text(10, 40, 2, 3, 1, 1, 'N', "ABC"); }, "K_Prn_Text()",
       KOVA_E_CHECK_POSITION, "ori"},
      {"a counter's start value counted", [] { width(100); },
       [] { return K_Prn_Text(0, 0, 0, 5, 1, 1, 'N', "0001<+1>"); }, "K_Prn_Text()",
       KOVA_E_CHECK_SIZE, "data"},
      {"form text in font 0", [] {},
       [] { return K_Prn_Text_Form(0, 0, 0, 0, 1, 1, 'N', "Name", 0, 0, "x", nullptr); },
       "K_Prn_Text_Form()", KOVA_E_CHECK_FONT, "font"},
      // Linear barcodes.
      {"barcode type ZZ", [] {}, [] { return K_Prn_Barcode(10, 10, 0, "ZZ", 2, 4, 50, 'B', "1"); },
       "K_Prn_Barcode()", KOVA_E_CHECK_BARCODE_TYPE, "type"},
      {"escaped barcode of a lower-case type", [] {},
       [] { return K_Prn_Barcode_A(10, 10, 0, "e30", 2, 4, 50, 'B', "400638133393"); },
       "K_Prn_Barcode_A()", KOVA_E_CHECK_BARCODE_TYPE, "type"},
      {"EAN-13 of letters", [] {},
       [] { return K_Prn_Barcode(10, 10, 0, "E30", 2, 4, 50, 'B', "abc"); }, "K_Prn_Barcode()",
       KOVA_E_CHECK_BARCODE_DATA, "data"},
      {"Interleaved 2 of 5 with a letter", [] {},
       [] { return K_Prn_Barcode(10, 10, 0, "2", 2, 5, 50, 'N', "12A4"); }, "K_Prn_Barcode()",
       KOVA_E_CHECK_BARCODE_DATA, "data"},
      {"bars beyond the length", [] { length(100); },
       [] { return K_Prn_Barcode(10, 60, 0, "1", 2, 4, 50, 'N', "ABC"); }, "K_Prn_Barcode()",
       KOVA_E_CHECK_SIZE, "height"},
      {"form barcode of plain data", [] {},
       [] { return K_Prn_Barcode_Form(0, 0, 0, "UA0", 2, 4, 50, 'N', "12AB", 0, 0, "x", nullptr); },
       "K_Prn_Barcode_Form()", KOVA_E_CHECK_BARCODE_DATA, "data"},
      // Two-dimensional symbols.
      {"QR Code model 3", [] {}, [] { return K_Bar2d_QR(0, 0, 3, 4, 'M', 'A', 0, 0, 0, "x"); },
       "K_Bar2d_QR()", KOVA_E_CHECK_SYMBOL_OPTION, "model"},
      {"QR Code scale 120", [] {}, [] { return K_Bar2d_QR(0, 0, 2, 120, 'M', 'A', 0, 0, 0, "x"); },
       "K_Bar2d_QR()", KOVA_E_CHECK_SYMBOL_OPTION, "scale"},
      {"QR Code error level X", [] {},
       [] { return K_Bar2d_QR(0, 0, 2, 4, 'X', 'A', 0, 0, 0, "x"); }, "K_Bar2d_QR()",
       KOVA_E_CHECK_SYMBOL_OPTION, "error"},
      {"QR Code symbol 3 of 2", [] {},
       [] { return K_Bar2d_QR(0, 0, 2, 4, 'M', 'A', 3, 2, 0, "x"); }, "K_Bar2d_QR()",
       KOVA_E_CHECK_SYMBOL_OPTION, "c"},
      {"Data Matrix of 11 x 11", [] {}, [] { return K_Bar2d_DataMatrix(0, 0, 11, 11, 4, 0, "x"); },
       "K_Bar2d_DataMatrix()", KOVA_E_CHECK_SYMBOL_OPTION, "r"},
      {"PDF417 beyond the width", [] { width(400); },
       [] { return K_Bar2d_PDF417_N(400, 0, 0, 0, nullptr, "x"); }, "K_Bar2d_PDF417_N()",
       KOVA_E_CHECK_POSITION, "x"},
      {"MaxiCode beyond the length", [] { length(300); },
       [] { return K_Bar2d_Maxi(0, 300, 2, 840, 1234, "x"); }, "K_Bar2d_Maxi()",
       KOVA_E_CHECK_POSITION, "y"},
  };
  return rows;
}

TEST_F(ValidationTest, WrongElementsGetTheirCodeAndArgument) {
  for (const WrongElement& row : wrong_elements()) {
    SCOPED_TRACE(row.name);
    // Clears the previous row's width, length and origin, which would otherwise decide this row's
    // result. It also turns validation off, so it has to come before the switch below.
    testing::reset_library_state();
    open_connection();
    // The call returns the setting it replaces, so 0 confirms that the reset left validation off.
    ASSERT_EQ(KovaSetValidation(1), 0);
    row.label();
    // Taken after label(), so that whatever the settings composed is part of the expected text and
    // only the element's own output would make a difference.
    const std::string settings = body(), form_header = header();
    // Only boxes from the element itself may count towards the single one expected.
    boxes_.clear();
    // Without the data checker the element goes through with no box, and the refusal checks below
    // do not apply to this row.
    if (row.code == KOVA_E_CHECK_BARCODE_DATA && !kDataChecked) {
      EXPECT_EQ(row.call(), 0);
      EXPECT_TRUE(boxes_.empty());
      continue;
    }
    EXPECT_EQ(row.call(), row.code);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, row.title);
    // rfind with position 0 can match only at the start, so this is a prefix test, for example for
    // "The printer would not take this element. (thickness: ". The explanation after it may be
    // reworded freely.
    EXPECT_EQ(boxes_[0].text.rfind(kRefused + std::string(row.argument) + ": ", 0), 0u)
        << boxes_[0].text;
    EXPECT_EQ(body(), settings) << "nothing of the element composed";
    // The header is compared too, so a refused form element cannot leave a trace there.
    EXPECT_EQ(header(), form_header);
  }
}

TEST_F(ValidationTest, OffTheSameElementsAreSentAsGiven) {
  for (const WrongElement& row : wrong_elements()) {
    SCOPED_TRACE(row.name);
    // Validation is never switched on in this test; the reset is what guarantees that it is off,
    // whichever test ran before.
    testing::reset_library_state();
    open_connection();
    row.label();
    boxes_.clear();
    // The same calls that are refused above must succeed here without a box, so a caller who does
    // not ask for validation sees no change.
    EXPECT_EQ(row.call(), 0);
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(ValidationTest, ElementsThePrinterTakes) {
  open_connection();
  KovaSetValidation(1);
  label_400_by_300();
  // Each reaches the label's edge and no further.
  EXPECT_EQ(K_Draw_Box(0, 0, 2, 400, 300), 0);
  // 390 + 10 is 400 and 290 + 10 is 300: the far edge may equal the label's size, and only going
  // past it is refused.
  EXPECT_EQ(K_Draw_Line('O', 390, 290, 10, 10), 0);
  EXPECT_EQ(K_Prn_Text(120, 0, 0, 3, 2, 1, 'N', "ABCDEFGHIJ"), 0);  // 280 dots to x 400
  EXPECT_EQ(K_Prn_Text(399, 0, 1, 1, 1, 1, 'N', "A"), 0);           // turned: columns 387..398
  // Bars 50 high from y 250 end exactly at 300. Twelve digits are enough for this type.
  EXPECT_EQ(K_Prn_Barcode(10, 250, 0, "E30", 2, 4, 50, 'B', "400638133393"), 0);
  // The counter suffix is not digits, yet it must not make the data invalid.
  EXPECT_EQ(K_Prn_Barcode(10, 10, 0, "E30", 2, 4, 50, 'B', "000000000001<+1>"), 0);
  EXPECT_EQ(K_Bar2d_QR(0, 0, 0, 0, '\0', '\0', 0, 0, 0, "x"), 0);  // all left to the printer
  // A rectangular symbol size is accepted, unlike the 11 x 11 refused in the table.
  EXPECT_EQ(K_Bar2d_DataMatrix(0, 0, 8, 18, 4, 0, "x"), 0);
  // A form element that refers to a field is placed without its data.
  int counter = -1;
  EXPECT_EQ(
      K_Prn_Barcode_Form(0, 0, 0, "E30", 2, 4, 50, 'N', "Serial", 1, 12, "400638133393", &counter),
      0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ValidationTest, ASettingOfEachPrinterKeptAcrossOpens) {
  EXPECT_EQ(KovaSetValidation(1), 0);
  // Values other than 0 and 1 give -1 and leave the setting alone: the box below is still refused.
  EXPECT_EQ(KovaSetValidation(2), -1);
  open_connection();
  // Validation was set before the connection was opened, so this refusal also shows that opening
  // does not reset it.
  EXPECT_EQ(K_Draw_Box(10, 10, 800, 400, 3), KOVA_E_CHECK_THICKNESS);
  KovaPrinter* other = KovaPrinterCreate();
  ASSERT_NE(other, nullptr);
  // Returns the printer selected until now, which is kept so that it can be selected again.
  KovaPrinter* before = KovaPrinterSelect(other);
  EXPECT_EQ(KovaSetValidation(0), 0) << "a new printer's validation is off";
  // Selected again before the other is destroyed, so that the current printer is never a destroyed
  // one.
  KovaPrinterSelect(before);
  KovaPrinterDestroy(other);
  // Still 1, although 0 was set while the other printer was selected: each printer keeps its own
  // setting.
  EXPECT_EQ(KovaSetValidation(0), 1);
}

}  // namespace
}  // namespace winkova::test
