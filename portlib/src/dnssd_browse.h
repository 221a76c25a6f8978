// Network printers found by DNS-SD: the raw-port (_pdl-datastream._tcp) services that the
// system's DNS-SD service (the Avahi daemon on Linux) sees within a bounded browse time.
#pragma once

#include <string>
#include <vector>

#include "network_address.h"

namespace kovaport {

struct NetPrinter {
  std::string name;     // the service's name
  std::string address;  // the text by which kind 13 reaches it
};

// How long a browse may take at most.
constexpr int kBrowseMs = 3000;

// The printers found, ordered by name; none when the daemon cannot be reached, and then why in
// `unreachable` where it is given. Throws PortError when the system has no means to browse
// (its DNS-SD library is not installed).
std::vector<NetPrinter> browse_network_printers(int browse_ms = kBrowseMs,
                                                std::string* unreachable = nullptr);

}  // namespace kovaport
