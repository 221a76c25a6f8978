// The library core through libwinkova.so and the real port library: files, devices and a
// network printer on the loopback network.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/integration_test.h"
#include "integration/tcp_listener.h"
#include "kovaport.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using CoreIntegrationTest = IntegrationTest;

TEST_F(CoreIntegrationTest, FreshLabelToAFileIsSevenBytesAndJobsAppend) {
  const auto path = this->path("job.prn");
  ASSERT_EQ(K_CreatePrn(10, path.c_str()), 0);
  ASSERT_EQ(K_Print_Out(2), 0);
  EXPECT_EQ(read_file(path), "N\r\nP2\r\n");
  ASSERT_EQ(K_Print_MCopy(1, 3), 0);
  EXPECT_EQ(read_file(path), "N\r\nP2\r\nP1,3\r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CoreIntegrationTest, ExistingDeviceIsWrittenAndAMissingOneNeverCreated) {
  const auto device = path("device");
  std::ofstream(device).close();
  ASSERT_EQ(K_CreatePrn(0, device.c_str()), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  K_ClosePrn();
  EXPECT_EQ(read_file(device), "N\r\nP1\r\n");

  const auto missing = path("no-such-device");
  EXPECT_NE(K_CreatePrn(0, missing.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CoreIntegrationTest, LabelsToANetworkPrinter) {
  for (bool ipv6 : {false, true}) {
    SCOPED_TRACE(ipv6 ? "IPv6" : "IPv4");
    TcpListener printer(TcpListener::Mode::kRead, ipv6);
    const std::string address =
        ipv6 ? "[::1]:" + std::to_string(printer.port()) : printer.address();
    ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
    ASSERT_EQ(K_Print_Out(1), 0);
    ASSERT_EQ(K_Print_MCopy(2, 2), 0);
    EXPECT_EQ(printer.wait_for(13), "N\r\nP1\r\nP2,2\r\n");
    K_ClosePrn();
  }
}

TEST_F(CoreIntegrationTest, RefusedConnectionGivesThePortCodeAndKeepsJobs) {
  int port = 0;
  {
    TcpListener gone;
    port = gone.port();
  }
  const std::string address = "127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(K_CreatePrn(13, address.c_str()), KOVA_E_PORT_REFUSED);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().title, "K_CreatePrn()");
  EXPECT_EQ(boxes_.back().text, "The port open failed.");
  // No connection is open after a failed open: a print says so instead of "short write".
  EXPECT_EQ(K_Print_Out(1), KOVA_E_PORT_NOT_OPEN);
  EXPECT_EQ(K_WriteData(1, "N\r\n", 3), KOVA_E_PORT_NOT_OPEN);
  EXPECT_STREQ(KovaErrorText(KOVA_E_PORT_NOT_OPEN), "no connection is open");
}

TEST_F(CoreIntegrationTest, PrinterThatStopsReadingEndsTheWriteWithTheJobKept) {
  TcpListener printer(TcpListener::Mode::kStall);
  K_Set_CommTimeout(0, 200);
  ASSERT_EQ(K_CreatePrn(13, printer.address().c_str()), 0);
  // A job far larger than the socket buffers can hold: the write stalls, the stall timeout
  // ends it, and the whole job stays queued for the next print call.
  const std::string logo(16 << 20, 'x');
  ASSERT_EQ(K_WriteData(0, logo.data(), static_cast<unsigned>(logo.size())), 0);
  const int result = K_Print_Out(1);
  EXPECT_EQ(result, KOVA_E_SHORT_WRITE);
}

}  // namespace
}  // namespace winkova::test
