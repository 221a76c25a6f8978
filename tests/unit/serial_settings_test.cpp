// Serial settings: the host's through the port library, the printer's as a label command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using SerialSettingsTest = LibraryTest;

// Several rows break more than one rule, so the code returned shows which check runs first. For
// example, 12, 'N', 8, 3 has a bad baud value and a bad stop value, yet reports the bits.
TEST_F(SerialSettingsTest, PrinterSettingsCheckDataAndStopThenBaudThenParity) {
  struct Case {
    int baud;
    char parity;
    int data, stop;
    int result;
  };
  const std::vector<Case> cases = {
      {12, 'N', 8, 3, KOVA_E_PRNCOMPORT_BITS},  // data and stop come first
      {96, 'x', 6, 1, KOVA_E_PRNCOMPORT_BITS},    {12, 'N', 8, 1, KOVA_E_PRNCOMPORT_BAUD},
      {12, 'x', 7, 2, KOVA_E_PRNCOMPORT_BAUD},    // baud before parity
      {96, 'n', 8, 1, KOVA_E_PRNCOMPORT_PARITY},  // upper case only
      {96, '\0', 8, 1, KOVA_E_PRNCOMPORT_PARITY},
  };
  open_connection();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + c.parity + std::to_string(c.data) +
                 std::to_string(c.stop));
    // Cleared on each pass, so the comparison below proves exactly one box per refusal.
    boxes_.clear();
    EXPECT_EQ(K_Set_Prncomport(c.baud, c.parity, c.data, c.stop), c.result);
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Set_Prncomport()", "The argument is error.", 0}}));
  }
  // Checked once after the loop: none of the refused calls may have left a command behind.
  EXPECT_EQ(body(), "");
}

// Both calls succeed and both lines stay, in call order; the later one does not replace the
// earlier. Nothing goes to the port until K_Print_Out, which puts the N line before them.
TEST_F(SerialSettingsTest, PrinterSettingsTravelWithTheNextJob) {
  open_connection();
  ASSERT_EQ(K_Set_Prncomport(96, 'N', 8, 1), 0);
  ASSERT_EQ(K_Set_Prncomport(11, 'E', 7, 2), 0);
  EXPECT_EQ(body(), "Y96,N,8,1\r\nY11,E,7,2\r\n");
  EXPECT_TRUE(port_.writes.empty());
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(port_.written(), "N\r\nY96,N,8,1\r\nY11,E,7,2\r\nP1\r\n");
}

// Each row has a single value just outside its range, with the rest valid. The accepted calls in
// the next test mark the other side: baud 15 passes where 16 fails, and parity 2 and stop 2 pass
// where 3 fails.
TEST_F(SerialSettingsTest, HostSettingsOutOfRangeNeverReachThePort) {
  // nBaudRate, nByteSize, nParity, nStopBits, nDsr, nCts, nXonXoff
  const std::vector<std::vector<int>> invalid = {
      {16, 8, 0, 0, 0, 0, 0}, {-1, 8, 0, 0, 0, 0, 0}, {0, 6, 0, 0, 0, 0, 0},
      {0, 9, 0, 0, 0, 0, 0},  {0, 8, 3, 0, 0, 0, 0},  {0, 8, 0, 3, 0, 0, 0},
      {0, 8, 0, 0, -1, 0, 0}, {0, 8, 0, 0, 0, 2, 0},  {0, 8, 0, 0, 0, 0, 2},
  };
  for (const auto& a : invalid) {
    boxes_.clear();
    EXPECT_EQ(K_Set_Prncomport_PC(a[0], a[1], a[2], a[3], a[4], a[5], a[6]),
              KOVA_E_PRNCOMPORT_PC_ARGUMENT);
    EXPECT_EQ(boxes_.size(), 1u);
  }
  EXPECT_TRUE(port_.calls.empty());
}

TEST_F(SerialSettingsTest, HostSettingsPassThePortsResultBack) {
  enable_command_log();
  EXPECT_EQ(K_Set_Prncomport_PC(15, 7, 2, 2, 1, 1, 1), 0);
  // A byte size of 0 is accepted and passed on as it is, although 6 and 9 are refused.
  EXPECT_EQ(K_Set_Prncomport_PC(0, 0, 0, 0, 0, 0, 0), 0);
  // The port library's own error is returned as the matching code of this library. No box is
  // shown, because the arguments were valid and the failure came from the port.
  port_.serial_result = KOVAPORT_E_SERIAL_SETTINGS;
  EXPECT_EQ(K_Set_Prncomport_PC(6, 8, 1, 1, 0, 1, 0), KOVA_E_PORT_SERIAL_SETTINGS);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"serial 15 7 2 2 1 1 1", "serial 0 0 0 0 0 0 0",
                                                   "serial 6 8 1 1 0 1 0"}));
  EXPECT_TRUE(boxes_.empty());
  // Only the first entry is compared, as a prefix, because the later calls are logged behind it.
  const std::string first_entry =
      "K_Set_Prncomport_PC()\r\n\tnBaudRate: 15\r\n\tnByteSize: 7\r\n\tnParity: 2\r\n"
      "\tnStopBits: 2\r\n\tnDsr: 1\r\n\tnCts: 1\r\n\tnXonXoff: 1\r\n";
  EXPECT_EQ(command_log().substr(0, first_entry.size()), first_entry);
}

}  // namespace
}  // namespace winkova::test
