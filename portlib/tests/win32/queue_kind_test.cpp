// Kind 12 on Windows: the spooler's queue, which Wine's spooler hands to the private print
// service that the runner started (CUPS_SERVER), whose raw queue appends each job to a file.
#include <windows.h>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

// Prints through a real spooler queue and checks what comes out in the file behind it, then checks
// the queue list and the open of an unknown queue. Printing goes on after the port is closed, so
// the delivery test polls the file instead of reading it once. Tests that need the staged queue
// skip without it.
class QueueKind : public PortTest {};

TEST_F(QueueKind, EachJobArrivesWithItsExactBytes) {
  REQUIRE_STAGED(queue, "KOVAPORT_TEST_QUEUE");
  REQUIRE_STAGED(file, "KOVAPORT_TEST_QUEUE_FILE");
  const std::string before = read_file(host_path(file));
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_QUEUE, queue.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK)
      << (messages.empty() ? "" : messages[0]);
  const std::string first = "N\r\nA10,10,0,1,1,1,N,\"Q1\"\r\nP1\r\n";
  // The length of 12 keeps the zero byte and all that follows it.
  const std::string second = std::string("N\r\n\0\x1b\xff\r\nP1\r\n", 12);
  EXPECT_EQ(PortWrite(1, static_cast<uint32_t>(first.size()), first.data(), 1), first.size());
  EXPECT_EQ(PortWrite(2, static_cast<uint32_t>(second.size()), second.data(), 0), second.size());
  PortClose();
  const std::string wanted = before + first + second;
  std::string now;
  for (const int64_t deadline = now_ms() + 20000; now_ms() < deadline; Sleep(100)) {
    now = read_file(host_path(file));
    // A file longer than wanted also ends the wait, and the comparison below then fails on the
    // extra bytes.
    if (now.size() >= wanted.size()) break;
  }
  EXPECT_EQ(now, wanted);
}

TEST_F(QueueKind, TheSpoolersListHoldsTheStagedQueue) {
  REQUIRE_STAGED(queue, "KOVAPORT_TEST_QUEUE");
  const int count = PortQueueCount();
  ASSERT_GE(count, 1);
  char names[4096];
  PortQueueName(-1, names, sizeof names);
  // Line breaks around both sides make only a whole name match: "raw" is not found in a list
  // holding just "raw2".
  EXPECT_NE(("\n" + std::string(names) + "\n").find("\n" + queue + "\n"), std::string::npos)
      << names;
  EXPECT_LT(PortQueueDefault(), count);
  EXPECT_EQ(PortQueueProblem(nullptr, 0), 0);
}

TEST_F(QueueKind, MissingQueueFailsTheOpen) {
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_QUEUE, "no-such-queue", 0, 0, 0, 0, 0, 0, 0, 1),
            KOVAPORT_E_NOT_FOUND);
}

}  // namespace
}  // namespace kovaport::test
