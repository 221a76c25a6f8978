// The Windows endpoints of the port library's tests.
#include "endpoints.h"

// winsock2.h before windows.h
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kovaport.h"

namespace kovaport::test {
namespace {

void start_winsock() {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  ASSERT_TRUE(started);
}

}  // namespace

TempDir::TempDir() {
  char base[MAX_PATH + 1] = {};
  GetTempPathA(sizeof base, base);
  static int counter = 0;
  root_ = std::string(base) + "kovaport-test-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  std::filesystem::create_directories(root_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string host_path(const std::string& path) {
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

std::string staged(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

FakePrinter::FakePrinter(const char* address, Behaviour behaviour)
    : address_(address), behaviour_(behaviour) {
  start_winsock();
  const bool v6 = address_.find(':') != std::string::npos;
  sockaddr_storage where{};
  int size = 0;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&where);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<u_short>(behaviour_.port));
    inet_pton(AF_INET6, address, &in6->sin6_addr);
    size = sizeof *in6;
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&where);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<u_short>(behaviour_.port));
    inet_pton(AF_INET, address, &in4->sin_addr);
    size = sizeof *in4;
  }
  const SOCKET listener = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP);
  listener_ = listener;
  const BOOL reuse = TRUE;
  if (behaviour_.port) {
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
               sizeof reuse);
  }
  EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), size), 0);
  EXPECT_EQ(listen(listener, 8), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size);
  port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&where)->sin6_port
                   : reinterpret_cast<sockaddr_in*>(&where)->sin_port);
  thread_ = std::thread([this] { serve(); });
}

FakePrinter::~FakePrinter() {
  stop_ = true;
  resumed_ = true;
  closesocket(static_cast<SOCKET>(listener_));
  thread_.join();
}

std::string FakePrinter::name() const {
  const std::string host =
      address_.find(':') != std::string::npos ? "[" + address_ + "]" : address_;
  return host + ":" + std::to_string(port_);
}

void FakePrinter::serve() {
  while (!stop_) {
    const SOCKET connection = accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
    if (connection == INVALID_SOCKET) return;
    size_t index;
    {
      std::lock_guard lock(mutex_);
      index = accepted_++;
    }
    serve_connection(connection, index);
  }
}

namespace {

void close_with_reset(SOCKET connection) {
  const linger reset{1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset),
             sizeof reset);
  closesocket(connection);
}

// The other side reset the connection (its half-close does not count): a send of nothing fails
// on a reset connection only (a receive may still give the bytes that came before the reset).
bool dropped(SOCKET connection) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(connection, &readable);
  timeval now{0, 0};
  if (select(0, &readable, nullptr, nullptr, &now) <= 0) return false;
  const char nothing = 0;
  return send(connection, &nothing, 0, 0) != 0;
}

}  // namespace

void FakePrinter::serve_connection(uintptr_t handle, size_t index) {
  const SOCKET connection = static_cast<SOCKET>(handle);
  const bool misbehaves = behaviour_.misbehaving == 0 || index < behaviour_.misbehaving;
  std::string got;
  auto ended = [&] {
    std::lock_guard lock(mutex_);
    connections_.push_back(got);
    ended_.notify_all();
  };
  if (misbehaves && behaviour_.never_read && !resumed_) {
    // A small receive window, so that a printer that stops reading stops the sender soon.
    const int window = 4096;
    setsockopt(connection, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&window),
               sizeof window);
  }
  if (misbehaves && behaviour_.reset_unread_after_ms >= 0) {
    const int64_t at = now_ms() + behaviour_.reset_unread_after_ms;
    while (!stop_ && now_ms() < at) Sleep(1);
    close_with_reset(connection);
    return ended();
  }
  if (misbehaves && behaviour_.never_read && behaviour_.misbehaving) {
    while (!stop_ && !resumed_ && !dropped(connection)) Sleep(5);
    if (!resumed_) {
      close_with_reset(connection);
      return ended();
    }
  }
  size_t close_after = misbehaves ? behaviour_.close_after : 0;
  {
    std::lock_guard lock(mutex_);
    if (behaviour_.first_only && !connections_.empty()) close_after = 0;
  }
  while (misbehaves && behaviour_.never_read && !resumed_) Sleep(5);
  char buffer[16384];
  for (;;) {
    size_t want = sizeof buffer;
    if (close_after) want = std::min(want, close_after - got.size());
    const int count = recv(connection, buffer, static_cast<int>(want), 0);
    if (count <= 0) break;
    got.append(buffer, static_cast<size_t>(count));
    if (close_after && got.size() >= close_after) break;
  }
  // A plain close, as a printer's: the system resets the connection when part of a job is
  // still unread, and closes it when everything was read.
  if (misbehaves && behaviour_.reset_at_close) {
    close_with_reset(connection);
  } else {
    closesocket(connection);
  }
  ended();
}

