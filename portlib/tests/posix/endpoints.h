// Real endpoints for the port library's tests: temporary folders, a TCP printer on the
// loopback, and a fixture that records the library's messages.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace kovaport::test {

// A temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string path(const std::string& name) const { return root_ + "/" + name; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

using winkova::test::read_file;
using winkova::test::write_file;

// The path by which the tests' program opens a path of the host: the same path here.
inline std::string host_path(const std::string& path) { return path; }

// A printer listening on raw TCP on a loopback address. It serves one connection after
// another and keeps what each one received.
class FakePrinter {
 public:
  struct Behaviour {
    size_t close_after = 0;          // close the connection once this many bytes came (0: never)
    bool never_read = false;         // accept, then take no data at all until resume()
    std::string reply;               // sent back once the first bytes came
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

  // The name by which kind 13 reaches it: "127.0.0.1:port" or "[::1]:port".
  std::string name() const;
  int port() const { return port_; }
  // A printer that took no data starts reading what it was sent.
  void resume() { resumed_ = true; }
  // What each of the first `count` connections received, once they have ended (empty
  // when they did not end within a few seconds).
  std::vector<std::string> received(size_t count);
  // All that every connection received, once none is open or waiting any more.
  std::string all_received();

 private:
  void serve();
  void serve_connection(int fd, size_t index);

  std::string address_;
  Behaviour behaviour_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> resumed_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::string> connections_;
  size_t accepted_ = 0;
  std::thread thread_;
};

// Reads `fd` (non-blocking) on a thread of its own into `got` until `count` bytes came or a
// few seconds passed; join the thread before looking at `got`.
std::thread read_on_a_thread(int fd, std::string& got, size_t count);

// A loopback port on which nothing listens.
int refused_port();

// The system gives a printer's reset after this side's half-close as a plain close (Linux
// never does).
inline bool reset_after_half_close_reads_as_close() { return false; }

// A loopback listener whose queue of connections waiting to be accepted is full, so that a
// new connection is never answered and times out.
class FullListener {
 public:
  FullListener();
  ~FullListener();
  std::string name() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int waiting_ = -1;
  int port_ = 0;
};

// A pseudo-terminal: the test holds the master side, the port library opens the slave
// node as if it were a serial line or a printer node.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  const std::string& node() const { return node_; }
  int master() const { return master_; }
  // What came out of the slave side within `timeout_ms`, at least `count` bytes if it came.
  std::string take(size_t count, int timeout_ms = 5000);
  void send(const std::string& bytes);
  // The other end goes away.
  void hang_up();

 private:
  int master_ = -1;
  std::string node_;
};

// Resets the port library around each test and records its messages.
class PortTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> messages;  // "title|text" of each message box
};

}  // namespace kovaport::test
