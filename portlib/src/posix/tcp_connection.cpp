// Kind 13: a network printer over raw TCP. A connection that broke is opened again by the
// next write, so that a job kept after a short write reaches the printer whole.
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "bounded_call.h"
#include "fd_io.h"
#include "kovaport.h"
#include "network_address.h"
#include "openers.h"

namespace kovaport {
namespace {

bool send_queue(int fd, int* queued) { return ioctl(fd, SIOCOUTQ, queued) == 0; }

// Connects a non-blocking socket to `address` by `deadline`; returns the descriptor, or -1
// with errno set.
int connect_by(const addrinfo& address, int64_t deadline) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        address.ai_protocol);
  if (fd < 0) return -1;
  int error = 0;
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    while (error == EINPROGRESS || error == EINTR) {
      pollfd wait{fd, POLLOUT, 0};
      const int left = static_cast<int>(std::max<int64_t>(0, deadline - now_ms()));
      const int ready = poll(&wait, 1, left);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        error = ready == 0 ? ETIMEDOUT : errno;
        break;
      }
      socklen_t size = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
  }
  if (error == 0) return fd;
  ::close(fd);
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
        lookup->failure == EAI_SYSTEM ? code_for_errno(lookup->error) : KOVAPORT_E_RESOLVE;
    throw PortError{code, address.host + ": " + gai_strerror(lookup->failure)};
  }
  return lookup->found;
}

class TcpConnection final : public Connection {
 public:
  TcpConnection(NetworkAddress address, const Timeouts& timeouts)
      : address_(std::move(address)), target_(address_.text()), timeouts_(timeouts) {
    connect_now();
  }
  ~TcpConnection() override { drop(false); }

  // Both write modes return the whole count only once the printer has acknowledged every
  // byte: bytes that only reached this host's queue are lost when the connection breaks.
  Transfer write(uint16_t, std::span<const uint8_t> bytes, bool, Progress& progress) override {
    if (fd_ < 0 || peer_closed()) {
      drop(true);
      if (Transfer refused = reconnect(); refused.code != 0) return refused;
    }
    const bool reused = carried_job_;
    Transfer transfer = send_job(bytes, progress);
    if (transfer.code != 0 && !transfer.stalled && transfer.done == 0 && reused) {
      // The printer had done with this connection after the last job (one that serves a
      // connection per job): none of this job was read, so it goes whole over a new one.
      drop(true);
      if (Transfer refused = reconnect(); refused.code != 0) return refused;
      transfer = send_job(bytes, progress);
    }
    // After a failure or a stall the next write starts afresh: what is left in this
    // connection's queue is dropped (and was not counted), so that the printer is free to
    // take the new one.
    if (transfer.code != 0) drop(true);
    carried_job_ = transfer.code == 0;
    return transfer;
  }

  size_t read(std::span<uint8_t> into, int timeout_ms) override {
    if (fd_ < 0) return 0;
    bool closed = false;
    const size_t got = read_available(fd_, into, timeout_ms, &closed);
    if (closed) drop(true);
    return got;
  }

  const std::string& target() const override { return target_; }

 private:
  // A printer that stopped reading still takes a few bytes now and then; one that reads
  // opens its window by at least this much at a time.
  static constexpr size_t kProgressQuantum = 1024;

  // The printer's system acknowledges bytes before the printer reads them. One that closes
  // the connection with part of the job unread (it closes after each job, or gave up in the
  // middle of one) resets it instead, moments after its acknowledgement: for that long the
  // write watches for a reset before it counts the job as the printer's.
  static constexpr int kSettleMs = 10;

  Transfer send_job(std::span<const uint8_t> bytes, Progress& progress) {
    Transfer transfer = deliver(fd_, bytes, timeouts_.write_stall_ms, send_some,
                                Delivery{send_queue, kProgressQuantum}, progress, target_);
    if (transfer.code == 0 && reset_within(kSettleMs)) {
      // How much of the job the printer read before it threw the rest away is not known.
      transfer = Transfer{0, KOVAPORT_E_IO,
                          target_ + ": the printer closed the connection without reading all of "
                                    "the job; how much of it was read is not known"};
    }
    return transfer;
  }

  // The connection is reset within `ms`. A printer that closed it having read everything
  // (its close, without a reset) is not: the job is its own.
  bool reset_within(int ms) const {
    pollfd check{fd_, POLLRDHUP, 0};
    int ready;
    do {
      ready = poll(&check, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (check.revents & (POLLERR | POLLHUP));
  }

  Transfer reconnect() {
    try {
      connect_now();
      return Transfer{};
    } catch (const PortError& error) {
      return Transfer{0, error.code, error.reason};
    }
  }

  // Resolving the name and connecting share the one connect timeout.
  void connect_now() {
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

  // The printer closed its side (or reset the connection) since the last write.
  bool peer_closed() const {
    pollfd check{fd_, POLLRDHUP, 0};
    return poll(&check, 1, 0) > 0 && (check.revents & (POLLRDHUP | POLLHUP | POLLERR));
  }

  void drop(bool discard) {
    if (fd_ < 0) return;
    if (discard) {
      const linger reset{1, 0};
      setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    ::close(fd_);
    fd_ = -1;
    carried_job_ = false;
  }

  NetworkAddress address_;
  std::string target_;
  Timeouts timeouts_;
  int fd_ = -1;
  bool carried_job_ = false;  // a whole job went over this connection
};

}  // namespace

std::unique_ptr<Connection> connect_network(NetworkAddress address, const Timeouts& timeouts) {
  return std::make_unique<TcpConnection>(std::move(address), timeouts);
}

}  // namespace kovaport
