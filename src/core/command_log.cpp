#include "core/command_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace winkova {
namespace {

std::string& log_path() {
  static std::string path = WINKOVA_COMMAND_LOG;
  return path;
}

}  // namespace

namespace testing {
void set_command_log_path(const std::string& path) {
  log_path() = path.empty() ? std::string(WINKOVA_COMMAND_LOG) : path;
}
}  // namespace testing

void write_log_entry(std::string_view entry) {
  // Never created: tracing is on exactly while the file exists. Appending keeps entries of
  // other processes sharing the file whole.
  const int fd = ::open(log_path().c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  const char* p = entry.data();
  size_t left = entry.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace winkova
