// A connection to a file, FIFO or device node through one descriptor.
#pragma once

#include <string>

#include "connection.h"
#include "timeouts.h"

namespace kovaport {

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
  // How a delivered write knows that the bytes have left the host.
  enum class Delivery { sync, output_queue, pipe_content };

  int fd_;
  std::string target_;
  Timeouts timeouts_;
  Delivery delivery_;
};

// Opens `path` with `flags` (O_NONBLOCK and O_CLOEXEC are added) or throws PortError.
int open_path(const std::string& path, int flags, int mode = 0);

}  // namespace kovaport
