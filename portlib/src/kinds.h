// The connection kinds: what each needs and which opener opens it.
#pragma once

#include "openers.h"

namespace kovaport {

struct Kind {
  int number;          // the kind of PortOpen
  bool needs_name;     // an open without a name fails
  Opener open;
};

// The kind numbered `number`, or null when it is not known or not built.
const Kind* find_kind(int number);

}  // namespace kovaport
