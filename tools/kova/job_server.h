// kova serve's printer port: takes raw TCP jobs from many senders at once, each connection
// its own job, and has the one printer draw them in turn.
#pragma once

#include <cstdint>
#include <string>

#include "job_history.h"
#include "preview/printer.h"

namespace kova {

struct ServeOptions {
  std::string dir;
  long jobs = 0;                           // stop after this many jobs (0: never)
  winkova::preview::PrinterOptions printer;
  int idle_timeout_ms = 30000;             // a connection that sends nothing this long ends
  uint64_t min_rate = 100;                 // bytes a second a sender must keep up, on average
  size_t max_connections = 1000;           // connections open at once; the rest wait
  uint64_t max_job_bytes = uint64_t{256} << 20;  // a job's bytes; beyond, they are dropped
};

// Serves the listening socket until a stop is asked for (SIGINT, SIGTERM) or the jobs are
// done. Returns an exit code.
int serve_jobs(int listener, const ServeOptions& options, JobHistory& history, int first_job);

// Asks the loop to stop: the first time it finishes the jobs being received, the second time
// it ends them where they are. Safe in a signal handler.
void request_stop(int);

}  // namespace kova
