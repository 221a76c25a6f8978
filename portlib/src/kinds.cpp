// The table of connection kinds.
#include "kinds.h"

#include "kovaport.h"

namespace kovaport {
namespace {

// Opening a port starts with a lookup here, which yields the naming rule, the default node and the
// opener function for a kind number. A null node means the kind has no device of its own to fall
// back on, so its opener receives the name as given.
constexpr Kind kKinds[] = {
    {KOVAPORT_KIND_DEVICE, Naming::required, nullptr, open_device},
    {KOVAPORT_KIND_LPT1, Naming::ignored, "lp0", open_device},
    {KOVAPORT_KIND_LPT2, Naming::ignored, "lp1", open_device},
    {KOVAPORT_KIND_LPT3, Naming::ignored, "lp2", open_device},
    {KOVAPORT_KIND_COM1, Naming::optional, "ttyS0", open_serial},
    {KOVAPORT_KIND_COM2, Naming::optional, "ttyS1", open_serial},
    {KOVAPORT_KIND_COM3, Naming::optional, "ttyS2", open_serial},
    {KOVAPORT_KIND_FILE, Naming::required, nullptr, open_file},
    {KOVAPORT_KIND_USB, Naming::required, nullptr, open_usb},
    {KOVAPORT_KIND_QUEUE, Naming::optional, nullptr, open_queue},
    {KOVAPORT_KIND_NETWORK, Naming::required, nullptr, open_network},
};

}  // namespace

// The result points into the constant table and stays valid for the whole run.
const Kind* find_kind(int number) {
  for (const Kind& kind : kKinds) {
    if (kind.number == number) return &kind;
  }
  return nullptr;
}

}  // namespace kovaport
