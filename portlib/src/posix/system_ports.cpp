// The ports' own device nodes under the device root, and the terminal of the progress bar.
#include "system_ports.h"

#include <unistd.h>

#include "device_roots.h"

namespace kovaport {

std::string parallel_port_node(int port) {
  return device_root() + "/lp" + std::to_string(port - 1);
}

std::string serial_port_node(int port) {
  return device_root() + "/ttyS" + std::to_string(port - 1);
}

bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace kovaport
