#include "core/command_log.h"

#include <atomic>

#include "platform/files.h"
#include "platform/ticks.h"

namespace winkova {
namespace {

std::string& log_path() {
  static std::string path = WINKOVA_COMMAND_LOG;
  return path;
}

// What the last look at the log file found, and when. Calls on several threads (each on its
// own printer) share it; at worst two of them look at the same time.
enum Presence : int { kUnknown, kAbsent, kPresent };
std::atomic<int> g_presence{kUnknown};
std::atomic<uint32_t> g_looked_at{0};

void note(Presence presence) {
  g_looked_at.store(platform::coarse_tick_count(), std::memory_order_relaxed);
  g_presence.store(presence, std::memory_order_relaxed);
}

}  // namespace

namespace testing {
void set_command_log_path(const std::string& path) {
  log_path() = path.empty() ? std::string(WINKOVA_COMMAND_LOG) : path;
  recheck_command_log();
}
void recheck_command_log() { g_presence.store(kUnknown); }
}  // namespace testing

bool tracing_on() {
  // Once the file was seen, every call opens it, and a failed open notes it absent.
  const int presence = g_presence.load(std::memory_order_relaxed);
  if (presence == kPresent) return true;
  if (presence == kAbsent) {
    const uint32_t since =
        platform::coarse_tick_count() - g_looked_at.load(std::memory_order_relaxed);
    if (since < kCommandLogRecheckMs) return false;
  }
  const bool present = platform::file_exists(log_path().c_str());
  note(present ? kPresent : kAbsent);
  return present;
}

LogEntry& LogEntry::refer(std::string_view bytes) {
  references_.push_back({text_.size(), bytes});
  return *this;
}

void LogEntry::write() const {
  std::vector<std::string_view> pieces;
  pieces.reserve(2 * references_.size() + 1);
  size_t from = 0;
  const std::string_view text = text_;
  for (const Reference& r : references_) {
    pieces.push_back(text.substr(from, r.at - from));
    pieces.push_back(r.bytes);
    from = r.at;
  }
  pieces.push_back(text.substr(from));
  // Never created: tracing is on exactly while the file exists. A file that cannot be
  // opened counts as absent until it is looked for again.
  if (!platform::append_to_existing(log_path().c_str(), pieces) &&
      !platform::file_exists(log_path().c_str()))
    note(kAbsent);
}

}  // namespace winkova
