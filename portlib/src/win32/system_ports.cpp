// The ports' own devices by their DOS names, and the console of the progress bar.
#include "system_ports.h"

#include <io.h>

#include <cstdio>

namespace kovaport {

// The first nine ports have a DOS name of their own; every port is reached through \\.\ too.
std::string parallel_port_node(int port) {
  return (port <= 9 ? "LPT" : "\\\\.\\LPT") + std::to_string(port);
}

std::string serial_port_node(int port) {
  return (port <= 9 ? "COM" : "\\\\.\\COM") + std::to_string(port);
}

bool stderr_is_terminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace kovaport
