// Kinds 0, 1 and 10 on Windows: files, an existing file or device appended to, the parallel
// port LPT1 (mapped by the runner to a file of the host), and the USB kind through its seam.
#include "endpoints.h"
#include "kovaport.h"
#include "usb_devices.h"

namespace kovaport::test {
namespace {

// Sends small jobs through a port onto ordinary files, then closes it and compares the files byte
// for byte, so a job counts as delivered only if its bytes are there. The fixture gives each test
// a fresh folder and a short write call. The USB tests put files from that folder in place of the
// system's device list and undo this at teardown.
class FileKinds : public PortTest {
 protected:
  uint32_t write(const std::string& bytes, int mode = 1) {
    return PortWrite(1, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
  TempDir dir_;
};

TEST_F(FileKinds, JobsFollowEachOtherAfterWhatTheKindKeeps) {
  struct Case {
    int kind;
    const char* before;  // the file's content before the open, or null: no file
    const char* kept;    // what of it the kind keeps
  } cases[] = {
      {KOVAPORT_KIND_FILE, nullptr, ""},
      {KOVAPORT_KIND_FILE, "old job\r\n", ""},
      {KOVAPORT_KIND_DEVICE, "old job\r\n", "old job\r\n"},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.path("label.prn");
    // The cases share one path, so the previous case's file goes first and a null `before` really
    // means no file.
    std::remove(path.c_str());
    if (c.before) write_file(path, c.before);
    ASSERT_EQ(PortOpen(c.kind, path.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK) << c.kind;
    EXPECT_EQ(write("N\r\nA10,10,0,1,1,1,N,\"ONE\"\r\nP1\r\n"), 31u);
    // The explicit length matters: built from the literal alone, the string would end at its
    // leading zero byte and be empty.
    EXPECT_EQ(write(std::string("\0\x01\xff", 3), 0), 3u);
    PortClose();
    EXPECT_EQ(read_file(path), std::string(c.kept) + "N\r\nA10,10,0,1,1,1,N,\"ONE\"\r\nP1\r\n" +
                                   std::string("\0\x01\xff", 3))
        << c.kind;
  }
}

TEST_F(FileKinds, ExistingKindNeverCreatesAFile) {
  const std::string path = dir_.path("missing.prn");
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_DEVICE, path.c_str(), 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_NOT_FOUND);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_NOT_FOUND);
  EXPECT_TRUE(read_file(path).empty());
  // Counted before the next failing open, which may add a message of its own.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("missing.prn"), std::string::npos) << messages[0];
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_FILE, nullptr, 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_NAME_REQUIRED);
}

TEST_F(FileKinds, ParallelPortTakesTheJob) {
  REQUIRE_STAGED(lpt_file, "KOVAPORT_TEST_LPT1_FILE");
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_LPT1, nullptr, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK)
      << (messages.empty() ? "" : messages[0]);
  // The mapped file may hold earlier jobs, so only what follows this snapshot is this test's.
  const std::string before = read_file(host_path(lpt_file));
  EXPECT_EQ(write("N\r\nP1\r\n"), 7u);
  PortClose();
  EXPECT_EQ(read_file(host_path(lpt_file)), before + "N\r\nP1\r\n");
}

class UsbKind : public FileKinds {
 protected:
  void TearDown() override {
    // The list function holds references to the test's local strings, which are gone by now, so it
    // is removed before the count below lists devices again.
    testing::set_usb_devices(nullptr);
    PortUSBCount();
    FileKinds::TearDown();
  }
};

TEST_F(UsbKind, PrintersAreListedByTheirDeviceIdAndOpenedByNumber) {
  const std::string first = dir_.path("usb1"), second = dir_.path("usb2");
  write_file(first, "");
  write_file(second, "");
  testing::set_usb_devices([&] {
    return std::vector<UsbDevice>{
        {first, "MFG:Acme;MDL:Acme LP 2824;SN:A7;", "USB Printing Support"},
        {second, "", "Label\nPrinter"}};
  });
  ASSERT_EQ(PortUSBCount(), 2);
  char names[64] = {};
  // 12 characters, one separator and 13 characters make 26.
  EXPECT_EQ(PortUSBName(-1, names, sizeof names), 26);
  EXPECT_STREQ(names, "Acme LP 2824\nLabel Printer");
  char path[512] = {};
  // Indexes here start at 0 but the names given to PortOpen start at 1, so index 1 and "2" are the
  // same printer.
  PortUSBPath(1, path, sizeof path);
  EXPECT_EQ(path, second);
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_USB, "2", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK);
  EXPECT_EQ(write("N\r\nP1\r\n"), 7u);
  PortClose();
  EXPECT_EQ(read_file(second), "N\r\nP1\r\n");
  EXPECT_EQ(read_file(first), "");
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_USB, "3", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
}

TEST_F(UsbKind, SystemWithoutUsbPrintersListsNone) {
  EXPECT_EQ(PortUSBCount(), 0);
  EXPECT_EQ(PortUSBName(-1, nullptr, 0), 0);
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_USB, "1", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
}

}  // namespace
}  // namespace kovaport::test
