#include "network_connection.h"

#include "kovaport.h"

namespace kovaport {
namespace {

// The printer's system acknowledges bytes before the printer reads them. One that closes the
// connection with part of the job unread (it closes after each job, or gave up in the middle
// of one) resets it instead, moments later: for that long after the bytes left (and were
// acknowledged, where the system tells) the write watches for a reset before it counts the job
// as the printer's.
constexpr int kSettleMs = 10;

}  // namespace

Transfer NetworkConnection::write(uint16_t, std::span<const uint8_t> bytes, bool delivered,
                                  Progress& progress) {
  if (!connected()) {
    drop(true);
    if (Transfer refused = reconnect(); refused.code != 0) return refused;
  }
  const bool reused = carried_job_;
  Transfer transfer = send_job(bytes, delivered, progress);
  if (transfer.code != 0 && !transfer.stalled && transfer.done == 0 && reused) {
    drop(true);
    if (Transfer refused = reconnect(); refused.code != 0) return refused;
    transfer = send_job(bytes, delivered, progress);
  }
  if (transfer.code != 0) drop(true);
  carried_job_ = transfer.code == 0;
  return transfer;
}

void NetworkConnection::drop(bool discard) {
  close_socket(discard);
  carried_job_ = false;
}

Transfer NetworkConnection::send_job(std::span<const uint8_t> bytes, bool delivered,
                                     Progress& progress) {
  Transfer transfer = send_bytes(bytes, delivered, progress);
  if (transfer.code == 0 && reset_within(kSettleMs)) {
    // How much of the job the printer read before it threw the rest away is not known.
    transfer = Transfer{0, KOVAPORT_E_IO,
                        target_ +
                            ": the printer closed the connection without reading all of "
                            "the job; how much of it was read is not known"};
  }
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

}  // namespace kovaport
