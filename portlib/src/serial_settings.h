// Serial line settings of PortSetSerial and their termios form.
#pragma once

#include <termios.h>

#include <optional>

namespace kovaport {

struct SerialSettings {
  int baud_index = 0;  // into the table of rates; 0 is 9600
  int byte_size = 8;   // 7 or 8
  int parity = 0;      // 0 none, 1 odd, 2 even
  int stop_bits = 1;   // 1 or 2
  bool dsr = false;    // accepted; Linux serial lines have no DSR handshake
  bool cts = false;    // RTS/CTS hardware flow control
  bool xon_xoff = false;

  // The settings of PortSetSerial's arguments, or nothing when one is out of range.
  static std::optional<SerialSettings> from(int baud_index, int byte_size, int parity,
                                            int stop_bits, int dsr, int cts, int xon_xoff);
};

// The rates of the baud indexes 0..15, in bits per second.
constexpr int kBaudRates[16] = {9600,  110,   300,   600,    1200,   2400,   4800,   9600,
                                19200, 38400, 57600, 115200, 230400, 460800, 500000, 921600};

// `line` (as read from the device) changed to a raw line with `settings`.
termios line_settings(termios line, const SerialSettings& settings);

// The termios speed of a baud index.
speed_t speed_of(int baud_index);

}  // namespace kovaport
