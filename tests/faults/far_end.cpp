// The far ends of the fault tests.
#include "faults/far_end.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "support/files.h"

namespace winkova::faults {
namespace {

using namespace std::chrono_literals;

// Waits up to a few seconds for `ready`.
template <typename Ready>
void wait_until(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!ready() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
}

size_t total(const std::vector<std::string>& pieces) {
  size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  return size;
}

}  // namespace

Reader::~Reader() { stop(); }

void Reader::start(int fd) {
  stop_ = false;
  pausing_ = paused_ = false;
  thread_ = std::thread([this, fd] { run(fd); });
}

void Reader::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void Reader::pause(bool paused) {
  pausing_ = paused;
  if (!paused) paused_ = false;
  if (paused && thread_.joinable()) wait_until([&] { return paused_.load(); });
}

void Reader::run(int fd) {
  char chunk[65536];
  while (!stop_) {
    if (paused_) {
      std::this_thread::sleep_for(2ms);
      continue;
    }
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 10) <= 0) {
      // Nothing more came for a while: a reader asked to stop does so now.
      if (pausing_) paused_ = true;
      continue;
    }
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      std::lock_guard lock(mutex_);
      bytes_.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      // A FIFO without writers reads as its end, a hung-up line as an error: wait for more.
      std::this_thread::sleep_for(2ms);
    }
  }
  close(fd);
}

