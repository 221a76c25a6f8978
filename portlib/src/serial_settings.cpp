// The serial line settings and the termios they give.
#include "serial_settings.h"

namespace kovaport {
namespace {

// Checks the integers of a serial setup and turns accepted ones into termios flags. from() is the
// gate: speed_of() indexes this table unchecked, so a baud index must be 0 to 15 before it gets
// there. line_settings() edits a copy of the line and leaves applying it to the caller. The order
// must match kBaudRates.
constexpr speed_t kSpeeds[16] = {B9600,   B110,    B300,    B600,   B1200,  B2400,
                                 B4800,   B9600,   B19200,  B38400, B57600, B115200,
                                 B230400, B460800, B500000, B921600};

bool within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::optional<SerialSettings> SerialSettings::from(int baud_index, int byte_size, int parity,
                                                   int stop_bits, int dsr, int cts, int xon_xoff) {
  const bool valid = within(baud_index, 0, 15) &&
                     (byte_size == 0 || byte_size == 7 || byte_size == 8) && within(parity, 0, 2) &&
                     within(stop_bits, 0, 2) && within(dsr, 0, 1) && within(cts, 0, 1) &&
                     within(xon_xoff, 0, 1);
  if (!valid) return std::nullopt;
  // A 0 for byte size or stop bits becomes 8 or 1 here.
  return SerialSettings{baud_index,   byte_size == 0 ? 8 : byte_size,
                        parity,       stop_bits == 0 ? 1 : stop_bits,
                        dsr == 1,     cts == 1,
                        xon_xoff == 1};
}

speed_t speed_of(int baud_index) { return kSpeeds[baud_index]; }

termios line_settings(termios line, const SerialSettings& settings) {
  // Comes first because it sets eight bits without parity itself and would undo the choices below.
  cfmakeraw(&line);
  cfsetispeed(&line, speed_of(settings.baud_index));
  cfsetospeed(&line, speed_of(settings.baud_index));
  // The flags below are only added, so a line left with two stop bits would keep them without
  // this.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  line.c_cflag |= CLOCAL | CREAD | (settings.byte_size == 7 ? CS7 : CS8);
  line.c_iflag &= ~INPCK;
  if (settings.parity != 0) {
    // Parity 1 sets both flags; 2 sets PARENB alone, which means even.
    line.c_cflag |= PARENB | (settings.parity == 1 ? PARODD : 0);
    line.c_iflag |= INPCK;
  }
  if (settings.stop_bits == 2) line.c_cflag |= CSTOPB;
  if (settings.cts) line.c_cflag |= CRTSCTS;
  line.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (settings.xon_xoff) line.c_iflag |= IXON | IXOFF;
  // Reads never block in the driver: the port's read timeout does the waiting.
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  return line;
}

}  // namespace kovaport
