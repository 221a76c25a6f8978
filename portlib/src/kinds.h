// The connection kinds: how each is named and which opener opens it.
#pragma once

#include "openers.h"

namespace kovaport {

enum class Naming {
  required,  // an open without a name fails
  optional,  // without a name, the kind's own node, or the kind's own default (a queue)
  ignored,   // always the kind's own node
};

struct Kind {
  int number;  // the kind of PortOpen
  Naming naming;
  const char* node;  // the kind's own device node under the device root, or null
  Opener open;
};

// The kind numbered `number`, or null when it is not known or not built.
const Kind* find_kind(int number);

}  // namespace kovaport
