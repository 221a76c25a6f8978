/*
 * Implements the pipe as a server end in the system's pipe namespace and the bitmaps as GDI ones.
 * The path asked for is not used, so in_folder is false. When creation fails, path_ stays empty
 * and handle_ stays -1, so the destructor closes nothing.
 */
#include "support/system_objects.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace winkova::test {

NamedPipe::NamedPipe(const std::string&) {
  // The count keeps names apart within a process, the process id between processes.
  static std::atomic<unsigned> made{0};
  const std::string name = "\\\\.\\pipe\\winkova-test-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(made++);
  // One instance, waiting for a reader that never gets a byte.
  const HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return;
  handle_ = reinterpret_cast<intptr_t>(pipe);
  path_ = name;
}

NamedPipe::~NamedPipe() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool NamedPipe::in_folder() const { return false; }

bool NamedPipe::hold(const std::string&) { return false; }

HBITMAP make_bitmap(int width, int height, int bits_per_pixel, const void* bits) {
  if (width < 1 || height < 1 || !bits) return nullptr;
  // GDI's rows are padded to a 16-bit word.
  const size_t row = (static_cast<size_t>(width) * bits_per_pixel + 7) / 8;
  // Rounds up to even: three dots of 24 bits take 9 bytes and are padded to 10.
  const size_t padded = (row + 1) & ~size_t{1};
  std::vector<unsigned char> rows(padded * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(rows.data() + y * padded, static_cast<const unsigned char*>(bits) + y * row, row);
  return CreateBitmap(width, height, 1, static_cast<UINT>(bits_per_pixel), rows.data());
}

bool free_bitmap(HBITMAP bitmap) {
  // A handle of another kind is turned away before DeleteObject could free it.
  return bitmap && GetObjectType(bitmap) == OBJ_BITMAP && DeleteObject(bitmap);
}

}  // namespace winkova::test
