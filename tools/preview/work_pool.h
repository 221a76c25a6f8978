// Threads that take work off the drawing thread (a label's symbols encoded while its text is
// drawn): one pool for the process, started at its first use.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace winkova::preview {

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

 private:
  void post(std::function<void()> job);
  struct Inside;
  Inside* inside_;
  std::vector<std::thread> threads_;
};

}  // namespace winkova::preview
