// The system calls that the connections make, through one table: every open, write, send,
// poll, read, recv, connect, ioctl, line setting and close of this folder's connections goes
// through sys(). The table holds the system's own calls from load on; the port library's tests
// put stand-ins in their place (testing::system_calls()) that fail the n-th call, write short
// or are interrupted. A call through the table costs what a call into the C library through
// its import slot costs: one indirect jump.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>

#include <cerrno>

namespace kovaport {

struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*close)(int fd);
  int (*stat)(const char* path, struct stat* status);
  int (*fstat)(int fd, struct stat* status);
  ssize_t (*read)(int fd, void* into, size_t count);
  ssize_t (*write)(int fd, const void* bytes, size_t count);
  int (*fsync)(int fd);
  int (*poll)(pollfd* fds, nfds_t count, int timeout_ms);
  // The requests this folder makes all take an int: TIOCOUTQ, FIONREAD, SIOCOUTQ, TIOCEXCL.
  int (*ioctl)(int fd, unsigned long request, int* value);
  int (*tcgetattr)(int fd, termios* line);
  int (*tcsetattr)(int fd, int when, const termios* line);
  int (*tcflush)(int fd, int queue);
  int (*socket)(int domain, int type, int protocol);
  int (*connect)(int fd, const sockaddr* address, socklen_t size);
  ssize_t (*send)(int fd, const void* bytes, size_t count, int flags);
  ssize_t (*recv)(int fd, void* into, size_t count, int flags);
  int (*shutdown)(int fd, int how);
  int (*getsockopt)(int fd, int level, int name, void* value, socklen_t* size);
  int (*setsockopt)(int fd, int level, int name, const void* value, socklen_t size);
};

// The table in force.
extern SystemCalls g_system_calls;
inline const SystemCalls& sys() { return g_system_calls; }

// Makes `call` again while a signal interrupted it before it did anything (EINTR).
template <typename Call>
auto retried(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

namespace testing {
// The system's own calls, as the table holds them at load.
const SystemCalls& real_system_calls();
// The table in force, for a test to replace entries of (and put back from real_system_calls()).
// Internal to the port library: never exported from the shared object.
SystemCalls& system_calls();
}  // namespace testing

}  // namespace kovaport
