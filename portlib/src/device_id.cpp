// Names of printers from the texts they report: IEEE 1284 device IDs and USB strings.
#include "device_id.h"

#include <algorithm>
#include <cctype>

namespace kovaport {
namespace {

// Makes a printer's name or serial number from its device ID, a list of KEY:value fields parted by
// ';'. name_from_device_id and serial_from_device_id each pass a table of keys to
// device_id_fields, which cleans keys and values with plain_line; joined_name then puts maker and
// model together.
constexpr size_t kMaxName = 255;

}  // namespace

std::string plain_line(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool space = std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    // Drops leading spaces and all but the first of a run; control characters count as spaces.
    if (space && (out.empty() || out.back() == ' ')) continue;
    out.push_back(space ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > kMaxName) out.resize(kMaxName);
  return out;
}

std::string joined_name(const std::string& first, const std::string& second) {
  // An empty part must not leave a stray space.
  if (first.empty() || second.empty()) return first + second;
  // Many models repeat the manufacturer in their model string.
  if (second.rfind(first, 0) == 0) return second;
  return first + " " + second;
}

// The first value of each field named in `keys`, in their order, of a device ID.
template <size_t N>
void device_id_fields(std::string_view device_id, const char* const (&keys)[N][2],
                      std::string (&values)[N]) {
  while (!device_id.empty()) {
    const size_t end = std::min(device_id.find(';'), device_id.size());
    const std::string_view field = device_id.substr(0, end);
    device_id.remove_prefix(std::min(end + 1, device_id.size()));
    const size_t colon = field.find(':');
    // A piece without a colon is skipped, not treated as an error.
    if (colon == std::string_view::npos) continue;
    std::string key = plain_line(field.substr(0, colon));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (size_t i = 0; i < N; ++i) {
      const bool named = key == keys[i][0] || (keys[i][1] && key == keys[i][1]);
      // An empty value does not count as the first: "MFG:;MANUFACTURER:ACME;" gives "ACME".
      if (named && values[i].empty()) values[i] = plain_line(field.substr(colon + 1));
    }
  }
}

std::string name_from_device_id(std::string_view device_id) {
  static constexpr const char* kKeys[2][2] = {{"MFG", "MANUFACTURER"}, {"MDL", "MODEL"}};
  std::string values[2];
  device_id_fields(device_id, kKeys, values);
  return joined_name(values[0], values[1]);
}

std::string serial_from_device_id(std::string_view device_id) {
  static constexpr const char* kKeys[3][2] = {
      {"SN", nullptr}, {"SERN", nullptr}, {"SERIALNUMBER", nullptr}};
  std::string values[3];
  device_id_fields(device_id, kKeys, values);
  // The order of kKeys decides, not that of the text: "SERN:2;SN:1;" gives "1".
  for (const std::string& value : values)
    if (!value.empty()) return value;
  return "";
}

}  // namespace kovaport
