#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace winkova::platform {

InputFile open_to_read(const char* path) {
  InputFile none(nullptr, std::fclose);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return none;
  struct stat info {};
  std::FILE* file = nullptr;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return none;
  }
  return InputFile(file, std::fclose);
}

std::optional<uint64_t> file_size(std::FILE* file) {
  struct stat info {};
  if (!file || ::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
    return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

bool append_to_existing(const char* path, std::string_view bytes) {
  const int fd = ::open(path, O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
  return left == 0;
}

}  // namespace winkova::platform
