#include "network_connection.h"

namespace kovaport {

// A printer's system acknowledges bytes before the printer reads them, and a connection that
// stays open cannot tell "read, then reset" from "not read, then reset": no wait after the
// acknowledgement can. An acknowledged write therefore counts the job once every byte is
// acknowledged, and reports a reset found later without sending those jobs again; a confirmed
// write asks the printer to close the connection and counts the job once it did, since a
// printer that closes with bytes unread resets the connection instead.
// Both write modes of PortWrite wait for the printer alike: the delivery mode says what for.
Transfer NetworkConnection::write(uint16_t job, std::span<const uint8_t> bytes, bool,
                                  Progress& progress) {
  std::string unconfirmed = look_back();
  Transfer transfer = mode_ == KOVAPORT_DELIVERY_CONFIRMED
                          ? send_confirmed(bytes, progress)
                          : send_acknowledged(bytes, progress, unconfirmed);
  if (transfer.code == 0 && mode_ != KOVAPORT_DELIVERY_CONFIRMED) {
    if (!carried_job_) first_job_ = job;
    last_job_ = job;
    carried_job_ = true;
  }
  if (!unconfirmed.empty()) {
    if (transfer.code == 0) {
      transfer.code = KOVAPORT_E_UNCONFIRMED;
      transfer.reason = std::move(unconfirmed);
    } else {
      transfer.reason += "; before it, " + unconfirmed;
    }
  }
  return transfer;
}

std::string NetworkConnection::closing() {
  return is_open() && carried_job_ && peer() == Peer::reset ? unconfirmed_jobs("the printer reset")
                                                            : "";
}

void NetworkConnection::drop(bool discard) {
  close_socket(discard);
  carried_job_ = false;
}

std::string NetworkConnection::look_back() {
  if (!is_open()) return {};
  const Peer peer = this->peer();
  if (peer == Peer::open) {
    if (!job_per_connection_ || !carried_job_) return {};
    // This job gets a new connection once the printer has finished with the last one: one
    // at a time, as such a printer takes them (a flood of connections would overflow its
    // queue of connections waiting to be taken).
    const Ending ending = half_close_and_wait();
    std::string reason;
    if (ending == Ending::reset) reason = unconfirmed_jobs("the printer reset");
    if (ending == Ending::stalled) reason = unconfirmed_jobs("this host reset");
    drop(ending != Ending::closed);
    return reason;
  }
  if (carried_job_) job_per_connection_ = true;
  std::string reason =
      peer == Peer::reset && carried_job_ ? unconfirmed_jobs("the printer reset") : "";
  drop(true);
  return reason;
}

Transfer NetworkConnection::send_acknowledged(std::span<const uint8_t> bytes, Progress& progress,
                                              std::string& unconfirmed) {
  if (!is_open()) {
    if (Transfer refused = reconnect(); refused.code != 0) return refused;
  }
  const bool reused = carried_job_;
  Transfer transfer = send_bytes(bytes, true, progress);
  if (transfer.code != 0 && !transfer.stalled && transfer.done == 0 && reused) {
    // Refused with none of it acknowledged by a printer that had finished with the
    // connection: nothing of this job reached it, and it goes whole over a new one. Whether
    // the printer read the jobs before it depends on whether it closed or reset.
    if (transfer.reset && unconfirmed.empty()) {
      unconfirmed = unconfirmed_jobs("the printer reset");
    }
    job_per_connection_ = true;
    drop(true);
    if (Transfer refused = reconnect(); refused.code != 0) return refused;
    transfer = send_bytes(bytes, true, progress);
  }
  if (transfer.code != 0) {
    // What the printer had not read of the jobs before is thrown away with the connection.
    if (carried_job_ && unconfirmed.empty()) unconfirmed = unconfirmed_jobs("this host reset");
    drop(true);
  }
  return transfer;
}

Transfer NetworkConnection::send_confirmed(std::span<const uint8_t> bytes, Progress& progress) {
  if (!is_open()) {
    if (Transfer refused = reconnect(); refused.code != 0) return refused;
  }
  // The printer's close acknowledges the job: no wait for the acknowledgement before the
  // half-close (a printer may hold it back for its delayed-acknowledgement time).
  Transfer transfer = send_bytes(bytes, false, progress);
  if (transfer.code == 0) {
    switch (half_close_and_wait()) {
      case Ending::closed:
        drop(false);
        return transfer;
      case Ending::reset:
        transfer = Transfer{0, KOVAPORT_E_IO,
                            target_ +
                                ": the printer reset the connection instead of closing it "
                                "after the job; it may not have read all of it"};
        break;
      case Ending::stalled:
        transfer = Transfer{0, KOVAPORT_E_IO,
                            target_ +
                                ": the printer did not close the connection after the job "
                                "within the write stall timeout"};
        transfer.stalled = true;
        break;
    }
  }
  // Nothing of a job the printer did not confirm counts: it goes again whole.
  transfer.done = transfer.accepted = 0;
  drop(true);
  return transfer;
}

Transfer NetworkConnection::reconnect() {
  try {
    connect_now();
    return Transfer{};
  } catch (const PortError& error) {
    return Transfer{0, error.code, error.reason};
  }
}

std::string NetworkConnection::unconfirmed_jobs(const char* who) const {
  std::string jobs = "job " + std::to_string(last_job_);
  if (first_job_ != last_job_) {
    jobs = "jobs " + std::to_string(first_job_) + " to " + std::to_string(last_job_);
  }
  return target_ + ": " + who + " the connection that carried " + jobs +
         ", which the printer had acknowledged; whether it read all of them is not known";
}

}  // namespace kovaport
