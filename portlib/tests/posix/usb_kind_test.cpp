// Kind 11 and the USB enumeration over a fake sysfs tree laid out as the kernel's USB printer
// driver lays it out, with a pseudo-terminal as a printer's node.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "device_roots.h"
#include "endpoints.h"
#include "kovaport.h"
#include "usb_enumeration.h"

namespace kovaport::test {
namespace {

namespace fs = std::filesystem;

class UsbKind : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    fs::create_directories(dir_.path("sys/class/usbmisc"));
    fs::create_directories(dir_.path("dev/usb"));
    kovaport::testing::set_sysfs_root(dir_.path("sys"));
    kovaport::testing::set_device_root(dir_.path("dev"));
  }
  void TearDown() override {
    PortTest::TearDown();
    kovaport::testing::set_sysfs_root("");
    kovaport::testing::set_device_root("");
    PortUSBCount();
  }

  // A printer lpN on USB device `usb`: its class entry links to the driver's folder under
  // the printer interface, whose parent is the USB device with its strings.
  void add_printer(int number, const std::string& device_id, const std::string& manufacturer,
                   const std::string& product, bool with_node = true,
                   const std::string& serial = "") {
    const std::string lp = "lp" + std::to_string(number);
    const fs::path usb = dir_.path("sys/devices/usb1/1-" + std::to_string(number));
    const fs::path interface = usb / ("1-" + std::to_string(number) + ":1.0");
    fs::create_directories(interface / "usbmisc" / lp);
    fs::create_directory_symlink(interface, interface / "usbmisc" / lp / "device");
    fs::create_directory_symlink(interface / "usbmisc" / lp, dir_.path("sys/class/usbmisc/" + lp));
    if (!device_id.empty()) write_file((interface / "ieee1284_id").string(), device_id);
    if (!manufacturer.empty()) write_file((usb / "manufacturer").string(), manufacturer + "\n");
    if (!product.empty()) write_file((usb / "product").string(), product + "\n");
    if (!serial.empty()) write_file((usb / "serial").string(), serial + "\n");
    if (with_node) write_file(dir_.path("dev/usb/" + lp), "");
  }

  std::string name(int index) {
    char buffer[300];
    PortUSBName(index, buffer, sizeof buffer);
    return buffer;
  }
  std::string path(int index) {
    char buffer[300];
    PortUSBPath(index, buffer, sizeof buffer);
    return buffer;
  }

  TempDir dir_;
};

TEST_F(UsbKind, PrintersAreNamedFromTheirDeviceIdOrTheirUsbStrings) {
  add_printer(10, "", "", "", false);
  add_printer(0, "MFG:Acme;CMD:KOVA;MDL:LB 4000;CLS:PRINTER;", "Ignored", "Ignored");
  add_printer(1, "MANUFACTURER:Kova Systems;MODEL:K-4\n;", "", "");
  add_printer(3, "CMD:KOVA;", "Label Co", "Desk Printer");
  add_printer(4, "", "Label Co", "Label Co DP-2");
  write_file(dir_.path("dev/usb/lp7"), "");  // a node the sysfs tree does not know
  ASSERT_EQ(PortUSBCount(), 6);
  const std::string names[] = {
      "Acme LB 4000", "Kova Systems K-4", "Label Co Desk Printer", "Label Co DP-2", "lp7", "lp10"};
  const char* nodes[] = {"lp0", "lp1", "lp3", "lp4", "lp7", "lp10"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(name(i), names[i]) << i;
    EXPECT_EQ(path(i), dir_.path("dev/usb/") + nodes[i]) << i;
  }
  EXPECT_EQ(name(-1),
            "Acme LB 4000\nKova Systems K-4\nLabel Co Desk Printer\nLabel Co DP-2\n"
            "lp7\nlp10");
  EXPECT_EQ(name(6), "");
  EXPECT_EQ(name(-2), "");
}

TEST_F(UsbKind, TextsFitTheCallersBuffer) {
  add_printer(0, "MFG:Acme;MDL:LB 4000;", "", "");
  add_printer(1, "MFG:Kova;MDL:K-4;", "", "");
  ASSERT_EQ(PortUSBCount(), 2);
  EXPECT_EQ(PortUSBName(-1, nullptr, 0), 21);
  EXPECT_EQ(PortUSBName(1, nullptr, 0), 8);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(PortUSBName(1, buffer, 5), 8);
  EXPECT_STREQ(buffer, "Kova");
  EXPECT_EQ(buffer[5], '#');
  EXPECT_EQ(PortUSBName(1, buffer, 0), 8);
  EXPECT_EQ(buffer[0], 'K');
  // The list stays that of the last count.
  add_printer(2, "MFG:Late;", "", "");
  EXPECT_EQ(PortUSBName(2, nullptr, 0), 0);
}

