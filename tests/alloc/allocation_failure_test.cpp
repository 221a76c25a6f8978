// The allocation-failure sweep: a realistic session (connections of several kinds opened and
// closed: files, a network printer, a serial line, media settings, text, barcode, QR code, a BMP
// logo, TrueType text, a stored form with a counter, prints) run once for every n, each run in a
// child process of its own, with the n-th allocation failing: operator new as well as malloc,
// calloc and realloc, counted from the session's first call, so that fontconfig and FreeType start
// inside the run too. Once: only that allocation fails. Persistent: every allocation from it on
// fails until the call it fell in returns. Every call that meets the failure returns a failure
// code, or 0 with nothing lost; the call repeated once the failure stops gives what it would have
// given, and what the printers receive is the clean run's, byte for byte. A child that crashes (the
// std::terminate of an exception out of a noexcept function included), hangs or, under the
// leak checker, leaks, is counted as such.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/command_log.h"
#include "core/state.h"
#include "support/bmp_builder.h"
#include "support/files.h"
#include "winkova.h"

// ----- The interposer: every allocation of the process, the C library's and the C++ ones.

// The loader and the sanitizers' runtime allocate before the sanitizers can check anything:
// what those calls run is not instrumented.
#define BEFORE_SANITIZERS [[gnu::no_sanitize_address, gnu::no_sanitize_undefined]]

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

namespace {

// Plain words read with the compiler's atomics: the interposer runs before the sanitizers
// can check a call to std::atomic's members.
bool g_armed = false;
void arm(bool on) { __atomic_store_n(&g_armed, on, __ATOMIC_RELAXED); }
long g_count = 0;
long g_fail_at = 0;
bool g_persistent = false;
bool g_failed = false;
// The test's own threads (the printer stand-in) are never failed.
thread_local bool t_exempt = false;

// Whether code of this shared object is fontconfig's (or its XML parser's), or also FreeType's.
bool in_library(const void* address, bool or_freetype) {
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname) return false;
  return std::strstr(info.dli_fname, "libfontconfig") || std::strstr(info.dli_fname, "libexpat") ||
         (or_freetype && std::strstr(info.dli_fname, "libfreetype"));
}
bool in_fontconfig(const void* address) { return in_library(address, false); }
bool in_their_code(const void* address) { return in_library(address, true); }

// In the clean run, which allocations fontconfig made: the sweep tries every one of the
// library's and a sample of fontconfig's (its start makes nine in ten of the session's).
constexpr long kMapped = 1 << 20;
unsigned char g_fontconfig_map[kMapped / 8];
bool g_mapping = false;

bool made_by_fontconfig() {
  t_exempt = true;
  void* frames[64];
  const int depth = backtrace(frames, 64);
  bool fontconfig = false;
  for (int i = 1; i < depth && !fontconfig; ++i) fontconfig = in_fontconfig(frames[i]);
  t_exempt = false;
  return fontconfig;
}

// The child tells the parent at once, so that even a run that then hangs is told apart.
int g_report_fd = -1;
constexpr char kFontconfigMark[] = "failed in fontconfig\n";

// Whether the first failed allocation was fontconfig's own: a failure inside its start is
// fontconfig's to survive, not ours.
void note_who_failed() {
  if (std::getenv("WINKOVA_ALLOCATION_AT")) {  // one run looked into: where it failed
    t_exempt = true;
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
    t_exempt = false;
  }
  if (made_by_fontconfig() && g_report_fd >= 0 &&
      ::write(g_report_fd, kFontconfigMark, sizeof kFontconfigMark - 1) < 0) {
    // The parent counts the run as the library's.
  }
}

// Under the sanitizers, whether the allocation is their runtime's own (a thread's start asks
// for its stack's bounds): those are not the session's, and their runtime cannot fail them.
bool made_by_sanitizer() {
  if (!kSanitized) return false;
  t_exempt = true;
  void* frames[64];
  const int depth = backtrace(frames, 64);
  bool theirs = false;
  for (int i = 1; i < depth && !theirs; ++i) {
    Dl_info info;
    theirs = dladdr(frames[i], &info) && info.dli_fname &&
             (std::strstr(info.dli_fname, "libasan") || std::strstr(info.dli_fname, "libubsan"));
  }
  t_exempt = false;
  return theirs;
}

