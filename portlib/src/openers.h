// The openers of the connection kinds. Each opens its kind's connection or throws PortError.
#pragma once

#include <memory>
#include <string>

#include "connection.h"
#include "serial_settings.h"
#include "timeouts.h"

namespace kovaport {

struct OpenRequest {
  int kind = 0;
  std::string name;  // empty when the caller gave none
  Timeouts timeouts;
  SerialSettings serial;
};

using Opener = std::unique_ptr<Connection> (*)(const OpenRequest& request);

std::unique_ptr<Connection> open_device(const OpenRequest& request);   // an existing node
std::unique_ptr<Connection> open_file(const OpenRequest& request);     // created or truncated
std::unique_ptr<Connection> open_serial(const OpenRequest& request);   // a serial line
std::unique_ptr<Connection> open_usb(const OpenRequest& request);      // by number
std::unique_ptr<Connection> open_queue(const OpenRequest& request);    // a print queue
std::unique_ptr<Connection> open_network(const OpenRequest& request);  // raw TCP

}  // namespace kovaport
