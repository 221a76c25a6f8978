// One job at a time on each device. PAPPL 1.3.1 can start a second job on a printer while the
// first is still being processed (a job that ends, a cancelled one most of all, and a new one
// that arrives in the same moment each start the next), and both then write to the one device;
// our job callbacks take the device's turn first, so that jobs on one device never overlap.
#pragma once

#include <pappl/pappl.h>

namespace kova_app {

class DeviceTurn {
 public:
  // Waits until no other job holds `printer`'s device. A job already holding it (its same
  // job processed a second time) gets no turn: false.
  bool take(pappl_printer_t* printer, pappl_job_t* job);
  // Gives the turn back; nothing when none is held.
  void give();
  ~DeviceTurn() { give(); }

 private:
  pappl_printer_t* printer_ = nullptr;
};

}  // namespace kova_app