BEFORE_SANITIZERS bool injected_failure() {
  if (!__atomic_load_n(&g_armed, __ATOMIC_RELAXED) || t_exempt) return false;
  if (made_by_sanitizer()) return false;
  const long n = __atomic_add_fetch(&g_count, 1, __ATOMIC_RELAXED);
  if (g_mapping && n < kMapped && made_by_fontconfig())
    g_fontconfig_map[n / 8] |= static_cast<unsigned char>(1 << (n % 8));
  if (g_fail_at == 0 || (n != g_fail_at && !(g_persistent && n > g_fail_at))) return false;
  if (n == g_fail_at) note_who_failed();
  __atomic_store_n(&g_failed, true, __ATOMIC_RELAXED);
  errno = ENOMEM;
  return true;
}

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using FreeFn = void (*)(void*);
MallocFn g_malloc = nullptr;
CallocFn g_calloc = nullptr;
ReallocFn g_realloc = nullptr;
FreeFn g_free = nullptr;

// While the next allocator's calls are looked up, the loader's own requests are served from
// here.
alignas(std::max_align_t) char g_arena[64 * 1024];
size_t g_arena_used = 0;
bool g_resolving = false;

BEFORE_SANITIZERS bool in_arena(const void* p) {
  return p >= static_cast<const void*>(g_arena) &&
         p < static_cast<const void*>(g_arena + sizeof g_arena);
}

BEFORE_SANITIZERS void* arena_allocate(size_t size) {
  const size_t rounded = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  if (g_arena_used + rounded > sizeof g_arena) return nullptr;
  void* p = g_arena + g_arena_used;
  g_arena_used += rounded;
  return p;
}

BEFORE_SANITIZERS void resolve() {
  if (g_malloc || g_resolving) return;
  g_resolving = true;
  g_calloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
  g_realloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
  g_free = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
  g_malloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
  g_resolving = false;
}

BEFORE_SANITIZERS void* real_malloc(size_t size) {
  resolve();
  return g_malloc ? g_malloc(size) : arena_allocate(size);
}

}  // namespace

extern "C" {
BEFORE_SANITIZERS void* malloc(size_t size) {
  if (injected_failure()) return nullptr;
  return real_malloc(size);
}
BEFORE_SANITIZERS void* calloc(size_t count, size_t size) {
  if (injected_failure()) return nullptr;
  resolve();
  if (!g_calloc) {
    if (size && count > SIZE_MAX / size) return nullptr;
    return arena_allocate(count * size);  // the arena is zero until used
  }
  return g_calloc(count, size);
}
BEFORE_SANITIZERS void* realloc(void* p, size_t size) {
  if (in_arena(p)) {
    void* moved = malloc(size);
    if (moved)
      std::memcpy(moved, p,
                  std::min<size_t>(size, g_arena + sizeof g_arena - static_cast<char*>(p)));
    return moved;
  }
  if (size != 0 && injected_failure()) return nullptr;
  resolve();
  return g_realloc(p, size);
}
BEFORE_SANITIZERS void free(void* p) {
  if (!p || in_arena(p)) return;
  resolve();
  g_free(p);
}
}

namespace {
void* allocate(std::size_t size) {
  if (injected_failure()) throw std::bad_alloc();
  if (void* p = real_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* allocate_aligned(std::size_t size, std::align_val_t align) {
  if (injected_failure()) throw std::bad_alloc();
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (injected_failure()) return nullptr;
  return real_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate_aligned(size, align);
}
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free(p); }

namespace winkova::test {
namespace {

// ----- The printer on the loopback network: a thread of the test's that keeps what it reads.
class LoopbackPrinter {
 public:
  LoopbackPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 8);
    bytes_.reserve(1 << 20);
    thread_ = std::thread([this] {
      t_exempt = true;
      serve();
    });
  }
  ~LoopbackPrinter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // What arrived once every connection the session made has ended (each one's bytes in turn).
  std::string bytes() {
    stop_ = true;
    thread_.join();
    return bytes_;
  }

 private:
  // Until asked to stop and nothing is left to read (or a few seconds after the ask).
  void serve() {
    std::vector<int> connections;
    std::chrono::steady_clock::time_point deadline{};
    for (;;) {
      if (stop_ && deadline == std::chrono::steady_clock::time_point{})
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      if (stop_ && std::chrono::steady_clock::now() > deadline) break;
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (int fd : connections) fds.push_back({fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 5) <= 0) {
        if (stop_ && connections.empty()) break;
        continue;
      }
      if (fds[0].revents & POLLIN) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) connections.push_back(fd);
      }
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        char chunk[65536];
        const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
        if (got > 0) {
          bytes_.append(chunk, static_cast<size_t>(got));
          continue;
        }
        ::close(fds[i].fd);
        std::erase(connections, fds[i].fd);
      }
    }
    for (int fd : connections) ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::string bytes_;
  std::thread thread_;
};

