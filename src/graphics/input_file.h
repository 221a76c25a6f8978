// Opening the files that graphics and bitmap fonts read (BMP, PCX and font files).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace winkova {

using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens a regular file to read. Anything else (a folder, a named pipe, a device) gives none,
// as a missing file does, and opening it never waits: a pipe without a writer would hold the
// caller forever, and a device may never end.
inline InputFile open_to_read(const char* path) {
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

}  // namespace winkova
