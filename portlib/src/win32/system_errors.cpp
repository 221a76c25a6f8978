// The system errors of Windows (GetLastError, WSAGetLastError) and the public codes they map
// onto.
// winsock2.h before windows.h, windows.h before the headers that build on it
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <string>

#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

// Win32 and Winsock numbers share one table: Winsock's start at 10000, so a plain comparison of
// ints cannot confuse the two.
struct SystemCode {
  int error;
  int code;
};

// Several errors may map to one public code, but a second row for the same error would never be
// reached, as the search takes the first match.
constexpr SystemCode kSystemCodes[] = {
    {ERROR_FILE_NOT_FOUND, KOVAPORT_E_NOT_FOUND},
    {ERROR_PATH_NOT_FOUND, KOVAPORT_E_NOT_FOUND},
    {ERROR_BAD_NETPATH, KOVAPORT_E_NOT_FOUND},
    {ERROR_BAD_UNIT, KOVAPORT_E_NOT_FOUND},
    {ERROR_DEV_NOT_EXIST, KOVAPORT_E_NOT_FOUND},
    {ERROR_INVALID_PRINTER_NAME, KOVAPORT_E_NOT_FOUND},
    {ERROR_ACCESS_DENIED, KOVAPORT_E_PERMISSION},
    {ERROR_WRITE_PROTECT, KOVAPORT_E_PERMISSION},
    {ERROR_SHARING_VIOLATION, KOVAPORT_E_BUSY},
    {ERROR_LOCK_VIOLATION, KOVAPORT_E_BUSY},
    {ERROR_BUSY, KOVAPORT_E_BUSY},
    {ERROR_INVALID_NAME, KOVAPORT_E_BAD_NAME},
    {ERROR_BAD_PATHNAME, KOVAPORT_E_BAD_NAME},
    {ERROR_FILENAME_EXCED_RANGE, KOVAPORT_E_BAD_NAME},
    {ERROR_DIRECTORY, KOVAPORT_E_BAD_NAME},
    {WSAHOST_NOT_FOUND, KOVAPORT_E_RESOLVE},
    {WSATRY_AGAIN, KOVAPORT_E_RESOLVE},
    {WSANO_RECOVERY, KOVAPORT_E_RESOLVE},
    {WSANO_DATA, KOVAPORT_E_RESOLVE},
    {WSAECONNREFUSED, KOVAPORT_E_REFUSED},
    {WSAETIMEDOUT, KOVAPORT_E_TIMEOUT},
    {WSAENETUNREACH, KOVAPORT_E_UNREACHABLE},
    {WSAEHOSTUNREACH, KOVAPORT_E_UNREACHABLE},
    {WSAENETDOWN, KOVAPORT_E_UNREACHABLE},
    {WSAEHOSTDOWN, KOVAPORT_E_UNREACHABLE},
    {WSAEADDRNOTAVAIL, KOVAPORT_E_UNREACHABLE},
};

// The system's text for `error`, on one line.
std::string system_text(int error) {
  char text[512] = {};
  // The flag for inserts leaves placeholders such as %1 in the text, since no arguments are passed
  // for them. A failed call returns 0, which makes the line empty.
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
  std::string line(text, length);
  // System messages usually end in a line break, which would split the one-line reason built by
  // system_error.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  // Without a text the number still reaches the caller, as in "system error 12345".
  return line.empty() ? "system error " + std::to_string(error) : line;
}

}  // namespace

int code_for_system_error(int error) {
  for (const SystemCode& entry : kSystemCodes) {
    if (entry.error == error) return entry.code;
  }
  // Callers build on this fallback: resolve() in the TCP connection turns KOVAPORT_E_IO into
  // KOVAPORT_E_RESOLVE.
  return KOVAPORT_E_IO;
}

PortError system_error(const std::string& target, int error) {
  return PortError{code_for_system_error(error), target + ": " + system_text(error)};
}

}  // namespace kovaport
