// The device and sysfs roots.
#include "device_roots.h"

namespace kovaport {
namespace {

// Keeps each root path in a function-local static, built at first use, which its getter and its
// test setter share.
std::string& device_root_setting() {
  static std::string root = "/dev";
  return root;
}

std::string& sysfs_root_setting() {
  static std::string root = "/sys";
  return root;
}

}  // namespace

// The reference stays bound to the shared string, so a later move shows through it.
const std::string& device_root() { return device_root_setting(); }
const std::string& sysfs_root() { return sysfs_root_setting(); }

namespace testing {
void set_device_root(const std::string& root) {
  device_root_setting() = root.empty() ? "/dev" : root;
}
void set_sysfs_root(const std::string& root) {
  sysfs_root_setting() = root.empty() ? "/sys" : root;
}
}  // namespace testing

}  // namespace kovaport
