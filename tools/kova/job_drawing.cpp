/*
 * Draws received jobs on several printers at once and records the outcome in the history. Each
 * printer thread walks the same queue from its start: the first to claim a job draws it, and the
 * others feed the same bytes with drawing off, repeating the drawer's download decisions. Pictures
 * of a completely received job are written by a pool, those of a job still arriving on the spot. A
 * single finisher thread then waits for the pictures, writes the report and adds the record.
 * Cancelling sets a shared flag and closes the queue, after which the destructor joins the
 * printers first and the finisher last.
 */
#include "job_drawing.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

#include "cli.h"
#include "preview/png.h"

namespace kova {
namespace fs = std::filesystem;
using kovapreview::PrintedLabel;

namespace {

// Printer threads and the finisher log at the same time; the lock keeps their lines whole.
std::mutex log_mutex;

// What a printer reads of a job's file at a time.
constexpr size_t kFeedBytes = 1 << 20;
// How often a printer waiting for a job's bytes looks whether the drawing is cancelled.
constexpr int kLookMs = 100;

}  // namespace

void log_line(const std::string& line) {
  if (verbosity() <= kQuiet) return;
  std::lock_guard lock(log_mutex);
  std::cerr << line << std::endl;
}

void log_verbose_line(const std::string& line) {
  if (verbosity() < kVerbose) return;
  std::lock_guard lock(log_mutex);
  std::cerr << line << std::endl;
}

std::string counted(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string wall_clock_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // The reentrant form is used because several threads ask for the time. The text takes 19
  // characters and its zero, well within the 32.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void refuse_job(JobHistory& history, const std::string& dir, int number, const std::string& peer,
                uint64_t bytes, const std::string& why) {
  JobRecord r;
  r.number = number;
  r.stem = job_stem(number);
  r.peer = peer;
  r.received = wall_clock_now();
  r.bytes = bytes;
  r.refused = why;
  // With 1 byte from peer P this reads "refused: WHY", then "from P: 1 byte received, none kept or
  // drawn". Without a peer the second line starts at the count.
  r.report = "refused: " + why + "\n" + (peer.empty() ? "" : "from " + peer + ": ") +
             counted(bytes, "byte", "bytes") + " received, none kept or drawn\n";
  history.reserve(r.report.size());
  std::ofstream(fs::path(dir) / (r.stem + ".txt"), std::ios::binary) << r.report;
  r.disk_bytes = r.report.size();
  log_line("kova serve: " + r.stem + (peer.empty() ? "" : " from " + peer) + ": " +
           counted(bytes, "byte", "bytes") + ", refused: " + why);
  // The record is moved away here, so the log line above has to be built first.
  history.add(std::move(r));
}

// Jobs a printer may have drawn that are still being finished; beyond, it waits, so that the
// pictures waiting to be written stay bounded.
constexpr size_t kMostFinishing = 4;

// One printer with its thread and the state of the job it draws. The image lists and the picture
// list belong to the printer's thread, finishing is guarded by finishing_mutex_, and spares by
// spare_mutex because picture tasks return memory from other threads.
struct Drawing::Station {
  explicit Station(const DrawingOptions& o) : printer(o.printer) {}
  kovapreview::Printer printer;
  std::vector<char> buffer = std::vector<char>(kFeedBytes);
  ServedJob* job = nullptr;  // the one it draws
  int images = 0;
  std::vector<std::string> live_images;  // written at once while the job is still received
  std::vector<std::string> live_errors;  // and those left out
  // The pictures being written: each its name and what went wrong ("" when written).
  std::vector<std::pair<std::string, std::future<std::string>>> pictures;
  size_t finishing = 0;  // its jobs the finisher has not finished yet
  std::thread thread;
  // The memory of pictures written, cleared, for the next labels to be drawn in.
  std::mutex spare_mutex;
  std::vector<std::vector<uint8_t>> spares;
  static constexpr size_t kMostSpares = 4;
  void give_back(std::vector<uint8_t>&& dots) {
    {
      std::lock_guard lock(spare_mutex);
      if (spares.size() >= kMostSpares) return;
    }
    // Clearing a large picture is slow, so it happens outside the lock. The count is tested again
    // afterwards, since another task may have filled the last place meanwhile.
    std::fill(dots.begin(), dots.end(), uint8_t{0});
    std::lock_guard lock(spare_mutex);
    if (spares.size() < kMostSpares) spares.push_back(std::move(dots));
  }
  void recycle() {
    std::vector<uint8_t> dots;
    {
      std::lock_guard lock(spare_mutex);
      if (spares.empty()) return;
      // The memory leaves the list under the lock, so two threads cannot take the same one; the
      // printer gets it after the lock is released.
      dots = std::move(spares.back());
      spares.pop_back();
    }
    printer.recycle(std::move(dots), true);
  }
};

// Everything the finisher needs once the station has moved on to its next job. The shared pointer
// keeps the job alive until its report is written.
struct Drawing::Finishing {
  Station* station;
  std::shared_ptr<ServedJob> job;
  kovapreview::Report report;
  std::vector<std::string> live_images;
  std::vector<std::string> live_errors;
  std::vector<std::pair<std::string, std::future<std::string>>> pictures;
};

Drawing::Drawing(const DrawingOptions& options, JobQueue& queue, JobHistory& history)
    : options_(options), queue_(queue), history_(history) {
  // The printer options must be complete before the stations are made, because each station builds
  // its printer from them.
  options_.printer.cancel = &cancelled_;
  // The printers draw jobs side by side already: each draws its job's labels on its own thread
  // (the pool still encodes their symbols ahead), which measured faster under many senders.
  options_.printer.labels_on_pool = false;
  const int printers = std::max(options.printers, 1);
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  // The pool gets the cores that the printers leave, but at least two threads: 8 cores and 3
  // printers give 5, 4 cores and 4 printers give 2. The inner minimum keeps the unsigned
  // subtraction from wrapping.
  pictures_ = std::make_unique<kovapreview::WorkPool>(
      std::max<unsigned>(2, cores - std::min<unsigned>(cores, printers)));
  for (int i = 0; i < printers; ++i) stations_.push_back(std::make_unique<Station>(options_));
  // Set before the first thread starts; otherwise a printer that ends early could count down from
  // the wrong number.
  running_ = printers;
  for (auto& s : stations_) {
    Station& station = *s;
    station.printer.on_label([this, &station](PrintedLabel&& label) {
      ServedJob& job = *station.job;
      // The number is taken before the picture is written, so a label left out keeps its own: if
      // the second fails, the files are -1 and -3.
      const int k = ++station.images;
      const std::string path = label_path(options_.dir, job.stem, k, "png");
      if (job.whole) {
        // The image moves into shared memory so that it lives until the pool has written it, after
        // this callback has returned.
        auto image = std::make_shared<kovapreview::Mask>(std::move(label.image));
        station.pictures.emplace_back(
            fs::path(path).filename().string(), pictures_->run([this, path, image, &station] {
              std::string error;
              const bool written =
                  kovapreview::write_png(path, *image, options_.printer.dpi, error);
              // The memory goes back before the result is looked at, so a failed write returns it
              // too.
              station.give_back(std::move(image->dots));
              if (!written) return error;
              // Each picture is counted against --max-disk as it is written.
              std::error_code size_error;
              // The size is known only after writing, so a picture over the limit is written first
              // and then removed. An empty string tells the finisher that the picture exists.
              if (history_.reserve(fs::file_size(path, size_error))) return std::string();
              fs::remove(path, size_error);
              return fs::path(path).filename().string() + ": left out, --max-disk is reached";
            }));
        // The label's memory has just been moved away; a cleared spare, if there is one, takes its
        // place for the next label.
        station.recycle();
        return;
      }
      // A job still coming in shows each label as it is drawn.
      if (const auto written =
              write_label(label, options_.dir, job.stem, k, options_.printer.dpi)) {
        std::error_code error;
        const std::string name = fs::path(*written).filename().string();
        if (!history_.reserve(fs::file_size(*written, error))) {
          fs::remove(*written, error);
          station.live_errors.push_back(name + ": left out, --max-disk is reached");
          return;
        }
        station.live_images.push_back(name);
        // A provisional record with the pictures so far, shown while the job is still coming in.
        // finish() adds the final one.
        JobRecord r;
        r.number = job.number;
        r.stem = job.stem;
        r.peer = job.peer;
        r.received = wall_clock_now();
        r.bytes = job.kept;
        r.images = station.live_images;
        r.report = "(still receiving)\n";
        history_.show_live(std::move(r));
      }
    });
    station.thread = std::thread([this, &station] {
      run(station);
      {
        std::lock_guard lock(finishing_mutex_);
        // The last printer to leave sets printers_done_, which lets the finisher end once its list
        // is empty.
        if (--running_ == 0) printers_done_ = true;
      }
      finishing_changed_.notify_all();
    });
  }
  finisher_ = std::thread([this] { finish_jobs(); });
}

Drawing::~Drawing() {
  cancel();
  // The printers are joined before the finisher because they may still hand jobs over, and a
  // printer waiting in hand_to_finisher() needs the finisher to make room.
  for (auto& s : stations_)
    if (s->thread.joinable()) s->thread.join();
  if (finisher_.joinable()) finisher_.join();
}

void Drawing::cancel() {
  // The flag is set before the queue closes, so a printer that wakes because of the closing
  // already sees it.
  cancelled_ = true;
  queue_.close();
}

bool Drawing::wait_done(int ms) {
  std::unique_lock lock(finishing_mutex_);
  // A job being finished stays in the list until its record is added, so an empty list means that
  // no work is in progress. False means the time ran out first.
  return finishing_changed_.wait_for(lock, std::chrono::milliseconds(ms),
                                     [&] { return printers_done_ && finishing_.empty(); });
}

void Drawing::run(Station& station) {
  for (uint64_t index = 0; !cancelled_; ++index) {
    const std::shared_ptr<ServedJob> job = queue_.at(index);
    if (!job) return;
    // The exchange returns false to exactly one printer, which draws; the others get true and
    // follow. Each printer thus takes in the jobs in queue order, whichever of them it draws.
    execute(station, job, !job->claimed.exchange(true));
    queue_.passed(index);
  }
}

void Drawing::execute(Station& station, const std::shared_ptr<ServedJob>& shared, bool draw) {
  ServedJob& job = *shared;
  auto& printer = station.printer;
  printer.set_drawing(draw);
  if (draw) {
    station.job = &job;
    station.images = 0;
    station.live_images.clear();
    station.live_errors.clear();
    station.pictures.clear();
    printer.set_download_gate([&job](bool dots) {
      {
        std::lock_guard lock(job.mutex);
        // The drawer writes down its answer to each download question, in order, for the printers
        // that follow the same job.
        job.decisions.push_back(dots);
      }
      job.decided.notify_all();
      return dots;
    });
  } else {
    // A follower repeats the drawer's answers by position, with next counting its own questions.
    // It waits for an answer not yet given, and gets false if the drawer is done or the drawing is
    // cancelled. The wait is timed because cancel() does not signal this condition.
    printer.set_download_gate([&job, this, next = size_t{0}](bool) mutable {
      std::unique_lock lock(job.mutex);
      while (next >= job.decisions.size() && !job.drawer_done && !cancelled_)
        job.decided.wait_for(lock, std::chrono::milliseconds(kLookMs));
      return next < job.decisions.size() ? bool(job.decisions[next++]) : false;
    });
  }
  uint64_t fed = 0;
  bool ended = true;
  while (true) {
    if (cancelled_) {
      ended = false;
      break;
    }
    // whole is read before kept. In the other order, the last bytes could arrive between the two
    // reads, and the loop would end without feeding them.
    const bool whole = job.whole.load();
    const uint64_t kept = job.kept.load();
    if (fed < kept) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(kFeedBytes, kept - fed));
      // pread takes its own offset and leaves the file position alone, so several printers can
      // read the same descriptor at once. A job of 2.5 MiB is fed as 1, 1 and 0.5 MiB.
      const ssize_t r = pread(job.fd, station.buffer.data(), n, static_cast<off_t>(fed));
      if (r <= 0) break;  // the file cannot be read back: the job ends with what it had
      printer.feed(std::string_view(station.buffer.data(), static_cast<size_t>(r)));
      fed += static_cast<uint64_t>(r);
      continue;
    }
    if (whole) break;
    queue_.wait_for_bytes(job, fed, kLookMs);
  }
  printer.finish();
  if (draw) {
    if (ended) {
      hand_to_finisher(station, shared);
    } else {
      // Cancelled: drawn again from the start at the next run.
      printer.take_report();
      // Tasks already in the pool still use this station and the job's file names, so they are
      // waited for before the station goes on.
      for (auto& [name, written] : station.pictures) written.wait();
    }
    {
      std::lock_guard lock(job.mutex);
      // Set on cancellation too, and under the mutex, so that a follower waiting for one more
      // decision stops waiting.
      job.drawer_done = true;
    }
    job.decided.notify_all();
    station.job = nullptr;
  } else {
    printer.take_report();
  }
  // The gate holds a reference to the job, so it is removed before run() lets go of its shared
  // pointer.
  printer.set_download_gate({});
}

