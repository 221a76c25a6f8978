/*
 * Gives each test the library in a known state and takes it down again. SetUp resets the library,
 * then installs the fixture's port, log path and message box handler; what they record lands in
 * members the tests read. TearDown detaches them before those members are destroyed.
 */
#include "support/library_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/buffer.h"
#include "core/command_log.h"
#include "platform/device_context.h"
#include "platform/ticks.h"
#include "support/temp_dir.h"

namespace winkova::test {
namespace {

void WINKOVA_CALL record_box(void* user, const char* title, const char* text, int kind) {
  static_cast<std::vector<Box>*>(user)->push_back({title, text, kind});
}

}  // namespace

void LibraryTest::SetUp() {
  temp_dir_ = test::make_temp_dir();
  log_path_ = temp_dir_ + "/commandlog.dat";
  testing::reset_library_state();
  testing::set_port(&port_);
  testing::set_command_log_path(log_path_);
  testing::set_buffer_limit(SIZE_MAX);
  platform::testing::set_screen_dc_available(true);
  KovaSetMessageBoxHandler(record_box, &boxes_);
  port_.calls.clear();
}

void LibraryTest::TearDown() {
  KovaSetMessageBoxHandler(nullptr, nullptr);
  testing::reset_library_state();
  testing::set_port(nullptr);
  testing::set_command_log_path("");
  testing::set_buffer_limit(SIZE_MAX);
  platform::testing::use_manual_clock(nullptr);
  std::filesystem::remove_all(temp_dir_);
}

void LibraryTest::open_connection(int selection) {
  // On failure ASSERT_EQ leaves only this function; the calling test runs on.
  ASSERT_EQ(K_CreatePrn(selection, "job.prn"), 0);
  port_.calls.clear();
  port_.timeouts.clear();
  boxes_.clear();
}

void LibraryTest::enable_command_log() {
  // The file has to exist before the recheck looks for it.
  write_file(log_path_, "");
  testing::recheck_command_log();
}

std::string LibraryTest::command_log() const { return read_file(log_path_); }

}  // namespace winkova::test