std::string Reader::bytes() {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::string Reader::wait_for(size_t count) {
  wait_until([&] { return bytes().size() >= count; });
  return bytes();
}

TcpPrinter::TcpPrinter() {
  listen_again();
  thread_ = std::thread([this] { serve(); });
}

TcpPrinter::~TcpPrinter() {
  stop_ = true;
  thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string TcpPrinter::name() const { return "127.0.0.1:" + std::to_string(port_); }

void TcpPrinter::listen_again() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // A small window, so that a printer that stops reading is full soon.
  const int small = 8192;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  listen(fd, 8);
  listener_ = fd;
}

void TcpPrinter::inject(Fault fault) {
  switch (fault) {
    case Fault::closes_mid_job:
      close_after_ = 1500;
      break;
    case Fault::stops_reading:
      // Once it has read what came so far.
      pausing_ = true;
      wait_until([&] { return paused_.load(); });
      break;
    case Fault::refuses: {
      // Switched off: the connection ends and no new one is taken.
      drop();
      // Shut down first: a listener that another thread still polls would otherwise take
      // connections until that poll returns.
      const int fd = listener_.exchange(-1);
      shutdown(fd, SHUT_RDWR);
      close(fd);
      break;
    }
    case Fault::gone_between_jobs:
      drop();
      break;
    default:
      break;
  }
}

void TcpPrinter::drop() {
  const int before = closed_;
  drop_connection_ = true;
  wait_until([&] { return closed_ > before; });
}

void TcpPrinter::clear() {
  pausing_ = paused_ = false;
  if (listener_ < 0) listen_again();
}

std::vector<std::string> TcpPrinter::arrived(size_t bytes) {
  wait_until([&] {
    std::lock_guard lock(mutex_);
    return total(connections_) >= bytes;
  });
  std::lock_guard lock(mutex_);
  return connections_;
}

void TcpPrinter::serve() {
  while (!stop_) {
    const int listener = listener_;
    if (listener < 0) {
      std::this_thread::sleep_for(2ms);
      continue;
    }
    pollfd wait{listener, POLLIN, 0};
    if (poll(&wait, 1, 10) <= 0) continue;
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    {
      std::lock_guard lock(mutex_);
      connections_.emplace_back();
    }
    while (serve_connection(fd)) {
    }
    close(fd);
    drop_connection_ = false;
    ++closed_;
  }
}

// Takes what came on `fd`; false once the connection is over.
bool TcpPrinter::serve_connection(int fd) {
  if (stop_) return false;
  if (drop_connection_) return false;
  if (paused_) {
    std::this_thread::sleep_for(2ms);
    return true;
  }
  pollfd wait{fd, POLLIN, 0};
  if (poll(&wait, 1, 10) <= 0) {
    if (pausing_) paused_ = true;
    return true;
  }
  char chunk[65536];
  size_t room = sizeof chunk;
  if (close_after_ > 0) room = std::min(room, close_after_.load());
  const ssize_t n = recv(fd, chunk, room, 0);
  if (n <= 0) return false;
  {
    std::lock_guard lock(mutex_);
    connections_.back().append(chunk, static_cast<size_t>(n));
  }
  if (close_after_ > 0) {
    close_after_ -= static_cast<size_t>(n);
    if (close_after_ == 0) return false;  // with the rest of the job unread
  }
  return true;
}

FifoPrinter::FifoPrinter(const std::string& path) : path_(path) {
  mkfifo(path_.c_str(), 0600);
  read_again();
}

void FifoPrinter::read_again() {
  reader_.start(open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

void FifoPrinter::clear() {
  if (gone_) read_again();
  gone_ = false;
  reader_.pause(false);
}

FifoPrinter::~FifoPrinter() { reader_.stop(); }

void FifoPrinter::inject(Fault fault) {
  if (fault == Fault::stops_reading) reader_.pause(true);
  if (fault == Fault::goes_away) {
    // The reader goes away; another one comes when cleared. What it read stays counted.
    reader_.stop();
    gone_ = true;
  }
}

PtyPrinter::PtyPrinter(int selection) : selection_(selection) { open_line(); }

PtyPrinter::~PtyPrinter() {
  if (hang_up_.joinable()) hang_up_.join();
}

void PtyPrinter::open_line() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  grantpt(master);
  unlockpt(master);
  node_ = ptsname(master);
  lines_.push_back(std::make_unique<Reader>());
  lines_.back()->start(master);
}

void PtyPrinter::inject(Fault fault) {
  if (fault == Fault::stops_reading) lines_.back()->pause(true);
  if (fault == Fault::goes_away) {
    // The line stops taking data and hangs up while the job is on its way.
    lines_.back()->pause(true);
    Reader* line = lines_.back().get();
    hang_up_ = std::thread([line] {
      std::this_thread::sleep_for(100ms);
      line->stop();
    });
  }
}

void PtyPrinter::clear() {
  if (hang_up_.joinable()) {
    hang_up_.join();
    open_line();
  }
  lines_.back()->pause(false);
}

std::vector<std::string> PtyPrinter::arrived(size_t bytes) {
  std::vector<std::string> pieces;
  wait_until([&] {
    pieces.clear();
    for (const auto& line : lines_) pieces.push_back(line->bytes());
    return total(pieces) >= bytes;
  });
  return pieces;
}

QueuePrinter::QueuePrinter() {
  const char* server = std::getenv("CUPS_SERVER");
  const char* file = std::getenv("KOVAPORT_TEST_QUEUE_FILE");
  if (!server || !file) return;
  server_ = server;
  file_ =
      (std::filesystem::path(file).parent_path() / ("faults-" + std::to_string(getpid()) + ".prn"))
          .string();
  queue_ = "kova-faults-" + std::to_string(getpid());
  if (!add()) queue_.clear();
}

QueuePrinter::~QueuePrinter() {
  if (queue_.empty()) return;
  std::system(("lpadmin -h '" + server_ + "' -x " + queue_ + " 2>/dev/null").c_str());
  std::filesystem::remove(file_);
}

bool QueuePrinter::add() {
  return std::system(
             ("lpadmin -h '" + server_ + "' -p " + queue_ + " -E -v testfile:" + file_).c_str()) ==
         0;
}

void QueuePrinter::inject(Fault fault) {
  if (fault == Fault::goes_away) {
    // Deleting a queue cancels the jobs still waiting in it: the labels it has taken are
    // printed first, so that only the queue's going away is the fault.
    wait_until([&] {
      return std::system(("lpstat -h '" + server_ + "' -o " + queue_ + " 2>/dev/null | grep -q .")
                             .c_str()) != 0;
    });
    std::system(("lpadmin -h '" + server_ + "' -x " + queue_).c_str());
  }
}

void QueuePrinter::clear() {
  // The queue is set up again under its name, as an administrator would.
  if (std::system(("lpstat -h '" + server_ + "' -p " + queue_ + " >/dev/null 2>&1").c_str()) != 0) {
    add();
  }
}

std::vector<std::string> QueuePrinter::arrived(size_t bytes) {
  wait_until([&] { return winkova::test::read_file(file_).size() >= bytes; });
  return {winkova::test::read_file(file_)};
}

FilePrinter::FilePrinter(const std::string& path) : path_(path) {
  winkova::test::write_file(path_, "");
}

std::vector<std::string> FilePrinter::arrived(size_t) { return {winkova::test::read_file(path_)}; }

}  // namespace winkova::faults
