// Writes to a descriptor end after the stall timeout even where poll always says there is
// room (the parallel printer port does), and where a stalled printer still lets a few bytes
// in now and then: the write neither spins nor waits without end.
#include "fd_io.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace kovaport {
namespace {

int refused_writes = 0;

// A driver that has no room for the bytes however often it is asked; a write that spins
// gets an error in the end instead of holding the test forever.
ssize_t always_full(int, const uint8_t*, size_t) {
  errno = ++refused_writes > 100000 ? EIO : EAGAIN;
  return -1;
}

TEST(Deliver, DeviceThatAlwaysSaysReadyButTakesNothingStalls) {
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);  // poll always says there is room
  ASSERT_GE(fd, 0);
  const std::string job = "N\r\nP1\r\n";
  Progress silent;
  refused_writes = 0;
  const Transfer transfer = deliver(fd, {reinterpret_cast<const uint8_t*>(job.data()), job.size()},
                                    100, always_full, Delivery{}, silent, "/dev/lp0");
  ::close(fd);
  EXPECT_TRUE(transfer.stalled);
  EXPECT_EQ(transfer.done, 0u);
  EXPECT_NE(transfer.reason.find("took no data for 100 ms"), std::string::npos) << transfer.reason;
  EXPECT_LT(refused_writes, 1000) << "the write retries calmly instead of spinning";
}

// A printer that stopped reading whose system still lets a few bytes in now and then: what is
// queued goes down by 8 bytes every 20 ms.
int64_t trickle_start = 0;
bool trickling_queue(int, int* queued) {
  *queued = std::max<int>(0, 256 - static_cast<int>((now_ms() - trickle_start) / 20 * 8));
  return true;
}
ssize_t takes_all(int, const uint8_t*, size_t count) { return static_cast<ssize_t>(count); }

TEST(Deliver, FewBytesNowAndThenDoNotKeepAStalledWriteAlive) {
  const std::string job(256, 'j');
  Progress silent;
  for (const size_t quantum : {size_t{1024}, size_t{1}}) {
    trickle_start = now_ms();
    const Transfer transfer =
        deliver(-1, {reinterpret_cast<const uint8_t*>(job.data()), job.size()}, 200, takes_all,
                Delivery{trickling_queue, quantum}, silent, "printer");
    const int64_t took = now_ms() - trickle_start;
    if (quantum == 1) {
      // Where every byte counts (a serial line), a slow printer is no stalled one.
      EXPECT_FALSE(transfer.stalled);
      continue;
    }
    EXPECT_TRUE(transfer.stalled);
    EXPECT_GE(took, 200);
    EXPECT_LT(took, 400) << "the stall is timed from the printer's last real progress";
    EXPECT_LT(transfer.done, job.size());
    EXPECT_NE(transfer.reason.find(std::to_string(transfer.done) + " of 256 bytes reached"),
              std::string::npos)
        << transfer.reason;
  }
}

}  // namespace
}  // namespace kovaport
