// Media and print settings: each call's line or its code, the range edges, the log entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using MediaSettingsTest = LibraryTest;

// The call text does two jobs: it names the case in a failure trace, and its part before the
// bracket gives the title of the expected warning. It must therefore start with the function's
// name without K_Set_.
struct SettingCase {
  const char* call;
  std::function<int()> run;
  int code;
  const char* line;  // appended to the body; empty when refused
};

TEST_F(MediaSettingsTest, EachCallAppendsItsLineOrIsRefused) {
  const SettingCase cases[] = {
      {"Labgap(812, 24)", [] { return K_Set_Labgap(812, 24); }, 0, "Q812,24\r\n"},
      {"Labgap(0, 0)", [] { return K_Set_Labgap(0, 0); }, 0, "Q0,0\r\n"},
      {"Labgap(100, -1)", [] { return K_Set_Labgap(100, -1); }, KOVA_E_LABGAP, ""},
      {"Labgap(-1, 100)", [] { return K_Set_Labgap(-1, 100); }, KOVA_E_LABGAP, ""},
      {"Labwidth(0)", [] { return K_Set_Labwidth(0); }, 0, "q0\r\n"},
      {"Labwidth(2147483647)", [] { return K_Set_Labwidth(2147483647); }, 0, "q2147483647\r\n"},
      {"Labwidth(-1)", [] { return K_Set_Labwidth(-1); }, KOVA_E_LABWIDTH, ""},
      {"Originpoint(0, 5)", [] { return K_Set_Originpoint(0, 5); }, 0, "R0,5\r\n"},
      {"Originpoint(3, -2)", [] { return K_Set_Originpoint(3, -2); }, KOVA_E_ORIGINPOINT, ""},
      {"Direction('t')", [] { return K_Set_Direction('t'); }, 0, "ZT\r\n"},
      {"Direction('B')", [] { return K_Set_Direction('B'); }, 0, "ZB\r\n"},
      {"Direction('X')", [] { return K_Set_Direction('X'); }, KOVA_E_DIRECTION, ""},
      {"Direction('\\0')", [] { return K_Set_Direction('\0'); }, KOVA_E_DIRECTION, ""},
      {"Darkness(0)", [] { return K_Set_Darkness(0); }, 0, "D0\r\n"},
      {"Darkness(15)", [] { return K_Set_Darkness(15); }, 0, "D15\r\n"},
      {"Darkness(16)", [] { return K_Set_Darkness(16); }, KOVA_E_DARKNESS, ""},
      {"Darkness(-1)", [] { return K_Set_Darkness(-1); }, KOVA_E_DARKNESS, ""},
      {"Speed(0)", [] { return K_Set_Speed(0); }, 0, "S0\r\n"},
      {"Speed(8)", [] { return K_Set_Speed(8); }, 0, "S8\r\n"},
      {"Speed(9)", [] { return K_Set_Speed(9); }, KOVA_E_SPEED, ""},
      {"Speed(-1)", [] { return K_Set_Speed(-1); }, KOVA_E_SPEED, ""},
      {"Backfeed('f')", [] { return K_Set_Backfeed('f'); }, 0, "JF\r\n"},
      {"Backfeed('b')", [] { return K_Set_Backfeed('b'); }, 0, "JB\r\n"},
      {"Backfeed('N')", [] { return K_Set_Backfeed('N'); }, KOVA_E_BACKFEED_OPTION, ""},
      {"Backfeed_Offset(-40)", [] { return K_Set_Backfeed_Offset(-40); }, 0, "\x1bKIZZQ-40\r\n"},
      {"Backfeed_Offset(127)", [] { return K_Set_Backfeed_Offset(127); }, 0, "\x1bKIZZQ127\r\n"},
      {"Backfeed_Offset(-127)", [] { return K_Set_Backfeed_Offset(-127); }, 0, "\x1bKIZZQ-127\r\n"},
      {"Backfeed_Offset(-128)", [] { return K_Set_Backfeed_Offset(-128); }, KOVA_E_BACKFEED_OFFSET,
       ""},
      {"Backfeed_Offset(128)", [] { return K_Set_Backfeed_Offset(128); }, KOVA_E_BACKFEED_OFFSET,
       ""},
      {"CutPeel_Offset(12)", [] { return K_Set_CutPeel_Offset(12); }, 0, "\x1bKI;12\r\n"},
      {"CutPeel_Offset(-128)", [] { return K_Set_CutPeel_Offset(-128); }, 0, "\x1bKI;-128\r\n"},
      {"CutPeel_Offset(128)", [] { return K_Set_CutPeel_Offset(128); }, KOVA_E_CUT_PEEL_OFFSET, ""},
      {"CutPeel_Offset(-129)", [] { return K_Set_CutPeel_Offset(-129); }, KOVA_E_CUT_PEEL_OFFSET,
       ""},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.call);
    testing::reset_library_state();
    boxes_.clear();
    EXPECT_EQ(c.run(), c.code);
    EXPECT_EQ(body(), c.line);
    if (c.code == 0) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      const std::string call(c.call);
      const std::string title = "K_Set_" + call.substr(0, call.find('(')) + "()";
      EXPECT_EQ(boxes_, (std::vector<Box>{{title, "The argument is error.", KOVA_MB_WARNING}}));
    }
  }
}

// Logging does not depend on the outcome: the refused Labgap call has its entry, with the -1. The
// direction is logged as the caller's b, although the line sent for it holds a capital B.
TEST_F(MediaSettingsTest, LogShowsTheValuesAsPassed) {
  enable_command_log();
  K_Set_Labgap(100, -1);
  K_Set_Direction('b');
  K_Set_CutPeel_Offset(-5);
  EXPECT_EQ(command_log(),
            "K_Set_Labgap()\r\n\tlablength: 100\r\n\tgaplength: -1\r\n"
            "K_Set_Direction()\r\n\tdirection: b\r\n"
            "K_Set_CutPeel_Offset()\r\n\toffset: -5\r\n");
}

TEST_F(MediaSettingsTest, RefusalWithDialogsOffShowsNoBox) {
  K_Set_DebugDialog(0);
  EXPECT_EQ(K_Set_Speed(9), KOVA_E_SPEED);
  EXPECT_TRUE(boxes_.empty());
}

// Settings are neither merged nor sorted. S3 stands twice because it was set twice, and the lines
// sit between the opening N and the closing P1 in the order of the calls.
TEST_F(MediaSettingsTest, RepeatedSettingsTravelInOrderInsideTheJob) {
  // Opening also sets the variable count to -1, which gives the job its plain shape starting with
  // N. Without it the count would still be 0 and the job would take the form shape.
  open_connection();
  ASSERT_EQ(K_Set_Speed(3), 0);
  ASSERT_EQ(K_Set_Speed(3), 0);
  ASSERT_EQ(K_Set_Labgap(812, 24), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(port_.writes[0].bytes, "N\r\nS3\r\nS3\r\nQ812,24\r\nP1\r\n");
}

}  // namespace
}  // namespace winkova::test
