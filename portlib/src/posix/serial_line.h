// The termios form of the serial line settings.
#pragma once

#include <termios.h>

#include "serial_settings.h"

namespace kovaport {

// `line` (as read from the device) changed to a raw line with `settings`.
termios line_settings(termios line, const SerialSettings& settings);

// The termios speed of a baud index.
speed_t speed_of(int baud_index);

}  // namespace kovaport
