// Every system call of a session failing in turn, on Windows (under Wine): for a file, an
// existing file, a loopback network printer in both delivery modes and the spooler's queue
// where the runner staged one, a session (open, three labels, close, a failed label kept and sent
// again behind the next, as the label library does) is run once for each n and each failure the
// n-th call of the system can meet, once and from it on until the port call returns, and with the
// n-th call finding no room (WSAEWOULDBLOCK) or doing half its work. Those two are absorbed; every
// failure is a code with a report naming the port call and the system's cause; and the printer gets
// each label once, whole, in order.
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "endpoints.h"
#include "kovaport.h"
#include "system_calls.h"

namespace kovaport::test {
namespace {

constexpr DWORD kShort = 0xFFFFFFFF;  // not an error: the call does part of its work
constexpr int kStallMs = 2000;        // no stall is staged: room for a busy machine
constexpr int64_t kHangMs = 15000;

// What each call can meet, its own errors first (the first is the one a persistent failure
// gives), then what it absorbs. A call not listed is counted and never failed.
const std::map<std::string, std::vector<DWORD>> kFailures = {
    {"CreateFileA", {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_SHARING_VIOLATION}},
    {"CreateEventA", {ERROR_NOT_ENOUGH_MEMORY}},
    {"WriteFile", {ERROR_DISK_FULL, ERROR_WRITE_FAULT, kShort}},
    {"FlushFileBuffers", {ERROR_DISK_FULL, ERROR_WRITE_FAULT}},
    {"OpenPrinterA", {ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY}},
    {"StartDocPrinterA", {ERROR_NOT_ENOUGH_MEMORY, ERROR_PRINT_CANCELLED}},
    {"StartPagePrinter", {ERROR_PRINT_CANCELLED}},
    {"WritePrinter", {ERROR_DISK_FULL, ERROR_PRINT_CANCELLED}},
    // EndPagePrinter and EndDocPrinter are counted and never failed: Wine's spooler prints a
    // document whose end failed even though it was aborted, so that a label sent again after
    // it comes twice whatever the port library does.
    {"socket", {WSAEMFILE, WSAENOBUFS}},
    {"ioctlsocket", {WSAENETDOWN}},
    {"connect", {WSAECONNREFUSED, WSAENETUNREACH, WSAETIMEDOUT}},
    {"select", {WSAENETDOWN}},
    {"send", {WSAECONNRESET, WSAECONNABORTED, WSAENOBUFS, WSAEWOULDBLOCK, kShort}},
    {"recv", {WSAECONNRESET, WSAEWOULDBLOCK}},
    {"shutdown", {WSAENOTCONN}},
    {"getsockopt", {WSAENOBUFS}},
    {"setsockopt", {WSAENOBUFS}},
};

bool absorbed(DWORD failure) { return failure == WSAEWOULDBLOCK || failure == kShort; }

// The system's text for an error, as the port library's reports give it.
std::string system_text(DWORD error) {
  char text[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, text, sizeof text, nullptr);
  std::string line(text, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  return line.empty() ? "system error " + std::to_string(error) : line;
}

// Whether a report names `error`: the system's text for it, or for a connection reset, aborted
// or no longer connected, the printer's reset.
bool names(const std::string& text, DWORD error) {
  if (text.find(system_text(error)) != std::string::npos) return true;
  return (error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAENOTCONN) &&
         text.find("reset") != std::string::npos;
}

// ----- The stand-ins: each call counted, the n-th one failed.
struct Injection {
  long fail_at = 0;
  size_t variant = 0;
  bool persistent = false;
  long count = 0;
  bool failing = false;
  bool stopped = false;
  std::string failed_call;
  DWORD failure = 0;
  bool variant_exists = false;
  std::set<DWORD> errors;
  std::vector<std::string> calls;  // of the clean run
};
Injection injection;

DWORD decide(const char* name) {
  const long n = ++injection.count;
  if (injection.fail_at == 0) {
    injection.calls.push_back(name);
    return 0;
  }
  const auto listed = kFailures.find(name);
  if (listed == kFailures.end()) return 0;
  const std::vector<DWORD>& failures = listed->second;
  if (n == injection.fail_at) {
    injection.failed_call = name;
    std::vector<DWORD> usable;
    for (DWORD failure : failures) {
      if (!injection.persistent || !absorbed(failure)) usable.push_back(failure);
    }
    injection.variant_exists = injection.variant < usable.size();
    if (!injection.variant_exists) return 0;
    injection.failure = usable[injection.variant];
    injection.failing = injection.persistent;
    if (!absorbed(injection.failure)) injection.errors.insert(injection.failure);
    return injection.failure;
  }
  if (injection.failing && !injection.stopped) {
    injection.errors.insert(failures.front());
    return failures.front();
  }
  return 0;
}

const SystemCalls& real() { return kovaport::testing::real_system_calls(); }

// A failure of a call that says so with the thread's last error (or Winsock's, the same).
template <typename Result>
Result fail(DWORD error, Result failed) {
  SetLastError(error);
  WSASetLastError(static_cast<int>(error));
  return failed;
}

// The stand-ins, of the system's calling convention.
HANDLE WINAPI stand_in_CreateFileA(LPCSTR path, DWORD access, DWORD share,
                                   LPSECURITY_ATTRIBUTES security, DWORD creation, DWORD flags,
                                   HANDLE from) {
  const DWORD error = decide("CreateFileA");
  if (error) return fail(error, INVALID_HANDLE_VALUE);
  return real().CreateFileA(path, access, share, security, creation, flags, from);
}

BOOL WINAPI stand_in_CloseHandle(HANDLE handle) {
  decide("CloseHandle");
  return real().CloseHandle(handle);
}

DWORD WINAPI stand_in_GetFileType(HANDLE handle) {
  decide("GetFileType");
  return real().GetFileType(handle);
}

HANDLE WINAPI stand_in_CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manual, BOOL initial,
                                    LPCSTR name) {
  const DWORD error = decide("CreateEventA");
  if (error) return fail<HANDLE>(error, nullptr);
  return real().CreateEventA(security, manual, initial, name);
}

// A short count only where the write is not overlapped (a file): an overlapped one is asked
// for all and tells its count later.
BOOL WINAPI stand_in_WriteFile(HANDLE handle, LPCVOID bytes, DWORD count, LPDWORD written,
                               LPOVERLAPPED overlapped) {
  const DWORD error = decide("WriteFile");
  if (error == kShort) {
    return real().WriteFile(handle, bytes, overlapped || count < 2 ? count : count / 2, written,
                            overlapped);
  }
  if (error) {
    if (written) *written = 0;
    return fail(error, FALSE);
  }
  return real().WriteFile(handle, bytes, count, written, overlapped);
}

BOOL WINAPI stand_in_FlushFileBuffers(HANDLE handle) {
  const DWORD error = decide("FlushFileBuffers");
  return error ? fail(error, FALSE) : real().FlushFileBuffers(handle);
}

BOOL WINAPI stand_in_OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) {
  const DWORD error = decide("OpenPrinterA");
  return error ? fail(error, FALSE) : real().OpenPrinterA(name, printer, defaults);
}

DWORD WINAPI stand_in_StartDocPrinterA(HANDLE printer, DWORD level, LPBYTE document) {
  const DWORD error = decide("StartDocPrinterA");
  return error ? fail<DWORD>(error, 0) : real().StartDocPrinterA(printer, level, document);
}

BOOL WINAPI stand_in_StartPagePrinter(HANDLE printer) {
  const DWORD error = decide("StartPagePrinter");
  return error ? fail(error, FALSE) : real().StartPagePrinter(printer);
}

BOOL WINAPI stand_in_WritePrinter(HANDLE printer, LPVOID bytes, DWORD count, LPDWORD written) {
  const DWORD error = decide("WritePrinter");
  if (error) {
    *written = 0;
    return fail(error, FALSE);
  }
  return real().WritePrinter(printer, bytes, count, written);
}

BOOL WINAPI stand_in_EndPagePrinter(HANDLE printer) {
  const DWORD error = decide("EndPagePrinter");
  return error ? fail(error, FALSE) : real().EndPagePrinter(printer);
}

BOOL WINAPI stand_in_EndDocPrinter(HANDLE printer) {
  const DWORD error = decide("EndDocPrinter");
  return error ? fail(error, FALSE) : real().EndDocPrinter(printer);
}

SOCKET WINAPI stand_in_socket(int family, int type, int protocol) {
  const DWORD error = decide("socket");
  return error ? fail(error, INVALID_SOCKET) : real().socket(family, type, protocol);
}

int WINAPI stand_in_ioctlsocket(SOCKET socket, long command, u_long* argument) {
  const DWORD error = decide("ioctlsocket");
  return error ? fail(error, SOCKET_ERROR) : real().ioctlsocket(socket, command, argument);
}

int WINAPI stand_in_connect(SOCKET socket, const sockaddr* address, int size) {
  const DWORD error = decide("connect");
  return error ? fail(error, SOCKET_ERROR) : real().connect(socket, address, size);
}

int WINAPI stand_in_select(int count, fd_set* reading, fd_set* writing, fd_set* failed,
                           PTIMEVAL limit) {
  const DWORD error = decide("select");
  return error ? fail(error, SOCKET_ERROR) : real().select(count, reading, writing, failed, limit);
}

int WINAPI stand_in_send(SOCKET socket, const char* bytes, int count, int flags) {
  const DWORD error = decide("send");
  if (error == kShort) return real().send(socket, bytes, count > 1 ? count / 2 : count, flags);
  return error ? fail(error, SOCKET_ERROR) : real().send(socket, bytes, count, flags);
}

int WINAPI stand_in_recv(SOCKET socket, char* into, int count, int flags) {
  const DWORD error = decide("recv");
  return error ? fail(error, SOCKET_ERROR) : real().recv(socket, into, count, flags);
}

int WINAPI stand_in_shutdown(SOCKET socket, int how) {
  const DWORD error = decide("shutdown");
  return error ? fail(error, SOCKET_ERROR) : real().shutdown(socket, how);
}

int WINAPI stand_in_getsockopt(SOCKET socket, int level, int name, char* value, int* size) {
  const DWORD error = decide("getsockopt");
  return error ? fail(error, SOCKET_ERROR) : real().getsockopt(socket, level, name, value, size);
}

int WINAPI stand_in_setsockopt(SOCKET socket, int level, int name, const char* value, int size) {
  const DWORD error = decide("setsockopt");
  return error ? fail(error, SOCKET_ERROR) : real().setsockopt(socket, level, name, value, size);
}

int WINAPI stand_in_closesocket(SOCKET socket) {
  decide("closesocket");
  return real().closesocket(socket);
}

SystemCalls stand_ins() {
  SystemCalls calls;
  calls.CreateFileA = stand_in_CreateFileA;
  calls.CloseHandle = stand_in_CloseHandle;
  calls.GetFileType = stand_in_GetFileType;
  calls.CreateEventA = stand_in_CreateEventA;
  calls.WriteFile = stand_in_WriteFile;
  calls.FlushFileBuffers = stand_in_FlushFileBuffers;
  calls.OpenPrinterA = stand_in_OpenPrinterA;
  calls.StartDocPrinterA = stand_in_StartDocPrinterA;
  calls.StartPagePrinter = stand_in_StartPagePrinter;
  calls.WritePrinter = stand_in_WritePrinter;
  calls.EndPagePrinter = stand_in_EndPagePrinter;
  calls.EndDocPrinter = stand_in_EndDocPrinter;
  calls.socket = stand_in_socket;
  calls.ioctlsocket = stand_in_ioctlsocket;
  calls.connect = stand_in_connect;
  calls.select = stand_in_select;
  calls.send = stand_in_send;
  calls.recv = stand_in_recv;
  calls.shutdown = stand_in_shutdown;
  calls.getsockopt = stand_in_getsockopt;
  calls.setsockopt = stand_in_setsockopt;
  calls.closesocket = stand_in_closesocket;
  return calls;
}

// ----- The printers.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual int open() = 0;
  // What arrived once the session is over, in pieces (one per connection) or one stream.
  virtual std::vector<std::string> arrived() = 0;
  // Whether a piece may end in the unfinished start of a job whose connection broke.
  virtual bool pieces() const { return false; }
  // Whether what arrived is looked at once every session is over (the spooler's queue).
  virtual bool later() const { return false; }
};

