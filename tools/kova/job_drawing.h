// kova serve's printers: each executes every job in the queue's order, and the first to reach
// a job draws it (writes its pictures and report and keeps it in the history) while the others
// follow it without drawing, so that all of them hold what the jobs stored, set and counted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "job_history.h"
#include "job_queue.h"
#include "preview/printer.h"
#include "preview/work_pool.h"

namespace kova {

struct DrawingOptions {
  std::string dir;
  kovapreview::PrinterOptions printer;
  int printers = 1;
};

class Drawing {
 public:
  Drawing(const DrawingOptions& options, JobQueue& queue, JobHistory& history);
  ~Drawing();  // cancels what is still drawn and waits for the printers

  // Waits up to `ms` for the printers to be done with every job of the closed queue; whether
  // they are.
  bool wait_done(int ms);
  // Ends the drawing where it is: the job being drawn is left without its report, to be drawn
  // again at the next start.
  void cancel();
  // Jobs drawn and their labels, so far.
  long jobs_drawn() const { return jobs_drawn_; }

 private:
  struct Station;
  struct Finishing;
  void run(Station& station);
  void execute(Station& station, const std::shared_ptr<ServedJob>& job, bool draw);
  // A job drawn is finished (its pictures written, its report, the history) on a thread of
  // its own, so that its printer goes on with the next while the pictures are encoded.
  void hand_to_finisher(Station& station, const std::shared_ptr<ServedJob>& job);
  void finish_jobs();
  void finish(Finishing& f);

  DrawingOptions options_;
  JobQueue& queue_;
  JobHistory& history_;
  std::atomic<bool> cancelled_{false};
  std::atomic<long> jobs_drawn_{0};
  std::atomic<int> running_{0};
  std::unique_ptr<kovapreview::WorkPool> pictures_;  // encodes and writes the pictures
  std::mutex finishing_mutex_;
  std::condition_variable finishing_changed_;
  std::deque<Finishing> finishing_;
  bool printers_done_ = false;
  std::thread finisher_;
  std::vector<std::unique_ptr<Station>> stations_;
};

// The server's log is standard error: a line a job, refused job and cut-off sender, and with
// --verbose a line a connection and an image. Lines of several threads do not mix.
void log_line(const std::string& line);
void log_verbose_line(const std::string& line);
std::string counted(uint64_t n, const char* one, const char* many);
std::string wall_clock_now();

// Writes the report of a job refused and keeps it in the history, with a line in the log.
void refuse_job(JobHistory& history, const std::string& dir, int number, const std::string& peer,
                uint64_t bytes, const std::string& why);

}  // namespace kova
