// The public error codes: their texts and the system errors that map onto them.
#include <cerrno>
#include <cstring>
#include <iterator>

#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

// Two constant tables drive the translation of failures: one turns system error numbers into
// public codes, the other turns public codes into sentences. A failing system call goes through
// the first to become a PortError, whose code is later looked up in the second when it is shown.
// Both are searched from the top, and the first match wins.
struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {KOVAPORT_E_UNSUPPORTED_KIND, "This connection kind is not supported."},
    {KOVAPORT_E_NAME_REQUIRED, "This connection kind needs a name."},
    {KOVAPORT_E_BAD_NAME, "The port name cannot be understood."},
    {KOVAPORT_E_NOT_FOUND, "No such device, file, printer or queue."},
    {KOVAPORT_E_PERMISSION, "Access to the port was refused (see the groups lp and dialout)."},
    {KOVAPORT_E_BUSY, "The device is in use."},
    {KOVAPORT_E_RESOLVE, "The host name could not be resolved."},
    {KOVAPORT_E_REFUSED, "The printer refused the connection."},
    {KOVAPORT_E_TIMEOUT, "The printer did not answer within the connect timeout."},
    {KOVAPORT_E_UNREACHABLE, "The network or host cannot be reached."},
    {KOVAPORT_E_IO, "The port failed."},
    {KOVAPORT_E_NOT_OPEN, "No connection is open."},
    {KOVAPORT_E_SERIAL_SETTINGS, "The serial line settings are out of range or not accepted."},
    {KOVAPORT_E_QUEUE, "The print service refused the job or cannot be reached."},
};

struct ErrnoCode {
  int error;
  int code;
};

// Several errors share a code when the user would do the same about them: a missing node (ENOENT)
// and a node without a device behind it (ENXIO) both read as not found. An error left out here is
// reported as a general port failure.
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

int code_for_errno(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return KOVAPORT_E_IO;
}

// The reason keeps the system's own wording beside the target, so detail lost in the mapping still
// reaches the message.
PortError system_error(const std::string& target, int error) {
  return PortError{code_for_errno(error), target + ": " + std::strerror(error)};
}

// The pointer is to a string literal, so callers may keep it and must not free it.
const char* error_text(int code) {
  for (const CodeText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "";
}

}  // namespace kovaport
