// Several connections in one process: each with its own port, settings and last error, each
// thread on the one it selected, and calls on one connection from several threads in turn.
#include <thread>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

int open_file(const std::string& path) {
  return PortOpen(KOVAPORT_KIND_FILE, path.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
}

uint32_t write(const std::string& bytes, uint16_t job = 1) {
  return PortWrite(job, static_cast<uint32_t>(bytes.size()), bytes.data(), 0);
}

// A connection of the test's own, destroyed at the end.
struct OwnConnection {
  OwnConnection() : handle(PortConnectionCreate()) {}
  ~OwnConnection() { PortConnectionDestroy(handle); }
  KovaPortConnection* handle;
};

class ConnectionSlots : public PortTest {
 protected:
  TempDir dir;
};

TEST_F(ConnectionSlots, EachConnectionKeepsItsOwnPortAndLastErrorInOneThread) {
  OwnConnection dock, desk;
  ASSERT_NE(dock.handle, nullptr);
  ASSERT_EQ(open_file(dir.path("default")), 0);
  EXPECT_EQ(PortConnectionSelect(dock.handle), nullptr);
  ASSERT_EQ(open_file(dir.path("dock")), 0);
  EXPECT_EQ(PortConnectionSelect(desk.handle), dock.handle);
  // Not open yet: the failure stays with this connection.
  EXPECT_EQ(write("lost"), 0u);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_NOT_OPEN);
  ASSERT_EQ(open_file(dir.path("desk")), 0);

  for (const char* label : {"1", "2"}) {
    PortConnectionSelect(dock.handle);
    EXPECT_EQ(write(std::string("dock") + label), 5u);
    PortConnectionSelect(desk.handle);
    EXPECT_EQ(write(std::string("desk") + label), 5u);
    PortConnectionSelect(nullptr);
    EXPECT_EQ(write(std::string("default") + label), 8u);
  }
  EXPECT_EQ(read_file(dir.path("dock")), "dock1dock2");
  EXPECT_EQ(read_file(dir.path("desk")), "desk1desk2");
  EXPECT_EQ(read_file(dir.path("default")), "default1default2");

  // Destroying the thread's own connection closes it and puts the thread back on the default.
  PortConnectionSelect(desk.handle);
  PortConnectionDestroy(desk.handle);
  desk.handle = nullptr;
  EXPECT_EQ(write("3"), 1u);
  EXPECT_EQ(read_file(dir.path("default")), "default1default23");
  EXPECT_EQ(PortConnectionSelect(nullptr), nullptr);
}

TEST_F(ConnectionSlots, ThreadsOnConnectionsOfTheirOwnRunInParallelWithoutMixing) {
  constexpr int kThreads = 8;
  constexpr int kJobs = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      OwnConnection mine;
      PortConnectionSelect(mine.handle);
      // Settings of one connection do not reach another: each has its own stall timeout.
      PortSetTimeouts(0, 0, 0, 1000, 1000 + t);
      if (open_file(dir.path("t" + std::to_string(t))) != 0) return;
      for (int j = 0; j < kJobs; ++j)
        write("T" + std::to_string(t) + "J" + std::to_string(j) + ";");
      PortConnectionSelect(nullptr);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    std::string expected;
    for (int j = 0; j < kJobs; ++j)
      expected += "T" + std::to_string(t) + "J" + std::to_string(j) + ";";
    EXPECT_EQ(read_file(dir.path("t" + std::to_string(t))), expected) << t;
  }
}

TEST_F(ConnectionSlots, WritesFromSeveralThreadsOnOneConnectionArriveWholeOneAfterAnother) {
  // Jobs larger than the socket's queue go out in many pieces: unless the writes take turns,
  // the pieces of different jobs interleave at the printer.
  FakePrinter printer;
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, printer.name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  constexpr size_t kJobSize = 1 << 20;
  const std::string letters = "abcd";
  std::vector<std::thread> threads;
  for (const char letter : letters) {
    threads.emplace_back([letter] {
      const std::string job(kJobSize, letter);
      EXPECT_EQ(write(job), job.size());
    });
  }
  for (std::thread& thread : threads) thread.join();
  PortClose();
  const std::vector<std::string> got = printer.received(1);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].size(), kJobSize * letters.size());
  for (size_t job = 0; job < letters.size(); ++job) {
    const std::string piece = got[0].substr(job * kJobSize, kJobSize);
    EXPECT_EQ(piece, std::string(kJobSize, piece[0])) << "job " << job << " was mixed";
  }
}

}  // namespace
}  // namespace kovaport::test
