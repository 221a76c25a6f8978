// Feeds network printer names ("host", "host:port", "[v6]:port", "#N") to the port library's
// readers of them, and checks that an address read back from its own text is the same (when
// that text is within the 1024 bytes a name may have: brackets and the port make it longer).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "network_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  kovaport::referenced_index(name);
  const std::optional<kovaport::NetworkAddress> address = kovaport::NetworkAddress::parse(name);
  if (!address || address->text().size() > 1024) return 0;
  const std::optional<kovaport::NetworkAddress> again =
      kovaport::NetworkAddress::parse(address->text());
  if (!again || again->host != address->host || again->port != address->port) std::abort();
  return 0;
}
