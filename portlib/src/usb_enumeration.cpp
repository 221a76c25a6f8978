// Enumeration of USB printers through sysfs and the device nodes.
#include "usb_enumeration.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "device_roots.h"

namespace kovaport {
namespace {

namespace fs = std::filesystem;

// Device IDs and USB strings are short; a longer file is cut here.
constexpr size_t kMaxAttribute = 4096;
constexpr size_t kMaxName = 255;

std::string read_attribute(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxAttribute, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// One line of plain text: control characters (the list's line feeds among them) become
// spaces, runs of spaces one, and the ends are trimmed.
std::string clean(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool space = std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out.push_back(space ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > kMaxName) out.resize(kMaxName);
  return out;
}

std::string joined(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  // Many models repeat the manufacturer in their model string.
  if (second.rfind(first, 0) == 0) return second;
  return first + " " + second;
}

// The number N of a name "lpN", or -1.
int printer_number(const std::string& name) {
  if (name.size() < 3 || name.size() > 6 || name.compare(0, 2, "lp") != 0) return -1;
  if (!std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return -1;
  }
  return std::stoi(name.substr(2));
}

// Adds every "lpN" entry of `folder` to `numbers`.
void collect(const fs::path& folder, std::map<int, std::string>& numbers) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const int number = printer_number(name);
    if (number >= 0) numbers.emplace(number, name);
  }
}

std::string printer_name(const std::string& node_name) {
  const fs::path device = fs::path(sysfs_root()) / "class/usbmisc" / node_name / "device";
  std::string name = name_from_device_id(read_attribute(device / "ieee1284_id"));
  if (name.empty()) {
    // The USB strings are the USB device's, the parent of the printer interface.
    name = joined(clean(read_attribute(device / "../manufacturer")),
                  clean(read_attribute(device / "../product")));
  }
  return name.empty() ? node_name : name;
}

}  // namespace

std::string name_from_device_id(std::string_view device_id) {
  std::string manufacturer, model;
  while (!device_id.empty()) {
    const size_t end = std::min(device_id.find(';'), device_id.size());
    const std::string_view field = device_id.substr(0, end);
    device_id.remove_prefix(std::min(end + 1, device_id.size()));
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos) continue;
    std::string key = clean(field.substr(0, colon));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string value = clean(field.substr(colon + 1));
    if ((key == "MFG" || key == "MANUFACTURER") && manufacturer.empty()) manufacturer = value;
    if ((key == "MDL" || key == "MODEL") && model.empty()) model = value;
  }
  return joined(manufacturer, model);
}

std::vector<UsbPrinter> enumerate_usb_printers() {
  std::map<int, std::string> numbers;
  collect(fs::path(sysfs_root()) / "class/usbmisc", numbers);
  collect(fs::path(device_root()) / "usb", numbers);
  std::vector<UsbPrinter> printers;
  for (const auto& [number, node_name] : numbers) {
    printers.push_back({printer_name(node_name), device_root() + "/usb/" + node_name});
  }
  return printers;
}

}  // namespace kovaport
