// Kind 13: a network printer named by its address, or "#N" for the N-th printer of the last
// network enumeration; each OS connects to it with its own sockets.
#include <atomic>
#include <chrono>
#include <thread>

#include "kovaport.h"
#include "network_address.h"
#include "openers.h"
#include "port_state.h"

namespace kovaport {
namespace {

// The address that a name stands for: the name itself, or that of a printer of the last
// network enumeration for "#N".
std::string address_named(const std::string& name) {
  if (name.empty() || name.front() != '#') return name;
  const std::optional<size_t> index = referenced_index(name);
  if (!index) throw PortError{KOVAPORT_E_BAD_NAME, name + ": not a network printer number"};
  const std::vector<NetPrinter>& printers = port_state().net_printers;
  if (*index >= printers.size()) {
    throw PortError{KOVAPORT_E_NOT_FOUND,
                    "network printer " + name + " of " + std::to_string(printers.size())};
  }
  return printers[*index].address;
}

std::atomic<int> lookup_delay_ms{0};

}  // namespace

void before_lookup() {
  if (const int ms = lookup_delay_ms.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace testing {
void set_lookup_delay(int ms) { lookup_delay_ms = ms > 0 ? ms : 0; }
}  // namespace testing

std::unique_ptr<Connection> open_network(const OpenRequest& request) {
  std::optional<NetworkAddress> address = NetworkAddress::parse(address_named(request.name));
  if (!address) throw PortError{KOVAPORT_E_BAD_NAME, request.name + ": not a host[:port]"};
  return connect_network(std::move(*address), request.timeouts);
}

}  // namespace kovaport