void Drawing::hand_to_finisher(Station& station, const std::shared_ptr<ServedJob>& job) {
  std::unique_lock lock(finishing_mutex_);
  // At most four jobs of one printer may be unfinished. A fifth makes that printer wait here,
  // while the others go on drawing.
  finishing_changed_.wait(lock, [&] { return station.finishing < kMostFinishing; });
  ++station.finishing;
  finishing_.push_back(Finishing{&station, job, station.printer.take_report(),
                                 std::move(station.live_images), std::move(station.live_errors),
                                 std::move(station.pictures)});
  // A moved-from vector has no guaranteed content, so the lists are emptied explicitly.
  station.live_images.clear();
  station.live_errors.clear();
  station.pictures.clear();
  lock.unlock();
  finishing_changed_.notify_all();
}

void Drawing::finish_jobs() {
  std::unique_lock lock(finishing_mutex_);
  while (true) {
    finishing_changed_.wait(lock, [&] { return !finishing_.empty() || printers_done_; });
    // The wait ends with an empty list only when all printers are done, so nothing more can come.
    if (finishing_.empty()) return;
    Finishing f = std::move(finishing_.front());
    lock.unlock();
    finish(f);
    lock.lock();
    // The entry leaves the list after finish(), not before, so that wait_done() and the printer's
    // limit still count it. Printers append at the back, so the front is still the same entry.
    finishing_.pop_front();
    --f.station->finishing;
    finishing_changed_.notify_all();
  }
}

