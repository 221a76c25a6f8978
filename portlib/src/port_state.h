// The state of one connection of the port library: the settings for its next open, the open
// connection, its last error and its enumerations. Every call acts on the calling thread's
// selected connection, the default one until the thread selects another.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "connection.h"
#include "dnssd_browse.h"
#include "kovaport.h"
#include "print_queues.h"
#include "serial_settings.h"
#include "timeouts.h"
#include "usb_enumeration.h"

namespace kovaport {

struct PortState {
  Timeouts next_timeouts;                         // from PortSetTimeouts, for the next open
  Timeouts open_timeouts;                         // those of the open connection
  SerialSettings serial;                          // from PortSetSerial, for serial lines
  int delivery = KOVAPORT_DELIVERY_ACKNOWLEDGED;  // from PortSetNetworkDelivery
  std::unique_ptr<Connection> connection;
  int last_error = 0;
  // The last enumerations, which the name, path and address calls and the opens by number read.
  std::vector<UsbPrinter> usb_printers;
  bool usb_enumerated = false;
  std::vector<NetPrinter> net_printers;
  std::string net_problem;  // why the last network list could not browse, empty when it could
  std::vector<PrintQueue> queues;
  std::string queue_problem;  // why the last queue list could not ask the print service
  // Held by each call on this connection, so that calls from several threads take turns.
  // Recursive: a message box handler may call back into the port library on its thread.
  std::recursive_mutex mutex;
};

// The calling thread's selected connection.
PortState& port_state();

// The process's default connection, which threads use until they select another.
PortState& default_port_state();

// Makes `state` the calling thread's connection (null: the default one); returns the one
// selected before, null when that was the default one.
PortState* select_port_state(PortState* state);

// The calling thread's connection, held for the length of one call.
class HeldPortState {
 public:
  HeldPortState() : state_(port_state()), lock_(state_.mutex) {}
  PortState& operator*() const { return state_; }
  PortState* operator->() const { return &state_; }

 private:
  PortState& state_;
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace kovaport

// The public handle of a connection is its state.
struct KovaPortConnection : kovaport::PortState {};
