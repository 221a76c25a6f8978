#include "job_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "cli.h"
#include "job_drawing.h"
#include "job_queue.h"

namespace kova {
namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stops_requested = 0;

// What an earlier run left in the folder goes to the printers first, in order: the jobs it
// received whole but had not drawn, then those it was still receiving when it ended. These are
// drawn with what it had read of them, and their reports say so: a sender whose connection
// the end of the run closed may well have sent them whole. Returns the next job number.
int take_over_earlier_run(const ServeOptions& options, JobHistory& history, JobQueue& queue) {
  const std::string& dir = options.intake.dir;
  const fs::path spool = fs::path(dir) / ".incoming";
  const std::string unsure = "the server stopped before it knew whether the job was whole";
  // Spooled files: a job drawn as it came in (job-NNNN.prn, numbered), one whole but not yet
  // numbered (whole-N.prn) and one still coming in (N.prn), each kind in its order.
  std::set<int> cut_short;
  std::vector<std::pair<uint64_t, fs::path>> whole, partial;
  std::error_code error;
  for (fs::directory_iterator it(spool, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    int number = 0;
    unsigned long long id = 0;
    std::error_code e;
    if (std::sscanf(name.c_str(), "job-%9d.prn", &number) == 1 &&
        name == job_stem(number) + ".prn") {
      // Drawn again from the start, under its number.
      for (int k = 1; fs::remove(label_path(dir, job_stem(number), k, "png"), e); ++k) {
      }
      fs::rename(it->path(), fs::path(dir) / name, e);
      cut_short.insert(number);
    } else if (std::sscanf(name.c_str(), "whole-%llu.prn", &id) == 1) {
      whole.emplace_back(id, it->path());
    } else if (std::sscanf(name.c_str(), "%llu.prn", &id) == 1) {
      partial.emplace_back(id, it->path());
    }
  }
  std::sort(whole.begin(), whole.end());
  std::sort(partial.begin(), partial.end());

  std::vector<int> undrawn;
  int next = history.load_earlier(&undrawn);
  const auto push = [&](int number, bool cut) {
    auto job = std::make_shared<ServedJob>();
    job->number = number;
    job->stem = job_stem(number);
    job->path = (fs::path(dir) / (job->stem + ".prn")).string();
    job->fd = open(job->path.c_str(), O_RDONLY | O_CLOEXEC);
    std::error_code size_error;
    job->kept = job->fd >= 0 ? fs::file_size(job->path, size_error) : 0;
    job->first_byte = job->whole_at = Clock::now();
    if (cut) job->cut = true, job->cut_why = unsure;
    job->whole = true;
    log_line("kova serve: " + job->stem + ": received by an earlier run" +
             (cut ? " (perhaps not whole)" : "") + ", drawn now");
    queue.push(std::move(job));
  };
  for (const int number : undrawn) push(number, cut_short.count(number) > 0);
  for (const auto* spooled : {&whole, &partial})
    for (const auto& [id, path] : *spooled) {
      const int number = next++;
      std::error_code e;
      const uint64_t bytes = fs::file_size(path, e);
      fs::rename(path, fs::path(dir) / (job_stem(number) + ".prn"), e);
      history.reserve(bytes);
      push(number, spooled == &partial);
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
