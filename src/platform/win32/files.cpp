#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace winkova::platform {
namespace {

// A handle of CreateFileA as a stdio stream that owns it; none when it isn't a regular file.
InputFile stream_of(HANDLE handle) {
  InputFile none(nullptr, std::fclose);
  if (handle == INVALID_HANDLE_VALUE) return none;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return none;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return none;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (!file) {
    _close(fd);
    return none;
  }
  return InputFile(file, std::fclose);
}

}  // namespace

InputFile open_to_read(const char* path) {
  // A folder cannot be opened this way (it needs backup semantics), and a device or pipe is
  // not a disk file.
  return stream_of(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::optional<uint64_t> file_size(std::FILE* file) {
  if (!file) return std::nullopt;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LARGE_INTEGER size{};
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileSizeEx(handle, &size) || size.QuadPart < 0)
    return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

bool append_to_existing(const char* path, std::span<const std::string_view> pieces) {
  // Joined first, so that the entry goes out in one write.
  std::string bytes;
  for (std::string_view piece : pieces) bytes.append(piece);
  // FILE_APPEND_DATA alone: every write lands at the file's end, as O_APPEND does.
  HANDLE handle = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    if (!WriteFile(handle, p, chunk, &written, nullptr) || written == 0) break;
    p += written;
    left -= written;
  }
  CloseHandle(handle);
  return left == 0;
}

bool file_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace winkova::platform
