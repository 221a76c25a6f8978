// Feeds network printer names ("host", "host:port", "[v6]:port", "#N") to the port library's
// readers of them, and checks that an address read is read the same from the texts the
// library writes for it: its message text, and the name a network enumeration lists for it
// (when that text is within the 1024 bytes a name may have: brackets and the port make it
// longer).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dnssd_browse.h"
#include "network_address.h"

using kovaport::NetworkAddress;

namespace {

void same_when_read_back(const NetworkAddress& address, const std::string& text) {
  if (text.size() > 1024) return;
  const std::optional<NetworkAddress> again = NetworkAddress::parse(text);
  if (!again || again->host != address.host || std::stoi(again->port) != std::stoi(address.port))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  kovaport::referenced_index(name);
  const std::optional<NetworkAddress> address = NetworkAddress::parse(name);
  if (!address) return 0;
  same_when_read_back(*address, address->text());
  same_when_read_back(*address,
                      kovaport::network_address_text(address->host, std::stoi(address->port)));
  return 0;
}
