#include "stall_watch.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace kova_app {
namespace {

int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Pending {
  pappl_job_t* job;
  int64_t due_ms;  // when it counts as stalled
  bool shown;
};

// The writes waiting, one a printer at most (a device has one job at a time), and the printers
// shown stalled. A thread of its own looks at the writes while any waits.
struct Watch {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<pappl_printer_t*, Pending> pending;
  std::set<pappl_printer_t*> stalled;
  bool looking = false;

  void show(pappl_printer_t* printer, Pending& write) {
    write.shown = true;
    if (stalled.insert(printer).second)
      papplPrinterSetReasons(printer, PAPPL_PREASON_OTHER, PAPPL_PREASON_NONE);
    papplJobSetReasons(write.job, PAPPL_JREASON_PRINTER_STOPPED, PAPPL_JREASON_NONE);
    papplJobSetMessage(write.job, "Stalled: the printer takes no data.");
    papplLogJob(write.job, PAPPL_LOGLEVEL_WARN, "Stalled: the printer takes no data.");
  }

  // Runs while writes wait, every tenth of a second.
  void look() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!pending.empty()) {
      const int64_t now = now_ms();
      for (auto& [printer, write] : pending)
        if (!write.shown && now >= write.due_ms) show(printer, write);
      changed.wait_for(lock, std::chrono::milliseconds(100));
    }
    looking = false;
  }
};

Watch& watch() {
  static Watch* w = new Watch;  // outlives the threads that may still use it at exit
  return *w;
}

thread_local pappl_printer_t* watched_printer = nullptr;
thread_local pappl_job_t* watched_job = nullptr;

}  // namespace

void set_watched_job(pappl_printer_t* printer, pappl_job_t* job) {
  watched_printer = printer;
  watched_job = job;
}

void clear_watched_job(pappl_job_t* job) {
  if (watched_job == job) set_watched_job(nullptr, nullptr);
}

bool is_stalled(pappl_printer_t* printer) {
  Watch& w = watch();
  const std::lock_guard<std::mutex> lock(w.mutex);
  return w.stalled.count(printer) != 0;
}

WatchedWrite::WatchedWrite(size_t bytes, int line_baud) {
  if (!watched_printer || !watched_job) return;
  printer_ = watched_printer;
  job_ = watched_job;
  // A serial line sends about a tenth of its rate in bytes a second.
  const int64_t line_ms = line_baud > 0 ? static_cast<int64_t>(bytes) * 10000 / line_baud : 0;
  Watch& w = watch();
  const std::lock_guard<std::mutex> lock(w.mutex);
  w.pending[printer_] = Pending{job_, now_ms() + kStallShownMs + line_ms, false};
  open_ = true;
  if (!w.looking) {
    w.looking = true;
    std::thread([&w] { w.look(); }).detach();
  }
}

void WatchedWrite::end(bool taken) {
  if (!open_) return;
  open_ = false;
  Watch& w = watch();
  const std::lock_guard<std::mutex> lock(w.mutex);
  const bool shown = w.pending[printer_].shown;
  w.pending.erase(printer_);
  w.changed.notify_all();
  if (!taken || !w.stalled.erase(printer_)) return;
  papplPrinterSetReasons(printer_, PAPPL_PREASON_NONE, PAPPL_PREASON_OTHER);
  if (shown) {
    papplJobSetReasons(job_, PAPPL_JREASON_NONE, PAPPL_JREASON_PRINTER_STOPPED);
    papplJobSetMessage(job_, "Printing.");
  }
  papplLogJob(job_, PAPPL_LOGLEVEL_INFO, "The printer takes data again.");
}

}  // namespace kova_app
