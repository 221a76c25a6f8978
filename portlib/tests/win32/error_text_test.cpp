// A refused port on Windows: the system's refusals map onto the permission code, whose text
// says what to look at on Windows (another program holding the port, the account's rights),
// not the groups of Linux.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

TEST(PermissionText, RefusalsOfWindowsGiveWindowsAdvice) {
  for (const int error : {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT}) {
    const PortError failure = system_error("COM1", error);
    EXPECT_EQ(failure.code, KOVAPORT_E_PERMISSION) << error;
    const std::string text = PortErrorText(failure.code);
    EXPECT_NE(text.find("another program may have it open"), std::string::npos) << text;
    EXPECT_EQ(text.find("group"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace kovaport
