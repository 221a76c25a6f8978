// Running out of memory at any point of an open: the call answers a code, reports what it can,
// and leaves no descriptor behind; nothing ends the process.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "device_roots.h"
#include "endpoints.h"
#include "kovaport.h"

namespace {

// While armed, every allocation from the n-th on fails.
std::atomic<long> allocations_left{-1};

void* allocate(std::size_t size) {
  if (allocations_left >= 0 && allocations_left.fetch_sub(1) <= 0) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* allocate_or_null(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Every form that this binary's code may call, so that each block is freed as it was allocated.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_or_null(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_or_null(size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace kovaport::test {
namespace {

int open_descriptors() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder)) ++count;
    closedir(folder);
  }
  return count;
}

// Counts the reports without allocating (the test's usual recorder would fail as well).
std::atomic<int> reports{0};
void count_report(void*, const char*, const char* text, int) {
  if (text && *text) ++reports;
}

// A printer's port on the loopback whose connections the system completes but nobody accepts,
// so that no descriptor of the far end comes into this process.
struct UnacceptedListener {
  UnacceptedListener() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    listen(fd, 1000);
    name = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~UnacceptedListener() { close(fd); }
  int fd;
  std::string name;
};

class AllocationFailure : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    PortSetMessageBoxHandler(count_report, nullptr);
  }
  void TearDown() override {
    kovaport::testing::set_device_root("");
    kovaport::testing::set_sysfs_root("");
    PortTest::TearDown();
  }
};

TEST_F(AllocationFailure, EveryFailingAllocationOfAnOpenGivesACodeAndLeaksNoDescriptor) {
  // From the first allocation on, then from the second on, and so on until the open and a
  // write go through with all the memory they ask for.
  TempDir dir;
  UnacceptedListener printer;
  // A pseudo-terminal as the serial line, and behind the parallel port's and the USB printer's
  // nodes under the moved device root.
  PseudoTerminal line;
  std::filesystem::create_directories(dir.path("dev/usb"));
  std::filesystem::create_directories(dir.path("sys/class/usbmisc"));
  std::filesystem::create_symlink(line.node(), dir.path("dev/lp0"));
  std::filesystem::create_symlink(line.node(), dir.path("dev/usb/lp0"));
  kovaport::testing::set_device_root(dir.path("dev"));
  kovaport::testing::set_sysfs_root(dir.path("sys"));
  const char* queue = std::getenv("KOVAPORT_TEST_QUEUE");
  struct Open {
    const char* what;
    int kind;
    std::string name;
    int clean;  // the result with memory enough
  };
  const Open opens[] = {
      {"file", KOVAPORT_KIND_FILE, dir.path("out.prn"), KOVAPORT_OK},
      {"missing node", KOVAPORT_KIND_DEVICE, dir.path("missing/lp0"), KOVAPORT_E_NOT_FOUND},
      {"network printer", KOVAPORT_KIND_NETWORK, printer.name, KOVAPORT_OK},
      {"refusing network printer", KOVAPORT_KIND_NETWORK,
       "127.0.0.1:" + std::to_string(refused_port()), KOVAPORT_E_REFUSED},
      {"serial line", KOVAPORT_KIND_COM1, line.node(), KOVAPORT_OK},
      {"parallel port", KOVAPORT_KIND_LPT1, "", KOVAPORT_OK},
      {"USB printer", KOVAPORT_KIND_USB, "1", KOVAPORT_OK},
      // The print service of the tests, where it runs (the queue tests say when it does not).
      {"print queue", KOVAPORT_KIND_QUEUE, queue ? queue : "", queue ? KOVAPORT_OK : -1},
  };
  for (const Open& open : opens) {
    if (open.clean == -1) continue;
    bool succeeded = false;
    for (long n = 0; n < 400 && !succeeded; ++n) {
      reports = 0;
      const int before = open_descriptors();
      allocations_left = n;
      const int result = PortOpen(open.kind, open.name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
      const int open_error = PortLastError();
      // A queue's write allocates too (the job is made at the write): it fails with a code.
      const uint32_t written = result == 0 ? PortWrite(1, 3, "N\r\n", 0) : 0;
      const int write_error = result == 0 ? PortLastError() : 0;
      allocations_left = -1;
      PortClose();
      EXPECT_EQ(result, open_error) << open.what << ", allocation " << n;
      if (result != 0 || written != 3) {
        EXPECT_EQ(reports, 1) << open.what << ", allocation " << n;
      }
      if (result == 0 && written != 3) {
        EXPECT_NE(write_error, 0) << open.what << ", allocation " << n;
      }
      EXPECT_EQ(open_descriptors(), before) << open.what << ", allocation " << n;
      succeeded = result == open.clean && (result != 0 || written == 3);
    }
    EXPECT_TRUE(succeeded) << open.what << " gives its own result once there is memory";
  }
}

}  // namespace
}  // namespace kovaport::test
