// Calls that may block past their bound (host name lookups, daemons): the caller waits no
// longer than the bound, and what a late call gives is dropped, not lost in a leak.
#include "bounded_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

namespace kovaport {
namespace {

TEST(BoundedCall, GivesTheResultInTimeAndGivesUpOnACallThatHangs) {
  EXPECT_EQ(call_within<int>(
                1000, [] { return 7; }, [](int&) {}),
            7);

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto discarded = std::make_shared<std::promise<int>>();
  std::future<int> late = discarded->get_future();
  const auto start = std::chrono::steady_clock::now();
  const std::optional<int> result = call_within<int>(
      50,
      [released] {
        released.wait();
        return 9;
      },
      [discarded](int& value) { discarded->set_value(value); });
  EXPECT_FALSE(result);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  release.set_value();
  ASSERT_EQ(late.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(late.get(), 9);
}

TEST(BoundedCall, CallThatFailsGivesTheDefaultResult) {
  EXPECT_EQ(call_within<int>(
                1000, []() -> int { throw std::runtime_error("no daemon"); }, [](int&) {}),
            0);
}

}  // namespace
}  // namespace kovaport
