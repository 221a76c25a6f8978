// Test endpoints of the port library.
#include "endpoints.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kovaport.h"

namespace kovaport::test {

// Plays the far end of a port for the tests: temporary folders, a TCP printer with chosen
// misbehaviour, a port that refuses, a listener with its backlog taken, and a pseudo-terminal.
// FakePrinter serves one connection at a time on its own thread and, when one ends, moves its
// bytes into connections_ under mutex_, where received() and all_received() look for them from the
// test's thread. PortTest puts the library's settings back to known values before each test and
// gathers message box texts in messages.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovaport-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the folder's real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  root_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

namespace {

// Gives a TCP socket bound to `address`, IPv6 if that holds a colon. *port goes in as the wanted
// port and comes out as the bound one: with 0 the system picks a free port, which getsockname
// reads back.
int bound_socket(const std::string& address, int* port) {
  const bool v6 = address.find(':') != std::string::npos;
  const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Lets a printer come back on its old port while connections of the earlier one linger in
  // TIME_WAIT.
  const int reuse = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_storage storage{};
  socklen_t size;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<uint16_t>(*port));
    inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr);
    size = sizeof *in6;
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<uint16_t>(*port));
    inet_pton(AF_INET, address.c_str(), &in4->sin_addr);
    size = sizeof *in4;
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&storage), size) != 0) {
    close(fd);
    throw std::runtime_error("bind " + address);
  }
  getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &size);
  *port = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                   : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  return fd;
}

// Waits for `fd` to be readable while the printer is not stopped.
bool wait_readable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    // Waiting in slices of 20 ms lets a stop be noticed soon. A hang-up or error also counts as
    // readable, and the read that follows finds it.
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 20) > 0) return true;
  }
  return false;
}

// The other side dropped the connection (a half-close does not count).
bool gone(int fd) {
  // With no events asked for, poll still reports POLLHUP and POLLERR.
  pollfd check{fd, 0, 0};
  return poll(&check, 1, 0) > 0 && (check.revents & (POLLHUP | POLLERR));
}

void close_with_reset(int fd) {
  // Lingering for zero seconds makes close drop unsent data and send a reset instead of the usual
  // end.
  const linger reset{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(fd);
}

}  // namespace

FakePrinter::FakePrinter(const char* address, Behaviour behaviour)
    : address_(address), behaviour_(std::move(behaviour)) {
  port_ = behaviour_.port;
  listener_ = bound_socket(address_, &port_);
  if (behaviour_.never_read || behaviour_.close_after) {
    // A small receive window, so that a printer that takes nothing fills up soon, and one that
    // closes in the middle of a job leaves the rest of it unacknowledged.
    const int small = 4096;
    // Set before listen, because accepted sockets inherit the listener's buffer size.
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  }
  listen(listener_, 8);
  // Started last, as serve() needs the listening socket.
  thread_ = std::thread([this] { serve(); });
}

FakePrinter::~FakePrinter() {
  stop_ = true;
  // The thread polls listener_ until it ends, so the socket is closed only after the join.
  thread_.join();
  close(listener_);
}

std::string FakePrinter::name() const {
  const std::string port = std::to_string(port_);
  return address_.find(':') != std::string::npos ? "[" + address_ + "]:" + port
                                                 : address_ + ":" + port;
}

// Waits up to ten seconds for `count` connections to have ended and gives the bytes of the first
// `count`; an empty result means the time ran out.
std::vector<std::string> FakePrinter::received(size_t count) {
  std::unique_lock lock(mutex_);
  ended_.wait_for(lock, std::chrono::seconds(10), [&] { return connections_.size() >= count; });
  if (connections_.size() < count) return {};
  return {connections_.begin(), connections_.begin() + static_cast<long>(count)};
}

// Returns once three looks in a row find no connection waiting and each accepted one ended, or
// after ten seconds with what there is. A connection just accepted but not yet counted shows in
// neither test, so one quiet look would not be enough.
std::string FakePrinter::all_received() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int quiet = 0;  // looks in a row that found nothing open or waiting
  while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{listener_, POLLIN, 0};
    const bool pending = poll(&waiting, 1, 0) > 0;
    {
      std::lock_guard lock(mutex_);
      quiet = !pending && accepted_ == connections_.size() ? quiet + 1 : 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::lock_guard lock(mutex_);
  std::string all;
  for (const std::string& each : connections_) all += each;
  return all;
}

// The next connection waits in the backlog until the current one has ended, so connections_ keeps
// the order of acceptance.
void FakePrinter::serve() {
  while (wait_readable(listener_, stop_)) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    size_t index;
    {
      std::lock_guard lock(mutex_);
      index = accepted_++;
    }
    serve_connection(fd, index);
  }
}

