// Kind 13: raw TCP to a printer on the loopback, over IPv4 and IPv6.
#include <chrono>
#include <cstdio>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

class NetworkKind : public PortTest {
 protected:
  int open(const std::string& name) {
    return PortOpen(KOVAPORT_KIND_NETWORK, name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  uint32_t write(const std::string& bytes, int mode, uint16_t job = 1) {
    return PortWrite(job, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
};

class EachAddressFamily : public NetworkKind, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachAddressFamily, JobsArriveInOrderInBothWriteModes) {
  FakePrinter printer(GetParam());
  ASSERT_EQ(open(printer.name()), 0);
  EXPECT_EQ(write("N\r\nP1\r\n", 1, 1), 7u);
  EXPECT_EQ(write("N\r\nP2\r\n", 0, 2), 7u);
  PortClose();
  EXPECT_EQ(printer.received(1), std::vector<std::string>{"N\r\nP1\r\nN\r\nP2\r\n"});
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Loopback, EachAddressFamily, ::testing::Values("127.0.0.1", "::1"));

TEST_F(NetworkKind, ReadGivesTheAnswerWithinItsBoundAndWaitsOnlyTheReadTimeout) {
  FakePrinter printer("127.0.0.1", {.reply = "READY\r\n"});
  PortSetTimeouts(0, 0, 2000, 1000, 30000);
  ASSERT_EQ(open(printer.name()), 0);
  ASSERT_EQ(write("STATUS?\r\n", 1), 9u);
  char answer[16] = {};
  EXPECT_EQ(PortRead(answer, 3), 3);
  EXPECT_EQ(std::string(answer, 3), "REA");
  EXPECT_EQ(PortRead(answer, sizeof answer), 4);
  EXPECT_EQ(std::string(answer, 4), "DY\r\n");

  PortSetTimeouts(0, 0, 50, 1000, 30000);
  ASSERT_EQ(open(printer.name()), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PortRead(answer, sizeof answer), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(NetworkKind, ConnectionClosedInTheMiddleOfAJobGivesAShortCountAndTheRetryGoesWhole) {
  // A job too big for the socket's queue fails in the middle of sending; a smaller one is
  // queued whole and the reset comes while the write waits for the printer to take it. In
  // both write modes the count leaves out what the printer never acknowledged.
  struct Case {
    size_t size, close_after;
  };
  for (const Case c : {Case{size_t{8} << 20, 1000}, Case{size_t{200} << 10, 1000},
                       Case{size_t{64} << 10, size_t{16} << 10}}) {
    for (const int mode : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.size) + " bytes, mode " + std::to_string(mode));
      messages.clear();
      FakePrinter printer("127.0.0.1", {.close_after = c.close_after});
      ASSERT_EQ(open(printer.name()), 0);
      const std::string job(c.size, 'j');
      EXPECT_LT(write(job, mode), job.size());
      EXPECT_NE(PortLastError(), 0);
      ASSERT_FALSE(messages.empty());
      EXPECT_EQ(messages.back().rfind("PortWrite()|", 0), 0u);
      EXPECT_EQ(messages.back().find("took no data"), std::string::npos)
          << "a reset is reported at once, not after the stall timeout: " << messages.back();

      const std::string next = "N\r\nP1\r\n";
      EXPECT_EQ(write(next, mode), next.size());
      PortClose();
      const std::vector<std::string> got = printer.received(2);
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0], job.substr(0, c.close_after));
      EXPECT_EQ(got[1], next);
    }
  }
}

TEST_F(NetworkKind, PrinterThatStopsReadingEndsTheWriteAfterTheStallTimeout) {
  FakePrinter printer("127.0.0.1", {.never_read = true});
  PortSetTimeouts(0, 0, 0, 1000, 200);
  ASSERT_EQ(open(printer.name()), 0);
  const std::string job(64 << 20, 'j');
  const uint32_t accepted = write(job, 0);
  EXPECT_GT(accepted, 0u);
  EXPECT_LT(accepted, job.size());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("took no data for 200 ms"), std::string::npos) << messages[0];
  // The count is what reached the printer: what still waited in the dropped connection's
  // queue is not counted as accepted.
  printer.resume();
  PortClose();
  const std::vector<std::string> got = printer.received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].size(), accepted);
}

TEST_F(NetworkKind, NoPrinterAtTheNextWriteGivesNothingAccepted) {
  auto printer =
      std::make_unique<FakePrinter>("127.0.0.1", FakePrinter::Behaviour{.close_after = 3});
  ASSERT_EQ(open(printer->name()), 0);
  EXPECT_EQ(write("N\r\n", 1), 3u);
  printer->received(1);
  printer.reset();
  EXPECT_EQ(write("N\r\n", 1), 0u);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_REFUSED);
}

}  // namespace
}  // namespace kovaport::test
