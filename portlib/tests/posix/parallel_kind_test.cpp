// Kinds 1 to 3 and PortOpenNumber: the parallel printer nodes lp0, lp1, ... under the device
// root, here a pseudo-terminal and a FIFO standing where the nodes would be.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "device_roots.h"
#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

class ParallelKind : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    ASSERT_EQ(symlink(printer_.node().c_str(), dev_.path("lp0").c_str()), 0);
    kovaport::testing::set_device_root(dev_.root());
  }
  void TearDown() override {
    PortTest::TearDown();
    kovaport::testing::set_device_root("");
  }
  uint32_t write(const std::string& bytes) {
    return PortWrite(1, static_cast<uint32_t>(bytes.size()), bytes.data(), 1);
  }
  TempDir dev_;
  PseudoTerminal printer_;
};

TEST_F(ParallelKind, PortNumberAndKindReachTheSameNode) {
  ASSERT_EQ(PortOpenNumber(1, 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(write("N\r\nP1\r\n"), 7u);
  EXPECT_EQ(printer_.take(7), "N\r\nP1\r\n");
  // The name of a parallel kind is ignored.
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_LPT1, "/elsewhere", 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(write("N\r\n"), 3u);
  EXPECT_EQ(printer_.take(3), "N\r\n");
}

TEST_F(ParallelKind, FifoAsTheSecondPort) {
  ASSERT_EQ(mkfifo(dev_.path("lp1").c_str(), 0600), 0);
  const int reader = open(dev_.path("lp1").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_LPT2, nullptr, 0, 0, 0, 0, 0, 0, 0, 1), 0);
  // The write returns once the reader has taken the bytes.
  std::string got;
  std::thread take = read_on_a_thread(reader, got, 3);
  EXPECT_EQ(PortWrite(1, 3, "N\r\n", 0), 3u);
  take.join();
  EXPECT_EQ(got, "N\r\n");
  close(reader);
}

TEST_F(ParallelKind, MissingNodeAndBadNumbersFail) {
  EXPECT_EQ(PortOpenNumber(3, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
  EXPECT_NE(messages.back().find(dev_.path("lp2")), std::string::npos) << messages.back();
  EXPECT_EQ(PortOpenNumber(5, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
  EXPECT_NE(messages.back().find(dev_.path("lp4")), std::string::npos) << messages.back();
  EXPECT_EQ(PortOpenNumber(0, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_BAD_NAME);
  EXPECT_EQ(PortOpenNumber(-1, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_BAD_NAME);
  EXPECT_EQ(messages.back().rfind("PortOpenNumber()|", 0), 0u) << messages.back();
}

}  // namespace
}  // namespace kovaport::test