// ----- The printer on a serial line: a pseudo-terminal whose far end a thread of the test's
// reads, keeping what it reads.
class SerialLine {
 public:
  SerialLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
    node_ = ::ptsname(master_);
    bytes_.reserve(1 << 16);
    thread_ = std::thread([this] {
      t_exempt = true;
      read_until_stopped();
    });
  }
  ~SerialLine() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(master_);
  }
  const std::string& node() const { return node_; }
  // What arrived, once the line has been quiet for a while after the session.
  std::string bytes() {
    stop_ = true;
    thread_.join();
    return bytes_;
  }

 private:
  void read_until_stopped() {
    int quiet = 0;
    while (!stop_ || quiet < 20) {
      pollfd fd{master_, POLLIN, 0};
      char chunk[4096];
      const ssize_t got =
          ::poll(&fd, 1, 5) > 0 && (fd.revents & POLLIN) ? ::read(master_, chunk, sizeof chunk) : 0;
      if (got > 0) {
        bytes_.append(chunk, static_cast<size_t>(got));
        quiet = 0;
        continue;
      }
      // Nothing, or the line's near end is closed (a hang-up until it is opened again).
      if (fd.revents & (POLLHUP | POLLERR))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (stop_) ++quiet;
    }
  }

  int master_ = -1;
  std::string node_;
  std::atomic<bool> stop_{false};
  std::string bytes_;
  std::thread thread_;
};

