// The command log: its entries, value forms, and that tracing needs the file to exist.
#include "core/command_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/frame.h"
#include "platform/ticks.h"
#include "support/files.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using namespace std::string_literals;
using CommandLogTest = LibraryTest;

TEST_F(CommandLogTest, NoFileNoTraceAndNoFileCreated) {
  K_Print_Out(0);
  K_CreatePrn(10, "x");
  struct stat info {};
  EXPECT_NE(stat(log_path_.c_str(), &info), 0);
}

TEST_F(CommandLogTest, EntriesAreAppendedInCallOrderBeforeTheChecks) {
  enable_command_log();
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  K_CreatePrn(-1, nullptr);
  K_Print_MCopy(3, -2);
  K_ClosePrn();
  EXPECT_EQ(command_log(),
            "K_Print_Out()\r\n\tlabset: 0\r\n"
            "K_CreatePrn()\r\n\tselection: -1\r\n\tfilename: (NULL)\r\n"
            "K_Print_MCopy()\r\n\tlabset: 3\r\n\tcopies: -2\r\n"
            "K_ClosePrn()\r\n");
}

TEST_F(CommandLogTest, ValueForms) {
  enable_command_log();
  const int32_t value = -42;
  // The five bytes include CR, LF and a NUL before the last letter, so the entry matches only if
  // the given length is used and not the first NUL.
  const char data[] = {'a', '\r', '\n', '\0', 'b'};
  const std::string hex = [] {
    char text[32];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(0xBEEF0));
    return std::string(text);
  }();
  {
    const Call call("K_Sample", {{"i", int32_t{-7}},
                                 {"u", uint32_t{4000000000u}},
                                 {"c", 'q'},
                                 {"t", "text"},
                                 {"n", static_cast<const char*>(nullptr)},
                                 LogArg::data("d", data, sizeof data),
                                 LogArg::data("dn", nullptr, 3),
                                 LogArg::int_ptr("p", &value),
                                 LogArg::int_ptr("pn", nullptr),
                                 LogArg::address("pbuf", reinterpret_cast<void*>(0xBEEF0))});
  }
  // The s suffix applies to the whole joined literal and keeps the embedded NUL. A plain const
  // char* would end the expected text just after "d: a" and its line break.
  EXPECT_EQ(command_log(),
            "K_Sample()\r\n\ti: -7\r\n\tu: 4000000000\r\n\tc: q\r\n\tt: text\r\n\tn: (NULL)\r\n"
            "\td: a\r\n\0b\r\n\tdn: (NULL)\r\n\tp: -42\r\n\tpn: (NULL)\r\n\tpbuf address: 0x"s +
                hex + "\r\n");
}

// The file's presence is looked up again within a bounded time, so tracing is switched on and
// off while a program runs; an absent file costs no lookup on every call.
TEST_F(CommandLogTest, TracingFollowsTheFileWhileTheProgramRuns) {
  uint32_t ticks = 5000;
  platform::testing::use_manual_clock(&ticks);
  K_Print_Out(0);  // finds no file
  write_file(log_path_, "");
  ticks += kCommandLogRecheckMs;
  K_Print_Out(-1);
  EXPECT_EQ(command_log(), "K_Print_Out()\r\n\tlabset: -1\r\n");

  std::remove(log_path_.c_str());
  K_Print_Out(-2);
  struct stat info {};
  EXPECT_NE(stat(log_path_.c_str(), &info), 0) << "the log was created";
  write_file(log_path_, "");
  ticks += kCommandLogRecheckMs;
  K_Print_Out(-3);
  EXPECT_EQ(command_log(), "K_Print_Out()\r\n\tlabset: -3\r\n");
}

TEST_F(CommandLogTest, AnUnwritableLogChangesNoResult) {
  enable_command_log();
  namespace fs = std::filesystem;
  fs::permissions(log_path_, fs::perms::none);
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  open_connection();
  EXPECT_EQ(K_Print_Out(1), 0);
  // Writable again, so that the test's folder can be removed (on Windows a read-only file
  // cannot be).
  fs::permissions(log_path_, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace winkova::test
