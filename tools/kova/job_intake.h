// kova serve's printer port: takes raw TCP jobs from many senders at once, each connection its
// own job, keeps each job's bytes in a file as they come and hands whole jobs to the printers'
// queue in the order they end. When the printers fall behind it stops reading (the senders
// wait, and new ones wait in the backlog) instead of taking more than it can keep.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "job_history.h"
#include "job_queue.h"

namespace kova {

struct IntakeOptions {
  std::string dir;
  long jobs = 0;                                 // take this many jobs, then stop (0: never)
  int idle_timeout_ms = 30000;                   // a connection that sends nothing this long ends
  uint64_t min_rate = 100;                       // bytes a second a sender must keep up, on average
  size_t max_connections = 1000;                 // connections open at once; the rest wait
  uint64_t max_job_bytes = uint64_t{256} << 20;  // a job's bytes; beyond, they are dropped
  size_t max_queued_jobs = 64;                   // whole jobs waiting for the printers
  uint64_t max_queued_bytes = uint64_t{64} << 20;
};

class Intake {
 public:
  Intake(int listener, const IntakeOptions& options, JobQueue& queue, JobHistory& history,
         int first_number);
  ~Intake();
  // Serves the port until a stop is asked for and done (stop_requested() > 0, then the jobs
  // being received finish within a bounded time), or the jobs are taken.
  void run(const std::function<int()>& stops_requested);
  // The next job number (those given so far are taken).
  int next_number() const;
  struct Inside;

 private:
  std::unique_ptr<Inside> inside_;
};

}  // namespace kova
