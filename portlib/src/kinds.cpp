// The table of connection kinds.
#include "kinds.h"

#include "kovaport.h"
#include "system_ports.h"

namespace kovaport {
namespace {

// COM2 opened without a name becomes serial_port_node(2), while a given name replaces that node.
// The queue kind is optional too but has no node, so its opener receives the empty name and picks
// the default itself.
constexpr Kind kKinds[] = {
    {KOVAPORT_KIND_DEVICE, Naming::required, nullptr, 0, open_device},
    {KOVAPORT_KIND_LPT1, Naming::ignored, parallel_port_node, 1, open_device},
    {KOVAPORT_KIND_LPT2, Naming::ignored, parallel_port_node, 2, open_device},
    {KOVAPORT_KIND_LPT3, Naming::ignored, parallel_port_node, 3, open_device},
    {KOVAPORT_KIND_COM1, Naming::optional, serial_port_node, 1, open_serial},
    {KOVAPORT_KIND_COM2, Naming::optional, serial_port_node, 2, open_serial},
    {KOVAPORT_KIND_COM3, Naming::optional, serial_port_node, 3, open_serial},
    {KOVAPORT_KIND_FILE, Naming::required, nullptr, 0, open_file},
    {KOVAPORT_KIND_USB, Naming::required, nullptr, 0, open_usb},
    {KOVAPORT_KIND_QUEUE, Naming::optional, nullptr, 0, open_queue},
    {KOVAPORT_KIND_NETWORK, Naming::required, nullptr, 0, open_network},
};

}  // namespace

// The result points into the constant table and stays valid for the life of the program; callers
// must check for null.
const Kind* find_kind(int number) {
  for (const Kind& kind : kKinds) {
    if (kind.number == number) return &kind;
  }
  return nullptr;
}

}  // namespace kovaport
