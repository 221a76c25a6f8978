// The interface of a connection, which each OS folder implements for its kinds: an open
// connection that takes bytes and gives answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "port_error.h"
#include "progress.h"
#include "serial_settings.h"

namespace kovaport {

// How a write ended: the bytes accepted (or, for a delivered write, the bytes that left the
// host) and, when fewer than asked, why.
struct Transfer {
  size_t done = 0;
  int code = 0;          // 0, or a public code for the failure
  std::string reason;    // the system's reason for the failure
  bool stalled = false;  // the other end took no data for the write stall timeout
  size_t accepted = 0;   // the bytes the system took, some of which may still be on their way
  bool reset = false;    // the other end reset the connection without having closed it first
};

class Connection {
 public:
  virtual ~Connection() = default;

  // Writes `bytes` as job number `job`; with `delivered`, returns only once they have left the
  // host. Gives up on a failure or when no progress is made for the write stall timeout.
  virtual Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool delivered,
                         Progress& progress) = 0;

  // Reads what the other end sent, at most `into.size()` bytes, waiting up to `timeout_ms` for
  // the first. Returns the count, 0 when nothing came.
  virtual size_t read(std::span<uint8_t> into, int timeout_ms) = 0;

  // Sets the line settings of a serial line (throws PortError when the line does not take
  // them); other kinds have none.
  virtual void apply(const SerialSettings&) {}

  // What the connection reaches, for messages.
  virtual const std::string& target() const = 0;

  // The network delivery mode (KOVAPORT_DELIVERY_...) of the writes from the next one on; other
  // kinds have none.
  virtual void set_delivery(int) {}

  // Looks, without waiting, at what became of the jobs written before the connection closes:
  // the reason to report (KOVAPORT_E_UNCONFIRMED) when the printer reset a network connection
  // after jobs it had acknowledged, else empty.
  virtual std::string closing() { return {}; }
};

}  // namespace kovaport
