// Writes to a descriptor end after the stall timeout even where poll always says there is
// room (the parallel printer port does): the write neither spins nor waits without end.
#include "fd_io.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(WriteAll, DeviceThatAlwaysSaysReadyButTakesNothingStalls) {
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);  // poll always says there is room
  ASSERT_GE(fd, 0);
  const std::string job = "N\r\nP1\r\n";
  Progress silent;
  refused_writes = 0;
  const Transfer transfer =
      write_all(fd, {reinterpret_cast<const uint8_t*>(job.data()), job.size()}, 100, always_full,
                silent, "/dev/lp0");
  ::close(fd);
  EXPECT_TRUE(transfer.stalled);
  EXPECT_EQ(transfer.done, 0u);
  EXPECT_NE(transfer.reason.find("took no data for 100 ms"), std::string::npos)
      << transfer.reason;
  EXPECT_LT(refused_writes, 1000) << "the write retries calmly instead of spinning";
}

}  // namespace
}  // namespace kovaport
