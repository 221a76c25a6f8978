// A connection to a network printer over raw TCP: the rules of its writes, the same on every
// system, over the socket calls that each OS folder gives.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "connection.h"

namespace kovaport {

class NetworkConnection : public Connection {
 public:
  // Opens a new connection where the printer closed the last one. A job refused, none of it
  // read, on a connection that had carried a whole job (a printer that serves a connection per
  // job) goes whole over a new one. After a failure or a stall the next write starts afresh on
  // a new connection: what is left in this one's queue is dropped (and was not counted), so
  // that the printer is free to take the new one.
  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool delivered,
                 Progress& progress) final;

  const std::string& target() const final { return target_; }

 protected:
  explicit NetworkConnection(std::string target) : target_(std::move(target)) {}

  // Closes the connection, with a reset where `discard`.
  void drop(bool discard);

  const std::string target_;

 private:
  // The system's side. A connection is open and the printer has not closed it since the last
  // write.
  virtual bool connected() const = 0;
  // Resolves the printer's name and connects, both within the connect timeout; throws
  // PortError.
  virtual void connect_now() = 0;
  // Sends the bytes whole, within the write stall timeout; with `delivered`, returns once the
  // printer has acknowledged them, where the system tells.
  virtual Transfer send_bytes(std::span<const uint8_t> bytes, bool delivered,
                              Progress& progress) = 0;
  // The printer reset the connection within `ms`. One that closed it having read everything
  // (its close, without a reset) did not.
  virtual bool reset_within(int ms) const = 0;
  // Closes the socket, if open, with a reset where `discard`.
  virtual void close_socket(bool discard) = 0;

  Transfer send_job(std::span<const uint8_t> bytes, bool delivered, Progress& progress);
  Transfer reconnect();

  bool carried_job_ = false;  // a whole job went over this connection
};

}  // namespace kovaport
