// Libraries opened at first use: a missing library or call is a PortError with the kind's
// code and a reason that names what is missing, each time it is asked for.
#include "system_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

PortError failure_of(SystemLibrary& library, const char* name) {
  try {
    library.call<void (*)()>(name);
  } catch (const PortError& error) {
    return error;
  }
  return PortError{KOVAPORT_OK, ""};
}

TEST(SystemLibrary, TakesTheCallsOfAnInstalledLibrary) {
  SystemLibrary libc("libc.so.6", "tests");
  EXPECT_EQ(libc.call<decltype(&::getpid)>("getpid")(), getpid());
}

TEST(SystemLibrary, AMissingLibraryOrCallIsNamedEachTime) {
  struct Case {
    const char* soname;
    const char* call;
    const char* named;
  };
  for (const Case& c : {Case{"libkovaport-absent.so.9", "absent_call", "libkovaport-absent.so.9"},
                        Case{"libc.so.6", "kovaport_absent_call", "kovaport_absent_call"}}) {
    SystemLibrary library(c.soname, "print queues");
    for (int attempt = 0; attempt < 2; ++attempt) {
      const PortError error = failure_of(library, c.call);
      EXPECT_EQ(error.code, KOVAPORT_E_LIBRARY) << c.soname;
      EXPECT_NE(error.reason.find("print queues need"), std::string::npos) << error.reason;
      EXPECT_NE(error.reason.find(c.named), std::string::npos) << error.reason;
    }
  }
}

}  // namespace
}  // namespace kovaport