// A loopback port that nobody listens on: connections to it are refused. The socket stays
// bound, not listening, for the life of the process, so that no other program can take the
// port between runs.
std::string refused_address() {
  static const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// ----- The session.
struct Step {
  std::string name;
  std::function<int()> call;
  int expected = 0;  // what the call gives in the clean run
  // An export without a result: a failure in it changes nothing and shows in the next call
  // that depends on it, and the program then makes it again. The run makes it again at once.
  bool reports_later = false;
};

struct Places {
  std::string dir;
  std::string printer;  // the loopback printer's address
  std::string refused;  // an address that refuses connections
  std::string serial;   // the serial line's device node
};

// Steps that print one small label on the connection open.
void add_small_label(std::vector<Step>& steps, const char* where) {
  const std::string w(where);
  steps.push_back(
      {"K_Prn_Text on " + w, [] { return K_Prn_Text(10, 10, 0, 2, 1, 1, 'N', "Box 7"); }});
  steps.push_back({"K_Print_Out on " + w, [] { return K_Print_Out(1); }});
  steps.push_back({"K_ClosePrn on " + w,
                   [] {
                     K_ClosePrn();
                     return 0;
                   },
                   0, true});
}

// A shipping label printed to a file with a stored parcel form, before it an open that fails
// and a label to the network printer, after it a label to an existing file.
std::vector<Step> session(const Places& at) {
  const std::string logo = at.dir + "/logo.bmp";
  const std::string missing = at.dir + "/no-such-folder/printer";
  const std::string existing = at.dir + "/existing.prn";
  std::vector<Step> steps = {
      {"K_CreatePrn of a missing path", [missing] { return K_CreatePrn(0, missing.c_str()); }, -1},
      {"K_CreatePrn refused", [r = at.refused] { return K_CreatePrn(13, r.c_str()); }, -1},
      {"K_CreatePrn network", [p = at.printer] { return K_CreatePrn(13, p.c_str()); }},
  };
  add_small_label(steps, "the network");
  steps.push_back(
      {"K_CreatePrn serial", [node = at.serial] { return K_CreatePrn(4, node.c_str()); }});
  add_small_label(steps, "a serial line");
  const std::vector<Step> shipping = {
      {"K_CreatePrn file", [] { return K_CreatePrn(10, "job.prn"); }},
      {"K_Set_Labgap", [] { return K_Set_Labgap(812, 24); }},
      {"K_Set_Labwidth", [] { return K_Set_Labwidth(600); }},
      {"K_Prn_Text", [] { return K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "Ship to: A. Customer"); }},
      {"K_Prn_Barcode", [] { return K_Prn_Barcode(10, 60, 0, "1", 2, 4, 50, 'B', "1234567890"); }},
      {"K_Bar2d_QR",
       [] { return K_Bar2d_QR(300, 10, 2, 4, 'M', 'A', 0, 0, 0, "https://example.com/t/1"); }},
      {"K_Get_Graphic_ColorBMPEx",
       [logo] { return K_Get_Graphic_ColorBMPEx(400, 200, 64, 64, 0, "LOGO", logo.c_str()); }},
      {"K_Prn_Text_TrueType",
       [] {
         return K_Prn_Text_TrueType(10, 300, 40, "DejaVu Sans", 0, 400, 0, 0, 0, "NOTE",
                                    "Handle with care");
       }},
      {"K_Prn_Text_TrueType by an alias",
       [] {
         return K_Prn_Text_TrueType(10, 360, 30, "Times New Roman", 0, 700, 1, 0, 0, "ALIAS",
                                    "Fragile \xA9 1");
       }},
      {"K_Print_Out", [] { return K_Print_Out(1); }},
      {"K_Set_Form_New",
       [] {
         K_Set_Form_New("PARCEL");
         return 0;
       },
       0, true},
      {"K_Prn_Text_Form",
       [] { return K_Prn_Text_Form(10, 20, 0, 3, 1, 1, 'N', "Name?", 0, 8, "Smith", nullptr); }},
      {"K_Prn_Barcode_Form",
       [] {
         int counter = -1;
         return K_Prn_Barcode_Form(5, 6, 0, "1", 2, 4, 50, 'N', "No?", 1, 4, "0001", &counter);
       }},
      {"K_Print_Form_Save", [] { return K_Print_Form_Save(1, 2); }},
      {"K_Prn_Text_Form again",
       [] { return K_Prn_Text_Form(10, 20, 0, 3, 1, 1, 'N', "Name?", 0, 8, "Jones", nullptr); }},
      {"K_Print_Form_Save again", [] { return K_Print_Form_Save(1, 1); }},
      {"K_ClosePrn",
       [] {
         K_ClosePrn();
         return 0;
       },
       0, true},
      {"K_CreatePrn existing", [existing] { return K_CreatePrn(0, existing.c_str()); }},
  };
  steps.insert(steps.end(), shipping.begin(), shipping.end());
  add_small_label(steps, "an existing file");
  return steps;
}

void no_box(void*, const char*, const char*, int) {}

// ----- One run, in the child.

struct RunReport {
  std::string problems;  // one line for each call that went wrong
  long allocations = 0;
};

