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
  // The default connection is found first, so that the thread's selection is looked up once.
  PortState* const wanted = state == &default_port_state() ? nullptr : state;
  PortState* const previous = selected;
  selected = wanted;
  return previous;
}

}  // namespace kovaport