void FakePrinter::serve_connection(int fd, size_t index) {
  std::string got;
  // With misbehaving at 1, index 0 misbehaves and index 1 is read normally; at 0 each connection
  // misbehaves.
  const bool misbehaves = behaviour_.misbehaving == 0 || index < behaviour_.misbehaving;
  // Called after the socket is closed or reset, so whoever sees the connection listed knows that
  // its end is already under way. It moves `got` away and must come last.
  auto ended = [&] {
    std::lock_guard lock(mutex_);
    connections_.push_back(std::move(got));
    ended_.notify_all();
  };
  if (misbehaves && behaviour_.reset_unread_after_ms >= 0) {
    const auto at = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(behaviour_.reset_unread_after_ms);
    while (!stop_ && std::chrono::steady_clock::now() < at) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close_with_reset(fd);
    return ended();
  }
  if (misbehaves && behaviour_.never_read) {
    // When only the first connections misbehave, a host that drops this one must be noticed, or
    // the single thread would never reach the next. Once resumed, the loop below reads what has
    // piled up.
    while (!stop_ && !resumed_ && !(behaviour_.misbehaving && gone(fd))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!resumed_ && behaviour_.misbehaving) {
      close_with_reset(fd);
      return ended();
    }
  }
  bool replied = false;
  char chunk[65536];
  const size_t close_after = misbehaves ? behaviour_.close_after : 0;
  while (wait_readable(fd, stop_)) {
    size_t want = sizeof chunk;
    // Never reads past the limit: with close_after 10 and 6 bytes in hand, it asks for 4. The loop
    // ends at the limit, so `want` cannot reach 0 and pass for an end of the connection.
    if (close_after) want = std::min(want, close_after - got.size());
    const ssize_t n = read(fd, chunk, want);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
    if (!replied && !behaviour_.reply.empty()) {
      replied = true;
      (void)!write(fd, behaviour_.reply.data(), behaviour_.reply.size());
    }
    if (close_after && got.size() >= close_after) break;
  }
  if (misbehaves && behaviour_.reset_at_close) {
    close_with_reset(fd);
  } else {
    close(fd);
  }
  ended();
}

// `got` is filled by reference, so the caller must keep it alive and join the thread before
// looking at it. Reads that give nothing are tried again after 1 ms, up to 3000 reads in all.
std::thread read_on_a_thread(int fd, std::string& got, size_t count) {
  return std::thread([fd, &got, count] {
    char chunk[4096];
    for (int tries = 0; tries < 3000 && got.size() < count; ++tries) {
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n > 0) {
        got.append(chunk, static_cast<size_t>(n));
      } else {
        usleep(1000);
      }
    }
  });
}

int refused_port() {
  int port = 0;
  const int fd = bound_socket("127.0.0.1", &port);
  close(fd);  // bound, never listened: a connection there is refused
  return port;
}

FullListener::FullListener() {
  listener_ = bound_socket("127.0.0.1", &port_);
  // On Linux a backlog of 0 still holds one completed connection. waiting_ takes that place and is
  // never accepted, so a further connect gets no answer.
  listen(listener_, 0);
  waiting_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port_));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(waiting_, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

FullListener::~FullListener() {
  close(waiting_);
  close(listener_);
}

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  node_ = ptsname(master_);
}

PseudoTerminal::~PseudoTerminal() { hang_up(); }

// Closing the master side hangs up the line for whoever has the node open. The -1 lets the
// destructor call this again without closing a reused descriptor.
void PseudoTerminal::hang_up() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

// Returns on `count` bytes, on the timeout or on a failed read. It can give more than `count`,
// since each read takes up to 4096 bytes.
std::string PseudoTerminal::take(size_t count, int timeout_ms) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{master_, POLLIN, 0};
    if (poll(&wait, 1, 20) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  return got;
}

void PseudoTerminal::send(const std::string& bytes) {
  (void)!write(master_, bytes.data(), bytes.size());
}

namespace {

void record_message(void* user, const char* title, const char* text, int) {
  static_cast<std::vector<std::string>*>(user)->push_back(std::string(title) + "|" + text);
}

}  // namespace

void PortTest::SetUp() {
  PortClose();
  PortSetTimeouts(0, 0, 0, 1000, 30000);
  // The mode in force at load: a destination opened by an earlier test in the same process
  // may have chosen the other.
  PortSetNetworkDelivery(KOVAPORT_DELIVERY_ACKNOWLEDGED);
  PortErrorDialogOn();
  PortProcessDialogOn();
  PortSetMessageBoxHandler(record_message, &messages);
  PortSetProgressHandler(nullptr, nullptr);
}

void PortTest::TearDown() {
  // Closed while the recorder is still attached, so reports made by the close land in messages,
  // which dies with the fixture.
  PortClose();
  PortSetMessageBoxHandler(nullptr, nullptr);
  PortSetProgressHandler(nullptr, nullptr);
}

}  // namespace kovaport::test
