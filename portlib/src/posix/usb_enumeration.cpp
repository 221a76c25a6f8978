// Enumeration of USB printers through sysfs and the device nodes.
#include "usb_enumeration.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "device_id.h"
#include "device_roots.h"

namespace kovaport {
namespace {

namespace fs = std::filesystem;

// Device IDs and USB strings are short; a longer file is cut here.
constexpr size_t kMaxAttribute = 4096;

std::string read_attribute(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxAttribute, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// The number N of a name "lpN", or -1.
int printer_number(const std::string& name) {
  if (name.size() < 3 || name.size() > 6 || name.compare(0, 2, "lp") != 0) return -1;
  if (!std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return -1;
  }
  return std::stoi(name.substr(2));
}

// Adds every "lpN" entry of `folder` to `numbers`. Read with readdir: the directory iterator's
// error-code form is noexcept and ends the process when it runs out of memory.
void collect(const fs::path& folder, std::map<int, std::string>& numbers) {
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
  if (!entries) return;
  while (const dirent* entry = readdir(entries.get())) {
    const std::string name = entry->d_name;
    const int number = printer_number(name);
    if (number >= 0) numbers.emplace(number, name);
  }
}

std::string printer_name(const std::string& node_name) {
  const fs::path device = fs::path(sysfs_root()) / "class/usbmisc" / node_name / "device";
  std::string name = name_from_device_id(read_attribute(device / "ieee1284_id"));
  if (name.empty()) {
    // The USB strings are the USB device's, the parent of the printer interface.
    name = joined_name(plain_line(read_attribute(device / "../manufacturer")),
                       plain_line(read_attribute(device / "../product")));
  }
  return name.empty() ? node_name : name;
}

// The USB device's serial string (of the parent of the printer interface), else the device ID's.
std::string printer_serial(const std::string& node_name) {
  const fs::path device = fs::path(sysfs_root()) / "class/usbmisc" / node_name / "device";
  const std::string serial = plain_line(read_attribute(device / "../serial"));
  return serial.empty() ? serial_from_device_id(read_attribute(device / "ieee1284_id")) : serial;
}

}  // namespace

std::vector<UsbPrinter> enumerate_usb_printers() {
  std::map<int, std::string> numbers;
  collect(fs::path(sysfs_root()) / "class/usbmisc", numbers);
  collect(fs::path(device_root()) / "usb", numbers);
  std::vector<UsbPrinter> printers;
  for (const auto& [number, node_name] : numbers) {
    printers.push_back(
        {printer_name(node_name), device_root() + "/usb/" + node_name, printer_serial(node_name)});
  }
  return printers;
}

}  // namespace kovaport
