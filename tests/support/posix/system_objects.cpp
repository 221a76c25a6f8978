/*
 * Implements the pipe as a FIFO and the bitmaps through the library's own calls. A failed mkfifo
 * leaves path_ empty, which in_folder reports. hold keeps its end open until the destructor, so
 * the bytes stay readable.
 */
#include "support/system_objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winkova::test {

NamedPipe::NamedPipe(const std::string& path) {
  if (mkfifo(path.c_str(), 0600) == 0) path_ = path;
}

NamedPipe::~NamedPipe() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool NamedPipe::in_folder() const { return !path_.empty(); }

bool NamedPipe::hold(const std::string& bytes) {
  // Opened for reading and writing, which does not wait for a reader, and without blocking.
  if (handle_ < 0) handle_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
  // A partial write, as when the pipe fills up, counts as failure.
  return handle_ >= 0 && write(static_cast<int>(handle_), bytes.data(), bytes.size()) ==
                             static_cast<ssize_t>(bytes.size());
}

HBITMAP make_bitmap(int width, int height, int bits_per_pixel, const void* bits) {
  return KovaCreateBitmap(width, height, bits_per_pixel, bits);
}

bool free_bitmap(HBITMAP bitmap) { return KovaDeleteBitmap(bitmap) == 1; }

}  // namespace winkova::test
