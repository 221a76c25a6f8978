// A printer stand-in on the loopback network for integration tests: accepts raw TCP
// connections and keeps every byte received. It can also stop reading (a printer that is out
// of paper) or hang up after a number of bytes (a printer that drops the connection), and
// answer what it is sent (a printer's status).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace winkova::test {

class TcpListener {
 public:
  enum class Mode {
    kRead,   // read everything
    kStall,  // accept, then never read
  };

  explicit TcpListener(Mode mode = Mode::kRead, bool ipv6 = false) : mode_(mode) {
    fd_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (mode_ == Mode::kStall) {
      const int small = 4096;
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    if (ipv6) {
      sockaddr_in6 address{};
      address.sin6_family = AF_INET6;
      address.sin6_addr = in6addr_loopback;
      ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
      socklen_t length = sizeof address;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
      port_ = ntohs(address.sin6_port);
    } else {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
      socklen_t length = sizeof address;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
      port_ = ntohs(address.sin_port);
    }
    ::listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
  }

  ~TcpListener() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  int port() const { return port_; }
  // The name the network connection kind takes: "127.0.0.1:port".
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Hangs up each connection once it has received `bytes` bytes on it.
  void hang_up_after(size_t bytes) { hang_up_after_ = bytes; }

  // Starts or stops reading, for the connections to come and the one open (a printer that
  // is refilled with paper reads again).
  void set_mode(Mode mode) { mode_ = mode; }

  // Sends `reply` on each connection once its first bytes have come.
  void reply_with(std::string reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }

  // Waits until at least `bytes` bytes have arrived (or the timeout passed); all bytes so far.
  std::string wait_for(size_t bytes, int timeout_ms = 5000) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                      [&] { return received_.size() >= bytes; });
    return received_;
  }

  std::string received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

  int connections() const { return connections_; }

 private:
  void serve() {
    int client = -1;
    size_t on_this_connection = 0;
    bool replied = false;
    while (!stop_) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {client, POLLIN, 0}};
      const bool reading = client >= 0 && mode_ == Mode::kRead;
      if (::poll(fds, reading ? 2 : 1, 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int accepted = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted >= 0) {
          if (client >= 0) ::close(client);
          client = accepted;
          on_this_connection = 0;
          replied = false;
          ++connections_;
          continue;
        }
      }
      if (reading && (fds[1].revents & (POLLIN | POLLHUP))) {
        char chunk[65536];
        size_t room = sizeof chunk;
        const size_t limit = hang_up_after_;
        if (limit > 0) room = std::min(room, limit - on_this_connection);
        const ssize_t n = ::recv(client, chunk, room, 0);
        if (n > 0) {
          on_this_connection += static_cast<size_t>(n);
          std::lock_guard lock(mutex_);
          received_.append(chunk, static_cast<size_t>(n));
          if (!replied && !reply_.empty()) {
            replied = true;
            (void)!::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
          }
          changed_.notify_all();
        }
        if (n <= 0 || (limit > 0 && on_this_connection >= limit)) {
          ::close(client);
          client = -1;
        }
      }
    }
    if (client >= 0) ::close(client);
  }

  std::atomic<Mode> mode_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> hang_up_after_{0};
  std::atomic<int> connections_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string received_;
  std::string reply_;
};

}  // namespace winkova::test
