// The unit-test fixture: the library state at its load values, a recording port, a recording
// presenter and a command log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "support/fake_port.h"
#include "support/files.h"

namespace winkova::test {

struct Box {
  std::string title;
  std::string text;
  int kind;
  bool operator==(const Box&) const = default;
};

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a file connection on the fake port (kind 10) and forgets the calls it made.
  void open_connection(int selection = 10);

  // Makes the command log exist (empty); tracing is off until this is called.
  void enable_command_log();
  std::string command_log() const;

  std::string body() const { return std::string(state().label_body.view()); }
  std::string header() const { return std::string(state().form_header.view()); }
  std::string output() const { return std::string(state().output.view()); }

  FakePort port_;
  std::vector<Box> boxes_;
  std::string log_path_;
  std::string temp_dir_;
};

}  // namespace winkova::test
