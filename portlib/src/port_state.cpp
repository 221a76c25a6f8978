// The port library's connections and each thread's selection among them.
#include "port_state.h"

namespace kovaport {
namespace {

// Null while the thread uses the default connection.
thread_local PortState* selected = nullptr;

}  // namespace

PortState& default_port_state() {
  static PortState state;
  return state;
}

PortState& port_state() { return selected ? *selected : default_port_state(); }

PortState* select_port_state(PortState* state) {
  PortState* previous = selected;
  selected = state == &default_port_state() ? nullptr : state;
  return previous;
}

}  // namespace kovaport
