#include "setup/command_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "core/buffer.h"
#include "core/messages.h"
#include "core/state.h"

namespace winkova {
namespace {

enum class ReadResult { kOk, kCannotRead, kNoMemory };

// Closes the descriptor when the read is over, whatever its outcome.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The file's length as it is when opened, then exactly that many bytes: a file that ends
// early, or cannot be read at all, is a read error. Only a regular file has a length to read:
// a directory, a named pipe or a device is refused, and opening one does not wait (a pipe
// without a writer would hold the caller forever).
ReadResult read_whole(const char* path, std::string& bytes) {
  const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return ReadResult::kCannotRead;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return ReadResult::kCannotRead;
  if (!S_ISREG(info.st_mode)) return ReadResult::kCannotRead;
  const auto length = static_cast<size_t>(info.st_size < 0 ? 0 : info.st_size);
  if (!block_available(length)) return ReadResult::kNoMemory;
  try {
    bytes.resize(length);
  } catch (const std::bad_alloc&) {
    return ReadResult::kNoMemory;
  }
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::read(file.get(), bytes.data() + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ReadResult::kCannotRead;
    done += static_cast<size_t>(n);
  }
  return ReadResult::kOk;
}

}  // namespace

int queue_command_file(const Call& call, const char* path, CommandFileCodes codes) {
  if (path == nullptr) return call.fail(codes.cannot_open, msg::kFileOpen);
  std::string bytes;
  switch (read_whole(path, bytes)) {
    case ReadResult::kCannotRead:
      return call.fail(codes.cannot_open, msg::kFileOpen);
    case ReadResult::kNoMemory:
      return call.fail(codes.no_memory, msg::kMemory);
    case ReadResult::kOk:
      break;
  }
  append(state().output, bytes);
  return 0;
}

}  // namespace winkova
