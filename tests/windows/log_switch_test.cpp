// The command log switched on under the system's own clock: a log file made while tracing is
// off is found by the first call made once the look-again bound has passed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/command_log.h"

namespace winkova::test {
namespace {

TEST(CommandLogSwitch, ALogMadeIsFoundOnceTheBoundHasPassed) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "winkova-log-switch.dat";
  DeleteFileA(path.c_str());
  testing::set_command_log_path(path);
  // A clock that moves in steps misses the bound in a share of the rounds, not in each.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    DeleteFileA(path.c_str());
    testing::recheck_command_log();
    ASSERT_FALSE(tracing_on());  // looked for now, and absent
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    Sleep(kCommandLogRecheckMs + 10);
    EXPECT_TRUE(tracing_on());
  }
  DeleteFileA(path.c_str());
  testing::set_command_log_path("");
}

}  // namespace
}  // namespace winkova::test
