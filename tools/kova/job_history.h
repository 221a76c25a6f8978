// The jobs kova serve keeps in its directory: the newest first for the web view, the oldest
// deleted, files and all, once more are kept than the count allows or their files take more
// than the disk allows. Shared between the server's loop and the web view's threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kova {

struct JobRecord {
  int number = 0;
  std::string stem;                 // job-NNNN
  std::string peer;                 // the sender's address, empty for a job of an earlier run
  std::string received;             // when it ended, as 2026-12-24 18:40:05
  double seconds = 0;               // from the first byte to the end of its drawing
  uint64_t bytes = 0;               // the job's bytes (as kept in its .prn)
  bool cut = false;                 // the sender sent more than a job may hold
  uint64_t printed = 0;             // labels the printer would print
  std::vector<std::string> images;  // job-NNNN-K.png, in order
  int errors = 0;                   // notes of unknown commands, skipped elements, lost lines
  std::string report;               // the report's text
  uint64_t disk_bytes = 0;          // what its files take
  std::string refused;              // why it was not drawn (then it has its report alone)
};

struct Limits {
  size_t jobs = 100;                        // jobs kept
  uint64_t disk_bytes = uint64_t{1} << 30;  // what their files may take together
};

class JobHistory {
 public:
  JobHistory(std::string dir, Limits limits, int dpi);

  // The jobs of an earlier run in the directory (job-NNNN.prn with their images and report),
  // so that the bounds hold across runs and the view shows them. Returns the next number.
  // A job file without its report was received whole but not drawn (the run was killed):
  // it is not kept but listed in `undrawn`, oldest first, its pictures so far deleted, and
  // its bytes counted as not yet kept (reserve()).
  int load_earlier(std::vector<int>* undrawn = nullptr);

  // A job whose files are written: kept, and the oldest deleted while a bound is passed. Its
  // disk_bytes were reserved while they were written; they now count as kept.
  void add(JobRecord record);

  // The job the printer is drawing while its sender keeps sending, with the labels drawn so
  // far: shown above the kept jobs until add() keeps it.
  void show_live(JobRecord record);

  // Files about to be written that are not yet a kept job's (bytes received, pictures,
  // reports): the oldest jobs are deleted until they fit the disk bound with what is already
  // reserved. False, and nothing reserved, when even with every kept job gone they would not.
  bool reserve(uint64_t bytes);
  // Reserved bytes no longer on disk (a job refused, a picture deleted).
  void release(uint64_t bytes);
  uint64_t reserved() const;

  // The jobs, newest first, as JSON: {"dpi":203,"version":V,"jobs":[{...},...]}; the live
  // job first, with "live":true.
  std::string json() const;
  // Whether NAME is a file of a kept job (job-NNNN.prn, .txt or -K.png).
  bool holds_file(const std::string& name) const;
  const std::string& dir() const { return dir_; }

  // Waits up to `ms` for a version after `seen`; returns the current version.
  uint64_t wait_for_change(uint64_t seen, int ms);
  // Wakes the waiters for good (the server stops).
  void close();
  bool closed() const;

 private:
  void erase_oldest();  // with the lock held
  uint64_t kept_bytes() const;

  std::string dir_;
  Limits limits_;
  int dpi_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<JobRecord> jobs_;  // oldest first
  std::optional<JobRecord> live_;
  uint64_t kept_ = 0;      // what the kept jobs' files take
  uint64_t reserved_ = 0;  // files on disk that no kept job holds yet
  uint64_t version_ = 1;
  bool closed_ = false;
};

// The name of job N's files: job-0001, ..., job-9999, job-10000.
std::string job_stem(int number);

// A JSON string of the bytes: control bytes and bytes beyond ASCII escaped, so that any
// report makes valid JSON.
std::string json_string(const std::string& text);

}  // namespace kova
