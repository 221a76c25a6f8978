// Kind 11: the n-th USB printer of the last enumeration, n in decimal digits from 1, or
// "serial=SERIAL", the printer with that serial number as the printers are now.
#include <algorithm>
#include <cctype>

#include "kovaport.h"
#include "openers.h"
#include "port_state.h"
#include "usb_enumeration.h"

namespace kovaport {
namespace {

constexpr std::string_view kSerialPrefix = "serial=";

// The node of the printer whose serial number is `serial`, found in a fresh enumeration (which
// becomes the connection's list): numbers shift as printers come and go, serial numbers do not.
std::string node_by_serial(const std::string& serial) {
  PortState& state = port_state();
  state.usb_printers = enumerate_usb_printers();
  state.usb_enumerated = true;
  const auto found = std::find_if(state.usb_printers.begin(), state.usb_printers.end(),
                                  [&](const UsbPrinter& p) { return p.serial == serial; });
  if (serial.empty() || found == state.usb_printers.end()) {
    throw PortError{KOVAPORT_E_NOT_FOUND, "no USB printer has the serial number '" + serial +
                                              "' (of " + std::to_string(state.usb_printers.size()) +
                                              " connected)"};
  }
  return found->path;
}

std::string node_by_number(const std::string& name) {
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
  return state.usb_printers[number - 1].path;
}

}  // namespace

std::unique_ptr<Connection> open_usb(const OpenRequest& request) {
  const std::string& name = request.name;
  OpenRequest node = request;
  node.name = name.rfind(kSerialPrefix, 0) == 0 ? node_by_serial(name.substr(kSerialPrefix.size()))
                                                : node_by_number(name);
  return open_device(node);
}

}  // namespace kovaport
