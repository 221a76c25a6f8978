// The texts of the public error codes that all systems share; the OS folder gives the rest.
#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

// Codes are matched by value in a linear search, so the order of rows matters only if a code
// appears twice: the first row would win. A code absent here and from the system's table has an
// empty text.
constexpr CodeText kTexts[] = {
    {KOVAPORT_E_UNSUPPORTED_KIND, "This connection kind is not supported."},
    {KOVAPORT_E_NAME_REQUIRED, "This connection kind needs a name."},
    {KOVAPORT_E_BAD_NAME, "The port name cannot be understood."},
    {KOVAPORT_E_NOT_FOUND, "No such device, file, printer or queue."},
    {KOVAPORT_E_BUSY, "The device is in use."},
    {KOVAPORT_E_RESOLVE, "The host name could not be resolved."},
    {KOVAPORT_E_REFUSED, "The printer refused the connection."},
    {KOVAPORT_E_TIMEOUT, "The printer did not answer within the connect timeout."},
    {KOVAPORT_E_UNREACHABLE, "The network or host cannot be reached."},
    {KOVAPORT_E_IO, "The port failed."},
    {KOVAPORT_E_NOT_OPEN, "No connection is open."},
    {KOVAPORT_E_SERIAL_SETTINGS, "The serial line settings are out of range or not accepted."},
    {KOVAPORT_E_QUEUE, "The print service refused the job or cannot be reached."},
    {KOVAPORT_E_LIBRARY, "A system library this connection kind needs is not installed."},
    {KOVAPORT_E_UNCONFIRMED,
     "The printer reset the connection after jobs it had acknowledged; whether it printed them "
     "is not known."},
};

}  // namespace

// The system's table is searched first, so a row there takes precedence over a shared row with the
// same code.
const char* error_text(int code) {
  for (const std::span<const CodeText> table :
       {system_code_texts(), std::span<const CodeText>(kTexts)}) {
    for (const CodeText& entry : table) {
      if (entry.code == code) return entry.text;
    }
  }
  // An empty text rather than null, because report_failure builds a std::string from the result
  // and prints it with %s.
  return "";
}

}  // namespace kovaport
