// Boxes, lines and the printer's date and time formats.
#include <gtest/gtest.h>

#include "support/element_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using LinesBoxesTest = ElementTest;

TEST_F(LinesBoxesTest, Boxes) {
  expect_cases(
      "K_Draw_Box()",
      {
          {"box", [] { return K_Draw_Box(10, 20, 3, 400, 300); }, 0, "X10,20,3,400,300\r\n"},
          {"negative thickness sent as given", [] { return K_Draw_Box(0, 0, -2, 0, 0); }, 0,
           "X0,0,-2,0,0\r\n"},
          {"negative x", [] { return K_Draw_Box(-1, 0, 1, 1, 1); }, KOVA_E_BOX_ARGUMENT, ""},
          {"negative y", [] { return K_Draw_Box(0, -1, 1, 1, 1); }, KOVA_E_BOX_ARGUMENT, ""},
          {"negative hor_dots", [] { return K_Draw_Box(0, 0, 1, -1, 1); }, KOVA_E_BOX_ARGUMENT, ""},
          {"negative ver_dots", [] { return K_Draw_Box(0, 0, 1, 1, -1); }, KOVA_E_BOX_ARGUMENT, ""},
      });
}

TEST_F(LinesBoxesTest, Lines) {
  expect_cases("K_Draw_Line()",
               {
                   {"worked example", [] { return K_Draw_Line('o', 10, 20, 300, 4); }, 0,
                    "LO10,20,300,4\r\n"},
                   {"mode e", [] { return K_Draw_Line('e', 0, 0, 1, 1); }, 0, "LE0,0,1,1\r\n"},
                   {"mode W", [] { return K_Draw_Line('W', 5, 6, 7, 8); }, 0, "LW5,6,7,8\r\n"},
                   {"mode X", [] { return K_Draw_Line('X', 0, 0, 1, 1); }, KOVA_E_LINE_MODE, ""},
                   {"mode NUL", [] { return K_Draw_Line('\0', 0, 0, 1, 1); }, KOVA_E_LINE_MODE, ""},
                   {"negative x before the mode", [] { return K_Draw_Line('X', -1, 0, 1, 1); },
                    KOVA_E_LINE_ARGUMENT, ""},
                   {"negative ver_dots", [] { return K_Draw_Line('O', 0, 0, 1, -1); },
                    KOVA_E_LINE_ARGUMENT, ""},
               });
}

TEST_F(LinesBoxesTest, DateFormats) {
  expect_cases(
      "K_Define_Date()",
      {
          {"worked example", [] { return K_Define_Date(5, '/', 4, '/', 2); }, 0, "TDdd/mn/y4\r\n"},
          {"every code", [] { return K_Define_Date(1, '-', 3, '.', 2); }, 0, "TDy2-me.y4\r\n"},
          {"item1 0 ends the list", [] { return K_Define_Date(0, '/', 5, '/', 4); }, 0, "TD\r\n"},
          {"item2 0 ends the list", [] { return K_Define_Date(1, '/', 0, '/', 5); }, 0, "TDy2\r\n"},
          {"NUL separator2 writes nothing", [] { return K_Define_Date(5, ' ', 4, '\0', 2); }, 0,
           "TDdd mny4\r\n"},
          {"separator1 0x1F", [] { return K_Define_Date(5, '\x1f', 4, '/', 2); },
           KOVA_E_DATE_FORMAT, ""},
          {"separator1 above 0x7F", [] { return K_Define_Date(5, '\xa7', 4, '/', 2); },
           KOVA_E_DATE_FORMAT, ""},
          {"item kind 6", [] { return K_Define_Date(5, '/', 4, '/', 6); }, KOVA_E_DATE_FORMAT, ""},
          {"item kind -1", [] { return K_Define_Date(-1, '/', 4, '/', 2); }, KOVA_E_DATE_FORMAT,
           ""},
      });
}

TEST_F(LinesBoxesTest, TimeFormats) {
  expect_cases(
      "K_Define_Time()",
      {
          {"worked example", [] { return K_Define_Time(1, ':', 2, ':', 0, 1); }, 0, "TTh:m+\r\n"},
          {"three items", [] { return K_Define_Time(1, ':', 2, ':', 3, 0); }, 0, "TTh:m:s\r\n"},
          {"all items 0 with plus", [] { return K_Define_Time(0, ':', 0, ':', 0, 1); }, 0,
           "TT+\r\n"},
          {"separator1 0x1F", [] { return K_Define_Time(1, '\x1f', 2, ':', 3, 0); },
           KOVA_E_TIME_FORMAT, ""},
          {"item kind 4", [] { return K_Define_Time(1, ':', 4, ':', 3, 0); }, KOVA_E_TIME_FORMAT,
           ""},
          {"plus 2", [] { return K_Define_Time(1, ':', 2, ':', 3, 2); }, KOVA_E_TIME_FORMAT, ""},
          {"plus -1", [] { return K_Define_Time(1, ':', 2, ':', 3, -1); }, KOVA_E_TIME_FORMAT, ""},
      });
}

// The K_Draw_Line() call is refused for its x of -1 and is logged all the same, with the mode as
// passed, e and not E.
TEST_F(LinesBoxesTest, OnlyBoxesAndLinesLog) {
  enable_command_log();
  K_Draw_Box(1, 2, -3, 4, 5);
  K_Draw_Line('e', -1, 2, 3, 4);
  // These two calls are valid and must leave no trace. The comparison below covers the whole log,
  // so an entry from either of them would fail it.
  K_Define_Date(1, '/', 2, '/', 3);
  K_Define_Time(1, ':', 2, ':', 3, 0);
  EXPECT_EQ(command_log(),
            "K_Draw_Box()\r\n\tx: 1\r\n\ty: 2\r\n\tthickness: -3\r\n\thor_dots: 4\r\n"
            "\tver_dots: 5\r\n"
            "K_Draw_Line()\r\n\tmode: e\r\n\tx: -1\r\n\ty: 2\r\n\thor_dots: 3\r\n"
            "\tver_dots: 4\r\n");
}

}  // namespace
}  // namespace winkova::test
