// Non-blocking writes and reads on a descriptor, bounded by the port's timeouts.
#include "fd_io.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "kovaport.h"

namespace kovaport {
namespace {

// Small enough pieces that a long write reports its progress as it goes.
constexpr size_t kChunk = 64 * 1024;

Transfer failed(Transfer transfer, const std::string& target, int error) {
  const PortError failure = system_error(target, error);
  transfer.code = failure.code;
  transfer.reason = failure.reason;
  return transfer;
}

}  // namespace

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ssize_t write_some(int fd, const uint8_t* bytes, size_t count) {
  // A pipe whose reader went away raises SIGPIPE, which would end the host program: hold it
  // off for this thread and take back the one this write raised.
  sigset_t pipe_signal, previous, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE);
  const ssize_t result = write(fd, bytes, count);
  const int error = errno;
  if (result < 0 && error == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return result;
}

ssize_t send_some(int fd, const uint8_t* bytes, size_t count) {
  return send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
}

Transfer write_all(int fd, std::span<const uint8_t> bytes, int stall_ms, WriteSome write,
                   Progress& progress, const std::string& target) {
  Transfer transfer;
  bool hung_up = false;
  bool said_ready = false;  // poll said there is room, and the write has not tried it yet
  // The stall is timed from the last progress, not by poll alone: some drivers (the parallel
  // printer port) always say there is room and still refuse the bytes.
  int64_t last_progress = now_ms();
  while (transfer.done < bytes.size()) {
    const size_t chunk = std::min(kChunk, bytes.size() - transfer.done);
    const ssize_t written = write(fd, bytes.data() + transfer.done, chunk);
    if (written > 0) {
      transfer.done += static_cast<size_t>(written);
      progress.advance(transfer.done);
      last_progress = now_ms();
      said_ready = false;
      continue;
    }
    if (written == 0) return failed(transfer, target, EIO);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return failed(transfer, target, errno);
    if (hung_up) return failed(transfer, target, EPIPE);
    const int64_t left = stall_ms - (now_ms() - last_progress);
    if (left <= 0) {
      transfer.code = KOVAPORT_E_IO;
      transfer.stalled = true;
      transfer.reason =
          target + ": the printer took no data for " + std::to_string(stall_ms) + " ms";
      return transfer;
    }
    if (said_ready) {
      // Room was promised and refused: try again shortly instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(left, 5)));
      said_ready = false;
      continue;
    }
    pollfd wait{fd, POLLOUT, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return failed(transfer, target, errno);
    said_ready = ready > 0 && (wait.revents & POLLOUT);
    // An error or hang-up without room to write: the next write says why, or it is a hang-up.
    hung_up = ready > 0 && !(wait.revents & POLLOUT) && (wait.revents & (POLLERR | POLLHUP));
  }
  return transfer;
}

void wait_until_sent(int fd, int stall_ms, QueuedBytes queued, Transfer& transfer,
                     const std::string& target) {
  int lowest = -1;
  int64_t since = now_ms();
  for (;;) {
    int left = 0;
    if (!queued(fd, &left) || left <= 0) return;
    // The other end went away (a reset connection, a FIFO without a reader, a line hung up):
    // what is still queued will not leave, and waiting out the stall timeout changes nothing.
    pollfd check{fd, 0, 0};
    if (poll(&check, 1, 0) > 0 && (check.revents & (POLLERR | POLLHUP))) {
      int error = 0;
      socklen_t size = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error == 0) error = EPIPE;
      transfer.done -= std::min(transfer.done, static_cast<size_t>(left));
      const PortError failure = system_error(target, error);
      transfer.code = failure.code;
      transfer.reason = failure.reason + " (" + std::to_string(left) + " bytes not delivered)";
      return;
    }
    if (lowest < 0 || left < lowest) {
      lowest = left;
      since = now_ms();
    } else if (now_ms() - since >= stall_ms) {
      transfer.done -= std::min(transfer.done, static_cast<size_t>(left));
      transfer.code = KOVAPORT_E_IO;
      transfer.stalled = true;
      transfer.reason = target + ": " + std::to_string(left) +
                        " bytes were not taken by the printer within " + std::to_string(stall_ms) +
                        " ms";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void uncount_queued(int fd, QueuedBytes queued, Transfer& transfer) {
  int left = 0;
  if (queued(fd, &left) && left > 0) {
    transfer.done -= std::min(transfer.done, static_cast<size_t>(left));
  }
}

size_t read_available(int fd, std::span<uint8_t> into, int timeout_ms, bool* closed) {
  *closed = false;
  if (into.empty()) return 0;
  const int64_t deadline = now_ms() + timeout_ms;
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    const int left = static_cast<int>(std::max<int64_t>(0, deadline - now_ms()));
    const int ready = poll(&wait, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    const ssize_t got = read(fd, into.data(), into.size());
    if (got > 0) return static_cast<size_t>(got);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
      *closed = got == 0 || errno == ECONNRESET;
      return 0;
    }
    if (now_ms() >= deadline) return 0;
  }
}

}  // namespace kovaport
