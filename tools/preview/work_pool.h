// Threads that take work off the drawing thread (a label's symbols encoded while its text is
// drawn): one pool for the process, started at its first use.
#pragma once

#include <functional>
#include <future>
#include <memory>

namespace winkova::preview {

class WorkPool {
 public:
  // The process's pool; none on a single core, where the work is done by the caller.
  static WorkPool* shared();

  // Runs `work` on a pool thread; its result, or its exception, through the future.
  template <typename F>
  auto run(F work) -> std::future<decltype(work())> {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    post([task] { (*task)(); });
    return result;
  }

 private:
  explicit WorkPool(unsigned threads);
  void post(std::function<void()> job);
  struct Inside;
  Inside* inside_;
};

}  // namespace winkova::preview
