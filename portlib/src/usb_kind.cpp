// Kind 11: the n-th USB printer of the last enumeration, n in decimal digits from 1.
#include <algorithm>
#include <cctype>

#include "kovaport.h"
#include "openers.h"
#include "port_state.h"
#include "usb_enumeration.h"

namespace kovaport {

std::unique_ptr<Connection> open_usb(const OpenRequest& request) {
  const std::string& name = request.name;
  const bool digits =
      !name.empty() && name.size() <= 9 &&
      std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!digits || std::stoi(name) < 1) {
    throw PortError{KOVAPORT_E_BAD_NAME, name + ": not a USB printer number"};
  }
  PortState& state = port_state();
  // Without an enumeration yet, the printers as they are now.
  if (!state.usb_enumerated) state.usb_printers = enumerate_usb_printers();
  state.usb_enumerated = true;
  const size_t number = static_cast<size_t>(std::stoi(name));
  if (number > state.usb_printers.size()) {
    throw PortError{KOVAPORT_E_NOT_FOUND,
                    "USB printer " + name + " of " + std::to_string(state.usb_printers.size())};
  }
  OpenRequest node = request;
  node.name = state.usb_printers[number - 1].path;
  return open_device(node);
}

}  // namespace kovaport
