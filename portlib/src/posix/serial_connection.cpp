// Kinds 4 to 6: a serial line, raw, with the settings of PortSetSerial turned into termios.
#include <fcntl.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "device_connection.h"
#include "kovaport.h"
#include "openers.h"
#include "serial_line.h"
#include "system_calls.h"

namespace kovaport {
namespace {

constexpr speed_t kSpeeds[16] = {B9600,   B110,    B300,    B600,   B1200,  B2400,
                                 B4800,   B9600,   B19200,  B38400, B57600, B115200,
                                 B230400, B460800, B500000, B921600};

[[noreturn]] void refuse(const std::string& target, const std::string& why) {
  throw PortError{KOVAPORT_E_SERIAL_SETTINGS, target + ": " + why};
}

int get_line(int fd, termios* line) {
  return retried([&] { return sys().tcgetattr(fd, line); });
}
int set_line(int fd, const termios& line) {
  return retried([&] { return sys().tcsetattr(fd, TCSANOW, &line); });
}

// Sets the line; a line that does not take the settings is put back as it was.
void configure(int fd, const std::string& target, const SerialSettings& settings) {
  termios line{};
  if (get_line(fd, &line) != 0) refuse(target, std::strerror(errno));
  const termios wanted = line_settings(line, settings);
  if (set_line(fd, wanted) != 0) {
    const int error = errno;
    set_line(fd, line);
    refuse(target, std::strerror(error));
  }
  // A driver may keep its old speed without saying so.
  termios taken{};
  if (get_line(fd, &taken) != 0) {
    const int error = errno;
    set_line(fd, line);
    refuse(target, std::strerror(error));
  }
  if (cfgetospeed(&taken) != speed_of(settings.baud_index)) {
    set_line(fd, line);
    refuse(target,
           "the line does not take " + std::to_string(kBaudRates[settings.baud_index]) + " baud");
  }
}

class SerialConnection final : public DeviceConnection {
 public:
  using DeviceConnection::DeviceConnection;
  void apply(const SerialSettings& settings) override { configure(fd(), target(), settings); }
};

}  // namespace

speed_t speed_of(int baud_index) { return kSpeeds[baud_index]; }

termios line_settings(termios line, const SerialSettings& settings) {
  cfmakeraw(&line);
  cfsetispeed(&line, speed_of(settings.baud_index));
  cfsetospeed(&line, speed_of(settings.baud_index));
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  line.c_cflag |= CLOCAL | CREAD | (settings.byte_size == 7 ? CS7 : CS8);
  line.c_iflag &= ~INPCK;
  if (settings.parity != 0) {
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

std::unique_ptr<Connection> open_serial(const OpenRequest& request) {
  auto line = connection_of<SerialConnection>(open_path(request.name, O_RDWR | O_NOCTTY), request);
  // No other program writes into the middle of a job while the line is open.
  sys().ioctl(line->fd(), TIOCEXCL, nullptr);
  line->apply(request.serial);
  // What the printer sent before the open is not an answer to this program: left unread where
  // the line cannot drop it.
  sys().tcflush(line->fd(), TCIFLUSH);
  return line;
}

}  // namespace kovaport
