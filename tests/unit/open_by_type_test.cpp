// Opening by port type, by USB printer number and by network printer number.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using OpenByTypeTest = LibraryTest;

// The first three fields are the arguments of K_CreatePort(); the other three are what the open
// must leave behind: the call recorded by the port, the stored selection and the mode flag of a
// later write.
struct PortTypeCase {
  int type;
  int port;
  const char* filename;
  std::string open_call;
  int selection;
  int write_mode;  // of the jobs on this connection
};

TEST_F(OpenByTypeTest, EachPortTypeOpensItsKindAndStoresItsSelection) {
  const std::vector<PortTypeCase> cases = {
      {0, 9, "/dev/usb/lp0", "open 0 /dev/usb/lp0", 1, 1},
      {1, 2, "ignored", "open_number 2", 1, 1},
      {2, 3, "/dev/ttyUSB0", "open 3 /dev/ttyUSB0", 4, 0},
      {3, 0, "label.prn", "open 10 label.prn", 1, 1},
      {4, 0, "2", "open 11 2", 1, 1},
      {5, 0, "10.0.0.7:9100", "open 13 10.0.0.7:9100", 1, 1},
      {6, 0, nullptr, "open 12 (null)", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("nPortType " + std::to_string(c.type));
    port_.calls.clear();
    port_.writes.clear();
    ASSERT_EQ(K_CreatePort(c.type, c.port, c.filename), 0);
    const std::vector<std::string> expected = {"timeouts", c.open_call, "process_dialog on"};
    EXPECT_EQ(port_.calls, expected);
    EXPECT_EQ(state().selection, c.selection);
    ASSERT_EQ(K_Print_Out(1), 0);
    ASSERT_EQ(port_.writes.size(), 1u);
    EXPECT_EQ(port_.writes[0].mode, c.write_mode);
  }
  EXPECT_TRUE(boxes_.empty());
}

// Data is queued and a label line added first, so that the empty buffers after the second open
// prove a reset and not just a fresh start. A variable count of -1 stands for a label without
// counters.
TEST_F(OpenByTypeTest, OpenResetsThePreviousLabelAndPrimesTheHeader) {
  open_connection();
  ASSERT_EQ(K_WriteData(0, "abc", 3), 0);
  ASSERT_EQ(K_ResetPrinter(), 0);
  K_Set_CommTimeout(100, 5000);
  ASSERT_EQ(K_CreatePort(3, 0, "next.prn"), 0);
  EXPECT_EQ(header(), "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n");
  EXPECT_EQ(body(), "");
  EXPECT_EQ(output(), "");
  EXPECT_EQ(state().job_counter, 0);
  EXPECT_EQ(state().variable_count, -1);
  ASSERT_EQ(port_.timeouts.size(), 1u);
  // The two values from K_Set_CommTimeout() arrive in the third and fifth places, 100 and 5000.
  EXPECT_EQ(port_.timeouts[0], (std::vector<int>{0, 0, 100, 1000, 5000}));
}

TEST_F(OpenByTypeTest, FailedOpenWarnsAndReturnsThePortsCode) {
  K_Set_ProcessDlg(0);
  port_.calls.clear();
  port_.open_result = KOVAPORT_E_REFUSED;
  EXPECT_EQ(K_CreatePort(5, 0, "127.0.0.1:1"), KOVA_E_PORT_REFUSED);
  EXPECT_EQ(port_.calls,
            (std::vector<std::string>{"timeouts", "open 13 127.0.0.1:1", "process_dialog off"}));
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_CreatePort()", "The port open failed.", 0}}));
  EXPECT_EQ(header(), "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n");
}

// A type without a connection must not pass for an open port: it opens nothing, keeps the
// selection, leaves no earlier connection open and fails as the port fails an unknown kind.
TEST_F(OpenByTypeTest, TypeOutsideTheTableOpensNothingAndFails) {
  for (const int type : {7, -1, 13, INT_MIN}) {
    SCOPED_TRACE("nPortType " + std::to_string(type));
    open_connection(2);
    EXPECT_EQ(K_CreatePort(type, 1, "x"), KOVA_E_PORT_UNSUPPORTED_KIND);
    EXPECT_EQ(port_.calls, (std::vector<std::string>{"timeouts", "close", "process_dialog on"}));
    EXPECT_EQ(state().selection, 2);
    EXPECT_EQ(header(), "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n");
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_CreatePort()", "The port open failed.", 0}}));
  }
}

TEST_F(OpenByTypeTest, HeaderThatCannotBeAllocatedStopsBeforeThePort) {
  testing::set_buffer_limit(100);
  EXPECT_EQ(K_CreatePort(3, 0, "label.prn"), KOVA_E_OPEN_MEMORY);
  EXPECT_TRUE(port_.calls.empty());
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_CreatePort()", "Memory allocation fail.", 0}}));
}

TEST_F(OpenByTypeTest, UsbAndNetworkNumbersOutsideTheLastCountFailWithoutBox) {
  port_.usb_names = {"A", "B"};
  port_.net_names = {"N"};
  port_.net_addresses = {"10.0.0.1"};
  // Nothing counted yet: every number is outside.
  EXPECT_EQ(K_CreateUSBPort(1), KOVA_E_USB_NUMBER);
  EXPECT_EQ(K_CreateNetPort(1), KOVA_E_NET_NUMBER);
  K_GetUSBBufferLen();
  K_GetNetPrinterBufferLen();
  port_.calls.clear();
  for (const int n : {0, 3, -1, INT_MIN, INT_MAX})
    EXPECT_EQ(K_CreateUSBPort(n), KOVA_E_USB_NUMBER) << n;
  for (const int n : {0, 2, -1}) EXPECT_EQ(K_CreateNetPort(n), KOVA_E_NET_NUMBER) << n;
  EXPECT_TRUE(port_.calls.empty());
  EXPECT_TRUE(boxes_.empty());
}

// A USB open is passed on to K_CreatePort() as type 4 with the number written as text in the file
// name. The log therefore holds two entries, the outer call first.
TEST_F(OpenByTypeTest, UsbOpenLogsItselfThenTheOpenByType) {
  port_.usb_names = {"Maker A", "Maker B"};
  // The count has to be taken before the open; without it, number 2 would be refused with 4002.
  ASSERT_EQ(K_GetUSBBufferLen(), 15);
  port_.calls.clear();
  enable_command_log();
  ASSERT_EQ(K_CreateUSBPort(2), 0);
  EXPECT_EQ(port_.calls_starting("open"), (std::vector<std::string>{"open 11 2"}));
  EXPECT_EQ(command_log(),
            "K_CreateUSBPort()\r\n\tnPort: 2\r\n"
            "K_CreatePort()\r\n\tnPortType: 4\r\n\tnPort: 0\r\n\tfilename: 2\r\n");
}

TEST_F(OpenByTypeTest, NetworkOpenUsesThePortsAddressText) {
  port_.net_names = {"Front desk", "Dock"};
  port_.net_addresses = {"192.168.1.20:9100", "dock.local:9100"};
  ASSERT_GT(K_GetNetPrinterBufferLen(), 0);
  port_.calls.clear();
  enable_command_log();
  ASSERT_EQ(K_CreateNetPort(2), 0);
  EXPECT_EQ(port_.calls,
            (std::vector<std::string>{"net_address 1 20", "timeouts", "open 13 dock.local:9100",
                                      "process_dialog on"}));
  EXPECT_EQ(command_log(),
            "K_CreateNetPort()\r\n\tnPort: 2\r\n"
            "K_CreatePort()\r\n\tnPortType: 5\r\n\tnPort: 0\r\n\tfilename: dock.local:9100\r\n");
}

// The 20-byte area holds 19 characters; a longer address is fetched whole, never cut.
TEST_F(OpenByTypeTest, NetworkAddressLongerThanTheAreaIsOpenedWhole) {
  // 19 characters and the closing zero fill the 20 bytes exactly, which makes this the longest
  // address that fits.
  const std::string fits(19, 'a');
  // This address has 27 characters and cannot fit the area.
  const std::string v6 = "[fd12:3456:789a:1::42]:9100";
  port_.net_names = {"fits", "v6"};
  port_.net_addresses = {fits, v6};
  K_GetNetPrinterBufferLen();
  port_.calls.clear();
  ASSERT_EQ(K_CreateNetPort(1), 0);
  EXPECT_EQ(port_.calls_starting("open"), (std::vector<std::string>{"open 13 " + fits}));
  // An address that just fits is fetched once; a second fetch here would mean that the limit is
  // off by one.
  EXPECT_EQ(port_.calls_starting("net_address").size(), 1u);
  port_.calls.clear();
  ASSERT_EQ(K_CreateNetPort(2), 0);
  EXPECT_EQ(port_.calls_starting("open"), (std::vector<std::string>{"open 13 " + v6}));
}

}  // namespace
}  // namespace winkova::test
