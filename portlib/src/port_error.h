// Failures inside the port library: a code of the public list with the system's reason. They
// are thrown while a connection is being opened and caught at the C interface.
#pragma once

#include <span>
#include <string>

namespace kovaport {

struct PortError {
  int code;
  std::string reason;  // what the system said, with the object it was about
};

// The public code for a system error number: errno (or a getaddrinfo error turned into one)
// on POSIX systems, GetLastError's or WSAGetLastError's on Windows. Each OS folder maps its own.
int code_for_system_error(int error);

// A PortError for the system error `error` while doing something to `target`, with the
// system's text for it.
PortError system_error(const std::string& target, int error);

// The text of a public code; an empty text for 0 and unknown codes.
const char* error_text(int code);

// A public code with its text.
struct CodeText {
  int code;
  const char* text;
};

// The texts of the public codes whose advice is the system's own (where to look when access to
// a port is refused): the OS folder's table, read before the one all systems share.
std::span<const CodeText> system_code_texts();

}  // namespace kovaport
