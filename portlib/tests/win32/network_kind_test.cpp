// Kind 13 on Windows: raw TCP through Winsock to printers on the loopback, and DNS-SD
// discovery on a system without it.
#include "endpoints.h"
#include "kovaport.h"
#include "openers.h"

namespace kovaport::test {
namespace {

class NetworkKind : public PortTest {
 protected:
  int open(const std::string& name) {
    return PortOpen(KOVAPORT_KIND_NETWORK, name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  uint32_t write(const std::string& bytes, int mode = 1) {
    return PortWrite(1, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
};

class EachAddressFamily : public NetworkKind, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachAddressFamily, JobsArriveInOrderInBothWriteModes) {
  FakePrinter printer(GetParam(), {});
  ASSERT_EQ(open(printer.name()), KOVAPORT_OK) << (messages.empty() ? "" : messages[0]);
  EXPECT_EQ(write("N\r\nP1\r\n", 1), 7u);
  EXPECT_EQ(write("N\r\nP2\r\n", 0), 7u);
  PortClose();
  EXPECT_EQ(printer.received(1), std::vector<std::string>{"N\r\nP1\r\nN\r\nP2\r\n"});
}

INSTANTIATE_TEST_SUITE_P(Loopback, EachAddressFamily, ::testing::Values("127.0.0.1", "::1"));

TEST_F(NetworkKind, PrinterClosingInTheMiddleOfAJobGetsItWholeOnTheNextWrite) {
  // The printer resets its first connection after 16 KiB and takes everything after that.
  FakePrinter printer("127.0.0.1", {16 * 1024, false, true});
  ASSERT_EQ(open(printer.name()), KOVAPORT_OK);
  const std::string job(4 * 1024 * 1024, 'a');
  EXPECT_LT(write(job), job.size());
  EXPECT_EQ(PortLastError(), KOVAPORT_E_IO);
  const std::string next = "N\r\nP1\r\n";
  EXPECT_EQ(write(job), job.size());
  EXPECT_EQ(write(next), next.size());
  PortClose();
  const std::vector<std::string> connections = printer.received(2);
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_EQ(connections[0], job.substr(0, 16 * 1024));
  EXPECT_TRUE(connections[1] == job + next) << connections[1].size() << " bytes";
}

TEST_F(NetworkKind, ConnectionClosedBetweenJobsIsOpenedAgainByTheNextWrite) {
  FakePrinter printer("127.0.0.1", {7});
  ASSERT_EQ(open(printer.name()), KOVAPORT_OK);
  EXPECT_EQ(write("N\r\nP1\r\n"), 7u);
  ASSERT_EQ(printer.received(1).size(), 1u);
  EXPECT_EQ(write("N\r\nP2\r\n"), 7u);
  PortClose();
  EXPECT_EQ(printer.received(2), (std::vector<std::string>{"N\r\nP1\r\n", "N\r\nP2\r\n"}));
}

TEST_F(NetworkKind, PrinterThatStopsReadingEndsTheWriteAfterTheStallTimeoutAndTakesItAfter) {
  FakePrinter printer("127.0.0.1", {0, true});
  PortSetTimeouts(0, 0, 0, 0, 500);
  ASSERT_EQ(open(printer.name()), KOVAPORT_OK);
  const std::string job(16 * 1024 * 1024, 'b');
  const int64_t start = now_ms();
  const uint32_t done = write(job, 0);
  const int64_t took = now_ms() - start;
  EXPECT_LT(done, job.size());
  EXPECT_EQ(PortLastError(), KOVAPORT_E_IO);
  EXPECT_GE(took, 400);
  EXPECT_LT(took, 5000);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("took no data for 500 ms"), std::string::npos) << messages.back();
  // Reading again, the printer gets the kept job whole on a new connection.
  printer.resume();
  ASSERT_EQ(printer.received(1).size(), 1u);
  EXPECT_EQ(write(job, 0), job.size());
  PortClose();
  const std::vector<std::string> connections = printer.received(2);
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_TRUE(connections[1] == job) << connections[1].size() << " bytes";
}

TEST_F(NetworkKind, LookupAndConnectShareTheConnectTimeout) {
  // A host name lookup that takes most of the timeout, then a printer that never answers: the
  // open gives up after the one timeout, not after the lookup and a whole timeout more; a
  // lookup slower than the timeout gives up at it.
  struct Case {
    int lookup_ms, code;
  };
  SilentListener printer;
  // A name, not an address, which is looked up at once without asking a name server.
  const std::string by_name = "localhost" + printer.name().substr(printer.name().find(':'));
  struct Undelay {
    ~Undelay() { testing::set_lookup_delay(0); }
  } undelay;
  for (const Case c : {Case{1500, KOVAPORT_E_TIMEOUT}, Case{3000, KOVAPORT_E_RESOLVE}}) {
    SCOPED_TRACE("a lookup of " + std::to_string(c.lookup_ms) + " ms");
    testing::set_lookup_delay(c.lookup_ms);
    PortSetTimeouts(0, 0, 0, 2000, 0);
    const int64_t start = now_ms();
    EXPECT_EQ(open(by_name), c.code);
    const int64_t took = now_ms() - start;
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 3000);
  }
}

TEST_F(NetworkKind, OpenFailuresGiveTheirCodes) {
  EXPECT_EQ(open("127.0.0.1:" + std::to_string(refused_port())), KOVAPORT_E_REFUSED);
  EXPECT_EQ(open("127.0.0.1:70000"), KOVAPORT_E_BAD_NAME);
  EXPECT_EQ(open("#1"), KOVAPORT_E_NOT_FOUND);
}

TEST_F(NetworkKind, DiscoveryWithoutTheSystemsInterfaceListsNoneAtOnce) {
  const int64_t start = now_ms();
  EXPECT_EQ(PortNetCount(), 0);
  EXPECT_LT(now_ms() - start, 5000);
  EXPECT_EQ(PortNetName(-1, nullptr, 0), 0);
  char address[20] = "x";
  PortNetAddress(0, address, sizeof address);
  EXPECT_STREQ(address, "");
}

}  // namespace
}  // namespace kovaport::test
