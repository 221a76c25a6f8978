#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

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

bool append_to_existing(const char* path, std::span<const std::string_view> pieces) {
  const int fd = ::open(path, O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  std::vector<iovec> left;
  for (std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  // One gathered write; a partial one continues where it stopped.
  iovec* next = left.data();
  size_t count = left.size();
  while (count > 0) {
    const ssize_t n = ::writev(fd, next, static_cast<int>(std::min<size_t>(count, IOV_MAX)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    auto done = static_cast<size_t>(n);
    while (count > 0 && done >= next->iov_len) {
      done -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
  ::close(fd);
  return count == 0;
}

bool file_exists(const char* path) { return ::access(path, F_OK) == 0; }

}  // namespace winkova::platform
