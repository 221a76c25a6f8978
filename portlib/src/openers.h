// The openers of the connection kinds, one per kind of connection; each OS folder defines
// them with its own means. Each opens its kind's connection or throws PortError.
#pragma once

#include <memory>
#include <string>

#include "connection.h"
#include "network_address.h"
#include "serial_settings.h"
#include "timeouts.h"

namespace kovaport {

// What an opener is asked to open.
struct OpenRequest {
  int kind = 0;           // the kind of PortOpen
  std::string name;       // the name given, or the kind's own node; empty when there is none
  Timeouts timeouts;      // those of PortSetTimeouts, fixed for the connection's life
  SerialSettings serial;  // those of PortSetSerial, for the serial kinds
};

// Opens the connection of `request`; throws PortError with the public code and the system's
// reason when it cannot.
using Opener = std::unique_ptr<Connection> (*)(const OpenRequest& request);

std::unique_ptr<Connection> open_device(const OpenRequest& request);   // an existing node
std::unique_ptr<Connection> open_file(const OpenRequest& request);     // created or truncated
std::unique_ptr<Connection> open_serial(const OpenRequest& request);   // a serial line
std::unique_ptr<Connection> open_usb(const OpenRequest& request);      // by number
std::unique_ptr<Connection> open_queue(const OpenRequest& request);    // a print queue
std::unique_ptr<Connection> open_network(const OpenRequest& request);  // raw TCP

// The OS's part of kind 13: a raw TCP connection to `address`, made now (throws PortError).
// Looking up its host name and connecting to its addresses share the connect timeout.
std::unique_ptr<Connection> connect_network(NetworkAddress address, const Timeouts& timeouts);

// Called by the OS's host name lookup of kind 13 before it asks the system: it returns at
// once, unless a test made lookups slow.
void before_lookup();

namespace testing {
// Makes every host name lookup of kind 13 take `ms` longer (0: as long as the system takes).
void set_lookup_delay(int ms);
}  // namespace testing

}  // namespace kovaport
