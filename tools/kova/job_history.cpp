/*
 * Keeps the records of served jobs in memory in step with their files in one directory, within a
 * count and a disk bound. Bytes are first counted by reserve() and move to the kept total in
 * add(); both delete the oldest jobs to make room. load_earlier() rebuilds the records from file
 * names and must come before any add(), or jobs already held would be counted twice. One mutex
 * guards the state, and changes to what json() shows raise a version that wakes wait_for_change().
 */
#include "job_history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace kova {
namespace fs = std::filesystem;
namespace {

// A report of an earlier run is read up to this size.
constexpr size_t kMostReportRead = 1 << 20;

// The job number and image number of a job's file name: job-NNNN.prn or .txt (image 0),
// job-NNNN-K.png, written as the server writes them; nothing for other names.
std::optional<std::pair<int, int>> job_file(const std::string& name) {
  // sscanf alone would take trailing text and unpadded numbers, so the name is rebuilt and
  // compared whole: job-7.prn scans as 7 but rebuilds as job-0007.prn and is rejected. Nine digits
  // at most keep the number within an int.
  int job = 0, image = 0;
  if (std::sscanf(name.c_str(), "job-%9d-%9d.png", &job, &image) == 2 && job >= 0 && image > 0 &&
      name == job_stem(job) + "-" + std::to_string(image) + ".png")
    return std::pair{job, image};
  if (std::sscanf(name.c_str(), "job-%9d", &job) == 1 && job >= 0 &&
      (name == job_stem(job) + ".prn" || name == job_stem(job) + ".txt"))
    return std::pair{job, 0};
  return std::nullopt;
}

}  // namespace

std::string job_stem(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "job-%04d", number);
  return name;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

JobHistory::JobHistory(std::string dir, Limits limits, int dpi)
    : dir_(std::move(dir)), limits_(limits), dpi_(dpi) {}

int JobHistory::load_earlier(std::vector<int>* undrawn) {
  // The directory lists files in no set order; the map gathers those of one job and yields jobs by
  // ascending number, which gives jobs_ and `undrawn` their oldest-first order.
  std::map<int, JobRecord> found;
  std::error_code error;
  for (fs::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto file = job_file(name);
    if (!file) continue;
    JobRecord& r = found[file->first];
    r.number = file->first;
    std::error_code size_error;
    const uint64_t size = it->file_size(size_error);
    if (!size_error) r.disk_bytes += size;
    if (file->second > 0) r.images.push_back(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".prn") == 0 && !size_error)
      r.bytes = size;
  }
  std::lock_guard lock(mutex_);
  int next = 1;
  for (auto& [number, r] : found) {
    r.stem = job_stem(number);
    next = std::max(next, number + 1);
    std::error_code missing;
    // Without an `undrawn` list such a job is kept like the others, with an empty report.
    if (undrawn && fs::exists(fs::path(dir_) / (r.stem + ".prn"), missing) &&
        !fs::exists(fs::path(dir_) / (r.stem + ".txt"), missing)) {
      // Drawn again from the start: what it drew before the run ended goes.
      for (const std::string& image : r.images) fs::remove(fs::path(dir_) / image, missing);
      reserved_ += r.bytes;
      undrawn->push_back(number);
      continue;
    }
    // job-N-10.png after job-N-9.png.
    std::sort(r.images.begin(), r.images.end(), [](const std::string& a, const std::string& b) {
      // The names passed job_file() above, so both results hold a value.
      return job_file(a)->second < job_file(b)->second;
    });
    std::ifstream in(fs::path(dir_) / (r.stem + ".txt"), std::ios::binary);
    std::string report(kMostReportRead, '\0');
    in.read(report.data(), static_cast<std::streamsize>(report.size()));
    // A missing report reads nothing and leaves the text empty.
    report.resize(static_cast<size_t>(in.gcount()));
    r.report = report;
    // A refused job's report starts with why.
    constexpr std::string_view kRefused = "refused: ";
    const std::string_view first_line = std::string_view(report).substr(0, report.find('\n'));
    if (first_line.substr(0, kRefused.size()) == kRefused)
      r.refused = std::string(first_line.substr(kRefused.size()));
    kept_ += r.disk_bytes;
    jobs_.push_back(std::move(r));
  }
  // One past the highest number found, undrawn jobs included, so that no file name is used twice;
  // 1 for an empty directory.
  return next;
}

// Takes no lock: its callers hold mutex_, which is not recursive.
uint64_t JobHistory::kept_bytes() const { return kept_; }

// Needs at least one job in jobs_. The record is popped last because `r` refers into the deque.
void JobHistory::erase_oldest() {
  const JobRecord& r = jobs_.front();
  std::error_code error;
  for (const char* suffix : {".prn", ".txt"}) fs::remove(fs::path(dir_) / (r.stem + suffix), error);
  for (const std::string& image : r.images) fs::remove(fs::path(dir_) / image, error);
  kept_ -= std::min(kept_, r.disk_bytes);
  jobs_.pop_front();
}