// The session with allocation `fail_at` failing (none for 0); what went wrong, and what the
// printers received in `dir` (network.prn, job.prn, existing.prn).
RunReport run_session(const Places& at, long fail_at, bool persistent) {
  RunReport report;
  int problems = 0;
  auto problem = [&](const std::string& line) {
    const bool was = __atomic_exchange_n(&g_armed, false, __ATOMIC_RELAXED);
    if (++problems <= 5) report.problems += line + "\n";
    arm(was);
  };
  LoopbackPrinter printer;
  SerialLine line;
  Places places = at;
  places.printer = printer.address();
  places.serial = line.node();
  write_file(at.dir + "/existing.prn", "");
  testing::set_command_log_path(at.dir + "/commandlog.dat");
  KovaSetMessageBoxHandler(no_box, nullptr);
  std::vector<Step> steps = session(places);
  for (Step& step : steps)
    if (step.expected == -1) step.expected = step.call();  // what the refusal gives here
  K_ClosePrn();
  testing::reset_library_state();

  g_count = 0;
  g_fail_at = fail_at;
  g_persistent = persistent;
  g_failed = false;
  g_mapping = fail_at == 0;
  arm(true);
  for (const Step& step : steps) {
    const bool failed_before = g_failed;
    const int result = step.call();
    if (g_failed && !failed_before) {
      arm(false);
      if (result == 0 && step.expected != 0)
        problem(step.name + " returned 0 for a failure (" + std::to_string(step.expected) + ")");
      if (result != step.expected || step.reports_later) {
        const int retried = step.call();
        if (retried != step.expected)
          problem(step.name + " returned " + std::to_string(result) + ", and " +
                  std::to_string(retried) + " when repeated, not " + std::to_string(step.expected));
      }
    } else if (result != step.expected) {
      problem(step.name + " returned " + std::to_string(result) + ", not " +
              std::to_string(step.expected));
    }
  }
  arm(false);
  report.allocations = g_count;
  if (g_mapping) {
    const size_t bytes = std::min<size_t>(sizeof g_fontconfig_map, report.allocations / 8 + 1);
    write_file(at.dir + "/fontconfig.map",
               std::string(reinterpret_cast<const char*>(g_fontconfig_map), bytes));
  }
  K_ClosePrn();
  KovaSetMessageBoxHandler(nullptr, nullptr);
  write_file(at.dir + "/network.prn", printer.bytes());
  write_file(at.dir + "/serial.prn", line.bytes());
  return report;
}

// ----- The sweep, in the parent.

enum class Outcome { kClean, kProblem, kCrash, kHang, kLeak };

struct Child {
  pid_t pid = -1;
  long n = 0;
  int pipe = -1;
  std::string dir;
  std::chrono::steady_clock::time_point started;
};

constexpr int kLeakExit = 23;         // the leak checker's exit status, set in the child
constexpr int kThirdPartyCrash = 91;  // a crash in fontconfig's or FreeType's own code
constexpr char kThirdPartyMark[] = "crashed in their code\n";
constexpr auto kHangAfter = std::chrono::seconds(kSanitized ? 60 : 20);

extern "C" const char* __lsan_default_options() { return "exitcode=23"; }

class Sweep {
 public:
  explicit Sweep(std::string root) : root_(std::move(root)) {}

  // Starts run `n` in a child with its own folder.
  Child start(long n, bool persistent) {
    Child child;
    child.n = n;
    child.dir = root_ + "/run-" + std::to_string(n);
    std::filesystem::create_directories(child.dir);
    write_file(child.dir + "/logo.bmp", make_bmp({"#..#", ".##.", ".##.", "#..#"}));
    write_file(child.dir + "/commandlog.dat", "");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) std::abort();
    std::fflush(nullptr);
    child.pid = ::fork();
    if (child.pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a sweep stopped takes its runs with it
      ::close(fds[0]);
      if (::chdir(child.dir.c_str()) != 0) ::_exit(2);
      // What fontconfig and the sanitizers say goes to the run's own file.
      const int log = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (log < 0 || ::dup2(log, 2) < 0) ::_exit(2);
      // A crash in fontconfig's own code is told apart by its exit status.
      struct sigaction crash {};
      crash.sa_flags = SA_SIGINFO | SA_RESETHAND;
      crash.sa_sigaction = [](int, siginfo_t*, void*) {
        // Past the handler's own frames (this program's) and the C library's (the signal
        // return, a memcpy), the first frame tells whose code crashed.
        void* frames[64];
        const int depth = backtrace(frames, 64);
        Dl_info info{};
        int i = 0;
        while (i < depth && dladdr(frames[i], &info) && info.dli_fname &&
               std::strstr(info.dli_fname, "winkova_allocation_tests"))
          ++i;
        while (i < depth && dladdr(frames[i], &info) && info.dli_fname &&
               std::strstr(info.dli_fname, "libc.so"))
          ++i;
        if (i < depth && in_their_code(frames[i])) {
          if (::write(g_report_fd, kThirdPartyMark, sizeof kThirdPartyMark - 1) < 0 ||
              ::write(g_report_fd, info.dli_fname, std::strlen(info.dli_fname)) < 0) {
            // The exit status still tells it.
          }
          ::_exit(kThirdPartyCrash);
        }
      };
      ::sigaction(SIGSEGV, &crash, nullptr);
      ::sigaction(SIGBUS, &crash, nullptr);
      void* warm[4];
      backtrace(warm, 4);  // loads the unwinder before any failure
      g_report_fd = fds[1];
      Places at{child.dir, "", refused_address()};
      const RunReport report = run_session(at, n, persistent);
      const std::string message =
          "allocations " + std::to_string(report.allocations) + "\n" + report.problems;
      if (::write(fds[1], message.data(), message.size()) < 0) ::_exit(2);
      ::close(fds[1]);
      std::exit(report.problems.empty() ? 0 : 1);  // the leak checker runs at exit
    }
    ::close(fds[1]);
    child.pipe = fds[0];
    child.started = std::chrono::steady_clock::now();
    return child;
  }

  // Waits for the child; its outcome, and what it said.
  Outcome finish(Child& child, std::string& said) {
    int status = 0;
    bool hung = false;
    while (::waitpid(child.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() - child.started > kHangAfter) {
        ::kill(child.pid, SIGKILL);
        ::waitpid(child.pid, &status, 0);
        hung = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(child.pipe, chunk, sizeof chunk)) > 0)
      said.append(chunk, static_cast<size_t>(got));
    ::close(child.pipe);
    if (hung) return Outcome::kHang;
    if (WIFSIGNALED(status)) {
      said += "(signal " + std::to_string(WTERMSIG(status)) + ") ";
      return Outcome::kCrash;
    }
    if (WEXITSTATUS(status) == kLeakExit) return Outcome::kLeak;
    if (WEXITSTATUS(status) == kThirdPartyCrash) return Outcome::kCrash;
    if (WEXITSTATUS(status) != 0 && said.empty()) {
      said += "(exit " + std::to_string(WEXITSTATUS(status)) + ") ";
      return Outcome::kCrash;
    }
    if (WEXITSTATUS(status) != 0) return Outcome::kProblem;
    return Outcome::kClean;
  }

  // What the printers of a run received, in one text.
  static std::string received(const std::string& dir) {
    return read_file(dir + "/network.prn") + "\n--\n" + read_file(dir + "/serial.prn") + "\n--\n" +
           read_file(dir + "/job.prn") + "\n--\n" + read_file(dir + "/existing.prn");
  }

 private:
  std::string root_;
};

