// Kind 13: a network printer over raw TCP through Winsock: the socket calls under the portable
// connection's rules of delivery.

// The TCP statistics of SIO_TCP_INFO are declared for Windows 10 (1703) and later; the library
// asks for them at run time and does without where the system does not give them.
#define _WIN32_WINNT 0x0A00
#define NTDDI_VERSION 0x0A000003
// winsock2.h before windows.h, windows.h before the headers that build on it
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <mstcpip.h>
#include <ws2tcpip.h>
// clang-format on

#include <algorithm>
#include <optional>
#include <vector>

#include "bounded_call.h"
#include "handle_connection.h"
#include "kept_answers.h"
#include "kovaport.h"
#include "network_address.h"
#include "network_connection.h"
#include "openers.h"

namespace kovaport {
namespace {

// Small enough pieces that a long write reports its progress as it goes.
constexpr int kChunk = 64 * 1024;

// Winsock is started once for the process and stays up while the library is loaded.
bool winsock_started() {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// Waits up to `wait_ms` for `socket` to become writable (`writing`) or readable; returns
// whether it did, or an error in `*error`. `*wait_failed` (where given) tells an error of the
// wait itself from one of the socket.
bool wait_for(SOCKET socket, bool writing, int64_t wait_ms, int* error,
              bool* wait_failed = nullptr) {
  fd_set ready, failed;
  FD_ZERO(&ready);
  FD_ZERO(&failed);
  FD_SET(socket, &ready);
  FD_SET(socket, &failed);
  timeval limit{static_cast<long>(wait_ms / 1000), static_cast<long>(wait_ms % 1000) * 1000};
  const int count =
      sys().select(0, writing ? nullptr : &ready, writing ? &ready : nullptr, &failed, &limit);
  *error = count == SOCKET_ERROR ? WSAGetLastError() : 0;
  if (wait_failed) *wait_failed = count == SOCKET_ERROR;
  if (count > 0 && FD_ISSET(socket, &failed)) {
    int code = 0;
    int size = sizeof code;
    sys().getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&code), &size);
    *error = code != 0 ? code : WSAECONNRESET;
  }
  return count > 0 && *error == 0;
}

// Connects a non-blocking socket to `address` by `deadline`; INVALID_SOCKET with `*error`.
SOCKET connect_by(const addrinfo& address, int64_t deadline, int* error) {
  SOCKET socket = sys().socket(address.ai_family, address.ai_socktype, address.ai_protocol);
  if (socket == INVALID_SOCKET) {
    *error = WSAGetLastError();
    return socket;
  }
  // A socket left blocking would hold a look at the printer's answers for ever.
  u_long non_blocking = 1;
  if (sys().ioctlsocket(socket, FIONBIO, &non_blocking) != 0) {
    *error = WSAGetLastError();
    sys().closesocket(socket);
    return INVALID_SOCKET;
  }
  *error = 0;
  if (sys().connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0) {
    *error = WSAGetLastError();
    if (*error == WSAEWOULDBLOCK) {
      const int64_t left = std::max<int64_t>(0, deadline - ticks_ms());
      if (!wait_for(socket, true, left, error) && *error == 0) *error = WSAETIMEDOUT;
    }
  }
  if (*error == 0) return socket;
  sys().closesocket(socket);
  return INVALID_SOCKET;
}

struct Lookup {
  int failure = WSANO_RECOVERY;
  addrinfo* found = nullptr;
};

// The addresses of `address`, looked up within `timeout_ms`.
addrinfo* resolve(const NetworkAddress& address, int timeout_ms) {
  // An address needs no name server: looked up at once, without the bounded call's thread.
  addrinfo numeric{};
  numeric.ai_socktype = SOCK_STREAM;
  numeric.ai_protocol = IPPROTO_TCP;
  numeric.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.host.c_str(), address.port.c_str(), &numeric, &found) == 0) return found;
  std::optional<Lookup> lookup = call_within<Lookup>(
      timeout_ms,
      [host = address.host, port = address.port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        hints.ai_flags = AI_NUMERICSERV;
        before_lookup();
        Lookup result;
        result.failure = getaddrinfo(host.c_str(), port.c_str(), &hints, &result.found);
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
    PortError failure = system_error(address.host, lookup->failure);
    if (failure.code == KOVAPORT_E_IO) failure.code = KOVAPORT_E_RESOLVE;
    throw failure;
  }
  return lookup->found;
}

