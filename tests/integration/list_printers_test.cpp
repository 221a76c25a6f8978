// The example that lists the printers and prints a test label to one chosen by number, run
// against USB printers of a private /sys and /dev tree (the program inherits the test's view).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "integration/run_program.h"
#include "integration/usb_printer_tree.h"

namespace winkova::test {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ListPrinters, ListsTheUsbPrintersAndPrintsToTheOneChosen) {
  UsbPrinterTree usb;
  if (!usb.unavailable().empty()) GTEST_SKIP() << usb.unavailable();
  usb.add(0, "MFG:Acme;MDL:LP 2844;");
  usb.add(3, "MFG:Kova;MDL:K-4;");
  int status = -1;
  const std::string listed = run(WINKOVA_LIST_PRINTERS, status);
  EXPECT_EQ(status, 0);
  // The network part depends on the printers DNS-SD finds around.
  EXPECT_EQ(listed.substr(0, listed.find("Network printers:")),
            "USB printers:\n"
            "   1  Acme LP 2844  (/dev/usb/lp0)\n"
            "   2  Kova K-4  (/dev/usb/lp3)\n");

  const std::string said = run(std::string(WINKOVA_LIST_PRINTERS) + " usb 2", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, "list_printers: test label printed to USB printer 2\n");
  const std::string job = contents(UsbPrinterTree::node(3));
  EXPECT_EQ(job.substr(0, 3), "N\r\n");
  EXPECT_NE(job.find("\"USB printer 2\"\r\n"), std::string::npos) << job;
  EXPECT_TRUE(job.ends_with("P1\r\n")) << job;
  EXPECT_EQ(contents(UsbPrinterTree::node(0)), "");

  run(std::string(WINKOVA_LIST_PRINTERS) + " usb 3 2>/dev/null", status);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace winkova::test
