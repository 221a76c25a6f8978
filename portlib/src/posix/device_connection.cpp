// Files, FIFOs and device nodes: kinds 0 and 10, and the node under the serial, parallel and
// USB kinds.
#include "device_connection.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "fd_io.h"
#include "kovaport.h"
#include "openers.h"
#include "system_calls.h"

namespace kovaport {
namespace {

bool output_queue(int fd, int* queued) { return sys().ioctl(fd, TIOCOUTQ, queued) == 0; }
bool pipe_content(int fd, int* queued) { return sys().ioctl(fd, FIONREAD, queued) == 0; }

// A terminal given as a printer node passes the job's bytes unchanged (no CR before each line
// feed, no echo), at the speed it has. One that cannot be made so fails the open: it would
// change the bytes of every job.
void make_raw(int fd, const std::string& target) {
  if (!isatty(fd)) return;
  termios line{};
  if (retried([&] { return sys().tcgetattr(fd, &line); }) != 0) throw system_error(target, errno);
  const speed_t speed = cfgetospeed(&line);
  cfmakeraw(&line);
  cfsetspeed(&line, speed);
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  if (retried([&] { return sys().tcsetattr(fd, TCSANOW, &line); }) != 0) {
    throw system_error(target, errno);
  }
}

}  // namespace

int open_path(const std::string& path, int flags, int mode) {
  const int fd = retried([&] {
    return sys().open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  });
  if (fd < 0) throw system_error(path, errno);
  return fd;
}

DeviceConnection::DeviceConnection(int fd, std::string target, const Timeouts& timeouts)
    : fd_(fd), target_(std::move(target)), timeouts_(timeouts) {
  // What the descriptor is decides how it is written: a FIFO written as a file would let its
  // reader's going away raise SIGPIPE in the host.
  struct stat status {};
  if (sys().fstat(fd_, &status) != 0) throw system_error(target_, errno);
  if (S_ISFIFO(status.st_mode)) {
    delivery_.queued = pipe_content;
    write_ = write_to_pipe;
  }
  if (isatty(fd_)) delivery_.queued = output_queue;
}

void close_descriptor(int fd) { sys().close(fd); }

DeviceConnection::~DeviceConnection() { sys().close(fd_); }

// Both write modes return once the printer has the bytes: a terminal's output queue has
// drained, a FIFO's reader has taken them. A delivered write to a file syncs it to disk too.
// A line or pipe holds on to what it took, so a job sent again after a write that ended early
// (the label library keeps a failed job and sends it again whole) goes on after those bytes
// instead of sending them twice.
Transfer DeviceConnection::write(uint16_t, std::span<const uint8_t> bytes, bool delivered,
                                 Progress& progress) {
  Transfer transfer = deliver(fd_, bytes, timeouts_.write_stall_ms, write_, delivery_, progress,
                              target_, unfinished_.taken_before(bytes));
  unfinished_.keep(bytes, transfer.code != 0 ? transfer.accepted : 0);
  if (!delivered || transfer.code != 0 || delivery_.queued) return transfer;
  // Devices without a cache of their own (printer ports) cannot be synced: they have taken
  // the bytes once the write returned. A sync that fails leaves the bytes written, not
  // delivered: the job sent again is only synced, not written twice.
  if (retried([&] { return sys().fsync(fd_); }) != 0 && errno != EINVAL && errno != EROFS) {
    const int error = errno;
    transfer = Transfer{0, code_for_system_error(error), system_error(target_, error).reason};
    transfer.accepted = bytes.size();
    unfinished_.keep(bytes, bytes.size());
  }
  return transfer;
}

size_t DeviceConnection::read(std::span<uint8_t> into, int timeout_ms) {
  bool closed = false;
  return read_available(fd_, into, timeout_ms, &closed);
}

std::unique_ptr<Connection> open_device(const OpenRequest& request) {
  // A character device (a printer node) is opened for reading too when the system allows,
  // so that its answers can be read; a file is appended to, never created or truncated.
  struct stat status {};
  int fd = -1;
  if (sys().stat(request.name.c_str(), &status) == 0 && S_ISCHR(status.st_mode)) {
    try {
      fd = open_path(request.name, O_RDWR | O_NOCTTY);
    } catch (const PortError& error) {
      if (error.code != KOVAPORT_E_PERMISSION) throw;
    }
  }
  if (fd < 0) fd = open_path(request.name, O_WRONLY | O_APPEND | O_NOCTTY);
  auto connection = connection_of<DeviceConnection>(fd, request);
  make_raw(connection->fd(), request.name);
  return connection;
}

std::unique_ptr<Connection> open_file(const OpenRequest& request) {
  const int fd = open_path(request.name, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOCTTY, 0666);
  return connection_of<DeviceConnection>(fd, request);
}

}  // namespace kovaport
