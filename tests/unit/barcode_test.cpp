// Linear barcodes: the "B" command, the width rules of the type families, the escaping
// variant, and counters shared with text fields.
#include <gtest/gtest.h>

#include "core/state.h"
#include "support/element_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using BarcodeTest = ElementTest;

// Fixes the position at 20,30, the orientation at 0 and the human flag at 'B', so an accepted call
// gives a command that starts with "B20,30,0,". Null type or data is passed on as it is.
int barcode(const char* type, int narrow, int width, int height, const char* data = "12345") {
  return K_Prn_Barcode(20, 30, 0, type, narrow, width, height, 'B', data);
}

// The limits are pinned from both sides. Types 3 and 2C need narrow below width, so 2 and 2 fail
// while 2 and 3 pass; type 1 also takes them equal. RS allows narrow up to 10 and takes width and
// height of 0. REX refuses widths 21 and 24 but takes 22, and RL takes the odd 23. Type names are
// case-sensitive: "3c" follows the rules of type 1. Quotes and backslashes in the data go out
// unescaped, and a refused call leaves no command.
TEST_F(BarcodeTest, PlainBarcodesAndTheFamilyWidthRules) {
  expect_cases(
      "K_Prn_Barcode()",
      {
          {"worked example, human upper-cased",
           [] { return K_Prn_Barcode(20, 30, 0, "3", 2, 5, 100, 'b', "12345"); }, 0,
           "B20,30,0,3,2,5,100,B,\"12345\"\r\n"},
          {"data byte for byte", [] { return K_Prn_Barcode(0, 0, 3, "1", 1, 1, 1, 'n', "a\"\\"); },
           0, "B0,0,3,1,1,1,1,N,\"a\"\\\"\r\n"},
          {"two-width type, narrow equals width", [] { return barcode("3", 2, 2, 50); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"two-width type, narrow below width", [] { return barcode("3", 2, 3, 50); }, 0,
           "B20,30,0,3,2,3,50,B,\"12345\"\r\n"},
          {"two-width type, general rules too", [] { return barcode("2C", 3, 2, 50); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"K with height 0", [] { return barcode("K", 2, 3, 0); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"other type, narrow above width", [] { return barcode("1", 3, 2, 50); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"other type, narrow equals width", [] { return barcode("1", 2, 2, 50); }, 0,
           "B20,30,0,1,2,2,50,B,\"12345\"\r\n"},
          {"other type, height 0", [] { return barcode("1", 2, 3, 0); }, KOVA_E_BARCODE_ARGUMENT,
           ""},
          {"other type, narrow 0", [] { return barcode("1", 0, 3, 10); }, KOVA_E_BARCODE_ARGUMENT,
           ""},
          {"RS, narrow 11", [] { return barcode("RS", 11, 20, 50); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"RS, narrow 10, width and height 0", [] { return barcode("RS", 10, 0, 0); }, 0,
           "B20,30,0,RS,10,0,0,B,\"12345\"\r\n"},
          {"REX, width 21", [] { return barcode("REX", 2, 21, 50); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"REX, width 24", [] { return barcode("REX", 2, 24, 50); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"REX, width 22", [] { return barcode("REX", 2, 22, 50); }, 0,
           "B20,30,0,REX,2,22,50,B,\"12345\"\r\n"},
          {"RL, odd width above 22", [] { return barcode("RL", 1, 23, 50); }, 0,
           "B20,30,0,RL,1,23,50,B,\"12345\"\r\n"},
          {"3c is no family: narrow may equal width", [] { return barcode("3c", 2, 2, 50); }, 0,
           "B20,30,0,3c,2,2,50,B,\"12345\"\r\n"},
          {"negative narrow, even for an R type", [] { return barcode("RS", -1, 0, 0); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"negative height", [] { return barcode("RT", 1, 1, -1); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"negative x", [] { return K_Prn_Barcode(-1, 0, 0, "1", 1, 2, 3, 'B', "1"); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"ori 4", [] { return K_Prn_Barcode(0, 0, 4, "1", 1, 2, 3, 'B', "1"); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"null type", [] { return barcode(nullptr, 1, 2, 3); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"null data", [] { return barcode("1", 1, 2, 3, nullptr); }, KOVA_E_BARCODE_ARGUMENT, ""},
          {"human X", [] { return K_Prn_Barcode(0, 0, 0, "1", 1, 2, 3, 'X', "1"); },
           KOVA_E_BARCODE_HUMAN, ""},
      });
}

// The family width rules do not apply here: type 3 may have narrow 3 over width 2, and REX may be
// 23 wide. Zero narrow, zero height and a null type are still refused. Data is escaped, so A"B\C
// is sent as A\"B\\C.
TEST_F(BarcodeTest, EscapingVariant) {
  expect_cases(
      "K_Prn_Barcode_A()",
      {
          {"narrow above width for type 3",
           [] { return K_Prn_Barcode_A(1, 2, 0, "3", 3, 2, 40, 'n', "A\"B\\C"); }, 0,
           "B1,2,0,3,3,2,40,N,\"A\\\"B\\\\C\"\r\n"},
          {"REX with an odd width",
           [] { return K_Prn_Barcode_A(1, 2, 0, "REX", 1, 23, 40, 'B', "1"); }, 0,
           "B1,2,0,REX,1,23,40,B,\"1\"\r\n"},
          {"height 0", [] { return K_Prn_Barcode_A(1, 2, 0, "3", 3, 2, 0, 'B', "1"); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"narrow 0", [] { return K_Prn_Barcode_A(1, 2, 0, "RS", 0, 2, 5, 'B', "1"); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"null type", [] { return K_Prn_Barcode_A(1, 2, 0, nullptr, 1, 2, 5, 'B', "1"); },
           KOVA_E_BARCODE_ARGUMENT, ""},
          {"human z", [] { return K_Prn_Barcode_A(1, 2, 0, "1", 1, 2, 5, 'z', "1"); },
           KOVA_E_BARCODE_HUMAN, ""},
          {"counter", [] { return K_Prn_Barcode_A(1, 2, 0, "1", 1, 2, 5, 'b', "100<-10>"); }, 0, "",
           "C0,3,N,-10,\"Temp Counter\"\r\nB1,2,0,1,1,2,5,B,C0\r\n", "100\r\n"},
      });
}

// A counter case leaves the plain command empty; the definition and the command that refers to it
// come next, then the start value. The number after C0 is the length of that value, 5 for A0001.
// The last two cases fix the order of the checks: the width rules come before the counter is
// defined, the human flag after it, so a bad flag fails the call but leaves C0 behind.
TEST_F(BarcodeTest, CounterBarcodes) {
  expect_cases("K_Prn_Barcode()",
               {
                   {"counter", [] { return barcode("1", 2, 4, 80, "A0001<+1>"); }, 0, "",
                    "C0,5,N,+1,\"Temp Counter\"\r\nB20,30,0,1,2,4,80,B,C0\r\n", "A0001\r\n"},
                   {"a bad human flag keeps the counter",
                    [] { return K_Prn_Barcode(0, 0, 0, "1", 1, 2, 3, 'Y', "9<+9>"); },
                    KOVA_E_BARCODE_HUMAN, "", "C0,1,N,+9,\"Temp Counter\"\r\n", "9\r\n"},
                   {"a failed width rule defines nothing",
                    [] { return barcode("3", 2, 2, 50, "1<+1>"); }, KOVA_E_BARCODE_ARGUMENT, ""},
               });
}

// Both kinds of field draw on one sequence: the text takes C0 and the barcode C1, with lengths 6
// for SN0001 and 4 for 0001.
TEST_F(BarcodeTest, TextAndBarcodeCountersShareTheNumbering) {
  open_connection();
  ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "SN0001<+1>"), 0);
  ASSERT_EQ(K_Prn_Barcode(10, 60, 0, "1", 2, 4, 80, 'N', "0001<+1>"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  // The counters and the fields using them sit inside the form, between FS and FE. The start
  // values follow the "?" one a line, in the order of the counter numbers, so SN0001 belongs to C0
  // and 0001 to C1.
  EXPECT_EQ(port_.writes[0].bytes,
            "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n"
            "C0,6,N,+1,\"Temp Counter\"\r\nA10,10,0,3,1,1,N,C0\r\n"
            "C1,4,N,+1,\"Temp Counter\"\r\nB10,60,0,1,2,4,80,N,C1\r\n"
            "FE\r\nFR\"TEMP\"\r\n?\r\nSN0001\r\n0001\r\nP1\r\n");
}

TEST_F(BarcodeTest, OnlyThePlainExportLogs) {
  enable_command_log();
  // These arguments are invalid, yet the entry is complete: logging does not depend on the checks
  // passing. The human flag is logged as given, 'b', though the command itself would carry 'B'.
  K_Prn_Barcode(1, 2, 3, nullptr, -4, 5, 6, 'b', nullptr);
  // This call is valid, so the log holding nothing of it is due to the export and not to a
  // refusal.
  K_Prn_Barcode_A(1, 2, 0, "1", 1, 2, 3, 'b', "x");
  EXPECT_EQ(command_log(),
            "K_Prn_Barcode()\r\n\tx: 1\r\n\ty: 2\r\n\tori: 3\r\n\ttype: (NULL)\r\n"
            "\tnarrow: -4\r\n\twidth: 5\r\n\theight: 6\r\n\thuman: b\r\n\tdata: (NULL)\r\n");
}

}  // namespace
}  // namespace winkova::test
