/*
 * Tries folder names made of the process id, the tick count and an attempt number until one can be
 * created, moving on only when a name is already taken.
 */
#include "support/temp_dir.h"

#include <windows.h>

namespace winkova::test {

std::string make_temp_dir() {
  char base[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, base);
  const std::string folder(base, length ? length : 0);
  for (unsigned attempt = 0;; ++attempt) {
    const std::string path = folder + "winkova-test-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(GetTickCount()) + "-" + std::to_string(attempt);
    if (CreateDirectoryA(path.c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return folder;
  }
}

}  // namespace winkova::test
