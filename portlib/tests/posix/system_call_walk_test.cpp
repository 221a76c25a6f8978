// Every system call of a session failing in turn: for each connection kind this machine can
// stage (a file, an existing file, a FIFO, a pseudo-terminal as a printer node, as a serial line,
// as a parallel port and as a USB printer, a loopback network printer in both delivery modes),
// a session (open, three labels, close, the program's rules of a failed label: kept and sent
// again, with the next label behind it) is run once for each n and each failure the n-th
// system call can meet: an error of its own (once, and from it on until the port call it fell
// in returns), a signal (EINTR), no room yet (EAGAIN) and a short count. Interruptions, short
// counts and no room are absorbed: the session goes as the clean one. Every failure is a code
// with a report that names the port call and the system's cause; no call hangs; and what
// reaches the printer, once the kept label went again, is each label once, whole, in order.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "cups_calls.h"
#include "device_roots.h"
#include "endpoints.h"
#include "kovaport.h"
#include "services.h"
#include "system_calls.h"

namespace kovaport::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kShort = -1;  // not an error: the call does part of its work
// The failures of libcups' calls, which leave a last error of libcups' (kCupsFailures).
enum CupsFailureNumber {
  kCupsRefused = 1000,
  kCupsServerError,
  kCupsNotAccepting,
  kCupsBrokenPipe,
  kCupsUnknownName,
};
constexpr int kStallMs = 2000;  // no stall is staged: room for a busy machine
constexpr int kConnectMs = 1000;
// The longest a port call may take: a write that stalls, and one connect, with room for a busy
// machine.
constexpr auto kHang = std::chrono::seconds(10);

// What each call can meet: its own errors first (the first is the one a persistent failure
// gives), then the interruptions it absorbs.
const std::map<std::string, std::vector<int>> kFailures = {
    {"open", {EACCES, ENOENT, EBUSY, ENXIO, EIO, ENOSPC, EINTR}},
    {"close", {EIO, EINTR}},
    {"stat", {EACCES, ENOENT}},
    {"fstat", {ENOMEM}},
    {"read", {EIO, EINTR, EAGAIN, kShort}},
    {"write", {EIO, ENOSPC, EPIPE, EDQUOT, EINTR, EAGAIN, kShort}},
    {"fsync", {EIO, ENOSPC, EINTR}},
    {"poll", {ENOMEM, EINTR}},
    {"ioctl", {EIO}},
    {"tcgetattr", {EIO, EINTR}},
    {"tcsetattr", {EIO, EINVAL, EINTR}},
    {"tcflush", {EIO}},
    {"socket", {EMFILE, ENOBUFS, EACCES}},
    {"connect", {ECONNREFUSED, ENETUNREACH, ETIMEDOUT, EACCES, EINTR}},
    {"send", {EPIPE, ECONNRESET, ENOBUFS, EINTR, EAGAIN, kShort}},
    {"recv", {ECONNRESET, EINTR, EAGAIN, kShort}},
    {"shutdown", {ENOTCONN}},
    {"getsockopt", {ENOMEM}},
    {"setsockopt", {ENOMEM}},
    // The print queue kind's libcups calls (the failures below).
    {"httpAddrGetList", {kCupsUnknownName}},
    {"httpConnect2", {kCupsRefused}},
    {"cupsGetNamedDest", {kCupsServerError, kCupsRefused}},
    {"cupsCreateJob", {kCupsNotAccepting, kCupsServerError}},
    {"cupsStartDocument", {kCupsBrokenPipe, kCupsServerError}},
    {"cupsWriteRequestData", {kCupsBrokenPipe}},
    {"cupsFinishDocument", {kCupsServerError, kCupsNotAccepting}},
};

// What a libcups call that fails leaves as its last error, by failure number.
struct CupsFailure {
  int failure;
  ipp_status_t status;
  const char* text;
};
const CupsFailure kCupsFailures[] = {
    {kCupsRefused, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "Connection refused"},
    {kCupsServerError, IPP_STATUS_ERROR_INTERNAL, "Internal Server Error"},
    {kCupsNotAccepting, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "Destination not accepting jobs"},
    {kCupsBrokenPipe, IPP_STATUS_ERROR_INTERNAL, "Broken pipe"},
    // No addresses for the service's name: what the port library says of it.
    {kCupsUnknownName, IPP_STATUS_ERROR_INTERNAL, "the name is not known"},
};
const CupsFailure* cups_failure(int failure) {
  for (const CupsFailure& each : kCupsFailures) {
    if (each.failure == failure) return &each;
  }
  return nullptr;
}

