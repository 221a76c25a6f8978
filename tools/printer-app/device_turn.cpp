#include "device_turn.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace kova_app {
namespace {

struct Turns {
  std::mutex mutex;
  std::condition_variable free;
  std::map<pappl_printer_t*, pappl_job_t*> holder;
};

Turns& turns() {
  static Turns t;
  return t;
}

}  // namespace

bool DeviceTurn::take(pappl_printer_t* printer, pappl_job_t* job) {
  give();
  Turns& t = turns();
  std::unique_lock<std::mutex> lock(t.mutex);
  auto held = t.holder.find(printer);
  if (held != t.holder.end() && held->second == job) return false;
  t.free.wait(lock, [&] { return t.holder.find(printer) == t.holder.end(); });
  t.holder[printer] = job;
  printer_ = printer;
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
  t.free.notify_all();
}

}  // namespace kova_app
