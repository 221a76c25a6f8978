// The serial line settings of PortSetSerial's arguments.
#include "serial_settings.h"

namespace kovaport {
namespace {

bool within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::optional<SerialSettings> SerialSettings::from(int baud_index, int byte_size, int parity,
                                                   int stop_bits, int dsr, int cts, int xon_xoff) {
  // The upper bound 15 is the last index of kBaudRates, which is indexed later without another
  // check. Byte sizes 5 and 6 are refused, not rounded to 7.
  const bool valid = within(baud_index, 0, 15) &&
                     (byte_size == 0 || byte_size == 7 || byte_size == 8) && within(parity, 0, 2) &&
                     within(stop_bits, 0, 2) && within(dsr, 0, 1) && within(cts, 0, 1) &&
                     within(xon_xoff, 0, 1);
  if (!valid) return std::nullopt;
  // A 0 for byte size or stop bits asks for the default, so seven zeros give 9600 baud, 8 data
  // bits, no parity, 1 stop bit and no handshake.
  return SerialSettings{baud_index,   byte_size == 0 ? 8 : byte_size,
                        parity,       stop_bits == 0 ? 1 : stop_bits,
                        dsr == 1,     cts == 1,
                        xon_xoff == 1};
}

}  // namespace kovaport
