// Endpoints of the port library's tests on Windows (run under Wine): temporary files, a TCP
// printer on the loopback, the staged ports named by the test runner, and a fixture that
// records the library's messages.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kovaport::test {

// A temporary folder of the test's own, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string path(const std::string& name) const { return root_ + "\\" + name; }

 private:
  std::string root_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// The Windows path of a path of the host (Wine's drive Z: is the host's root).
std::string host_path(const std::string& path);

// The variable `name` of the environment the runner set, or empty. Without it, a test skips
// (and fails under CI=true, where the runner always stages its endpoints).
std::string staged(const char* name);
#define REQUIRE_STAGED(value, name)                                             \
  const std::string value = ::kovaport::test::staged(name);                     \
  if (value.empty()) {                                                          \
    if (::kovaport::test::staged("CI") == "true") FAIL() << name << " not set"; \
    GTEST_SKIP() << name << " not set by the runner";                           \
  }

// A printer listening on raw TCP on a loopback address; it serves one connection after
// another and keeps what each one received.
class FakePrinter {
 public:
  struct Behaviour {
    size_t close_after = 0;          // close the connection once this many bytes came (0: never)
    bool never_read = false;         // accept, then take no data until resume()
    bool first_only = false;         // close_after holds for the first connection only
    bool reset_at_close = false;     // end the connection with a reset (an abortive close)
    int reset_unread_after_ms = -1;  // take no data, then reset the connection after this long
    // The behaviours above are those of the first this many connections, and later ones read
    // everything (0: of every connection). A connection that never reads then ends when the
    // other side drops it.
    size_t misbehaving = 0;
    int port = 0;  // the port to listen on (0: a free one), for a printer that comes back
  };
  explicit FakePrinter(const char* address = "127.0.0.1") : FakePrinter(address, Behaviour{}) {}
  FakePrinter(const char* address, Behaviour behaviour);
  ~FakePrinter();
  std::string name() const;  // "127.0.0.1:port" or "[::1]:port"
  int port() const { return port_; }
  void resume() { resumed_ = true; }
  // What each of the first `count` connections received, once they have ended.
  std::vector<std::string> received(size_t count);
  // All that every connection received, once none is open any more.
  std::string all_received();

 private:
  void serve();
  void serve_connection(uintptr_t socket, size_t index);

  std::string address_;
  Behaviour behaviour_;
  uintptr_t listener_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> resumed_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::string> connections_;
  size_t accepted_ = 0;
  std::thread thread_;
};

// A listener on 127.0.0.1 whose queue of connections is full, so that a connect to it is
// never answered.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  std::string name() const;  // "127.0.0.1:port"

 private:
  uintptr_t listener_;
  std::vector<uintptr_t> waiting_;  // the connects that fill its queue
  int port_ = 0;
};

// A loopback port on which nothing listens.
int refused_port();

// The system gives a printer's reset after this side's half-close as a plain close, so that a
// confirmed write cannot tell them apart: Wine does (its receive gives the end of the data for
// both, and its send fails alike after the half-close).
bool reset_after_half_close_reads_as_close();

// A monotonic clock in milliseconds.
int64_t now_ms();

// Resets the port library around each test and records its messages.
class PortTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<std::string> messages;  // "title|text" of each message box
};

}  // namespace kovaport::test
