// A failed open answers the documented code and reports it with the system's reason.
#include <sys/stat.h>

#include <chrono>

#include "endpoints.h"
#include "kovaport.h"
#include "openers.h"

namespace kovaport::test {
namespace {

struct OpenCase {
  int kind;
  std::string name;  // "-" stands for no name
  int code;
  std::string reason;  // a part of the reported text
};

class OpenFailure : public PortTest {};

TEST_F(OpenFailure, AnswersTheCodeAndReportsTheReason) {
  TempDir dir;
  mkfifo(dir.path("fifo").c_str(), 0600);
  const std::string refused = "127.0.0.1:" + std::to_string(refused_port());
  const OpenCase cases[] = {
      {99, "x", KOVAPORT_E_UNSUPPORTED_KIND, "kind 99"},
      {-1, "x", KOVAPORT_E_UNSUPPORTED_KIND, "kind -1"},
      {KOVAPORT_KIND_DEVICE, "-", KOVAPORT_E_NAME_REQUIRED, ""},
      {KOVAPORT_KIND_DEVICE, "", KOVAPORT_E_NAME_REQUIRED, ""},
      {KOVAPORT_KIND_FILE, "-", KOVAPORT_E_NAME_REQUIRED, ""},
      {KOVAPORT_KIND_NETWORK, "-", KOVAPORT_E_NAME_REQUIRED, ""},
      {KOVAPORT_KIND_DEVICE, dir.path("missing"), KOVAPORT_E_NOT_FOUND,
       "No such file or directory"},
      {KOVAPORT_KIND_DEVICE, dir.path("fifo"), KOVAPORT_E_NOT_FOUND, "No such device"},
      {KOVAPORT_KIND_DEVICE, dir.path(""), KOVAPORT_E_BAD_NAME, "Is a directory"},
      {KOVAPORT_KIND_FILE, dir.path("no/such/folder"), KOVAPORT_E_NOT_FOUND,
       "No such file or directory"},
      {KOVAPORT_KIND_NETWORK, "printer:0", KOVAPORT_E_BAD_NAME, "printer:0"},
      {KOVAPORT_KIND_NETWORK, "[::1", KOVAPORT_E_BAD_NAME, "[::1"},
      {KOVAPORT_KIND_NETWORK, "no-such-printer.invalid", KOVAPORT_E_RESOLVE,
       "no-such-printer.invalid"},
      {KOVAPORT_KIND_NETWORK, refused, KOVAPORT_E_REFUSED, "Connection refused"},
  };
  for (const OpenCase& each : cases) {
    messages.clear();
    const char* name = each.name == "-" ? nullptr : each.name.c_str();
    EXPECT_EQ(PortOpen(each.kind, name, 0, 0, 0, 0, 0, 0, 0, 1), each.code) << each.name;
    EXPECT_EQ(PortLastError(), each.code);
    ASSERT_EQ(messages.size(), 1u) << each.name;
    EXPECT_EQ(messages[0].rfind("PortOpen()|" + std::string(PortErrorText(each.code)), 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find(each.reason), std::string::npos) << messages[0];
    EXPECT_EQ(PortWrite(1, 1, "x", 0), 0u) << "nothing is open after a failed open";
  }
}

TEST_F(OpenFailure, ReportsNothingWhileTheErrorDialogIsOff) {
  PortErrorDialogOff();
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_DEVICE, "/nonexistent/port", 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_NOT_FOUND);
  EXPECT_EQ(PortWrite(1, 1, "x", 0), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(OpenFailure, ConnectGivesUpAfterTheConnectTimeout) {
  FullListener listener;
  PortSetTimeouts(0, 0, 0, 200, 30000);
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, listener.name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_TIMEOUT);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(listener.name()), std::string::npos) << messages[0];
}

TEST_F(OpenFailure, LookupAndConnectShareTheConnectTimeout) {
  // A host name lookup that takes most of the timeout, then a printer that never answers: the
  // open gives up after the one timeout, not after the lookup and a whole timeout more; a
  // lookup slower than the timeout gives up at it.
  struct Case {
    int lookup_ms, code;
  };
  FullListener listener;
  // A name, not an address, which is looked up at once without asking a name server.
  const std::string by_name = "localhost" + listener.name().substr(listener.name().find(':'));
  struct Undelay {
    ~Undelay() { testing::set_lookup_delay(0); }
  } undelay;
  for (const Case c : {Case{1500, KOVAPORT_E_TIMEOUT}, Case{3000, KOVAPORT_E_RESOLVE}}) {
    SCOPED_TRACE("a lookup of " + std::to_string(c.lookup_ms) + " ms");
    testing::set_lookup_delay(c.lookup_ms);
    PortSetTimeouts(0, 0, 0, 2000, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, by_name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), c.code);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 3000);
  }
}

TEST_F(OpenFailure, WriteAndReadWithoutAConnection) {
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(PortWrite(1, 4, buffer, 1), 0u);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_NOT_OPEN);
  EXPECT_EQ(PortRead(buffer, 4), 0);
  EXPECT_EQ(PortClose(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "PortWrite()|" + std::string(PortErrorText(KOVAPORT_E_NOT_OPEN)));
}

}  // namespace
}  // namespace kovaport::test
