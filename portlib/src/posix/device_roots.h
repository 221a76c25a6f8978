// Where the device nodes and the kernel's sysfs tree are. Tests move them to a folder of
// their own.
#pragma once

#include <string>

namespace kovaport {

const std::string& device_root();  // "/dev"
const std::string& sysfs_root();   // "/sys"

namespace testing {
// Moves the roots; an empty text puts a root back in its place.
void set_device_root(const std::string& root);
void set_sysfs_root(const std::string& root);
}  // namespace testing

}  // namespace kovaport