void JobHistory::show_live(JobRecord record) {
  {
    std::lock_guard lock(mutex_);
    live_ = std::move(record);
    ++version_;
  }
  changed_.notify_all();
}

void JobHistory::add(JobRecord record) {
  {
    std::lock_guard lock(mutex_);
    // The live entry goes under the same lock that adds the kept one, so json() never shows the
    // job twice or not at all.
    if (live_ && live_->number == record.number) live_.reset();
    reserved_ -= std::min(reserved_, record.disk_bytes);
    kept_ += record.disk_bytes;
    jobs_.push_back(std::move(record));
    while (jobs_.size() > limits_.jobs) erase_oldest();
    // The newest job stays even when it alone passes the bound: it is what was just sent.
    while (jobs_.size() > 1 && kept_bytes() + reserved_ > limits_.disk_bytes) erase_oldest();
    ++version_;
  }
  changed_.notify_all();
}

bool JobHistory::reserve(uint64_t bytes) {
  bool changed = false, fits;
  {
    std::lock_guard lock(mutex_);
    // With a bound of 100, two kept jobs of 30, 20 reserved and 40 asked for, the sum is 120: one
    // job goes, 90 fits, and 60 are then reserved.
    while (!jobs_.empty() && kept_bytes() + reserved_ + bytes > limits_.disk_bytes) {
      erase_oldest();
      changed = true;
    }
    fits = kept_bytes() + reserved_ + bytes <= limits_.disk_bytes;
    if (fits) reserved_ += bytes;
    // Jobs may have been deleted even when the bytes do not fit, so the view is told either way.
    if (changed) ++version_;
  }
  if (changed) changed_.notify_all();
  return fits;
}

void JobHistory::release(uint64_t bytes) {
  std::lock_guard lock(mutex_);
  // Clamped so that the unsigned count cannot wrap below zero.
  reserved_ -= std::min(reserved_, bytes);
}

uint64_t JobHistory::reserved() const {
  std::lock_guard lock(mutex_);
  return reserved_;
}

std::string JobHistory::json() const {
  std::lock_guard lock(mutex_);
  std::string out = "{\"dpi\":" + std::to_string(dpi_) +
                    ",\"version\":" + std::to_string(version_) + ",\"jobs\":[";
  // These pointers into live_ and jobs_ hold only while the lock is held.
  std::vector<const JobRecord*> shown;
  if (live_) shown.push_back(&*live_);
  for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it) shown.push_back(&*it);
  for (const JobRecord* job : shown) {
    const JobRecord& r = *job;
    if (job != shown.front()) out += ",";
    const std::pair<const char*, std::string> fields[] = {
        {"number", std::to_string(r.number)},
        {"stem", json_string(r.stem)},
        {"peer", json_string(r.peer)},
        {"received", json_string(r.received)},
        {"seconds", std::to_string(r.seconds)},
        {"bytes", std::to_string(r.bytes)},
        {"cut", r.cut ? "true" : "false"},
        {"refused", json_string(r.refused)},
        {"printed", std::to_string(r.printed)},
        {"errors", std::to_string(r.errors)},
        {"live", &r == (live_ ? &*live_ : nullptr) ? "true" : "false"}};
    for (const auto& [name, value] : fields) {
      // Compares pointers, not text: only the first field matches itself and opens the object.
      out += name == fields[0].first ? "{\"" : ",\"";
      out += name;
      out += "\":";
      out += value;
    }
    out += ",\"images\":[";
    for (size_t i = 0; i < r.images.size(); ++i) {
      if (i) out += ",";
      out += json_string(r.images[i]);
    }
    out += "],\"report\":" + json_string(r.report) + "}";
  }
  return out + "]}";
}

bool JobHistory::holds_file(const std::string& name) const {
  const auto file = job_file(name);
  if (!file) return false;
  std::lock_guard lock(mutex_);
  const auto holds = [&](const JobRecord& r) {
    // A .prn or .txt matches by job number alone, without a look at the disk; a picture must be
    // listed in the record.
    return r.number == file->first &&
           (file->second == 0 ||
            std::find(r.images.begin(), r.images.end(), name) != r.images.end());
  };
  return (live_ && holds(*live_)) || std::any_of(jobs_.begin(), jobs_.end(), holds);
}

uint64_t JobHistory::wait_for_change(uint64_t seen, int ms) {
  std::unique_lock lock(mutex_);
  // Returns at once if the version has already moved past `seen`, so no change is missed between
  // calls. After close() it no longer waits, so a loop around it must check closed().
  changed_.wait_for(lock, std::chrono::milliseconds(ms),
                    [&] { return closed_ || version_ != seen; });
  return version_;
}

void JobHistory::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

bool JobHistory::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace kova
