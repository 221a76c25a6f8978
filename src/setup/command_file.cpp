#include "setup/command_file.h"

#include <new>
#include <string>

#include "core/buffer.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/files.h"

namespace winkova {
namespace {

enum class ReadResult { kOk, kCannotRead, kNoMemory };

// The file's length as it is when opened, then exactly that many bytes: a file that ends
// early, or cannot be read at all, is a read error. Only a regular file has a length to read:
// a directory, a named pipe or a device is refused, and opening one does not wait (a pipe
// without a writer would hold the caller forever).
ReadResult read_whole(const char* path, std::string& bytes) {
  const platform::InputFile file = platform::open_to_read(path);
  if (!file) return ReadResult::kCannotRead;
  const std::optional<uint64_t> size = platform::file_size(file.get());
  if (!size) return ReadResult::kCannotRead;
  if (*size > SIZE_MAX || !block_available(static_cast<size_t>(*size)))
    return ReadResult::kNoMemory;
  const auto length = static_cast<size_t>(*size);
  try {
    bytes.resize(length);
  } catch (const std::bad_alloc&) {
    return ReadResult::kNoMemory;
  }
  if (std::fread(bytes.data(), 1, length, file.get()) != length) return ReadResult::kCannotRead;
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