// The bytes sent and not yet acknowledged by the printer, where the system says (SIO_TCP_INFO).
std::optional<uint64_t> unacknowledged(SOCKET socket) {
  DWORD version = 0;
  TCP_INFO_v0 info{};
  DWORD size = 0;
  if (sys().WSAIoctl(socket, SIO_TCP_INFO, &version, sizeof version, &info, sizeof info, &size,
                     nullptr, nullptr) != 0 ||
      size < sizeof info) {
    return std::nullopt;
  }
  return info.BytesInFlight;
}

class TcpConnection final : public NetworkConnection {
 public:
  TcpConnection(NetworkAddress address, const Timeouts& timeouts)
      : NetworkConnection(address.text()), address_(std::move(address)), timeouts_(timeouts) {
    if (!winsock_started()) throw PortError{KOVAPORT_E_IO, target_ + ": Winsock did not start"};
    connect_now();
  }
  ~TcpConnection() override { drop(false); }
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  size_t read(std::span<uint8_t> into, int timeout_ms) override {
    if (!answers_.empty()) return answers_.take(into);
    if (socket_ == INVALID_SOCKET || into.empty()) return 0;
    int error = 0;
    if (!wait_for(socket_, false, std::max(timeout_ms, 0), &error)) {
      if (error != 0) drop(true);
      return 0;
    }
    const int got = sys().recv(socket_, reinterpret_cast<char*>(into.data()),
                               static_cast<int>(std::min<size_t>(into.size(), kChunk)), 0);
    if (got > 0) return static_cast<size_t>(got);
    if (got == 0 || WSAGetLastError() != WSAEWOULDBLOCK) drop(true);
    return 0;
  }

 private:
  Transfer failed(Transfer transfer, int error) const {
    const PortError failure = system_error(target_, error);
    transfer.code = failure.code;
    transfer.reason = failure.reason;
    transfer.reset = error == WSAECONNRESET;
    return transfer;
  }

  Transfer stalled(Transfer transfer, const std::string& what) const {
    transfer.code = KOVAPORT_E_IO;
    transfer.stalled = true;
    transfer.reason = target_ + ": " + what;
    return transfer;
  }

  Transfer send_bytes(std::span<const uint8_t> bytes, bool acknowledged,
                      Progress& progress) override {
    Transfer transfer = send_all(bytes, progress);
    if (transfer.code == 0 && acknowledged) wait_until_acknowledged(transfer);
    return transfer;
  }

  bool is_open() const override { return socket_ != INVALID_SOCKET; }

  // A receive gives the end of the data once the printer closed its side, and the reset's
  // error where it reset the connection instead. Wine gives a reset as the end of the data
  // too; there a send of nothing, which fails on a reset connection only, tells them apart,
  // as long as this side has not half-closed the connection (after that, a reset reads as a
  // close).
  Peer peer() override {
    for (;;) {
      char chunk[4096];
      const int got = sys().recv(socket_, chunk, sizeof chunk, 0);
      if (got > 0) {
        answers_.keep(chunk, static_cast<size_t>(got));
        continue;
      }
      if (got < 0) return WSAGetLastError() == WSAEWOULDBLOCK ? Peer::open : Peer::reset;
      if (half_closed_) return Peer::closed;
      const char nothing = 0;
      return sys().send(socket_, &nothing, 0, 0) == 0 || WSAGetLastError() == WSAEWOULDBLOCK
                 ? Peer::closed
                 : Peer::reset;
    }
  }

  Ending half_close_and_wait() override {
    if (sys().shutdown(socket_, SD_SEND) != 0) return Ending::reset;
    half_closed_ = true;
    const int64_t deadline = ticks_ms() + timeouts_.write_stall_ms;
    for (;;) {
      switch (peer()) {
        case Peer::closed: {
          // Bytes still unacknowledged (this side's close counts as one) did not reach it.
          const std::optional<uint64_t> left = unacknowledged(socket_);
          return left && *left > 1 ? Ending::reset : Ending::closed;
        }
        case Peer::reset:
          return Ending::reset;
        case Peer::open:
          break;
      }
      const int64_t left = deadline - ticks_ms();
      if (left <= 0) return Ending::stalled;
      int error = 0;
      bool wait_failed = false;
      wait_for(socket_, false, left, &error, &wait_failed);
      // A wait that failed tells nothing of the printer: it is looked at again, after a pause
      // (giving up would send again a job the printer may have taken whole).
      if (wait_failed) {
        Sleep(5);
        continue;
      }
      if (error != 0) return Ending::reset;
    }
  }