class FilePrinter final : public Printer {
 public:
  FilePrinter(std::string path, int kind) : path_(std::move(path)), kind_(kind) {
    if (kind == KOVAPORT_KIND_DEVICE) write_file(path_, "");
  }
  int open() override { return PortOpen(kind_, path_.c_str(), 0, 0, 0, 0, 0, 0, 0, 1); }
  std::vector<std::string> arrived() override { return {read_file(path_)}; }

 private:
  std::string path_;
  int kind_;
};

// A network printer on the loopback: each connection's bytes kept apart.
class NetworkPrinter final : public Printer {
 public:
  explicit NetworkPrinter(int delivery) : delivery_(delivery) {}
  int open() override {
    PortSetNetworkDelivery(delivery_);
    return PortOpen(KOVAPORT_KIND_NETWORK, printer_.name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  std::vector<std::string> arrived() override {
    printer_.all_received();
    return printer_.received(0);
  }
  bool pieces() const override { return true; }

 private:
  int delivery_;
  FakePrinter printer_;
};

class QueuePrinter final : public Printer {
 public:
  explicit QueuePrinter(std::string queue) : queue_(std::move(queue)) {}
  int open() override {
    return PortOpen(KOVAPORT_KIND_QUEUE, queue_.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  std::vector<std::string> arrived() override { return {}; }
  bool later() const override { return true; }

 private:
  std::string queue_;
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<Printer>(const TempDir& dir)> printer;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {
    {"file",
     [](const TempDir& dir) {
       return std::make_unique<FilePrinter>(dir.path("job.prn"), KOVAPORT_KIND_FILE);
     }},
    {"existing file",
     [](const TempDir& dir) {
       return std::make_unique<FilePrinter>(dir.path("existing.prn"), KOVAPORT_KIND_DEVICE);
     }},
    {"network, acknowledged",
     [](const TempDir&) {
       return std::make_unique<NetworkPrinter>(KOVAPORT_DELIVERY_ACKNOWLEDGED);
     }},
    {"network, confirmed",
     [](const TempDir&) { return std::make_unique<NetworkPrinter>(KOVAPORT_DELIVERY_CONFIRMED); }},
    {"print queue",
     [](const TempDir&) -> std::unique_ptr<Printer> {
       return std::make_unique<QueuePrinter>(staged("KOVAPORT_TEST_QUEUE"));
     }},
};

// Label n of session `session`: both numbers on every line.
std::string label(int n, long session) {
  std::string job = "N\r\nq812\r\n";
  for (int line = 0; line < 40; ++line) {
    char text[128];
    std::snprintf(text, sizeof text, "A20,%d,0,2,1,1,N,\"ORDER-%04d line %02d session %ld\"\r\n",
                  20 + 24 * line, n, line, session);
    job += text;
  }
  return job + "P1\r\n";
}
constexpr int kLabels = 3;

std::string failure_text(DWORD failure) {
  return failure == kShort ? "a short count" : system_text(failure);
}

struct Outcome {
  std::vector<std::string> problems;
  bool variant_exists = false;
  std::string failed_call;
  DWORD failure = 0;
  long calls = 0;
  std::vector<std::string> call_names;
};

class SystemCallWalk : public PortTest, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    PortSetTimeouts(0, 0, 0, 1000, kStallMs);
    if (std::string(GetParam().name) == "print queue") {
      REQUIRE_STAGED(queue, "KOVAPORT_TEST_QUEUE");
      REQUIRE_STAGED(file, "KOVAPORT_TEST_QUEUE_FILE");
      queue_file_ = host_path(file);
    }
    stand_ins_ = stand_ins();
  }
  void TearDown() override {
    kovaport::testing::system_calls() = kovaport::testing::real_system_calls();
    PortSetNetworkDelivery(KOVAPORT_DELIVERY_ACKNOWLEDGED);
    PortTest::TearDown();
  }

  Outcome run(const Kind& kind, long fail_at, size_t variant, bool persistent) {
    Outcome result;
    TempDir dir;
    std::unique_ptr<Printer> printer = kind.printer(dir);
    std::vector<std::string> jobs;
    ++sessions_;
    for (int n = 1; n <= kLabels; ++n) jobs.push_back(label(n, sessions_));
    auto problem = [&](const std::string& what) { result.problems.push_back(what); };
    messages.clear();
    injection = Injection{};
    injection.fail_at = fail_at;
    injection.variant = variant;
    injection.persistent = persistent;
    kovaport::testing::system_calls() = stand_ins_;

    auto call = [&](const char* name, const std::function<bool()>& body) {
      const size_t reports = messages.size();
      const int64_t start = now_ms();
      const bool ok = body();
      if (injection.failing) injection.stopped = true;
      if (now_ms() - start > kHangMs) problem(std::string(name) + " took too long");
      if (!ok && messages.size() == reports)
        problem(std::string(name) + " failed without a report");
      for (size_t i = reports; i < messages.size(); ++i) {
        const std::string& text = messages[i];
        if (text.rfind(std::string(name) + "()|", 0) != 0) {
          problem(std::string(name) + " reported as another call: " + text);
        }
        bool cause = text.find("whether it read all of them is not known") != std::string::npos;
        for (DWORD error : injection.errors) cause = cause || names(text, error);
        if (!cause) problem(std::string(name) + "'s report names no cause it met: " + text);
      }
      return ok;
    };
    auto open = [&] {
      return call("PortOpen", [&] {
        const int code = printer->open();
        if (code != 0 && PortLastError() != code) problem("PortOpen's code is not its last error");
        return code == 0;
      });
    };
    if (!open()) {
      injection.stopped = true;
      if (!open()) problem("the open failed again once the failure was over");
    }
    std::string pending;
    for (int n = 1; n <= kLabels + 1; ++n) {
      if (n <= kLabels) pending += jobs[static_cast<size_t>(n) - 1];
      if (n > kLabels) {
        if (pending.empty()) break;
        injection.stopped = true;
      }
      const bool whole = call("PortWrite", [&] {
        const uint32_t done = PortWrite(static_cast<uint16_t>(n),
                                        static_cast<uint32_t>(pending.size()), pending.data(), 1);
        if (done < pending.size() && PortLastError() == 0) problem("a short write without a code");
        return done == pending.size();
      });
      if (whole) pending.clear();
      if (!whole && n > kLabels) problem("the kept labels did not go once the failure was over");
    }
    call("PortClose", [] { return PortClose() == 0; });
    kovaport::testing::system_calls() = kovaport::testing::real_system_calls();

    result.variant_exists = injection.variant_exists;
    result.failed_call = injection.failed_call;
    result.failure = injection.failure;
    result.calls = injection.count;
    result.call_names = injection.calls;
    const bool was_absorbed = fail_at != 0 && absorbed(injection.failure);
    if (was_absorbed && !messages.empty()) {
      problem(failure_text(injection.failure) + " was not absorbed: " + messages.front());
    }
    if (printer->later()) {
      later_.push_back({"call " + std::to_string(fail_at) + " (" + injection.failed_call + ") " +
                            (persistent ? "from then on " : "once ") +
                            failure_text(injection.failure),
                        jobs});
      return result;
    }
    const bool printer_reset = injection.errors.count(WSAECONNRESET) ||
                               injection.errors.count(WSAECONNABORTED) ||
                               injection.errors.count(WSAENOTCONN);
    check_arrived(jobs, printer->arrived(), printer->pieces() && !was_absorbed, printer_reset,
                  problem);
    return result;
  }

  // Each label once, whole and in order; a piece may end in the unfinished start of what was
  // being sent when its connection broke. Where the system said the printer reset a
  // connection, the labels sent whole over it may come again over the next: a printer that
  // resets has not read them all (this one had; the reset was made up).
  static void check_arrived(const std::vector<std::string>& jobs,
                            const std::vector<std::string>& pieces, bool broken_pieces,
                            bool printer_reset,
                            const std::function<void(const std::string&)>& problem) {
    std::string all;
    for (const std::string& job : jobs) all += job;
    if (!broken_pieces) {
      std::string got;
      for (const std::string& piece : pieces) got += piece;
      if (got != all) {
        problem("the printer received other bytes (" + std::to_string(got.size()) + " of " +
                std::to_string(all.size()) + ")");
      }
      return;
    }
    auto starts_with = [&](const std::string& piece, size_t at, size_t job) {
      return job < jobs.size() && piece.compare(at, jobs[job].size(), jobs[job]) == 0;
    };
    size_t next = 0, last_start = 0;
    for (const std::string& piece : pieces) {
      if (printer_reset && !starts_with(piece, 0, next)) {
        for (size_t again = last_start; again < next; ++again) {
          if (starts_with(piece, 0, again)) {
            next = again;
            break;
          }
        }
      }
      last_start = next;
      size_t at = 0;
      while (starts_with(piece, at, next)) at += jobs[next++].size();
      std::string rest_of_all;
      for (size_t i = next; i < jobs.size(); ++i) rest_of_all += jobs[i];
      const std::string rest = piece.substr(at);
      if (!rest.empty() &&
          (rest.size() >= rest_of_all.size() || rest_of_all.compare(0, rest.size(), rest) != 0)) {
        problem("a connection carried bytes that are no label's next, after label " +
                std::to_string(next));
      }
    }
    if (next != jobs.size()) {
      problem("the printer received " + std::to_string(next) + " of " +
              std::to_string(jobs.size()) + " labels whole");
    }
  }

  // What the queue printed: each session's labels once each, in order.
  std::vector<std::string> check_printed() const {
    std::string printed = read_file(queue_file_);
    for (int quiet = 0, waits = 0; quiet < 20 && waits < 1200; ++waits) {
      Sleep(100);
      std::string again = read_file(queue_file_);
      quiet = again.size() == printed.size() ? quiet + 1 : 0;
      printed = std::move(again);
    }
    std::vector<std::string> problems;
    for (const auto& [session, jobs] : later_) {
      size_t last = 0;
      for (size_t n = 0; n < jobs.size(); ++n) {
        const size_t at = printed.find(jobs[n]);
        const bool twice =
            at != std::string::npos && printed.find(jobs[n], at + 1) != std::string::npos;
        if (at == std::string::npos || twice || (n > 0 && at < last)) {
          problems.push_back(session + ": label " + std::to_string(n + 1) + " was printed " +
                             (at == std::string::npos ? "never"
                              : twice                 ? "twice"
                                                      : "out of order"));
          break;
        }
        last = at;
      }
    }
    return problems;
  }

  SystemCalls stand_ins_;
  long sessions_ = 0;
  std::string queue_file_;
  std::vector<std::pair<std::string, std::vector<std::string>>> later_;  // session, its labels
};

TEST_P(SystemCallWalk, EveryCallOfASessionFailingInTurnLosesAndRepeatsNoLabel) {
  const Kind& kind = GetParam();
  const Outcome clean = run(kind, 0, 0, false);
  ASSERT_TRUE(clean.problems.empty()) << clean.problems.front();
  std::map<std::string, int> names;
  for (const std::string& name : clean.call_names) ++names[name];
  std::string made;
  for (const auto& [name, count] : names) made += " " + name + " " + std::to_string(count);
  long runs = 0, faults = 0;
  std::string first;
  for (const bool persistent : {false, true}) {
    for (long n = 1; n <= clean.calls; ++n) {
      for (size_t variant = 0;; ++variant) {
        const Outcome one = run(kind, n, variant, persistent);
        if (!one.variant_exists) break;
        ++runs;
        if (one.problems.empty()) continue;
        if (++faults <= 12) {
          first += "call " + std::to_string(n) + " (" + one.failed_call + ") " +
                   (persistent ? "from then on " : "once ") + failure_text(one.failure) + ": " +
                   one.problems.front() + "\n";
        }
      }
    }
  }
  if (!later_.empty()) {
    for (const std::string& each : check_printed()) {
      if (++faults <= 12) first += each + "\n";
    }
  }
  std::printf("%s: %ld calls (%s), %ld runs, %ld faulty\n", kind.name, clean.calls,
              made.empty() ? "" : made.c_str() + 1, runs, faults);
  EXPECT_EQ(faults, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SystemCallWalk, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace kovaport::test
