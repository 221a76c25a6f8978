// The table of connection kinds.
#include "kinds.h"

#include "kovaport.h"

namespace kovaport {
namespace {

constexpr Kind kKinds[] = {
    {KOVAPORT_KIND_DEVICE, true, open_device},
    {KOVAPORT_KIND_FILE, true, open_file},
    {KOVAPORT_KIND_NETWORK, true, open_network},
};

}  // namespace

const Kind* find_kind(int number) {
  for (const Kind& kind : kKinds) {
    if (kind.number == number) return &kind;
  }
  return nullptr;
}

}  // namespace kovaport
