// A connection to a file, FIFO or device node through one descriptor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "connection.h"
#include "fd_io.h"
#include "openers.h"
#include "timeouts.h"
#include "unfinished_write.h"

namespace kovaport {

// Closes a descriptor that no connection took over.
void close_descriptor(int fd);

class DeviceConnection : public Connection {
 public:
  // Takes over `fd`, opened non-blocking.
  DeviceConnection(int fd, std::string target, const Timeouts& timeouts);
  ~DeviceConnection() override;

  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool delivered,
                 Progress& progress) override;
  size_t read(std::span<uint8_t> into, int timeout_ms) override;
  const std::string& target() const override { return target_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string target_;
  Timeouts timeouts_;
  Delivery delivery_;  // a terminal's output queue, a FIFO's content, or nothing held back
  // A file's or device's plain write; a FIFO's holds off the SIGPIPE of a reader gone away.
  WriteSome write_ = write_some;
  // What the system took of the last write when it ended early.
  UnfinishedWrite unfinished_;
};

// Opens `path` with `flags` (O_NONBLOCK and O_CLOEXEC are added) or throws PortError.
int open_path(const std::string& path, int flags, int mode = 0);

// The connection that takes over `fd`; `fd` is closed when it cannot be made.
template <typename Kind>
std::unique_ptr<Kind> connection_of(int fd, const OpenRequest& request) {
  try {
    return std::make_unique<Kind>(fd, request.name, request.timeouts);
  } catch (...) {
    close_descriptor(fd);
    throw;
  }
}

}  // namespace kovaport
