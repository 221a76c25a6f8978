// The USB and network printer lists and one USB printer's name and path.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using EnumerationTest = LibraryTest;

// The two families behave alike; each case names one family's exports and fake lists.
struct Family {
  const char* name;
  int(WINKOVA_CALL* buffer_len)();
  int(WINKOVA_CALL* enumerate)(char*);
  int no_list;
  std::vector<std::string> FakePort::*names;
  int32_t LibraryState::*count;
  const char* count_call;
  const char* name_call;
};

const std::vector<Family> kFamilies = {
    {"USB", K_GetUSBBufferLen, K_EnumUSB, KOVA_E_USB_LIST, &FakePort::usb_names,
     &LibraryState::usb_device_count, "usb_count", "usb_name"},
    {"network", K_GetNetPrinterBufferLen, K_EnumNetPrinter, KOVA_E_NET_LIST, &FakePort::net_names,
     &LibraryState::net_printer_count, "net_count", "net_name"},
};

TEST_F(EnumerationTest, BufferLengthCountsAfreshAndMeasuresTheList) {
  for (const auto& f : kFamilies) {
    SCOPED_TRACE(f.name);
    port_.*f.names = {"Alpha", "Beta 2"};
    port_.calls.clear();
    EXPECT_EQ(f.buffer_len(), 12);  // "Alpha\nBeta 2"
    EXPECT_EQ(state().*f.count, 2);
    EXPECT_EQ(port_.calls,
              (std::vector<std::string>{f.count_call, std::string(f.name_call) + " -1 0"}));
    // A printer gone since: the count follows, and no list is asked for.
    (port_.*f.names).clear();
    port_.calls.clear();
    EXPECT_EQ(f.buffer_len(), 0);
    EXPECT_EQ(state().*f.count, 0);
    EXPECT_EQ(port_.calls, (std::vector<std::string>{f.count_call}));
  }
}

TEST_F(EnumerationTest, EnumerateFillsExactlyLengthPlusOneBytes) {
  for (const auto& f : kFamilies) {
    SCOPED_TRACE(f.name);
    port_.*f.names = {"Alpha", "Beta 2"};
    const int n = f.buffer_len();
    port_.calls.clear();
    std::string buffer(static_cast<size_t>(n) + 8, '#');
    ASSERT_EQ(f.enumerate(buffer.data()), 0);
    EXPECT_EQ(buffer, std::string("Alpha\nBeta 2") + '\0' + "#######");
    // The list is measured again, but the count is neither asked for nor changed.
    EXPECT_EQ(port_.calls, (std::vector<std::string>{std::string(f.name_call) + " -1 0",
                                                     std::string(f.name_call) + " -1 13"}));
    EXPECT_EQ(state().*f.count, 2);
  }
}

TEST_F(EnumerationTest, EnumerateWithoutListOrBufferFailsWithoutBox) {
  for (const auto& f : kFamilies) {
    SCOPED_TRACE(f.name);
    char buffer[16] = "untouched";
    (port_.*f.names).clear();
    EXPECT_EQ(f.enumerate(buffer), f.no_list);
    EXPECT_STREQ(buffer, "untouched");
    port_.*f.names = {"Alpha"};
    EXPECT_EQ(f.enumerate(nullptr), f.no_list);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(EnumerationTest, EnumerationCallsAreLoggedWithTheBufferAddress) {
  enable_command_log();
  K_GetUSBBufferLen();
  K_EnumNetPrinter(nullptr);
  EXPECT_EQ(command_log(), "K_GetUSBBufferLen()\r\nK_EnumNetPrinter()\r\n\tpbuf address: 0x0\r\n");
}

class DeviceInfoTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    port_.usb_names = {"Maker One", "Maker Two"};        // 9 characters each
    port_.usb_paths = {"/dev/usb/lp0", "/dev/usb/lp1"};  // 12 characters each
    K_GetUSBBufferLen();
    port_.calls.clear();
  }
};

// A text is written only when it fits the given length with its terminator; the caller tells
// a filled buffer by its length having changed.
TEST_F(DeviceInfoTest, EachTextIsFilledOnlyWhenItFits) {
  struct Case {
    int name_len, path_len;
    const char* name_after;  // "" when the buffer stays untouched
    int name_len_after;
    const char* path_after;
    int path_len_after;
  };
  const std::vector<Case> cases = {
      {10, 13, "Maker Two", 9, "/dev/usb/lp1", 12},  // one more than each length: filled
      {9, 12, "", 9, "", 12},                        // equal to each length: untouched
      {64, 5, "Maker Two", 9, "", 5},                // each text on its own
      {0, -1, "", 0, "", -1},                        // nothing fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.name_len) + "/" + std::to_string(c.path_len));
    char name[64] = {}, path[64] = {};
    int name_len = c.name_len, path_len = c.path_len;
    ASSERT_EQ(K_GetUSBDeviceInfo(2, name, &name_len, path, &path_len), 0);
    EXPECT_STREQ(name, c.name_after);
    EXPECT_EQ(name_len, c.name_len_after);
    EXPECT_STREQ(path, c.path_after);
    EXPECT_EQ(path_len, c.path_len_after);
  }
}

TEST_F(DeviceInfoTest, NullLengthSkipsItsTextAndNullBufferIsNeverWritten) {
  char path[32] = {};
  int path_len = 32;
  ASSERT_EQ(K_GetUSBDeviceInfo(1, nullptr, nullptr, path, &path_len), 0);
  EXPECT_STREQ(path, "/dev/usb/lp0");
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"usb_path 0 0", "usb_path 0 32"}));
  int name_len = 32;
  ASSERT_EQ(K_GetUSBDeviceInfo(1, nullptr, &name_len, nullptr, nullptr), 0);
  EXPECT_EQ(name_len, 32);
}

TEST_F(DeviceInfoTest, NumberOutsideTheCountFailsAndIsLogged) {
  enable_command_log();
  char name[16] = {};
  int name_len = 16;
  EXPECT_EQ(K_GetUSBDeviceInfo(3, name, &name_len, nullptr, nullptr), KOVA_E_USB_NUMBER);
  EXPECT_EQ(K_GetUSBDeviceInfo(0, name, &name_len, nullptr, nullptr), KOVA_E_USB_NUMBER);
  EXPECT_EQ(name_len, 16);
  EXPECT_TRUE(port_.calls.empty());
  EXPECT_TRUE(boxes_.empty());
  char address[32];
  std::snprintf(address, sizeof address, "%" PRIXPTR, reinterpret_cast<uintptr_t>(name));
  const std::string entry = std::string("K_GetUSBDeviceInfo()\r\n\tnPort: 3\r\n") +
                            "\tpDeviceName address: 0x" + address + "\r\n" +
                            "\tpDeviceNameLen: 16\r\n\tpDevicePath address: 0x0\r\n" +
                            "\tpDevicePathLen: (NULL)\r\n";
  EXPECT_EQ(command_log().substr(0, entry.size()), entry);
}

}  // namespace
}  // namespace winkova::test
