// Destination texts: the one grammar by which every program and binding names a printer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "serial_settings.h"

namespace kovaport {

struct Destination {
  int scheme = 0;                        // KOVAPORT_DEST_...
  int kind = 0;                          // the kind of PortOpen
  int number = 0;                        // of usb:N, net:N, com:N, lpt:N
  int list = 0;                          // KOVAPORT_LIST_...: made afresh before the open
  std::optional<SerialSettings> serial;  // set by the text's serial options
  int delivery = 0;                      // KOVAPORT_DEST_DELIVERY_..., 0 when not given
  std::string name;                      // PortOpen's name; empty for none
};

// The destination `text` names, or nothing with the reason in `error`.
std::optional<Destination> parse_destination(std::string_view text, std::string& error);

// The rate of a baud index in bits per second, and the index of a rate (0 when none).
int baud_index_of(int rate);

}  // namespace kovaport
