// Kind 13: a network printer over raw TCP: the socket calls under the portable connection's
// rules of delivery.
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "bounded_call.h"
#include "fd_io.h"
#include "kept_answers.h"
#include "kovaport.h"
#include "network_address.h"
#include "network_connection.h"
#include "openers.h"
#include "system_calls.h"

namespace kovaport {
namespace {

bool send_queue(int fd, int* queued) { return sys().ioctl(fd, SIOCOUTQ, queued) == 0; }

// Connects a non-blocking socket to `address` by `deadline`; returns the descriptor, or -1
// with errno set.
int connect_by(const addrinfo& address, int64_t deadline) {
  const int fd = sys().socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              address.ai_protocol);
  if (fd < 0) return -1;
  int error = 0;
  if (sys().connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    while (error == EINPROGRESS || error == EINTR) {
      pollfd wait{fd, POLLOUT, 0};
      const int left = static_cast<int>(std::max<int64_t>(0, deadline - now_ms()));
      const int ready = sys().poll(&wait, 1, left);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        error = ready == 0 ? ETIMEDOUT : errno;
        break;
      }
      socklen_t size = sizeof error;
      if (sys().getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
  }
  if (error == 0) return fd;
  sys().close(fd);
  errno = error;
  return -1;
}

// What a host name lookup gave: its addresses, or its getaddrinfo failure and errno.
struct Lookup {
  int failure = EAI_FAIL;
  int error = 0;
  addrinfo* found = nullptr;
};

// The addresses of `address`, looked up within `timeout_ms`: a name server that does not
// answer would otherwise hold the open for as long as the resolver's own retries last.
addrinfo* resolve(const NetworkAddress& address, int timeout_ms) {
  // An address needs no name server: looked up at once, without the bounded call's thread.
  addrinfo numeric{};
  numeric.ai_socktype = SOCK_STREAM;
  numeric.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.host.c_str(), address.port.c_str(), &numeric, &found) == 0) return found;
  std::optional<Lookup> lookup = call_within<Lookup>(
      timeout_ms,
      [host = address.host, port = address.port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        before_lookup();
        Lookup result;
        result.failure = getaddrinfo(host.c_str(), port.c_str(), &hints, &result.found);
        result.error = errno;
        return result;
      },
      [](Lookup& late) {
        if (late.failure == 0) freeaddrinfo(late.found);
      });
  if (!lookup) {
    throw PortError{KOVAPORT_E_RESOLVE,
                    address.host + ": no answer within " + std::to_string(timeout_ms) + " ms"};
  }
  if (lookup->failure != 0) {
    const int code =
        lookup->failure == EAI_SYSTEM ? code_for_system_error(lookup->error) : KOVAPORT_E_RESOLVE;
    throw PortError{code, address.host + ": " + gai_strerror(lookup->failure)};
  }
  return lookup->found;
}

class TcpConnection final : public NetworkConnection {
 public:
  TcpConnection(NetworkAddress address, const Timeouts& timeouts)
      : NetworkConnection(address.text()), address_(std::move(address)), timeouts_(timeouts) {
    connect_now();
  }
  ~TcpConnection() override { drop(false); }

  size_t read(std::span<uint8_t> into, int timeout_ms) override {
    if (!answers_.empty()) return answers_.take(into);
    if (fd_ < 0) return 0;
    bool closed = false;
    const size_t got = read_available(fd_, into, timeout_ms, &closed);
    if (closed) drop(true);
    return got;
  }

 private:
  // A printer that stopped reading still takes a few bytes now and then; one that reads
  // opens its window by at least this much at a time.
  static constexpr size_t kProgressQuantum = 1024;

  // Both write modes return the whole count only once the printer has acknowledged every
  // byte: bytes that only reached this host's queue are lost when the connection breaks.
  Transfer send_bytes(std::span<const uint8_t> bytes, bool acknowledged,
                      Progress& progress) override {
    const Delivery delivery = acknowledged ? Delivery{send_queue, kProgressQuantum} : Delivery{};
    return deliver(fd_, bytes, timeouts_.write_stall_ms, send_some, delivery, progress, target_);
  }

  bool is_open() const override { return fd_ >= 0; }

  // A read gives the end of the data once the printer closed its side, even where a reset
  // followed (its answer to bytes sent after its close), and the reset's error where the
  // printer reset the connection without closing it first.
  Peer peer() override {
    for (;;) {
      uint8_t chunk[4096];
      const ssize_t got = sys().recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (got > 0) {
        answers_.keep(chunk, static_cast<size_t>(got));
        continue;
      }
      if (got == 0) return Peer::closed;
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? Peer::open : Peer::reset;
    }
  }

  // The queue counts this side's close as one byte once it is sent. A connection that cannot be
  // half-closed is no longer connected: the printer reset it.
  Ending half_close_and_wait() override {
    if (sys().shutdown(fd_, SHUT_WR) != 0) return Ending::reset;
    int queued = 0;
    int lowest = send_queue(fd_, &queued) ? queued : 0;
    int64_t moved = now_ms();
    for (;;) {
      const Peer state = peer();
      if (state == Peer::reset) return Ending::reset;
      const bool told = send_queue(fd_, &queued);
      if (state == Peer::closed) return told && queued > 1 ? Ending::reset : Ending::closed;
      if (told && lowest - queued >= static_cast<int>(kProgressQuantum)) {
        lowest = queued;
        moved = now_ms();
      }
      const int64_t left = timeouts_.write_stall_ms - (now_ms() - moved);
      if (left <= 0) return Ending::stalled;
      // The printer's progress is not signalled: looked at often enough to time the stall.
      pollfd wait{fd_, POLLIN, 0};
      const int ready = sys().poll(&wait, 1, static_cast<int>(std::min<int64_t>(left, 20)));
      // A wait that failed tells nothing of the printer: it is looked at again, after a pause
      // (giving up would send again a job the printer may have taken whole).
      if (ready < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Resolving the name and connecting share the one connect timeout.
  void connect_now() override {
    const int64_t deadline = now_ms() + timeouts_.connect_ms;
    addrinfo* found = resolve(address_, timeouts_.connect_ms);
    int error = ETIMEDOUT;
    for (const addrinfo* each = found; each && fd_ < 0; each = each->ai_next) {
      fd_ = connect_by(*each, deadline);
      if (fd_ < 0) error = errno;
    }
    freeaddrinfo(found);
    if (fd_ < 0) throw system_error(target_, error);
  }

  void close_socket(bool discard) override {
    if (fd_ < 0) return;
    if (discard) {
      const linger reset{1, 0};
      sys().setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    } else {
      peer();
    }
    sys().close(fd_);
    fd_ = -1;
  }

  NetworkAddress address_;
  Timeouts timeouts_;
  int fd_ = -1;
  KeptAnswers answers_;  // what the printer sent, taken in before read() asked
};

}  // namespace

std::unique_ptr<Connection> connect_network(NetworkAddress address, const Timeouts& timeouts) {
  return std::make_unique<TcpConnection>(std::move(address), timeouts);
}

}  // namespace kovaport
