// The allocation-failure run: a realistic session (media settings, text, barcode, QR code, a
// BMP logo, TrueType text, a stored form with a counter, prints) run once for every n, with
// the n-th allocation of the library's own code failing, counted from the session's first
// call. Every call that meets the failure returns a failure code, or 0 with nothing lost; the
// call repeated gives what it would have given, and the jobs the printer receives are the
// clean run's, byte for byte. fontconfig and FreeType allocate with malloc, which is never
// failed: they are started by the clean runs before any failure is injected.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/buffer.h"
#include "core/command_log.h"
#include "core/state.h"
#include "port/port.h"
#include "support/bmp_builder.h"
#include "support/fake_port.h"
#include "support/files.h"
#include "winkova.h"

namespace {

// While armed, allocation number `fail_at` (counting from 1) throws, or for the nothrow forms
// gives null.
std::atomic<bool> g_armed{false};
long g_count = 0;
long g_fail_at = 0;
bool g_failed = false;

bool injected_failure() {
  if (!g_armed.load(std::memory_order_relaxed)) return false;
  if (++g_count != g_fail_at) return false;
  g_failed = true;
  return true;
}

void* allocate(std::size_t size) {
  if (injected_failure()) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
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
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) { return allocate_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate_aligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace winkova::test {
namespace {

struct Step {
  const char* name;
  std::function<int()> call;
  // An export without a result: a failure in it changes nothing and shows in the next call
  // that depends on it, and the program then makes it again. The run makes it again at once.
  bool reports_later = false;
};

// The session: a shipping label printed, then a parcel form stored with a counter.
std::vector<Step> session(const std::string& dir) {
  const std::string logo = dir + "/logo.bmp";
  return {
      {"K_CreatePrn", [] { return K_CreatePrn(10, "job.prn"); }},
      {"K_Set_Labgap", [] { return K_Set_Labgap(812, 24); }},
      {"K_Set_Labwidth", [] { return K_Set_Labwidth(600); }},
      {"K_Prn_Text", [] { return K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "Ship to: A. Customer"); }},
      {"K_Prn_Barcode",
       [] { return K_Prn_Barcode(10, 60, 0, "1", 2, 4, 50, 'B', "1234567890"); }},
      {"K_Bar2d_QR",
       [] { return K_Bar2d_QR(300, 10, 2, 4, 'M', 'A', 0, 0, 0, "https://example.com/t/1"); }},
      {"K_Get_Graphic_ColorBMPEx",
       [logo] { return K_Get_Graphic_ColorBMPEx(400, 200, 64, 64, 0, "LOGO", logo.c_str()); }},
      {"K_Prn_Text_TrueType",
       [] {
         return K_Prn_Text_TrueType(10, 300, 40, "DejaVu Sans", 0, 400, 0, 0, 0, "NOTE",
                                    "Handle with care");
       }},
      {"K_Print_Out", [] { return K_Print_Out(1); }},
      {"K_Set_Form_New",
       [] {
         K_Set_Form_New("PARCEL");
         return 0;
       },
       true},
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
       true},
  };
}

void no_box(void*, const char*, const char*, int) {}

// What the test itself allocates is never failed.
class Unarmed {
 public:
  Unarmed() : was_(g_armed.exchange(false)) {}
  ~Unarmed() { g_armed = was_; }

 private:
  bool was_;
};

// The recording port, outside the failures: it stands for the port library.
class UnarmedPort final : public Port {
 public:
  FakePort inner;
  void set_timeouts(int a, int b, int c, int d, int e) override {
    const Unarmed u;
    inner.set_timeouts(a, b, c, d, e);
  }
  int open(int kind, const char* name) override {
    const Unarmed u;
    return inner.open(kind, name);
  }
  int open_number(int port) override {
    const Unarmed u;
    return inner.open_number(port);
  }
  void close() override {
    const Unarmed u;
    inner.close();
  }
  uint32_t write(uint16_t job, uint32_t count, const void* bytes, int mode) override {
    const Unarmed u;
    return inner.write(job, count, bytes, mode);
  }
  int read(void* buffer, int max) override { return inner.read(buffer, max); }
  void error_dialog(bool on) override { inner.error_dialog(on); }
  void process_dialog(bool on) override {
    const Unarmed u;
    inner.process_dialog(on);
  }
  int set_serial(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                 int xon_xoff) override {
    return inner.set_serial(baud, byte_size, parity, stop_bits, dsr, cts, xon_xoff);
  }
  int usb_count() override { return 0; }
  int net_count() override { return 0; }
  int usb_name(int, char*, int) override { return 0; }
  int usb_path(int, char*, int) override { return 0; }
  int net_name(int, char*, int) override { return 0; }
  int net_address(int, char*, int) override { return 0; }
  const char* error_text(int) override { return ""; }
  void set_message_handler(KovaPortMessageHandler, void*) override {}
  bool create_connection(KovaPortConnection*& connection) override {
    connection = nullptr;
    return true;
  }
  KovaPortConnection* select_connection(KovaPortConnection*) override { return nullptr; }
  void destroy_connection(KovaPortConnection*) override {}
};

class AllocationFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winkova-alloc-XXXXXX";
    dir_ = mkdtemp(pattern);
    write_file(dir_ + "/logo.bmp", make_bmp({"#..#", ".##.", ".##.", "#..#"}));
    // The command log exists, so that its entries are composed too.
    write_file(dir_ + "/commandlog.dat", "");
    testing::set_command_log_path(dir_ + "/commandlog.dat");
    KovaSetMessageBoxHandler(no_box, nullptr);
  }
  void TearDown() override {
    KovaSetMessageBoxHandler(nullptr, nullptr);
    testing::reset_library_state();
    testing::set_port(nullptr);
    testing::set_command_log_path("");
    std::filesystem::remove_all(dir_);
  }

