// The USB printers of the USB printer class as the system lists them, and the test seam that
// stands in for them (Wine lists none).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kovaport {

struct UsbDevice {
  std::string path;         // the interface's device path, which CreateFileA opens
  std::string device_id;    // its IEEE 1284 device ID, empty when it gives none
  std::string description;  // the system's description of the device, empty when none
};

// The interfaces of GUID_DEVINTERFACE_USBPRINT that are present, in the system's order.
std::vector<UsbDevice> usb_printer_devices();

namespace testing {
// Lists the devices `list` gives instead of the system's; an empty function puts the system's
// list back.
void set_usb_devices(std::function<std::vector<UsbDevice>()> list);
}  // namespace testing

}  // namespace kovaport
