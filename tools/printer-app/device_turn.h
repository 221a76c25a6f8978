// One job at a time on each device. PAPPL 1.3.1 can start a second job on a printer while the
// first is still being processed, or start the same job twice: a job that ends (a cancelled
// one most of all) and a new one that arrives in the same moment each look for the next job to
// start without the printer's lock, and a job is marked printing only once its thread runs.
// Our job callbacks take the device's turn first, so that jobs on one device never overlap,
// and a job that was started before is not printed again. The job holding the turn is the
// one whose writes the thread's stall watch reports on (stall_watch.h).
#pragma once

#include <pappl/pappl.h>

namespace kova_app {

class DeviceTurn {
 public:
  // Waits until no other job holds `printer`'s device. A job that has had a turn before (the
  // same job started a second time) gets none: false.
  bool take(pappl_printer_t* printer, pappl_job_t* job);
  // Gives the turn back; nothing when none is held.
  void give();
  ~DeviceTurn() { give(); }

 private:
  pappl_printer_t* printer_ = nullptr;
  pappl_job_t* job_ = nullptr;
};

}  // namespace kova_app
