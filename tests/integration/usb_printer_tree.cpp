/*
 * Gives the calling thread a mount namespace with empty tmpfs trees over /sys and /dev, then lays
 * printers out there as directories and plain files. Check unavailable() before calling add(),
 * which writes to whatever trees are in place.
 */
#include "integration/usb_printer_tree.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace winkova::test {

namespace fs = std::filesystem;

UsbPrinterTree::UsbPrinterTree() {
  // Kept open as the way back: setns needs a descriptor of the old namespace once unshare has left
  // it.
  own_namespace_ = open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
  if (own_namespace_ < 0 || unshare(CLONE_NEWNS) != 0) {
    unavailable_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
    return;
  }
  // Set before the mounts, so that the destructor leads back even when one of them fails.
  entered_ = true;
  // Private, so that nothing mounted here reaches the system's namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("winkova-sys", "/sys", "tmpfs", 0, "mode=0755") != 0 ||
      mount("winkova-dev", "/dev", "tmpfs", 0, "mode=0755") != 0) {
    unavailable_ = std::string("cannot mount the trees: ") + std::strerror(errno);
    return;
  }
  fs::create_directories("/sys/class/usbmisc");
  fs::create_directories("/dev/usb");
}

UsbPrinterTree::~UsbPrinterTree() {
  if (entered_) (void)setns(own_namespace_, CLONE_NEWNS);
  if (own_namespace_ >= 0) close(own_namespace_);
}

void UsbPrinterTree::add(int number, const std::string& device_id) {
  const fs::path device = "/sys/class/usbmisc/lp" + std::to_string(number) + "/device";
  fs::create_directories(device);
  std::ofstream(device / "ieee1284_id", std::ios::binary) << device_id;
  std::ofstream(node(number), std::ios::binary).close();
}

}  // namespace winkova::test
