// The port library's state.
#include "port_state.h"

namespace kovaport {

PortState& port_state() {
  static PortState state;
  return state;
}

}  // namespace kovaport
