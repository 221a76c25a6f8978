/*
 * Plays a network printer on a loopback port: one background thread accepts connections one after
 * another and runs each to its end before taking the next. What a finished connection received is
 * appended to connections_ under mutex_, and received() waits on ended_ until enough entries are
 * there. The waits on the sockets poll in 20 ms slices and look at stop_ in between, which is how
 * the destructor gets the thread to end.
 */
#include "tcp_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace winkova::integration {
namespace {

int loopback_socket(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&at), size) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  // The port was left 0 for the bind, so the kernel picked a free one; getsockname tells which.
  getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
  *port = ntohs(at.sin_port);
  return fd;
}

// Waits until `fd` is readable, giving up when the printer stops.
bool wait_readable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 20) > 0) return true;
  }
  return false;
}

}  // namespace

TcpPrinter::TcpPrinter(std::vector<Session> sessions) : sessions_(std::move(sessions)) {
  if (sessions_.empty()) sessions_.push_back(Session{});
  listener_ = loopback_socket(&port_);
  // A small window, so that a printer that stops reading is full after little data.
  const int small = 4096;
  // Set before listen, because accepted sockets take their receive buffer from the listener.
  setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  listen(listener_, 8);
  thread_ = std::thread([this] { serve(); });
}

TcpPrinter::~TcpPrinter() {
  stop_ = true;
  // The listener may be closed only after the join, as the thread polls it until it sees stop_.
  thread_.join();
  close(listener_);
}

std::string TcpPrinter::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> TcpPrinter::received(size_t count) {
  std::unique_lock lock(mutex_);
  ended_.wait_for(lock, std::chrono::seconds(10), [&] { return connections_.size() >= count; });
  if (connections_.size() < count) return {};
  return {connections_.begin(), connections_.begin() + static_cast<long>(count)};
}

void TcpPrinter::serve() {
  for (size_t n = 0; wait_readable(listener_, stop_); ++n) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // With two sessions, connections 0, 1 and 2 follow entries 0, 1 and 1.
    if (fd >= 0) serve_connection(fd, sessions_[std::min(n, sessions_.size() - 1)]);
  }
}

void TcpPrinter::serve_connection(int fd, const Session& session) {
  std::string got;
  if (session.never_read) {
    // Holds the connection without reading until the host gives up and resets it.
    while (!stop_) {
      // POLLIN is left out, since unread data would make every poll return at once.
      pollfd wait{fd, POLLRDHUP, 0};
      if (poll(&wait, 1, 20) > 0 && (wait.revents & (POLLRDHUP | POLLERR | POLLHUP))) break;
    }
  }
  bool replied = false;
  char chunk[65536];
  while (!session.never_read && wait_readable(fd, stop_)) {
    size_t want = sizeof chunk;
    // Keeps got from passing close_after: with a limit of 100000 and 65536 bytes in, the next read
    // asks for at most 34464.
    if (session.close_after) want = std::min(want, session.close_after - got.size());
    const ssize_t n = read(fd, chunk, want);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
    if (!replied && !session.reply.empty()) {
      replied = true;
      (void)!write(fd, session.reply.data(), session.reply.size());
    }
    if (session.close_after && got.size() >= session.close_after) break;
  }
  close(fd);
  std::lock_guard lock(mutex_);
  // Recorded even when nothing came, so a never_read connection counts in received() as an empty
  // string.
  connections_.push_back(std::move(got));
  ended_.notify_all();
}

std::string refused_address() {
  int port = 0;
  const int fd = loopback_socket(&port);
  close(fd);  // bound, never listening: connections are refused
  return "127.0.0.1:" + std::to_string(port);
}

}  // namespace winkova::integration
