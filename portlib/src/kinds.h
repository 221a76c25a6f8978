// The connection kinds: how each is named and which opener opens it.
#pragma once

#include <string>

#include "openers.h"

namespace kovaport {

enum class Naming {
  required,  // an open without a name fails
  optional,  // without a name, the kind's own node, or the kind's own default (a queue)
  ignored,   // always the kind's own node
};

// The device of port `port` of a family (parallel or serial ports) on this system.
using NodeOf = std::string (*)(int port);

// One row of the table of kinds, written once for every OS: each OS folder gives the
// openers (and the nodes) that the rows name.
struct Kind {
  int number;       // the kind of PortOpen
  Naming naming;    // whether an open needs a name, may go without, or ignores it
  NodeOf own_node;  // the family of the kind's own port, or null when it has none
  int port;         // the kind's own port in that family (from 1), when it has one
  Opener open;      // opens the connection to the name (or the own node), or throws PortError
};

// The kind numbered `number`, or null when it is not known or not built.
const Kind* find_kind(int number);

}  // namespace kovaport
