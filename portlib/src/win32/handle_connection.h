// A connection through one Windows handle: files, the parallel and serial ports, USB printers
// and other devices.
#pragma once

#include <string>

#include "connection.h"
#include "system_calls.h"
#include "timeouts.h"
#include "unfinished_write.h"

namespace kovaport {

class HandleConnection : public Connection {
 public:
  // Takes over `handle`. A handle opened with FILE_FLAG_OVERLAPPED (`overlapped`) is written
  // and read with the port's timeouts; one without (a disk file) is written as it comes.
  HandleConnection(HANDLE handle, bool overlapped, std::string target, const Timeouts& timeouts);
  ~HandleConnection() override;
  HandleConnection(const HandleConnection&) = delete;
  HandleConnection& operator=(const HandleConnection&) = delete;

  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool delivered,
                 Progress& progress) override;
  size_t read(std::span<uint8_t> into, int timeout_ms) override;
  const std::string& target() const override { return target_; }

 protected:
  HANDLE handle() const { return handle_; }
  const Timeouts& timeouts() const { return timeouts_; }
  // After the bytes were taken: waits until they have left the host, for a delivered write.
  virtual void deliver(Transfer& transfer);
  // The failure `error` of the system while writing, with what was done so far.
  Transfer failed(Transfer transfer, DWORD error) const;

 private:
  // Writes `bytes` from the `from`-th on; the transfer counts the bytes before it as done.
  Transfer write_from(std::span<const uint8_t> bytes, size_t from, Progress& progress);
  // One overlapped transfer of up to `count` bytes, waiting up to `wait_ms` for it to end
  // (cancelled after); returns the count moved, and the system's error or WAIT_TIMEOUT.
  DWORD transfer_some(bool writing, void* bytes, DWORD count, DWORD wait_ms, DWORD* error);

  HANDLE handle_;
  bool overlapped_;
  std::string target_;
  Timeouts timeouts_;
  // What the system took of the last write when it ended early.
  UnfinishedWrite unfinished_;
};

// Opens `path` (OPEN_EXISTING unless `creation` says otherwise) or throws PortError.
HANDLE open_handle(const std::string& path, DWORD access, DWORD share, DWORD creation, DWORD flags);

// The system's path for a port name: "COM10" and up, "LPT10" and up only through \\.\.
std::string device_path(const std::string& name);

// A monotonic clock in milliseconds.
int64_t ticks_ms();

}  // namespace kovaport
