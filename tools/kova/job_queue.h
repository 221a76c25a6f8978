// The jobs of kova serve between the printer port and the printers: each job's bytes in a file
// as they arrive, and the order in which every printer executes them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kova {

using Clock = std::chrono::steady_clock;

struct ServedJob {
  int number = 0;    // once it is in the printers' order (or refused)
  std::string stem;  // job-NNNN, likewise
  std::string peer;
  std::string path;                // its bytes
  int fd = -1;                     // read by the printers with pread, written by the port's loop
  std::atomic<uint64_t> kept{0};   // bytes in the file so far
  std::atomic<bool> whole{false};  // no more come (set after the last kept)
  bool cut = false;                // some of what the sender sent was not kept (set before whole)
  std::string cut_why;
  Clock::time_point first_byte, whole_at;

  // Which printer draws it: the first to reach it. The others follow it without drawing and
  // take the drawer's decisions on graphic downloads (printer.h).
  std::atomic<bool> claimed{false};
  std::mutex mutex;
  std::condition_variable decided;
  std::vector<bool> decisions;
  bool drawer_done = false;
  std::atomic<bool> drawn{false};  // its report is written and it is kept

  ~ServedJob();
};

// The printers' order: every printer executes every job in it, in turn. A job leaves it once
// each printer is done with it.
class JobQueue {
 public:
  explicit JobQueue(int printers) : printers_(printers) {}

  void push(std::shared_ptr<ServedJob> job);
  // More bytes of a job, or the job is whole: the printers waiting for them look again.
  void bytes_came();
  // No more jobs come: the printers end once they are done with those in it.
  void close();

  // The job at `index` of the order (counted from the first ever pushed), waiting until it is
  // there; nothing once the queue is closed without it.
  std::shared_ptr<ServedJob> at(uint64_t index);
  // Waits up to `ms` until the job has more than `fed` bytes or is whole, or the queue is
  // cancelled; whether there is something to do.
  bool wait_for_bytes(const ServedJob& job, uint64_t fed, int ms);
  // The printer is done with the job at `index`.
  void passed(uint64_t index);
  // Jobs in the order that some printer has still to execute, and their bytes.
  size_t waiting() const;
  uint64_t waiting_bytes() const;
  bool empty() const { return waiting() == 0; }
  // Jobs in the order that no printer has drawn (yet).
  size_t undrawn() const;
  // Waits up to `ms` for the queue to have room below `jobs` and `bytes`, or be empty.
  void wait_for_room(size_t jobs, uint64_t bytes, int ms);

 private:
  struct Entry {
    std::shared_ptr<ServedJob> job;
    int passed = 0;
  };
  const int printers_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // a job came, bytes came, or the queue closed
  std::condition_variable room_;     // a job left
  std::deque<Entry> entries_;
  uint64_t first_ = 0;  // the index of entries_.front()
  uint64_t bytes_ = 0;
  bool closed_ = false;
};

}  // namespace kova