std::string FakePrinter::all_received() {
  const int64_t deadline = now_ms() + 10000;
  int quiet = 0;  // looks in a row that found no connection open
  while (quiet < 3 && now_ms() < deadline) {
    {
      std::lock_guard lock(mutex_);
      quiet = accepted_ == connections_.size() ? quiet + 1 : 0;
    }
    Sleep(20);
  }
  std::lock_guard lock(mutex_);
  std::string all;
  for (const std::string& each : connections_) all += each;
  return all;
}

std::vector<std::string> FakePrinter::received(size_t count) {
  std::unique_lock lock(mutex_);
  ended_.wait_for(lock, std::chrono::seconds(10), [&] { return connections_.size() >= count; });
  return connections_;
}

SilentListener::SilentListener() {
  start_winsock();
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
  int size = sizeof where;
  bind(listener, reinterpret_cast<sockaddr*>(&where), size);
  getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size);
  port_ = ntohs(where.sin_port);
  // The shortest queue, filled by connects that are never accepted: the system then drops the
  // next connect's requests instead of answering them.
  listen(listener, 0);
  listener_ = static_cast<uintptr_t>(listener);
  for (int n = 0; n < 4; ++n) {
    const SOCKET waiting = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    u_long non_blocking = 1;
    ioctlsocket(waiting, FIONBIO, &non_blocking);
    connect(waiting, reinterpret_cast<sockaddr*>(&where), size);
    waiting_.push_back(static_cast<uintptr_t>(waiting));
  }
  Sleep(0);
}

SilentListener::~SilentListener() {
  for (const uintptr_t waiting : waiting_) closesocket(static_cast<SOCKET>(waiting));
  closesocket(static_cast<SOCKET>(listener_));
}

std::string SilentListener::name() const { return "127.0.0.1:" + std::to_string(port_); }

int refused_port() {
  start_winsock();
  const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
  int size = sizeof where;
  bind(probe, reinterpret_cast<sockaddr*>(&where), size);
  getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size);
  closesocket(probe);
  return ntohs(where.sin_port);
}

bool reset_after_half_close_reads_as_close() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

void PortTest::SetUp() {
  PortClose();
  PortSetTimeouts(0, 0, 0, 0, 0);
  PortErrorDialogOn();
  // The mode in force at load: a destination opened by an earlier test in the same process
  // may have chosen the other.
  PortSetNetworkDelivery(KOVAPORT_DELIVERY_ACKNOWLEDGED);
  PortSetMessageBoxHandler(
      [](void* user, const char* title, const char* text, int) {
        static_cast<std::vector<std::string>*>(user)->push_back(std::string(title) + "|" + text);
      },
      &messages);
}

void PortTest::TearDown() {
  PortClose();
  PortSetMessageBoxHandler(nullptr, nullptr);
  PortSetTimeouts(0, 0, 0, 0, 0);
}

}  // namespace kovaport::test
