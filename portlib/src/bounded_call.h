// Calls into other libraries that may block past the port's timeouts (a host name lookup, a
// daemon that does not answer) run on a thread of their own, and the caller waits for them
// only as long as its bound. A call that takes longer is left to finish by itself; what it
// gives then is handed to `discard` and dropped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kovaport {

template <typename Result, typename Work, typename Discard>
std::optional<Result> call_within(int timeout_ms, Work work, Discard discard) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
    bool abandoned = false;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work), discard = std::move(discard)]() mutable {
    Result result{};
    try {
      result = work();
    } catch (...) {
      // Nothing: the default result stands for a call that gave nothing.
    }
    std::lock_guard lock(shared->mutex);
    if (shared->abandoned) {
      discard(result);
      return;
    }
    shared->result.emplace(std::move(result));
    shared->done.notify_one();
  }).detach();
  std::unique_lock lock(shared->mutex);
  if (!shared->done.wait_for(lock, std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms),
                             [&] { return shared->result.has_value(); })) {
    shared->abandoned = true;
    return std::nullopt;
  }
  return std::move(shared->result);
}

}  // namespace kovaport
