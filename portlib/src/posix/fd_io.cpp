// Non-blocking writes and reads on a descriptor, bounded by the port's timeouts.
#include "fd_io.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "kovaport.h"
#include "system_calls.h"

namespace kovaport {
namespace {

// Small enough pieces that a long write reports its progress as it goes.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ssize_t write_some(int fd, const uint8_t* bytes, size_t count) {
  return sys().write(fd, bytes, count);
}

ssize_t write_to_pipe(int fd, const uint8_t* bytes, size_t count) {
  // A pipe whose reader went away raises SIGPIPE, which would end the host program: hold it
  // off for this thread and take back the one this write raised.
  sigset_t pipe_signal, previous, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE);
  const ssize_t result = sys().write(fd, bytes, count);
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
  return sys().send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
}

namespace {

// How far a write has got, and when the bytes that reached the printer last moved on.
class Course {
 public:
  Course(int fd, size_t size, int stall_ms, const Delivery& delivery, size_t already)
      : fd_(fd),
        size_(size),
        stall_ms_(stall_ms),
        delivery_(delivery),
        accepted_(already),
        moved_(now_ms()) {}

  // The system took `count` more bytes of the write.
  void took(size_t count) { accepted_ += count; }
  size_t accepted() const { return accepted_; }

  // The bytes that have reached the printer: those the system took, less those it still
  // holds on the way out. Restarts the stall clock when they gained at least the quantum
  // (or the rest of the write) since it last did.
  size_t reached() {
    size_t reached = accepted_;
    int queued = 0;
    if (delivery_.queued && delivery_.queued(fd_, &queued) && queued > 0) {
      reached -= std::min(reached, static_cast<size_t>(queued));
    }
    if (reached > mark_ && reached - mark_ >= std::min(delivery_.quantum, size_ - mark_)) {
      mark_ = reached;
      moved_ = now_ms();
    }
    return reached;
  }

  // Milliseconds until the write counts as stalled; 0 or less once it does.
  int64_t left() const { return stall_ms_ - (now_ms() - moved_); }

  // How long to wait for the printer before looking again: what it has taken is not
  // signalled, so it is looked at often enough to time the stall from its last progress.
  int wait_ms() const {
    const int64_t bound = delivery_.queued ? 20 : left();
    return static_cast<int>(std::clamp<int64_t>(std::min(bound, left()), 0, 1 << 30));
  }

 private:
  int fd_;
  size_t size_;
  int stall_ms_;
  const Delivery& delivery_;
  size_t accepted_ = 0;
  size_t mark_ = 0;
  int64_t moved_;
};

// Fills `transfer` for a write that ended early: what reached the printer, and why no more.
Transfer ended(Course& course, size_t size, int code, std::string reason, bool stalled = false) {
  Transfer transfer;
  transfer.done = course.reached();
  transfer.accepted = course.accepted();
  transfer.code = code;
  transfer.stalled = stalled;
  transfer.reason = std::move(reason) + "; " + std::to_string(transfer.done) + " of " +
                    std::to_string(size) + " bytes reached the printer";
  return transfer;
}

Transfer ended(Course& course, size_t size, const std::string& target, int error) {
  const PortError failure = system_error(target, error);
  Transfer transfer = ended(course, size, failure.code, failure.reason);
  // A reset after the other end's close gives EPIPE instead: it had read all before it.
  transfer.reset = error == ECONNRESET;
  return transfer;
}

// The other end went away: the error a socket left on the descriptor; for a line (a serial
// port, a printer node) the input/output error its writes give once hung up; else, as for a
// FIFO without a reader, a broken pipe.
int hang_up_error(int fd) {
  int error = 0;
  socklen_t size = sizeof error;
  if (sys().getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) return error;
  // A hung-up line no longer answers as a terminal, but is still a character device.
  struct stat kind {};
  return sys().fstat(fd, &kind) == 0 && S_ISCHR(kind.st_mode) ? EIO : EPIPE;
}

}  // namespace

Transfer deliver(int fd, std::span<const uint8_t> bytes, int stall_ms, WriteSome write,
                 const Delivery& delivery, Progress& progress, const std::string& target,
                 size_t already) {
  const size_t size = bytes.size();
  Course course(fd, size, stall_ms, delivery, std::min(already, size));
  bool hung_up = false;
  bool said_ready = false;  // poll said there is room, and the write has not tried it yet
  auto pause = std::chrono::microseconds(50);
  for (;;) {
    if (course.accepted() < size) {
      const size_t chunk = std::min(kChunk, size - course.accepted());
      const ssize_t written = write(fd, bytes.data() + course.accepted(), chunk);
      if (written > 0) {
        course.took(static_cast<size_t>(written));
        progress.advance(course.accepted());
        said_ready = false;
        course.reached();
        continue;
      }
      if (written == 0) return ended(course, size, target, EIO);
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return ended(course, size, target, errno);
      if (hung_up) return ended(course, size, target, hang_up_error(fd));
    }
    if (course.reached() == size) {
      Transfer whole;
      whole.done = whole.accepted = size;
      return whole;
    }
    // The stall is timed from the printer's last progress, not by poll alone: some drivers
    // (the parallel printer port) always say there is room and still refuse the bytes.
    if (course.left() <= 0) {
      return ended(course, size, KOVAPORT_E_IO,
                   target + ": the printer took no data for " + std::to_string(stall_ms) + " ms",
                   true);
    }
    if (course.accepted() < size) {
      if (said_ready) {
        // Room was promised and refused: try again shortly instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(course.wait_ms(), 5)));
        said_ready = false;
        continue;
      }
      pollfd wait{fd, POLLOUT, 0};
      const int ready = sys().poll(&wait, 1, course.wait_ms());
      if (ready < 0 && errno != EINTR) return ended(course, size, target, errno);
      said_ready = ready > 0 && (wait.revents & POLLOUT);
      // An error or hang-up without room to write: the next write says why, or it is a hang-up.
      hung_up = ready > 0 && !(wait.revents & POLLOUT) && (wait.revents & (POLLERR | POLLHUP));
      continue;
    }
    // Everything is taken and some is still on its way. The other end went away (a reset
    // connection, a FIFO without a reader, a line hung up): what is queued will not leave.
    pollfd check{fd, 0, 0};
    if (sys().poll(&check, 1, 0) > 0 && (check.revents & (POLLERR | POLLHUP))) {
      return ended(course, size, target, hang_up_error(fd));
    }
    // The printer's acknowledgement comes within a round trip: look soon, then less often.
    std::this_thread::sleep_for(
        std::min<std::chrono::microseconds>(pause, std::chrono::milliseconds(course.wait_ms())));
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(2));
  }
}

size_t read_available(int fd, std::span<uint8_t> into, int timeout_ms, bool* closed) {
  *closed = false;
  if (into.empty()) return 0;
  const int64_t deadline = now_ms() + timeout_ms;
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    const int left = static_cast<int>(std::max<int64_t>(0, deadline - now_ms()));
    const int ready = sys().poll(&wait, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    const ssize_t got = sys().read(fd, into.data(), into.size());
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
