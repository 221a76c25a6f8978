// kova serve's job server: the printer port (job_intake.h) takes jobs from many senders at
// once into a bounded queue, the printers (job_drawing.h) draw them on several cores, and a
// stop (this file) ends both within a bounded time, leaving the jobs received whole but not
// yet drawn in the folder, to be drawn at the next start.
#pragma once

#include <cstdint>
#include <string>

#include "job_history.h"
#include "job_intake.h"
#include "preview/printer.h"

namespace kova {

struct ServeOptions {
  IntakeOptions intake;
  kovapreview::PrinterOptions printer;
  int printers = 1;  // printers drawing at once
};

// After a stop is asked for, the jobs being received have kStopGrace (3 s) to end and the
// printers this long more to draw what waits; what they have not drawn then is left for the
// next start.
inline constexpr int kStopDrawingMs = 4000;

// A number of printers that leaves room on the cores for the port and the pictures' encoding.
int default_printers();

// Serves the listening socket until a stop is asked for (SIGINT, SIGTERM) or the jobs are
// done. Returns an exit code.
int serve_jobs(int listener, const ServeOptions& options, JobHistory& history);

// Asks the loop to stop: the first time it finishes the jobs being received, the second time
// it ends them where they are. Safe in a signal handler.
void request_stop(int);

}  // namespace kova
