// USB printers for end-to-end tests, in a mount namespace of the test's own: empty /sys and
// /dev trees in which printers are laid out as the kernel's USB printer driver shows them, so
// that the real port library finds them. The rest of the system never sees them, and the
// test process sees the real trees again once the object is gone.
#pragma once

#include <string>

namespace winkova::test {

class UsbPrinterTree {
 public:
  UsbPrinterTree();
  ~UsbPrinterTree();
  UsbPrinterTree(const UsbPrinterTree&) = delete;
  UsbPrinterTree& operator=(const UsbPrinterTree&) = delete;

  // Empty when the trees are in place; otherwise why they could not be (a test then skips).
  const std::string& unavailable() const { return unavailable_; }

  // Printer lpN with its IEEE 1284 device ID. Its node is a plain file that keeps what is
  // written to it.
  void add(int number, const std::string& device_id);
  static std::string node(int number) { return "/dev/usb/lp" + std::to_string(number); }

 private:
  int own_namespace_ = -1;
  bool entered_ = false;
  std::string unavailable_;
};

}  // namespace winkova::test
