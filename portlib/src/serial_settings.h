// Serial line settings of PortSetSerial; each OS folder turns them into its own line settings.
#pragma once

#include <optional>

namespace kovaport {

struct SerialSettings {
  int baud_index = 0;  // into the table of rates; 0 is 9600
  int byte_size = 8;   // 7 or 8
  int parity = 0;      // 0 none, 1 odd, 2 even
  int stop_bits = 1;   // 1 or 2
  bool dsr = false;    // DSR/DTR handshake where the system has one (Linux serial lines have none)
  bool cts = false;    // RTS/CTS hardware flow control
  bool xon_xoff = false;

  // The settings of PortSetSerial's arguments, or nothing when one is out of range.
  static std::optional<SerialSettings> from(int baud_index, int byte_size, int parity,
                                            int stop_bits, int dsr, int cts, int xon_xoff);
};

// The rates of the baud indexes 0..15, in bits per second.
constexpr int kBaudRates[16] = {9600,  110,   300,   600,    1200,   2400,   4800,   9600,
                                19200, 38400, 57600, 115200, 230400, 460800, 500000, 921600};

}  // namespace kovaport