// How a report may name an error besides the system's text for it: a connection reset, or no
// longer connected, is the printer's reset.
bool names(const std::string& text, int error) {
  if (const CupsFailure* cups = cups_failure(error))
    return text.find(cups->text) != std::string::npos;
  if (text.find(std::strerror(error)) != std::string::npos) return true;
  return (error == ECONNRESET || error == ENOTCONN) &&
         text.find("printer reset the connection") != std::string::npos;
}

bool absorbed(int failure) { return failure == EINTR || failure == EAGAIN || failure == kShort; }

// ----- The stand-ins: each call counted, the n-th one failed.
struct Injection {
  long fail_at = 0;         // 0: none
  size_t variant = 0;       // which of the n-th call's failures
  bool persistent = false;  // every call from the n-th on fails, until the port call returns
  long count = 0;
  bool failing = false;     // a persistent failure is under way
  bool stopped = false;     // the persistent failure is over
  std::string failed_call;  // the n-th call's name, once reached
  int failure = 0;
  bool variant_exists = false;
  std::set<int> errors;                      // every error given so far
  const CupsFailure* cups_failed = nullptr;  // what the last libcups call failed with
  std::vector<std::string> calls;            // the names of the calls, in the clean run
};
Injection injection;

// What to do with this call: 0 make it, an error to fail it with, or kShort.
int decide(const char* name) {
  const long n = ++injection.count;
  if (injection.fail_at == 0) {
    injection.calls.push_back(name);
    return 0;
  }
  const std::vector<int>& failures = kFailures.at(name);
  if (n == injection.fail_at) {
    injection.failed_call = name;
    std::vector<int> usable;
    for (int failure : failures) {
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

template <typename Result>
Result fail(int error) {
  errno = error;
  return static_cast<Result>(-1);
}

const SystemCalls& real() { return testing::real_system_calls(); }

// A short count: half, at least one byte.
size_t shortened(size_t count) { return count > 1 ? count / 2 : count; }

const SystemCalls kStandIns = {
    [](const char* path, int flags, mode_t mode) {
      const int error = decide("open");
      return error ? fail<int>(error) : real().open(path, flags, mode);
    },
    // A close that fails has closed the descriptor all the same.
    [](int fd) {
      const int error = decide("close");
      const int result = real().close(fd);
      return error ? fail<int>(error) : result;
    },
    [](const char* path, struct stat* status) {
      const int error = decide("stat");
      return error ? fail<int>(error) : real().stat(path, status);
    },
    [](int fd, struct stat* status) {
      const int error = decide("fstat");
      return error ? fail<int>(error) : real().fstat(fd, status);
    },
    [](int fd, void* into, size_t count) {
      const int error = decide("read");
      if (error == kShort) return real().read(fd, into, shortened(count));
      return error ? fail<ssize_t>(error) : real().read(fd, into, count);
    },
    [](int fd, const void* bytes, size_t count) {
      const int error = decide("write");
      if (error == kShort) return real().write(fd, bytes, shortened(count));
      return error ? fail<ssize_t>(error) : real().write(fd, bytes, count);
    },
    [](int fd) {
      const int error = decide("fsync");
      return error ? fail<int>(error) : real().fsync(fd);
    },
    [](pollfd* fds, nfds_t count, int timeout_ms) {
      const int error = decide("poll");
      return error ? fail<int>(error) : real().poll(fds, count, timeout_ms);
    },
    [](int fd, unsigned long request, int* value) {
      const int error = decide("ioctl");
      return error ? fail<int>(error) : real().ioctl(fd, request, value);
    },
    [](int fd, termios* line) {
      const int error = decide("tcgetattr");
      return error ? fail<int>(error) : real().tcgetattr(fd, line);
    },
    [](int fd, int when, const termios* line) {
      const int error = decide("tcsetattr");
      return error ? fail<int>(error) : real().tcsetattr(fd, when, line);
    },
    [](int fd, int queue) {
      const int error = decide("tcflush");
      return error ? fail<int>(error) : real().tcflush(fd, queue);
    },
    [](int domain, int type, int protocol) {
      const int error = decide("socket");
      return error ? fail<int>(error) : real().socket(domain, type, protocol);
    },
    // An interrupted connect goes on without the caller, as the system's does.
    [](int fd, const sockaddr* address, socklen_t size) {
      const int error = decide("connect");
      if (error == EINTR) {
        const int result = real().connect(fd, address, size);
        return result == 0 || errno == EINPROGRESS ? fail<int>(EINTR) : result;
      }
      return error ? fail<int>(error) : real().connect(fd, address, size);
    },
    [](int fd, const void* bytes, size_t count, int flags) {
      const int error = decide("send");
      if (error == kShort) return real().send(fd, bytes, shortened(count), flags);
      return error ? fail<ssize_t>(error) : real().send(fd, bytes, count, flags);
    },
    [](int fd, void* into, size_t count, int flags) {
      const int error = decide("recv");
      if (error == kShort) return real().recv(fd, into, shortened(count), flags);
      return error ? fail<ssize_t>(error) : real().recv(fd, into, count, flags);
    },
    [](int fd, int how) {
      const int error = decide("shutdown");
      return error ? fail<int>(error) : real().shutdown(fd, how);
    },
    [](int fd, int level, int name, void* value, socklen_t* size) {
      const int error = decide("getsockopt");
      return error ? fail<int>(error) : real().getsockopt(fd, level, name, value, size);
    },
    [](int fd, int level, int name, const void* value, socklen_t size) {
      const int error = decide("setsockopt");
      return error ? fail<int>(error) : real().setsockopt(fd, level, name, value, size);
    },
};

// libcups' calls: counted as the system calls are; a failed one leaves its last error.
const CupsCalls* g_cups = nullptr;  // libcups' own

template <typename Result>
Result cups_call(const char* name, Result failed, const std::function<Result()>& call) {
  const int failure = decide(name);
  injection.cups_failed = cups_failure(failure);
  return injection.cups_failed ? failed : call();
}

CupsCalls cups_stand_ins() {
  CupsCalls calls = *g_cups;
  calls.httpAddrGetList = [](const char* name, int family, const char* service) {
    return cups_call<http_addrlist_t*>(
        "httpAddrGetList", nullptr, [&] { return g_cups->httpAddrGetList(name, family, service); });
  };
  calls.httpConnect2 = [](const char* host, int port, http_addrlist_t* addresses, int family,
                          http_encryption_t encryption, int blocking, int msec, int* cancel) {
    return cups_call<http_t*>("httpConnect2", nullptr, [&] {
      return g_cups->httpConnect2(host, port, addresses, family, encryption, blocking, msec,
                                  cancel);
    });
  };
  calls.cupsGetNamedDest = [](http_t* http, const char* name, const char* instance) {
    return cups_call<cups_dest_t*>("cupsGetNamedDest", nullptr,
                                   [&] { return g_cups->cupsGetNamedDest(http, name, instance); });
  };
  calls.cupsCreateJob = [](http_t* http, const char* name, const char* title, int count,
                           cups_option_t* options) {
    return cups_call<int>("cupsCreateJob", 0,
                          [&] { return g_cups->cupsCreateJob(http, name, title, count, options); });
  };
  calls.cupsStartDocument = [](http_t* http, const char* name, int job, const char* document,
                               const char* format, int last) {
    return cups_call<http_status_t>("cupsStartDocument", HTTP_STATUS_ERROR, [&] {
      return g_cups->cupsStartDocument(http, name, job, document, format, last);
    });
  };
  calls.cupsWriteRequestData = [](http_t* http, const char* bytes, size_t count) {
    return cups_call<http_status_t>("cupsWriteRequestData", HTTP_STATUS_ERROR, [&] {
      return g_cups->cupsWriteRequestData(http, bytes, count);
    });
  };
  calls.cupsFinishDocument = [](http_t* http, const char* name) {
    return cups_call<ipp_status_t>("cupsFinishDocument", IPP_STATUS_ERROR_INTERNAL,
                                   [&] { return g_cups->cupsFinishDocument(http, name); });
  };
  calls.cupsLastError = [] {
    return injection.cups_failed ? injection.cups_failed->status : g_cups->cupsLastError();
  };
  calls.cupsLastErrorString = [] {
    return injection.cups_failed ? injection.cups_failed->text : g_cups->cupsLastErrorString();
  };
  return calls;
}

// ----- The printers: what each one received, in pieces (one per connection) or one stream.

// Reads a descriptor on a thread until asked to stop and nothing more came for a while.
class Drain {
 public:
  explicit Drain(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Drain() { stop(); }
  std::string stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return bytes_;
  }

 private:
  void run() {
    int quiet = 0;
    while (!stop_ || quiet < 10) {
      pollfd wait{fd_, POLLIN, 0};
      char chunk[65536];
      const ssize_t got =
          ::poll(&wait, 1, 5) > 0 && (wait.revents & POLLIN) ? ::read(fd_, chunk, sizeof chunk) : 0;
      if (got > 0) {
        bytes_.append(chunk, static_cast<size_t>(got));
        quiet = 0;
        continue;
      }
      // Nothing, or the near end is closed for now (a line hung up, a FIFO without a writer).
      if (wait.revents & (POLLHUP | POLLERR))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (stop_) ++quiet;
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::string bytes_;
  std::thread thread_;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual int open() = 0;
  // What arrived, once the session is over.
  virtual std::vector<std::string> arrived() = 0;
  // Whether a connection broken in the middle of a job may leave part of it behind (the
  // printer drops a connection's unfinished job).
  virtual bool pieces() const { return false; }
  // Whether what arrived is looked at once every session is over (a print service's queue
  // prints the jobs in its own time): arrived() is not asked for then.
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

class FifoPrinter final : public Printer {
 public:
  explicit FifoPrinter(std::string path) : path_(std::move(path)) {
    ::mkfifo(path_.c_str(), 0600);
    reader_ = std::make_unique<Drain>(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  }
  int open() override {
    return PortOpen(KOVAPORT_KIND_DEVICE, path_.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  std::vector<std::string> arrived() override { return {reader_->stop()}; }

 private:
  std::string path_;
  std::unique_ptr<Drain> reader_;
};

// A pseudo-terminal's slave side as the node that `open` reaches; the test reads the master.
class LinePrinter final : public Printer {
 public:
  explicit LinePrinter(std::function<int(const std::string& node)> open) : open_(std::move(open)) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master);
    ::unlockpt(master);
    node_ = ::ptsname(master);
    // Held open, so that the line does not hang up between the session's opens. It is left as
    // a terminal starts, translating line feeds, until the port library makes it raw.
    keep_ = ::open(node_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    reader_ = std::make_unique<Drain>(master);
  }
  ~LinePrinter() override {
    reader_->stop();
    ::close(keep_);
  }
  int open() override { return open_(node_); }
  std::vector<std::string> arrived() override { return {reader_->stop()}; }

 private:
  std::function<int(const std::string&)> open_;
  std::string node_;
  int keep_ = -1;
  std::unique_ptr<Drain> reader_;
};

// A network printer on the loopback: each connection's bytes kept apart; it closes a
// connection once the other side closed or half-closed it.
class NetworkPrinter final : public Printer {
 public:
  explicit NetworkPrinter(int delivery) : delivery_(delivery) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    ::listen(listener_, 16);
    name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    thread_ = std::thread([this] { serve(); });
  }
  ~NetworkPrinter() override { arrived(); }
  int open() override {
    PortSetNetworkDelivery(delivery_);
    return PortOpen(KOVAPORT_KIND_NETWORK, name_.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  std::vector<std::string> arrived() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    return pieces_;
  }
  bool pieces() const override { return true; }

 private:
  void serve() {
    std::vector<std::pair<int, size_t>> open;  // descriptor, piece
    int quiet = 0;
    while (!stop_ || quiet < 10) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const auto& [fd, piece] : open) fds.push_back({fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 5) <= 0) {
        if (stop_) ++quiet;
        continue;
      }
      quiet = 0;
      if (fds[0].revents & POLLIN) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
          open.emplace_back(fd, pieces_.size());
          pieces_.emplace_back();
        }
      }
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        char chunk[65536];
        const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
        if (got > 0) {
          pieces_[open[i - 1].second].append(chunk, static_cast<size_t>(got));
        } else if (got == 0 || errno != EAGAIN) {
          ::close(fds[i].fd);
          open[i - 1].first = -1;
        }
      }
      std::erase_if(open, [](const auto& entry) { return entry.first < 0; });
    }
    for (const auto& [fd, piece] : open) ::close(fd);
  }

  int delivery_;
  int listener_ = -1;
  std::string name_;
  std::atomic<bool> stop_{false};
  std::vector<std::string> pieces_;
  std::thread thread_;
};

// A queue of the tests' print service of the walk's own, whose device appends each job to a
// file; every session prints to it, its labels told apart by the session's number.
class WalkQueue {
 public:
  WalkQueue() {
    const char* server = std::getenv("CUPS_SERVER");
    const char* file = std::getenv("KOVAPORT_TEST_QUEUE_FILE");
    if (!server || !file) return;
    server_ = server;
    file_ = (fs::path(file).parent_path() / ("walk-" + std::to_string(getpid()) + ".prn")).string();
    const std::string queue = "kova-walk-" + std::to_string(getpid());
    if (std::system(
            ("lpadmin -h '" + server_ + "' -p " + queue + " -E -v testfile:" + file_).c_str()) ==
        0) {
      name_ = queue;
    }
  }
  ~WalkQueue() {
    if (name_.empty()) return;
    (void)!std::system(("lpadmin -h '" + server_ + "' -x " + name_ + " 2>/dev/null").c_str());
    fs::remove(file_);
  }
  const std::string& name() const { return name_; }
  // What the queue printed, once nothing more came for two seconds (at most two minutes).
  std::string printed() const {
    std::string content = read_file(file_);
    for (int quiet = 0, waits = 0; quiet < 20 && waits < 1200; ++waits) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::string again = read_file(file_);
      quiet = again.size() == content.size() ? quiet + 1 : 0;
      content = std::move(again);
    }
    return content;
  }

 private:
  std::string server_, file_, name_;
};
std::unique_ptr<WalkQueue> g_queue;

class QueuePrinter final : public Printer {
 public:
  int open() override {
    return PortOpen(KOVAPORT_KIND_QUEUE, g_queue->name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  std::vector<std::string> arrived() override { return {}; }
  bool later() const override { return true; }
};

// ----- The kinds.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<Printer>(const TempDir& dir)> printer;
  const char* open_call = "PortOpen";
  bool cups = false;  // the kind's calls are libcups'
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

int open_node(int kind, const std::string& node) {
  return PortOpen(kind, node.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
}

// The device root's lp0 and usb/lp0 lead to `node`.
void stand_in_nodes(const TempDir& dir, const std::string& node) {
  fs::create_directories(dir.path("dev/usb"));
  fs::create_directories(dir.path("sys/class/usbmisc"));
  fs::remove(dir.path("dev/lp0"));
  fs::remove(dir.path("dev/usb/lp0"));
  fs::create_symlink(node, dir.path("dev/lp0"));
  fs::create_symlink(node, dir.path("dev/usb/lp0"));
  kovaport::testing::set_device_root(dir.path("dev"));
  kovaport::testing::set_sysfs_root(dir.path("sys"));
}

const Kind kKinds[] = {
    {"file",
     [](const TempDir& dir) {
       return std::make_unique<FilePrinter>(dir.path("job.prn"), KOVAPORT_KIND_FILE);
     }},
    {"existing file",
     [](const TempDir& dir) {
       return std::make_unique<FilePrinter>(dir.path("existing.prn"), KOVAPORT_KIND_DEVICE);
     }},
    {"FIFO", [](const TempDir& dir) { return std::make_unique<FifoPrinter>(dir.path("fifo")); }},
    {"printer node",
     [](const TempDir&) {
       return std::make_unique<LinePrinter>(
           [](const std::string& node) { return open_node(KOVAPORT_KIND_DEVICE, node); });
     }},
    {"serial line",
     [](const TempDir&) {
       return std::make_unique<LinePrinter>(
           [](const std::string& node) { return open_node(KOVAPORT_KIND_COM1, node); });
     }},
    {"parallel port",
     [](const TempDir& dir) {
       return std::make_unique<LinePrinter>([&dir](const std::string& node) {
         stand_in_nodes(dir, node);
         return PortOpenNumber(1, 0, 0, 0, 0, 0, 0, 0, 1);
       });
     },
     "PortOpenNumber"},
    {"USB printer",
     [](const TempDir& dir) {
       return std::make_unique<LinePrinter>([&dir](const std::string& node) {
         stand_in_nodes(dir, node);
         PortUSBCount();
         return open_node(KOVAPORT_KIND_USB, "1");
       });
     }},
    {"network, acknowledged",
     [](const TempDir&) {
       return std::make_unique<NetworkPrinter>(KOVAPORT_DELIVERY_ACKNOWLEDGED);
     }},
    {"network, confirmed",
     [](const TempDir&) { return std::make_unique<NetworkPrinter>(KOVAPORT_DELIVERY_CONFIRMED); }},
    {"print queue", [](const TempDir&) { return std::make_unique<QueuePrinter>(); }, "PortOpen",
     true},
};

// ----- The session.

// Label n of session `session`: both numbers on every line, so that a label carrying another's
// bytes is seen.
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

struct Outcome {
  std::vector<std::string> problems;
  bool variant_exists = false;
  std::string failed_call;
  int failure = 0;
  long calls = 0;
  std::vector<std::string> call_names;  // of the clean run
};

std::string failure_text(int failure) {
  if (const CupsFailure* cups = cups_failure(failure)) return cups->text;
  return failure == kShort ? "a short count" : std::strerror(failure);
}

class SystemCallWalk : public PortTest, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    PortSetTimeouts(0, 0, 0, kConnectMs, kStallMs);
    if (GetParam().cups) {
      g_queue = std::make_unique<WalkQueue>();
      KOVAPORT_REQUIRE_SERVICE(!g_queue->name().empty(), "the print service of the tests");
      g_cups = &testing::loaded_cups_calls();
      cups_ = cups_stand_ins();
    }
  }
  void TearDown() override {
    testing::system_calls() = testing::real_system_calls();
    testing::replace_cups_calls(nullptr);
    g_queue.reset();
    kovaport::testing::set_device_root("");
    kovaport::testing::set_sysfs_root("");
    PortSetNetworkDelivery(KOVAPORT_DELIVERY_ACKNOWLEDGED);
    PortTest::TearDown();
  }

  // The session on `kind` with the `fail_at`-th call failing (none for 0).
  Outcome run(const Kind& kind, long fail_at, size_t variant, bool persistent) {
    Outcome result;
    TempDir dir;
    std::unique_ptr<Printer> printer = kind.printer(dir);
    jobs_.clear();
    ++sessions_;
    for (int n = 1; n <= kLabels; ++n) jobs_.push_back(label(n, sessions_));
    auto problem = [&](const std::string& what) { result.problems.push_back(what); };
    messages.clear();
    injection = Injection{};
    injection.fail_at = fail_at;
    injection.variant = variant;
    injection.persistent = persistent;
    testing::system_calls() = kStandIns;
    if (kind.cups) testing::replace_cups_calls(&*cups_);

    // A port call: timed, its reports checked, and a persistent failure ended at its return.
    auto call = [&](const char* name, const std::function<bool()>& body) {
      const size_t reports = messages.size();
      const auto start = Clock::now();
      const bool ok = body();
      const auto took = Clock::now() - start;
      if (injection.failing) injection.stopped = true;
      if (took > kHang) {
        problem(
            std::string(name) + " took " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
            " ms");
      }
      if (!ok && messages.size() == reports)
        problem(std::string(name) + " failed without a report");
      for (size_t i = reports; i < messages.size(); ++i) {
        const std::string& text = messages[i];
        if (text.rfind(std::string(name) + "()|", 0) != 0) {
          problem(std::string(name) + " reported as another call: " + text);
        }
        bool cause = false;
        for (int error : injection.errors) cause = cause || names(text, error);
        // A network connection dropped after acknowledged jobs says so, not the system's cause.
        cause = cause || text.find("whether it read all of them is not known") != std::string::npos;
        if (!cause) problem(std::string(name) + "'s report names no cause it met: " + text);
      }
      return ok;
    };
    auto open = [&] {
      return call(kind.open_call, [&] {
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
      if (n <= kLabels) pending += jobs_[static_cast<size_t>(n) - 1];
      if (n > kLabels) {
        if (pending.empty()) break;
        injection.stopped = true;  // the program sends the kept label again, the failure over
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
    testing::system_calls() = testing::real_system_calls();
    testing::replace_cups_calls(nullptr);

    result.variant_exists = injection.variant_exists;
    result.failed_call = injection.failed_call;
    result.failure = injection.failure;
    result.calls = injection.count;
    result.call_names = injection.calls;
    if (fail_at != 0 && absorbed(injection.failure) && !messages.empty()) {
      problem(failure_text(injection.failure) + " was not absorbed: " + messages.front());
    }
    // Absorbed, nothing may differ from the clean session: not even a connection broken.
    if (printer->later()) {
      later_.push_back(jobs_);
      return result;
    }
    const bool printer_reset =
        injection.errors.count(ECONNRESET) || injection.errors.count(ENOTCONN);
    check_arrived(printer->arrived(),
                  printer->pieces() && !(fail_at != 0 && absorbed(injection.failure)),
                  printer_reset, problem);
    return result;
  }

  // Each label once, whole and in order; where the printer keeps pieces, a piece may end in
  // the unfinished start of what was being sent when its connection broke. Where the system
  // said the printer reset a connection, the labels sent whole over it may come again over the
  // next: a printer that resets has not read them all (this one had; the reset was made up).
  void check_arrived(const std::vector<std::string>& pieces, bool broken_pieces, bool printer_reset,
                     const std::function<void(const std::string&)>& problem) {
    std::string all;
    for (const std::string& job : jobs_) all += job;
    if (!broken_pieces) {
      std::string got;
      for (const std::string& piece : pieces) got += piece;
      if (got != all)
        problem("the printer received other bytes (" + std::to_string(got.size()) + " of " +
                std::to_string(all.size()) + ")");
      return;
    }
    auto starts_with = [&](const std::string& piece, size_t at, size_t job) {
      return job < jobs_.size() && piece.compare(at, jobs_[job].size(), jobs_[job]) == 0;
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
      while (starts_with(piece, at, next)) at += jobs_[next++].size();
      const std::string rest = piece.substr(at);
      const std::string rest_of_all = all.substr(all.size() - std::min(all.size(), [&] {
                                                   size_t size = 0;
                                                   for (size_t i = next; i < jobs_.size(); ++i)
                                                     size += jobs_[i].size();
                                                   return size;
                                                 }()));
      if (!rest.empty() &&
          (rest.size() >= rest_of_all.size() || rest_of_all.compare(0, rest.size(), rest) != 0)) {
        problem("a connection carried bytes that are no label's next: " +
                std::to_string(rest.size()) + " bytes after label " + std::to_string(next));
      }
    }
    if (next != jobs_.size()) {
      problem("the printer received " + std::to_string(next) + " of " +
              std::to_string(jobs_.size()) + " labels whole");
    }
  }

  // What a queue printed: each session's labels once each, in order (a job is taken whole or
  // not at all). The sessions' problems, by session.
  std::vector<std::string> check_printed(const std::string& printed) const {
    std::vector<std::string> problems;
    for (const std::vector<std::string>& jobs : later_) {
      size_t last = 0;
      for (size_t n = 0; n < jobs.size(); ++n) {
        const size_t at = printed.find(jobs[n]);
        const bool twice =
            at != std::string::npos && printed.find(jobs[n], at + 1) != std::string::npos;
        if (at == std::string::npos || twice || (n > 0 && at < last)) {
          problems.push_back("label " + std::to_string(n + 1) + " of a session was printed " +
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

  std::vector<std::string> jobs_;
  long sessions_ = 0;
  std::optional<CupsCalls> cups_;                // the stand-ins of the print queue kind
  std::vector<std::vector<std::string>> later_;  // the labels of sessions looked at later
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
    for (const std::string& each : check_printed(g_queue->printed())) {
      if (++faults <= 12) first += each + "\n";
    }
  }
  std::printf("%s: %ld calls (%s), %ld runs, %ld faulty\n", kind.name, clean.calls,
              made.c_str() + 1, runs, faults);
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
