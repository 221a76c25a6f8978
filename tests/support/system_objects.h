// The system's objects that tests hand the library: a named pipe where a file is read, and a
// bitmap of the caller's. Each system's folder (posix/, win32/) defines these.
#pragma once

#include <string>

#include "winkova.h"

namespace winkova::test {

// A named pipe with no writer, given to the library in place of a file. On POSIX it is made at
// the path asked for; Windows' folders hold no pipes, so there it is a pipe of the system's own
// namespace (\\.\pipe\...), waiting for a reader, and path() names it.
class NamedPipe {
 public:
  explicit NamedPipe(const std::string& path);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  // The name the library is to open it by; empty when it could not be made.
  const std::string& path() const { return path_; }
  // Whether it sits at the path asked for, in its folder.
  bool in_folder() const;
  // A writer that keeps `bytes` in the pipe for a reader until the pipe goes; false where no
  // bytes can wait without a reader (Windows).
  bool hold(const std::string& bytes);

 private:
  std::string path_;
  long long handle_ = -1;  // the writer on POSIX, the pipe's own end on Windows
};

// A bitmap of the caller's from rows top first, as KovaCreateBitmap takes them (1, 24 or 32 bits
// a dot, each row ceil(width * bits / 8) bytes); on Windows one of GDI's. Null where the system
// refuses it.
HBITMAP make_bitmap(int width, int height, int bits_per_pixel, const void* bits);
// Frees it: whether it was a live bitmap.
bool free_bitmap(HBITMAP bitmap);

}  // namespace winkova::test