  // Runs the session on a fresh state and port; with `fail_at` > 0 that allocation fails,
  // and the call it fails in is repeated. Returns the bytes the printer received.
  std::string run(long fail_at, long* allocations = nullptr) {
    testing::reset_library_state();
    UnarmedPort port;
    testing::set_port(&port);
    const std::vector<Step> steps = session(dir_);
    g_count = 0;
    g_fail_at = fail_at;
    g_failed = false;
    g_armed = true;
    for (const Step& step : steps) {
      const bool failed_before = g_failed;
      const int result = step.call();
      if (g_failed && !failed_before) {
        g_armed = false;
        if (result != 0 || step.reports_later) {
          const int retried = step.call();
          EXPECT_EQ(retried, 0) << "n = " << fail_at << ": " << step.name << " returned "
                                << result << ", and " << retried << " when repeated";
        }
      } else if (result != 0) {
        const Unarmed u;
        ADD_FAILURE() << "n = " << fail_at << ": " << step.name << " returned " << result;
      }
    }
    g_armed = false;
    if (allocations) *allocations = g_count;
    testing::set_port(nullptr);
    return port.inner.written();
  }

  std::string dir_;
};

TEST_F(AllocationFailure, EveryNthAllocationGivesAFailureCodeOrTheCleanJob) {
  run(0);  // starts fontconfig and FreeType, and fills what the library keeps across calls
  long allocations = 0;
  const std::string clean = run(0, &allocations);
  ASSERT_GT(allocations, 50);
  ASSERT_FALSE(clean.empty());
  long differing = 0;
  for (long n = 1; n <= allocations; ++n) {
    const std::string job = run(n);
    if (job != clean && ++differing <= 5)
      ADD_FAILURE() << "n = " << n << " of " << allocations << ": the printer received "
                    << job.size() << " bytes, the clean run " << clean.size();
    if (HasFailure() && differing > 5) break;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace winkova::test