struct Tally {
  long runs = 0, crashes = 0, hangs = 0, leaks = 0, problems = 0, wrong_jobs = 0;
  std::string first;  // the first few faults, described
  int described = 0;
  void note(long n, const std::string& what) {
    if (++described <= 8) first += "  n = " + std::to_string(n) + ": " + what + "\n";
  }
};

// The end of what a run wrote on standard error.
std::string last_lines(const std::string& text) {
  return text.size() > 1500 ? text.substr(text.size() - 1500) : text;
}

// The n's of the sweep: every allocation of the library's and every tenth of fontconfig's
// (`map`: bit n set where the clean run's allocation n was fontconfig's); under the
// sanitizers, whose runs are many times slower, every one of the first 200 and then every
// seventh of the library's, and every seventieth of fontconfig's.
// WINKOVA_ALLOCATION_ALL=1 takes every n; WINKOVA_ALLOCATION_AT=n only n (its files are kept).
std::vector<long> sweep_points(long allocations, const std::string& map) {
  if (const char* only = std::getenv("WINKOVA_ALLOCATION_AT")) return {std::atol(only)};
  const bool all = std::getenv("WINKOVA_ALLOCATION_ALL") != nullptr;
  const long ours_step = all || !kSanitized ? 1 : 7;
  const long fontconfig_step = all ? 1 : kSanitized ? 70 : 10;
  std::vector<long> points;
  long fontconfig_seen = 0;
  for (long n = 1; n <= allocations; ++n) {
    const bool fontconfig = static_cast<size_t>(n / 8) < map.size() &&
                            (static_cast<unsigned char>(map[n / 8]) >> (n % 8) & 1);
    if (fontconfig ? fontconfig_seen++ % fontconfig_step == 0 : n <= 200 || n % ours_step == 0)
      points.push_back(n);
  }
  return points;
}

class AllocationFailure : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winkova-alloc-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override {
    if (!std::getenv("WINKOVA_ALLOCATION_AT")) std::filesystem::remove_all(root_);
  }
  std::string root_;
};

