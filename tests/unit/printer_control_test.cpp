// The printer's fixed control commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using PrinterControlTest = LibraryTest;

TEST_F(PrinterControlTest, FeedCommandsGoOutAtOnceUnderTheLastJobNumber) {
  struct Case {
    const char* what;
    int (*send)();
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"feed mode on", [] { return K_TFeedMode(7); },
       "\x1b"
       "KI61\r\n"},
      {"feed mode off", [] { return K_TFeedMode(0); },
       "\x1b"
       "KI60\r\n"},
      {"feed test", [] { return K_TFeedTest(); },
       "\x1b"
       "KIMT\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open_connection();
    ASSERT_EQ(c.send(), 0);  // right after the reset: job 0
    ASSERT_EQ(K_Print_Out(1), 0);
    ASSERT_EQ(K_Print_Out(1), 0);
    ASSERT_EQ(c.send(), 0);  // after two jobs: job 2, not advanced
    ASSERT_EQ(port_.writes.size(), 4u);
    EXPECT_EQ(port_.writes[0].job, 0);
    EXPECT_EQ(port_.writes[0].bytes, c.bytes);
    EXPECT_EQ(port_.writes[3].job, 2);
    EXPECT_EQ(port_.writes[3].bytes, c.bytes);
    EXPECT_EQ(state().job_counter, 2);
    port_.writes.clear();
  }
}

TEST_F(PrinterControlTest, ShortFeedWriteGives1000) {
  open_connection(1);
  port_.accept = {6};
  EXPECT_EQ(K_TFeedTest(), KOVA_E_SHORT_WRITE);
  port_.accept = {0};
  EXPECT_EQ(K_TFeedMode(1), KOVA_E_SHORT_WRITE);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"write 0 7 1", "write 0 7 1"}));
  EXPECT_TRUE(boxes_.empty());
}

// Unlike the feed commands, these wait in the label body and go out in call order between N and
// P1. The option is sent as a capital, so 's' gives US.
TEST_F(PrinterControlTest, ResetAndErrorReportingTravelWithTheLabel) {
  open_connection();
  ASSERT_EQ(K_ResetPrinter(), 0);
  ASSERT_EQ(K_Error_Reporting('s'), 0);
  ASSERT_EQ(K_Error_Reporting('N'), 0);
  EXPECT_TRUE(port_.writes.empty());
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(port_.written(), "N\r\n^@\r\nUS\r\nUN\r\nP1\r\n");
}

TEST_F(PrinterControlTest, ErrorReportingRefusesOtherOptionsAndLogsTheCharacterAsPassed) {
  open_connection();
  enable_command_log();
  for (const char option : {'u', 'X', '\0'}) {
    boxes_.clear();
    EXPECT_EQ(K_Error_Reporting(option), KOVA_E_ERROR_REPORTING_OPTION);
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Error_Reporting()", "The argument is error.", 0}}));
  }
  EXPECT_EQ(body(), "");
  const std::string first_entry = "K_Error_Reporting()\r\n\toption: u\r\n";
  EXPECT_EQ(command_log().substr(0, first_entry.size()), first_entry);
}

}  // namespace
}  // namespace winkova::test
