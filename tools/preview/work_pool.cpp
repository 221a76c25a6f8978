/*
 * Runs posted jobs on a fixed set of threads that share one queue, with its mutex and stop flag,
 * in Inside. Jobs start in the order posted, and the destructor waits for the threads to empty the
 * queue.
 */
#include "preview/work_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kovapreview {

struct WorkPool::Inside {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
};

WorkPool::WorkPool(unsigned threads) : inside_(new Inside) {
  for (unsigned i = 0; i < threads; ++i)
    threads_.emplace_back([in = inside_] {
      std::unique_lock lock(in->mutex);
      while (true) {
        in->ready.wait(lock, [&] { return in->stopping || !in->jobs.empty(); });
        // A thread leaves only when stopping finds the queue empty, so jobs still queued run
        // first.
        if (in->jobs.empty()) return;
        auto job = std::move(in->jobs.front());
        in->jobs.pop_front();
        // Unlocked while the job runs, so that other threads can take jobs and the job itself can
        // post.
        lock.unlock();
        job();
        lock.lock();
      }
    });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(inside_->mutex);
    inside_->stopping = true;
  }
  inside_->ready.notify_all();
  for (std::thread& t : threads_) t.join();
  delete inside_;
}

WorkPool* WorkPool::shared() {
  // Never destroyed: work posted by any printer in any thread, until the process ends,
  // finds it there.
  static WorkPool* pool = [] {
    const unsigned cores = std::thread::hardware_concurrency();
    // One core stays free for the caller: 4 cores give 3 threads, 16 give 8; a count of 1, or 0
    // when unknown, gives no pool.
    return cores > 1 ? new WorkPool(std::clamp(cores - 1, 1u, 8u)) : nullptr;
  }();
  return pool;
}

void WorkPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(inside_->mutex);
    inside_->jobs.push_back(std::move(job));
  }
  inside_->ready.notify_one();
}

}  // namespace kovapreview
