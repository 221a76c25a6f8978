// The names of printers, from what they report of themselves: the IEEE 1284 device ID and
// the USB manufacturer and product strings.
#pragma once

#include <string>
#include <string_view>

namespace kovaport {

// One line of plain text: control characters (a list's line feeds among them) become spaces,
// runs of spaces one, the ends are trimmed, and the text is cut to a name's length.
std::string plain_line(std::string_view text);

// "Manufacturer Model", or the model alone when it already begins with the manufacturer.
std::string joined_name(const std::string& manufacturer, const std::string& model);

// "Manufacturer Model" from an IEEE 1284 device ID ("MFG:...;MDL:...;"), or empty.
std::string name_from_device_id(std::string_view device_id);

// The serial number of an IEEE 1284 device ID (its SN, SERN or SERIALNUMBER field), or empty.
std::string serial_from_device_id(std::string_view device_id);

}  // namespace kovaport