  Transfer send_all(std::span<const uint8_t> bytes, Progress& progress) {
    Transfer transfer;
    int64_t last_progress = ticks_ms();
    while (transfer.done < bytes.size()) {
      const int chunk = static_cast<int>(std::min<size_t>(kChunk, bytes.size() - transfer.done));
      const int sent = sys().send(
          socket_, reinterpret_cast<const char*>(bytes.data() + transfer.done), chunk, 0);
      if (sent > 0) {
        transfer.done += static_cast<size_t>(sent);
        progress.advance(transfer.done);
        last_progress = ticks_ms();
        continue;
      }
      const int error = WSAGetLastError();
      if (sent == 0 || error != WSAEWOULDBLOCK)
        return failed(transfer, sent == 0 ? WSAECONNRESET : error);
      const int64_t left = timeouts_.write_stall_ms - (ticks_ms() - last_progress);
      int waited = 0;
      if (left <= 0 || !wait_for(socket_, true, left, &waited)) {
        if (waited != 0) return failed(transfer, waited);
        if (ticks_ms() - last_progress >= timeouts_.write_stall_ms) {
          return stalled(transfer, "the printer took no data for " +
                                       std::to_string(timeouts_.write_stall_ms) + " ms");
        }
      }
    }
    return transfer;
  }

  // A delivered write waits until the printer has acknowledged every byte, where the system
  // tells; the bytes not acknowledged when it gives up are not counted.
  void wait_until_acknowledged(Transfer& transfer) {
    uint64_t lowest = ~0ull;
    int64_t since = ticks_ms();
    for (;;) {
      const std::optional<uint64_t> left = unacknowledged(socket_);
      if (!left || *left == 0) return;
      if (peer_closed()) {
        transfer.done -= static_cast<size_t>(std::min<uint64_t>(transfer.done, *left));
        transfer = failed(transfer, WSAECONNRESET);
        return;
      }
      if (*left < lowest) {
        lowest = *left;
        since = ticks_ms();
      } else if (ticks_ms() - since >= timeouts_.write_stall_ms) {
        transfer.done -= static_cast<size_t>(std::min<uint64_t>(transfer.done, *left));
        transfer = stalled(transfer, std::to_string(*left) +
                                         " bytes were not taken by the printer within " +
                                         std::to_string(timeouts_.write_stall_ms) + " ms");
        return;
      }
      Sleep(2);
    }
  }

  // Resolving the name and connecting share the one connect timeout.
  void connect_now() override {
    const int64_t deadline = ticks_ms() + timeouts_.connect_ms;
    addrinfo* found = resolve(address_, timeouts_.connect_ms);
    int error = WSAETIMEDOUT;
    for (const addrinfo* each = found; each && socket_ == INVALID_SOCKET; each = each->ai_next) {
      socket_ = connect_by(*each, deadline, &error);
    }
    freeaddrinfo(found);
    if (socket_ == INVALID_SOCKET) throw system_error(target_, error);
  }

  // The printer closed its side (or reset the connection) while a write waits.
  bool peer_closed() const {
    int error = 0;
    if (!wait_for(socket_, false, 0, &error)) return error != 0;
    char byte = 0;
    const int got = sys().recv(socket_, &byte, 1, MSG_PEEK);
    return got == 0 || (got < 0 && WSAGetLastError() != WSAEWOULDBLOCK);
  }

  void close_socket(bool discard) override {
    if (socket_ == INVALID_SOCKET) return;
    if (discard) {
      const linger reset{1, 0};
      sys().setsockopt(socket_, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset),
                       sizeof reset);
    } else {
      peer();
    }
    sys().closesocket(socket_);
    socket_ = INVALID_SOCKET;
    half_closed_ = false;
  }

  NetworkAddress address_;
  Timeouts timeouts_;
  SOCKET socket_ = INVALID_SOCKET;
  KeptAnswers answers_;       // what the printer sent, taken in before read() asked
  bool half_closed_ = false;  // this side has sent its close
};

}  // namespace

std::unique_ptr<Connection> connect_network(NetworkAddress address, const Timeouts& timeouts) {
  return std::make_unique<TcpConnection>(std::move(address), timeouts);
}

}  // namespace kovaport
