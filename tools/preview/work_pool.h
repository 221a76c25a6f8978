// Threads that take work off the drawing thread (a label's symbols encoded while its text is
// drawn): one pool for the process, started at its first use.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace kovapreview {

// Work offered to a pool: a pool thread may start it, or the one that needs its result does
// it itself when no thread has started it yet, so that a busy pool never makes it wait.
template <typename R>
struct Offered {
  std::atomic<bool> claimed{false};
  std::packaged_task<R()> task;
  std::future<R> result;
  R take() {
    if (!claimed.exchange(true)) task();
    return result.get();
  }
};

class WorkPool {
 public:
  // The process's pool; none on a single core, where the work is done by the caller.
  static WorkPool* shared();
  // A pool of its own, for work that should not wait behind the shared pool's (its threads
  // end with it, once the work posted is done).
  explicit WorkPool(unsigned threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Runs `work` on a pool thread; its result, or its exception, through the future.
  template <typename F>
  auto run(F work) -> std::future<decltype(work())> {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    post([task] { (*task)(); });
    return result;
  }

  template <typename F>
  auto offer(F work) -> std::shared_ptr<Offered<decltype(work())>> {
    auto offered = std::make_shared<Offered<decltype(work())>>();
    offered->task = std::packaged_task<decltype(work())()>(std::move(work));
    offered->result = offered->task.get_future();
    post([offered] {
      if (!offered->claimed.exchange(true)) offered->task();
    });
    return offered;
  }

 private:
  void post(std::function<void()> job);
  struct Inside;
  Inside* inside_;
  std::vector<std::thread> threads_;
};

}  // namespace kovapreview
