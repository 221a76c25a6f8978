// Two-dimensional symbols: QR Code with its optional pieces, PDF417, MaxiCode, Data Matrix.
#include <gtest/gtest.h>

#include "support/element_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using Symbols2dTest = ElementTest;

// Holds the position at 10,20 so that a row spells out just the options it is about; the arguments
// after it keep the order of the export.
int qr(int model, int scale, char error, char dinput, int c, int d, int p,
       const char* data = "ABC") {
  return K_Bar2d_QR(10, 20, model, scale, error, dinput, c, d, p, data);
}

// An option outside its values does not fail the call: its piece is dropped and the code stays 0.
// Scale 99 gives s99 while scale 100 gives nothing. A negative position or null data does refuse
// the call, and then no command is added.
TEST_F(Symbols2dTest, QrCodeOptionalPieces) {
  // The structured append group is written whole or not at all. With c 1, d 2 and p 58 it becomes
  // Dc1d2p3A, because p is written as two upper-case hex digits and 58 is 3A. One value out of
  // range, such as c 17, d 0 or p 256, drops the other two with it. The letters for error and
  // dinput may come in lower case and are written in upper case, so 'm' gives eM.
  expect_cases("K_Bar2d_QR()",
               {
                   {"worked example", [] { return qr(2, 5, 'm', 'a', 0, 0, 0); }, 0,
                    "b10,20,Q,m2,s5,eM,iA,\"ABC\"\r\n"},
                   {"structured append", [] { return qr(2, 5, 'm', 'a', 1, 2, 58); }, 0,
                    "b10,20,Q,m2,s5,eM,iA,Dc1d2p3A,\"ABC\"\r\n"},
                   {"every option out of its values", [] { return qr(3, 0, 'X', 'B', 0, 0, 0); }, 0,
                    "b10,20,Q,\"ABC\"\r\n"},
                   {"model 1, scale 99, H, manual", [] { return qr(1, 99, 'H', 'm', 0, 0, 0); }, 0,
                    "b10,20,Q,m1,s99,eH,iM,\"ABC\"\r\n"},
                   {"scale 100 left out", [] { return qr(0, 100, 'l', '\0', 0, 0, 0); }, 0,
                    "b10,20,Q,eL,\"ABC\"\r\n"},
                   {"parity 255", [] { return qr(0, 0, 'q', 0, 16, 16, 255); }, 0,
                    "b10,20,Q,eQ,Dc16d16pFF,\"ABC\"\r\n"},
                   {"parity 10 gets a leading 0", [] { return qr(0, 0, 0, 0, 3, 4, 10); }, 0,
                    "b10,20,Q,Dc3d4p0A,\"ABC\"\r\n"},
                   {"c 17 leaves the group out", [] { return qr(0, 0, 0, 0, 17, 1, 1); }, 0,
                    "b10,20,Q,\"ABC\"\r\n"},
                   {"d 0 leaves the group out", [] { return qr(0, 0, 0, 0, 1, 0, 1); }, 0,
                    "b10,20,Q,\"ABC\"\r\n"},
                   {"p 256 leaves the group out", [] { return qr(0, 0, 0, 0, 1, 1, 256); }, 0,
                    "b10,20,Q,\"ABC\"\r\n"},
                   {"p -1 leaves the group out", [] { return qr(0, 0, 0, 0, 1, 1, -1); }, 0,
                    "b10,20,Q,\"ABC\"\r\n"},
                   {"data byte for byte", [] { return qr(0, 0, 0, 0, 0, 0, 0, "a\"b\\"); }, 0,
                    "b10,20,Q,\"a\"b\\\"\r\n"},
                   {"negative y", [] { return K_Bar2d_QR(0, -1, 2, 5, 'M', 'A', 0, 0, 0, "x"); },
                    KOVA_E_QR_ARGUMENT, ""},
                   {"negative x", [] { return K_Bar2d_QR(-1, 0, 2, 5, 'M', 'A', 0, 0, 0, "x"); },
                    KOVA_E_QR_ARGUMENT, ""},
                   {"null data", [] { return qr(2, 5, 'M', 'A', 0, 0, 0, nullptr); },
                    KOVA_E_QR_ARGUMENT, ""},
               });
}

// The fixed 10 and 5 come out as r10 and l5, and 400 and 300 as the two sizes; the parameters are
// the values whose edges the rows try.
int pdf417(int s, int c, int px, int py, int t, int o) {
  return K_Bar2d_PDF417(50, 60, 400, 300, s, c, px, py, 10, 5, t, o, "PDF");
}

