// The system errors (errno) and the public codes they map onto.
#include <cerrno>
#include <cstring>
#include <utility>

#include "kovaport.h"
#include "port_error.h"
#include "system_library.h"

namespace kovaport {
namespace {

struct ErrnoCode {
  int error;
  int code;
};

constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, KOVAPORT_E_NOT_FOUND},
    {ENXIO, KOVAPORT_E_NOT_FOUND},
    {ENODEV, KOVAPORT_E_NOT_FOUND},
    {ENOTDIR, KOVAPORT_E_NOT_FOUND},
    {EACCES, KOVAPORT_E_PERMISSION},
    {EPERM, KOVAPORT_E_PERMISSION},
    {EROFS, KOVAPORT_E_PERMISSION},
    {EBUSY, KOVAPORT_E_BUSY},
    {ETXTBSY, KOVAPORT_E_BUSY},
    {ECONNREFUSED, KOVAPORT_E_REFUSED},
    {ETIMEDOUT, KOVAPORT_E_TIMEOUT},
    {ENETUNREACH, KOVAPORT_E_UNREACHABLE},
    {EHOSTUNREACH, KOVAPORT_E_UNREACHABLE},
    {ENETDOWN, KOVAPORT_E_UNREACHABLE},
    {EHOSTDOWN, KOVAPORT_E_UNREACHABLE},
    {EADDRNOTAVAIL, KOVAPORT_E_UNREACHABLE},
    {EISDIR, KOVAPORT_E_BAD_NAME},
    {ENAMETOOLONG, KOVAPORT_E_BAD_NAME},
};

}  // namespace

int code_for_system_error(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return KOVAPORT_E_IO;
}

PortError system_error(const std::string& target, int error) {
  return PortError{code_for_system_error(error), target + ": " + std::strerror(error)};
}

// The kinds' libraries opened at first use (system_library.h): a missing one fails the open.
void throw_missing_library(std::string reason) {
  throw PortError{KOVAPORT_E_LIBRARY, std::move(reason)};
}

}  // namespace kovaport
