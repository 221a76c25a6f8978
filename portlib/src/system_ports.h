// What each OS folder gives the portable core besides its openers and their I/O.
#pragma once

#include <string>

namespace kovaport {

// The device of parallel port `port` (from 1), as kind 0 opens it.
std::string parallel_port_node(int port);

// The device of serial port `port` (from 1), as the serial kinds open it.
std::string serial_port_node(int port);

// Standard error is a terminal, where the progress of a long write can be drawn as a bar.
bool stderr_is_terminal();

}  // namespace kovaport
