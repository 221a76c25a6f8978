// Network printers found by DNS-SD: the raw-port (_pdl-datastream._tcp) services that the
// Avahi daemon sees within a bounded browse time.
#pragma once

#include <string>
#include <vector>

namespace kovaport {

struct NetPrinter {
  std::string name;     // the service's name
  std::string address;  // the text by which kind 13 reaches it
};

// How long a browse may take at most.
constexpr int kBrowseMs = 3000;

// The printers found, ordered by name; none when the daemon cannot be reached.
std::vector<NetPrinter> browse_network_printers(int browse_ms = kBrowseMs);

// The text of kind 13 for `host` (an address text) and `port`: the host alone on the default
// port, IPv6 in brackets.
std::string network_address_text(const std::string& host, int port);

}  // namespace kovaport
