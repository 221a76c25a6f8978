// A connection to a network printer over raw TCP: the rules of its writes in both delivery
// modes, the same on every system, over the socket calls that each OS folder gives.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "connection.h"
#include "kovaport.h"

namespace kovaport {

// What became of a connection since the last look, as the system tells without waiting.
enum class Peer {
  open,    // the printer has not closed it
  closed,  // the printer closed it (its close, no reset): it had read everything sent
  reset,   // the printer reset it: what it had not read was thrown away
};

// How a confirmed job's connection ended after the half-close.
enum class Ending {
  closed,   // the printer closed its side having read everything
  reset,    // the printer reset the connection first
  stalled,  // no close within the write stall timeout
};

class NetworkConnection : public Connection {
 public:
  // Acknowledged: a job is written once the printer's system acknowledged every byte. Before
  // it, a connection the printer closed is opened again (and one it reset is reported, its
  // jobs never sent again); a job refused, none of it read, on a connection that had carried a
  // whole job goes whole over a new one. Confirmed: the job goes over a connection of its own,
  // which is half-closed after it; it is written once the printer closed that connection.
  // After a failure or a stall the connection is reset and the next write starts afresh: what
  // is left in its queue is dropped (and was not counted), so that the printer is free to take
  // the new one.
  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool delivered,
                 Progress& progress) final;

  const std::string& target() const final { return target_; }
  void set_delivery(int mode) final { mode_ = mode; }
  std::string closing() final;

 protected:
  explicit NetworkConnection(std::string target) : target_(std::move(target)) {}

  // Closes the connection, with a reset where `discard`.
  void drop(bool discard);

  const std::string target_;

 private:
  // The system's side.
  // A socket is open.
  virtual bool is_open() const = 0;
  // What became of the open socket, without waiting; what the printer sent is kept for read().
  virtual Peer peer() = 0;
  // Resolves the printer's name and connects, both within the connect timeout; throws
  // PortError.
  virtual void connect_now() = 0;
  // Sends the bytes whole, within the write stall timeout; with `acknowledged`, returns once
  // the printer has acknowledged them, where the system tells.
  virtual Transfer send_bytes(std::span<const uint8_t> bytes, bool acknowledged,
                              Progress& progress) = 0;
  // Half-closes the connection and waits for the printer to close its side, until the bytes
  // make no progress towards it for the write stall timeout; a close that leaves bytes
  // unacknowledged (the printer closed before they came, and resets at their coming) is a
  // reset. What the printer sent meanwhile is kept for read().
  virtual Ending half_close_and_wait() = 0;
  // Closes the socket, if open, with a reset where `discard`; otherwise after taking in what
  // the printer sent (a close with unread answers would reset the connection).
  virtual void close_socket(bool discard) = 0;

  // Before a write: the jobs of a connection the printer ended since the last one. Returns the
  // reason to report when it reset the connection after acknowledged jobs.
  std::string look_back();
  // Adds to `unconfirmed` the reason to report when the job was refused by a connection that
  // the printer had reset after acknowledged jobs.
  Transfer send_acknowledged(std::span<const uint8_t> bytes, Progress& progress,
                             std::string& unconfirmed);
  Transfer send_confirmed(std::span<const uint8_t> bytes, Progress& progress);
  Transfer reconnect();
  // The reason to report for the acknowledged jobs of a connection that `who` reset.
  std::string unconfirmed_jobs(const char* who) const;

  int mode_ = KOVAPORT_DELIVERY_ACKNOWLEDGED;
  bool carried_job_ = false;  // a whole job went over this connection
  // The printer closed a connection that had carried a job: it serves one job a connection,
  // and each acknowledged job gets a new one, once the printer closed the last.
  bool job_per_connection_ = false;
  // The acknowledged jobs of this connection, the first and the last.
  uint16_t first_job_ = 0;
  uint16_t last_job_ = 0;
};

}  // namespace kovaport
