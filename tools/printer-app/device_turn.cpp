/*
 * Keeps the job holding each printer in one table for the process; take blocks while its printer
 * has an entry, and give removes it and wakes the waiters.
 */
#include "device_turn.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "stall_watch.h"

namespace kova_app {
namespace {

struct Turns {
  std::mutex mutex;
  std::condition_variable free;
  std::map<pappl_printer_t*, pappl_job_t*> holder;
  // The jobs each printer has given a turn, by number: the last thousand.
  std::map<pappl_printer_t*, std::set<int>> started;
};

Turns& turns() {
  static Turns t;
  return t;
}

}  // namespace

bool DeviceTurn::take(pappl_printer_t* printer, pappl_job_t* job) {
  // Before the lock, which give takes itself; a turn still held on this printer would also make
  // the wait below endless.
  give();
  Turns& t = turns();
  std::unique_lock<std::mutex> lock(t.mutex);
  std::set<int>& started = t.started[printer];
  const int id = papplJobGetID(job);
  // Recorded before the wait, so a second start is refused even while the first still queues.
  if (!started.insert(id).second) return false;
  while (started.size() > 1000) started.erase(started.begin());
  t.free.wait(lock, [&] { return t.holder.find(printer) == t.holder.end(); });
  t.holder[printer] = job;
  printer_ = printer;
  job_ = job;
  set_watched_job(printer, job);
  return true;
}

void DeviceTurn::give() {
  if (!printer_) return;
  Turns& t = turns();
  {
    const std::lock_guard<std::mutex> lock(t.mutex);
    t.holder.erase(printer_);
  }
  printer_ = nullptr;
  clear_watched_job(job_);
  job_ = nullptr;
  // Waiters for all printers share one condition, so waking just one could pick a job whose
  // printer is still held.
  t.free.notify_all();
}

}  // namespace kova_app