TEST_F(UsbKind, NoPrintersWhenTheDriverExposesNone) {
  kovaport::testing::set_sysfs_root(dir_.path("nothing"));
  kovaport::testing::set_device_root(dir_.path("nothing"));
  EXPECT_EQ(PortUSBCount(), 0);
  EXPECT_EQ(PortUSBName(-1, nullptr, 0), 0);
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_USB, "1", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
}

TEST_F(UsbKind, OpenByNumberReachesThePrintersNode) {
  PseudoTerminal printer;
  add_printer(0, "MFG:Acme;MDL:A;", "", "", false);
  add_printer(1, "MFG:Acme;MDL:B;", "", "", false);
  ASSERT_EQ(symlink(printer.node().c_str(), dir_.path("dev/usb/lp1").c_str()), 0);
  ASSERT_EQ(PortUSBCount(), 2);
  PortSetTimeouts(0, 0, 2000, 1000, 30000);
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_USB, "2", 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(PortWrite(1, 7, "N\r\nP1\r\n", 1), 7u);
  EXPECT_EQ(printer.take(7), "N\r\nP1\r\n");
  printer.send("READY\r\n");
  char answer[16];
  EXPECT_EQ(PortRead(answer, sizeof answer), 7);

  struct {
    const char* name;
    int code;
  } const failures[] = {
      {"1", KOVAPORT_E_NOT_FOUND},  // counted, but its node is missing
      {"3", KOVAPORT_E_NOT_FOUND},         {"0", KOVAPORT_E_BAD_NAME},
      {"-1", KOVAPORT_E_BAD_NAME},         {"x", KOVAPORT_E_BAD_NAME},
      {"1 ", KOVAPORT_E_BAD_NAME},         {"99999999999", KOVAPORT_E_BAD_NAME},
      {nullptr, KOVAPORT_E_NAME_REQUIRED},
  };
  for (const auto& failure : failures) {
    EXPECT_EQ(PortOpen(KOVAPORT_KIND_USB, failure.name, 0, 0, 0, 0, 0, 0, 0, 1), failure.code)
        << (failure.name ? failure.name : "(null)");
  }
}

TEST_F(UsbKind, OpenBySerialNumberFindsThePrinterWhereverItIsInTheList) {
  PseudoTerminal printer;
  add_printer(1, "MFG:Acme;MDL:A;SN:A-1;", "", "", true);
  add_printer(2, "MFG:Acme;MDL:B;SN:ignored;", "", "", false, "B-2");
  ASSERT_EQ(symlink(printer.node().c_str(), dir_.path("dev/usb/lp2").c_str()), 0);
  ASSERT_EQ(PortUSBCount(), 2);
  char serial[16];
  PortUSBSerial(0, serial, sizeof serial);
  EXPECT_STREQ(serial, "A-1");  // from the device ID when the USB device has no serial string
  PortUSBSerial(1, serial, sizeof serial);
  EXPECT_STREQ(serial, "B-2");
  // A printer plugged in later comes first in the list; the serial number still finds B.
  add_printer(0, "MFG:Acme;MDL:New;", "", "");
  PortSetTimeouts(0, 0, 2000, 1000, 30000);
  ASSERT_EQ(PortOpenDestination("usb:serial=B-2"), 0);
  EXPECT_EQ(PortWrite(1, 7, "N\r\nP1\r\n", 1), 7u);
  EXPECT_EQ(printer.take(7), "N\r\nP1\r\n");
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_USB, "serial=C-3", 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_NOT_FOUND);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("'C-3' (of 3 connected)"), std::string::npos) << messages.back();
}

TEST(UsbDeviceId, NameIsManufacturerAndModelOfTheId) {
  struct {
    const char* id;
    const char* name;
  } const cases[] = {
      {"MFG:Acme;MDL:LB 4000;", "Acme LB 4000"},
      {"mfg:Acme;mdl:X;", "Acme X"},
      {"MDL:Only Model;", "Only Model"},
      {"MFG:Acme;MDL:Acme X1;", "Acme X1"},
      {"MFG: Acme \t;MDL:Two\r\nLines;", "Acme Two Lines"},
      {"CMD:KOVA;CLS:PRINTER;", ""},
      {"MFG", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(name_from_device_id(c.id), c.name) << c.id;
}

TEST(UsbDeviceId, SerialNumberIsTheSnFieldElseSernOrSerialNumber) {
  EXPECT_EQ(serial_from_device_id("MFG:Acme;SN: K4-7 ;"), "K4-7");
  EXPECT_EQ(serial_from_device_id("SERN:9;SN:8;"), "8");
  EXPECT_EQ(serial_from_device_id("serialnumber:X;"), "X");
  EXPECT_EQ(serial_from_device_id("MFG:Acme;MDL:A;"), "");
}

}  // namespace
}  // namespace kovaport::test
