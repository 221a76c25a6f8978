// Tests that need a daemon (the print service, the Avahi daemon) skip when it is not running,
// with a message, except in CI (CI=true), where every one of them must run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace kovaport::test {

inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace kovaport::test

#define KOVAPORT_REQUIRE_SERVICE(available, what)                                        \
  do {                                                                                   \
    if (!(available)) {                                                                  \
      if (::kovaport::test::in_ci()) FAIL() << what << " is not running";                \
      GTEST_SKIP() << what << " is not running (scripts/start-test-services starts it)"; \
    }                                                                                    \
  } while (false)