// Here a value out of range refuses the whole command, unlike the QR options, which are just left
// out. The rows sit on both sides of the edges: px 2 and 9 pass while 1 and 10 fail, py 4 and 99
// pass while 3 and 100 fail, and s 8 passes while 9 fails. The rows that test another argument
// keep px and py inside these ranges, so that the refusal comes from the value in the row's name.
TEST_F(Symbols2dTest, Pdf417) {
  expect_cases(
      "K_Bar2d_PDF417()",
      {
          {"all pieces", [] { return pdf417(3, 1, 2, 4, 0, 3); }, 0,
           "b50,60,P,400,300,s3,c1,x2,y4,r10,l5,t0,o3,\"PDF\"\r\n"},
          {"upper edges", [] { return pdf417(8, 0, 9, 99, 1, 0); }, 0,
           "b50,60,P,400,300,s8,c0,x9,y99,r10,l5,t1,o0,\"PDF\"\r\n"},
          {"px 1", [] { return pdf417(3, 1, 1, 4, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"px 10", [] { return pdf417(3, 1, 10, 4, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"py 3", [] { return pdf417(3, 1, 2, 3, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"py 100", [] { return pdf417(3, 1, 2, 100, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"s 9", [] { return pdf417(9, 1, 2, 4, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"s -1", [] { return pdf417(-1, 1, 2, 4, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"c 2", [] { return pdf417(0, 2, 2, 4, 0, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"t 2", [] { return pdf417(0, 0, 2, 4, 2, 0); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"o 4", [] { return pdf417(0, 0, 2, 4, 0, 4); }, KOVA_E_PDF417_ARGUMENT, ""},
          {"negative w", [] { return K_Bar2d_PDF417(0, 0, -1, 0, 0, 0, 2, 4, 0, 0, 0, 0, "x"); },
           KOVA_E_PDF417_ARGUMENT, ""},
          {"negative l", [] { return K_Bar2d_PDF417(0, 0, 0, 0, 0, 0, 2, 4, 0, -1, 0, 0, "x"); },
           KOVA_E_PDF417_ARGUMENT, ""},
          {"null data", [] { return K_Bar2d_PDF417(0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, nullptr); },
           KOVA_E_PDF417_ARGUMENT, ""},
      });
}

// The parameter string is copied as it stands between the sizes and the data, with no check of its
// content seen here. Null and empty differ: null drops the piece together with its comma, giving
// 0,999,"X", while an empty string keeps the comma, giving 3,4,,"X". The sizes may be 0 to 999, so
// 1000 and -1 are refused.
TEST_F(Symbols2dTest, Pdf417WithFreeParameters) {
  expect_cases(
      "K_Bar2d_PDF417_N()",
      {
          {"parameters as given", [] { return K_Bar2d_PDF417_N(1, 2, 999, 0, "s2,c0", "X"); }, 0,
           "b1,2,P,999,0,s2,c0,\"X\"\r\n"},
          {"no parameters, no extra comma",
           [] { return K_Bar2d_PDF417_N(1, 2, 0, 999, nullptr, "X"); }, 0,
           "b1,2,P,0,999,\"X\"\r\n"},
          {"empty parameters keep their comma",
           [] { return K_Bar2d_PDF417_N(1, 2, 3, 4, "", "X"); }, 0, "b1,2,P,3,4,,\"X\"\r\n"},
          {"w 1000", [] { return K_Bar2d_PDF417_N(1, 2, 1000, 4, nullptr, "X"); },
           KOVA_E_PDF417_N_ARGUMENT, ""},
          {"h -1", [] { return K_Bar2d_PDF417_N(1, 2, 3, -1, nullptr, "X"); },
           KOVA_E_PDF417_N_ARGUMENT, ""},
          {"negative x", [] { return K_Bar2d_PDF417_N(-1, 2, 3, 4, nullptr, "X"); },
           KOVA_E_PDF417_N_ARGUMENT, ""},
          {"null data", [] { return K_Bar2d_PDF417_N(1, 2, 3, 4, "s1", nullptr); },
           KOVA_E_PDF417_N_ARGUMENT, ""},
      });
}

// The three numbers are not pieces of their own but the start of the quoted data: 2, 840 and 12345
// with DATA become "2,840,12345,DATA". A -1 in any of the three refuses the call.
TEST_F(Symbols2dTest, MaxiCode) {
  expect_cases(
      "K_Bar2d_Maxi()",
      {
          {"codes inside the quotes", [] { return K_Bar2d_Maxi(5, 6, 2, 840, 12345, "DATA"); }, 0,
           "b5,6,M,\"2,840,12345,DATA\"\r\n"},
          {"cl -1", [] { return K_Bar2d_Maxi(5, 6, -1, 840, 12345, "DATA"); }, KOVA_E_MAXI_ARGUMENT,
           ""},
          {"cc -1", [] { return K_Bar2d_Maxi(5, 6, 2, -1, 12345, "DATA"); }, KOVA_E_MAXI_ARGUMENT,
           ""},
          {"pc -1", [] { return K_Bar2d_Maxi(5, 6, 2, 840, -1, "DATA"); }, KOVA_E_MAXI_ARGUMENT,
           ""},
          {"negative y", [] { return K_Bar2d_Maxi(5, -6, 2, 840, 1, "DATA"); },
           KOVA_E_MAXI_ARGUMENT, ""},
          {"null data", [] { return K_Bar2d_Maxi(5, 6, 2, 840, 1, nullptr); }, KOVA_E_MAXI_ARGUMENT,
           ""},
      });
}

// The command puts the columns before the rows, while the export takes r before l, so the
// arguments 12, 14 come out as c14,r12. The value v is a switch: 1 adds the piece v with its
// comma, 0 leaves both out, and 2 is refused. The upper edges that pass are r 49 and h 40; h must
// be at least 1, though l may be 0.
TEST_F(Symbols2dTest, DataMatrix) {
  expect_cases("K_Bar2d_DataMatrix()",
               {
                   {"worked example: l after c, r after r",
                    [] { return K_Bar2d_DataMatrix(0, 0, 12, 14, 5, 1, "42"); }, 0,
                    "b0,0,D,c14,r12,h5,v,\"42\"\r\n"},
                   {"v 0: one comma", [] { return K_Bar2d_DataMatrix(3, 4, 49, 0, 40, 0, "42"); },
                    0, "b3,4,D,c0,r49,h40,\"42\"\r\n"},
                   {"h 0", [] { return K_Bar2d_DataMatrix(0, 0, 12, 14, 0, 1, "42"); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
                   {"h 41", [] { return K_Bar2d_DataMatrix(0, 0, 12, 14, 41, 1, "42"); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
                   {"r 50", [] { return K_Bar2d_DataMatrix(0, 0, 50, 14, 5, 1, "42"); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
                   {"l -1", [] { return K_Bar2d_DataMatrix(0, 0, 12, -1, 5, 1, "42"); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
                   {"v 2", [] { return K_Bar2d_DataMatrix(0, 0, 12, 14, 5, 2, "42"); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
                   {"null data", [] { return K_Bar2d_DataMatrix(0, 0, 12, 14, 5, 1, nullptr); },
                    KOVA_E_DATAMATRIX_ARGUMENT, ""},
               });
}

TEST_F(Symbols2dTest, DataBeyondTheOldCommandScratchIsSentWhole) {
  open_connection();
  const std::string data(5000, 'x');
  // Zeros for the options drop the optional pieces, which leaves the position, the letter Q and
  // the quoted data. The expected text can then be built from the 5000 characters alone, and a cut
  // anywhere in them would show.
  ASSERT_EQ(K_Bar2d_QR(0, 0, 0, 0, 0, 0, 0, 0, 0, data.c_str()), 0);
  EXPECT_EQ(body(), "b0,0,Q,\"" + data + "\"\r\n");
}

// An entry does not depend on the call succeeding: the QR call has a negative y and null data and
// is still logged in full. The return values are therefore not looked at here. Values appear as
// the caller gave them, so the letters stay in lower case although a command would hold them in
// upper case, and a null pointer is shown as (NULL).
TEST_F(Symbols2dTest, LogEntriesShowTheArgumentsAsPassed) {
  enable_command_log();
  K_Bar2d_QR(1, -2, 3, 4, 'm', 'a', 5, 6, 7, nullptr);
  K_Bar2d_PDF417_N(1, 2, 3, 4, nullptr, "d");
  K_Bar2d_Maxi(1, 2, 3, 4, 5, "d");
  K_Bar2d_DataMatrix(1, 2, 3, 4, 5, 6, "d");
  // The arguments count up from 1 to 12, so two values swapped on their way to the log would show
  // at once. The second size is logged under the name v, not h.
  K_Bar2d_PDF417(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "d");
  EXPECT_EQ(command_log(),
            "K_Bar2d_QR()\r\n\tx: 1\r\n\ty: -2\r\n\tmodel: 3\r\n\tscale: 4\r\n\terror: m\r\n"
            "\tdinput: a\r\n\tc: 5\r\n\td: 6\r\n\tp: 7\r\n\tdata: (NULL)\r\n"
            "K_Bar2d_PDF417_N()\r\n\tx: 1\r\n\ty: 2\r\n\tw: 3\r\n\th: 4\r\n"
            "\tpParameter: (NULL)\r\n\tdata: d\r\n"
            "K_Bar2d_Maxi()\r\n\tx: 1\r\n\ty: 2\r\n\tcl: 3\r\n\tcc: 4\r\n\tpc: 5\r\n\tdata: d\r\n"
            "K_Bar2d_DataMatrix()\r\n\tx: 1\r\n\ty: 2\r\n\tr: 3\r\n\tl: 4\r\n\th: 5\r\n\tv: 6\r\n"
            "\tdata: d\r\n"
            "K_Bar2d_PDF417()\r\n\tx: 1\r\n\ty: 2\r\n\tw: 3\r\n\tv: 4\r\n\ts: 5\r\n\tc: 6\r\n"
            "\tpx: 7\r\n\tpy: 8\r\n\tr: 9\r\n\tl: 10\r\n\tt: 11\r\n\to: 12\r\n\tdata: d\r\n");
}

}  // namespace
}  // namespace winkova::test
