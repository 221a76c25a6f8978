// The print service's queues, the names kind 12 opens: listed by each OS folder's queue kind
// (libcups on Linux, the spooler on Windows).
#pragma once

#include <string>
#include <vector>

namespace kovaport {

struct PrintQueue {
  std::string name;
  bool is_default = false;
  std::string info;  // the queue's description, else its device; empty when neither says more
};

// The queues, in the service's order; throws PortError with the reason (KOVAPORT_E_LIBRARY,
// KOVAPORT_E_QUEUE) when the service cannot be asked.
std::vector<PrintQueue> list_print_queues();

}  // namespace kovaport
