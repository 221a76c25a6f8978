// A printer that stops reading. A device write still waiting past the time its bytes need
// shows the printer stalled while it waits: printer-state-reasons "other" (PAPPL 1.3.1 has
// no keyword of an application's own), the job's message and the log say "stalled". The
// first write that goes through again (the printer drained) puts the printer back; a write
// the port library gives up on (no progress for its stall timeout) leaves it stalled, and its
// job ends aborted with the reason.
#pragma once

#include <pappl/pappl.h>

#include <cstddef>
#include <cstdint>

namespace kova_app {

// How long a write may wait beyond the time its bytes need on the line before the printer
// shows stalled.
constexpr int64_t kStallShownMs = 5000;

// The job that holds its printer's device in the calling thread (DeviceTurn sets it), whose
// writes are watched; none: nothing is watched.
void set_watched_job(pappl_printer_t* printer, pappl_job_t* job);
// Ends the watch of `job`'s writes in the calling thread, if it is the one watched there.
void clear_watched_job(pappl_job_t* job);

// Whether the printer is shown stalled.
bool is_stalled(pappl_printer_t* printer);

// One write of `bytes` to the calling thread's watched job's device, from its start to its
// end; `line_baud` is the serial line's rate (0 for other kinds, whose bytes leave at once).
class WatchedWrite {
 public:
  WatchedWrite(size_t bytes, int line_baud);
  WatchedWrite(const WatchedWrite&) = delete;
  WatchedWrite& operator=(const WatchedWrite&) = delete;
  // The write's end: `taken` when the printer took every byte.
  void end(bool taken);
  ~WatchedWrite() { end(false); }

 private:
  pappl_printer_t* printer_ = nullptr;
  pappl_job_t* job_ = nullptr;
  bool open_ = false;
};

}  // namespace kova_app