TEST_P(AllocationFailure, EveryNthAllocationGivesAFailureCodeOrTheCleanJob) {
  const bool persistent = GetParam();
  Sweep sweep(root_);
  Child clean_child = sweep.start(0, persistent);
  std::string said;
  ASSERT_EQ(sweep.finish(clean_child, said), Outcome::kClean) << said;
  const long allocations = std::atol(said.c_str() + std::strlen("allocations "));
  const std::string clean = Sweep::received(clean_child.dir);
  ASSERT_GT(allocations, 1000) << "fontconfig and FreeType start inside the run";
  std::printf("clean run: %ld allocations, %zu bytes received\n", allocations, clean.size());
  ASSERT_NE(clean.find("ALIAS"), std::string::npos) << clean;
  size_t small_labels = 0;
  for (size_t at = clean.find("Box 7"); at != std::string::npos; at = clean.find("Box 7", at + 1))
    ++small_labels;
  ASSERT_EQ(small_labels, 3u) << "the network printer, the serial line and the existing file";

  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t at_once = std::min(4u, cores / 2);
  const std::vector<long> points =
      sweep_points(allocations, read_file(clean_child.dir + "/fontconfig.map"));
  // Runs whose first failed allocation was fontconfig's own (its start parses the system's
  // configuration and reads its caches), and runs that crashed in fontconfig's or FreeType's
  // own code, are counted apart: what those libraries do then (crash, wait on a lock they
  // left held, start with part of their configuration) is theirs; every other run is the
  // library's to survive.
  Tally ours, third_party;
  std::vector<Child> running;
  size_t next = 0;
  while (next < points.size() || !running.empty()) {
    while (next < points.size() && running.size() < at_once)
      running.push_back(sweep.start(points[next++], persistent));
    Child child = running.front();
    running.erase(running.begin());
    std::string text;
    const Outcome outcome = sweep.finish(child, text);
    const bool theirs = text.find(kFontconfigMark) != std::string::npos ||
                        text.find(kThirdPartyMark) != std::string::npos;
    Tally& tally = theirs ? third_party : ours;
    ++tally.runs;
    std::string detail = text;
    for (const std::string& skip : {std::string(kFontconfigMark), std::string("allocations ")}) {
      const size_t at = detail.find(skip);
      if (at != std::string::npos) detail.erase(at, detail.find('\n', at) + 1 - at);
    }
    const std::string log = last_lines(read_file(child.dir + "/stderr.txt"));
    switch (outcome) {
      case Outcome::kCrash:
        ++tally.crashes;
        tally.note(child.n, "crashed " + detail + log);
        break;
      case Outcome::kHang:
        ++tally.hangs;
        tally.note(child.n, "hung");
        break;
      case Outcome::kLeak:
        ++tally.leaks;
        tally.note(child.n, "leaked " + log);
        break;
      case Outcome::kProblem:
        ++tally.problems;
        tally.note(child.n, detail);
        break;
      case Outcome::kClean:
        break;
    }
    if ((outcome == Outcome::kClean || outcome == Outcome::kProblem) &&
        Sweep::received(child.dir) != clean) {
      ++tally.wrong_jobs;
      tally.note(child.n, "the printers received other bytes than the clean run's");
    }
    if (!std::getenv("WINKOVA_ALLOCATION_AT")) std::filesystem::remove_all(child.dir);
  }
  for (const auto& [tally, whose] :
       {std::pair{&ours, "the library's"}, {&third_party, "fontconfig's or FreeType's"}})
    std::printf(
        "%s sweep of %ld allocations, %ld runs %s: %ld crashes, %ld hangs, %ld leaks, "
        "%ld wrong results, %ld wrong jobs\n",
        persistent ? "persistent" : "once", allocations, tally->runs, whose, tally->crashes,
        tally->hangs, tally->leaks, tally->problems, tally->wrong_jobs);
  if (!third_party.first.empty()) std::printf("theirs:\n%s", third_party.first.c_str());
  EXPECT_EQ(ours.crashes + ours.hangs + ours.leaks + ours.problems + ours.wrong_jobs, 0)
      << ours.first;
}

INSTANTIATE_TEST_SUITE_P(OnceAndPersistent, AllocationFailure, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Persistent" : "Once";
                         });

}  // namespace
}  // namespace winkova::test
