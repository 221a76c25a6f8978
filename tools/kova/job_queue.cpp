/*
 * Hands jobs to several printers in one shared order: a printer asks for a job by index and
 * reports that index when done. The front entry leaves once it has been passed printers_ times,
 * which moves first_ on, so an index keeps naming the same job. One mutex guards entries and
 * totals; two condition variables keep waits for work apart from waits for room.
 */
#include "job_queue.h"

#include <unistd.h>

#include <algorithm>

namespace kova {

ServedJob::~ServedJob() {
  if (fd >= 0) close(fd);
}

void JobQueue::push(std::shared_ptr<ServedJob> job) {
  {
    std::lock_guard lock(mutex_);
    bytes_ += job->kept;
    entries_.push_back({std::move(job), 0});
  }
  changed_.notify_all();
}

void JobQueue::bytes_came() {
  { std::lock_guard lock(mutex_); }  // a waiter between its look and its wait sees it
  changed_.notify_all();
}

void JobQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
  room_.notify_all();
}

std::shared_ptr<ServedJob> JobQueue::at(uint64_t index) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || index < first_ + entries_.size(); });
  // An index below first_ also ends the wait: that job has already left, so the caller gets
  // nothing.
  if (index < first_ || index >= first_ + entries_.size()) return nullptr;
  return entries_[index - first_].job;
}

bool JobQueue::wait_for_bytes(const ServedJob& job, uint64_t fed, int ms) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                           [&] { return job.kept > fed || job.whole; });
}

void JobQueue::passed(uint64_t index) {
  bool left = false;
  {
    std::lock_guard lock(mutex_);
    if (index < first_ || index >= first_ + entries_.size()) return;
    ++entries_[index - first_].passed;
    // Entries leave only from the front. With two printers and counts 1 and 2, the front's second
    // pass releases both.
    while (!entries_.empty() && entries_.front().passed >= printers_) {
      // kept may have grown since push counted it, so the subtraction stops at zero; 100 less 150
      // would wrap an unsigned total.
      bytes_ -= std::min<uint64_t>(bytes_, entries_.front().job->kept);
      entries_.pop_front();
      ++first_;
      left = true;
    }
  }
  if (left) room_.notify_all();
}

size_t JobQueue::waiting() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

size_t JobQueue::undrawn() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.job->drawn; }));
}

uint64_t JobQueue::waiting_bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void JobQueue::wait_for_room(size_t jobs, uint64_t bytes, int ms) {
  std::unique_lock lock(mutex_);
  room_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    return closed_ || entries_.empty() || (entries_.size() < jobs && bytes_ < bytes);
  });
}

}  // namespace kova
