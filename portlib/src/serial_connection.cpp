// Kinds 4 to 6: a serial line, raw, with the settings of PortSetSerial.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <cstring>

#include "device_connection.h"
#include "kovaport.h"
#include "openers.h"

namespace kovaport {
namespace {

[[noreturn]] void refuse(const std::string& target, const std::string& why) {
  throw PortError{KOVAPORT_E_SERIAL_SETTINGS, target + ": " + why};
}

// Sets the line; a line that does not take the settings is put back as it was.
void configure(int fd, const std::string& target, const SerialSettings& settings) {
  termios line{};
  if (tcgetattr(fd, &line) != 0) refuse(target, std::strerror(errno));
  const termios wanted = line_settings(line, settings);
  if (tcsetattr(fd, TCSANOW, &wanted) != 0) {
    const int error = errno;
    tcsetattr(fd, TCSANOW, &line);
    refuse(target, std::strerror(error));
  }
  // A driver may keep its old speed without saying so.
  termios taken{};
  if (tcgetattr(fd, &taken) != 0 || cfgetospeed(&taken) != speed_of(settings.baud_index)) {
    tcsetattr(fd, TCSANOW, &line);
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

std::unique_ptr<Connection> open_serial(const OpenRequest& request) {
  auto line = std::make_unique<SerialConnection>(open_path(request.name, O_RDWR | O_NOCTTY),
                                                 request.name, request.timeouts);
  // No other program writes into the middle of a job while the line is open.
  ioctl(line->fd(), TIOCEXCL);
  line->apply(request.serial);
  tcflush(line->fd(), TCIFLUSH);
  return line;
}

}  // namespace kovaport
