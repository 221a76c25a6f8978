// The port library's one process-wide state: the settings for the next open and the open
// connection.
#pragma once

#include <memory>
#include <vector>

#include "connection.h"
#include "dnssd_browse.h"
#include "serial_settings.h"
#include "timeouts.h"
#include "usb_enumeration.h"

namespace kovaport {

struct PortState {
  Timeouts next_timeouts;  // from PortSetTimeouts, for the next open
  Timeouts open_timeouts;  // those of the open connection
  SerialSettings serial;   // from PortSetSerial, for serial lines
  std::unique_ptr<Connection> connection;
  int last_error = 0;
  // The last enumerations, which the name, path and address calls and the opens by number read.
  std::vector<UsbPrinter> usb_printers;
  bool usb_enumerated = false;
  std::vector<NetPrinter> net_printers;
};

PortState& port_state();

}  // namespace kovaport
