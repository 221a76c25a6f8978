// A printer on raw TCP on the loopback for the library's end-to-end tests. Each connection it
// accepts follows its own script, so that a printer can fail one connection and serve the next.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace winkova::integration {

// What the printer does with one connection.
struct Session {
  size_t close_after = 0;   // close once this many bytes came (0: when the host closes)
  bool never_read = false;  // accept, then take nothing
  std::string reply;        // sent once the first bytes came
};

class TcpPrinter {
 public:
  // Connection i follows sessions[i]; connections beyond the list follow its last entry.
  explicit TcpPrinter(std::vector<Session> sessions = {Session{}});
  ~TcpPrinter();
  TcpPrinter(const TcpPrinter&) = delete;
  TcpPrinter& operator=(const TcpPrinter&) = delete;

  // "127.0.0.1:port", the address the network kind takes.
  std::string address() const;
  // What each of the first `count` connections received once they ended; empty when they
  // did not end within ten seconds.
  std::vector<std::string> received(size_t count);

 private:
  void serve();
  void serve_connection(int fd, const Session& session);

  std::vector<Session> sessions_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::string> connections_;
  std::thread thread_;
};

// A loopback address where nothing listens: a connection there is refused.
std::string refused_address();

}  // namespace winkova::integration
