// The USB printers of the system's USB printer class.
#pragma once

#include <string>
#include <vector>

#include "device_id.h"

namespace kovaport {

struct UsbPrinter {
  std::string name;    // manufacturer and model, or the device's own name
  std::string path;    // what kind 0 opens to reach it
  std::string serial;  // its serial number, empty when it reports none
};

// The printers as they are now, in the system's order (on Linux: those of sysfs
// class/usbmisc/lp* and of the nodes usb/lpN under the device root, by their number).
std::vector<UsbPrinter> enumerate_usb_printers();

}  // namespace kovaport
