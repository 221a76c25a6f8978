#include "job_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <thread>

#include "cli.h"
#include "job_drawing.h"
#include "job_queue.h"

namespace kova {
namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stops_requested = 0;

// What an earlier run left in the folder: jobs received whole but not drawn go to the printers
// first, in their order; jobs it was still receiving are refused, since their senders were cut
// off. Returns the next job number.
int take_over_earlier_run(const ServeOptions& options, JobHistory& history, JobQueue& queue) {
  const std::string& dir = options.intake.dir;
  std::vector<int> undrawn;
  int next = history.load_earlier(&undrawn);
  for (const int number : undrawn) {
    auto job = std::make_shared<ServedJob>();
    job->number = number;
    job->stem = job_stem(number);
    job->path = (fs::path(dir) / (job->stem + ".prn")).string();
    job->fd = open(job->path.c_str(), O_RDONLY | O_CLOEXEC);
    std::error_code error;
    job->kept = job->fd >= 0 ? fs::file_size(job->path, error) : 0;
    job->first_byte = job->whole_at = Clock::now();
    job->whole = true;
    log_line("kova serve: " + job->stem + ": received whole by an earlier run, drawn now");
    queue.push(std::move(job));
  }
  std::error_code error;
  std::vector<fs::path> partial;
  for (fs::directory_iterator it(fs::path(dir) / ".incoming", error), end; !error && it != end;
       it.increment(error))
    partial.push_back(it->path());
  std::sort(partial.begin(), partial.end());
  for (const fs::path& path : partial) {
    std::error_code size_error;
    const uint64_t bytes = fs::file_size(path, size_error);
    fs::remove(path, size_error);
    refuse_job(history, dir, next++, "", bytes, "the server was stopped before the job was whole");
  }
  return next;
}

}  // namespace

int default_printers() {
  const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  return std::clamp(cores / 3, 1, 8);
}

void request_stop(int) {
  if (stops_requested < 2) stops_requested = stops_requested + 1;
}

int serve_jobs(int listener, const ServeOptions& options, JobHistory& history) {
  JobQueue queue(std::max(options.printers, 1));
  const int first = take_over_earlier_run(options, history, queue);
  DrawingOptions drawing_options{options.intake.dir, options.printer, options.printers};
  Drawing drawing(drawing_options, queue, history);
  {
    Intake intake(listener, options.intake, queue, history, first);
    intake.run([] { return int(stops_requested); });
  }
  queue.close();
  // The printers draw what waits: all of it after --jobs, within kStopDrawingMs after a stop.
  const auto stop_seen = Clock::now();
  while (!drawing.wait_done(20)) {
    if (stops_requested > 1 ||
        (stops_requested > 0 &&
         Clock::now() - stop_seen >= std::chrono::milliseconds(kStopDrawingMs))) {
      drawing.cancel();
      drawing.wait_done(INT_MAX);
      break;
    }
  }
  const size_t left = queue.undrawn();
  if (left > 0)
    log_line("kova serve: stopped with " + counted(left, "job", "jobs") +
             " received whole but not drawn yet; they are drawn at the next start in " +
             options.intake.dir);
  std::error_code error;
  fs::remove(fs::path(options.intake.dir) / ".incoming", error);  // when empty
  return kSuccess;
}

}  // namespace kova
