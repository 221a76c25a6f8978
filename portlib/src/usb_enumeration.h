// The USB printers that the kernel's USB printer driver exposes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovaport {

struct UsbPrinter {
  std::string name;  // manufacturer and model, or the node's own name
  std::string path;  // its device node
};

// The printers of sysfs class/usbmisc/lp* and of the nodes usb/lpN under the device root,
// ordered by their number.
std::vector<UsbPrinter> enumerate_usb_printers();

// "Manufacturer Model" from an IEEE 1284 device ID ("MFG:...;MDL:...;"), or empty.
std::string name_from_device_id(std::string_view device_id);

}  // namespace kovaport
