// Names of printers from the texts they report: IEEE 1284 device IDs and USB strings.
#include "device_id.h"

#include <algorithm>
#include <cctype>

namespace kovaport {
namespace {

constexpr size_t kMaxName = 255;

}  // namespace

std::string plain_line(std::string_view text) {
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

std::string joined_name(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  // Many models repeat the manufacturer in their model string.
  if (second.rfind(first, 0) == 0) return second;
  return first + " " + second;
}

std::string name_from_device_id(std::string_view device_id) {
  std::string manufacturer, model;
  while (!device_id.empty()) {
    const size_t end = std::min(device_id.find(';'), device_id.size());
    const std::string_view field = device_id.substr(0, end);
    device_id.remove_prefix(std::min(end + 1, device_id.size()));
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos) continue;
    std::string key = plain_line(field.substr(0, colon));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string value = plain_line(field.substr(colon + 1));
    if ((key == "MFG" || key == "MANUFACTURER") && manufacturer.empty()) manufacturer = value;
    if ((key == "MDL" || key == "MODEL") && model.empty()) model = value;
  }
  return joined_name(manufacturer, model);
}

}  // namespace kovaport