void Drawing::finish(Finishing& f) {
  ServedJob& job = *f.job;
  const auto& report = f.report;
  JobRecord r;
  r.images = std::move(f.live_images);
  std::vector<std::string> errors = std::move(f.live_errors);
  for (auto& [name, written] : f.pictures) {
    // get() blocks until the picture is written or has failed. Going through the list in label
    // order keeps the names in that order, whichever task ends first.
    std::string error = written.get();
    if (error.empty())
      r.images.push_back(name);
    else
      errors.push_back(std::move(error));
  }
  std::string text = report.text();
  if (job.cut)
    text += "cut: only the first " + counted(job.kept, "byte", "bytes") +
            " of the job were kept and drawn (" + job.cut_why + ")\n";
  for (const std::string& error : errors) text += "picture not written: " + error + "\n";
  history_.reserve(text.size());
  const std::string base = (fs::path(options_.dir) / job.stem).string();
  std::ofstream(base + ".txt", std::ios::binary) << text;

  r.number = job.number;
  r.stem = job.stem;
  r.peer = job.peer;
  r.received = wall_clock_now();
  // Measured from the job's first byte until its pictures and report are written, so time spent
  // receiving and waiting counts as well.
  r.seconds = std::chrono::duration<double>(Clock::now() - job.first_byte).count();
  r.bytes = job.kept;
  r.cut = job.cut;
  r.printed = report.printed;
  // Settings and approximations are not errors. Any other note counts as often as it occurred: one
  // with 3 repeats adds 3.
  for (const auto& note : report.notes)
    if (note.kind != kovapreview::Note::Kind::Setting &&
        note.kind != kovapreview::Note::Kind::Approximated)
      r.errors += note.repeats;
  r.report = text;
  std::error_code error;
  for (const std::string& name : r.images)
    r.disk_bytes += fs::file_size(fs::path(options_.dir) / name, error);
  // The job's kept bytes and its report take up disk space too, so the record counts them along
  // with the pictures.
  r.disk_bytes += job.kept + text.size();
  for (const std::string& name : r.images)
    log_verbose_line("kova serve: " + job.stem + ": " + name);

  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", r.seconds);
  log_line("kova serve: " + r.stem + " from " + (r.peer.empty() ? "an earlier run" : r.peer) +
           ": " + counted(r.bytes, "byte", "bytes") + (r.cut ? " (cut)" : "") + ", " +
           counted(r.printed, "label printed", "labels printed") + ", " +
           counted(r.images.size(), "image", "images") + ", " + seconds + ", " +
           (r.errors ? counted(static_cast<uint64_t>(r.errors), "error", "errors") : "no errors"));
  history_.add(std::move(r));
  // Set after the record is in the history, so whoever sees the job as drawn can already find its
  // result there.
  job.drawn = true;
  ++jobs_drawn_;
}

}  // namespace kova
