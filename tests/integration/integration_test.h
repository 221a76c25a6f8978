// The frame of the integration tests: a temporary folder per test, the library's message
// boxes recorded, and the library's connection and settings put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "winkova.h"

namespace winkova::test {

struct RecordedBox {
  std::string title, text;
};

class IntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winkova-integration-XXXXXX";
    dir_ = mkdtemp(pattern);
    K_Set_CommTimeout(0, 30000);
    KovaSetMessageBoxHandler(&record_box, &boxes_);
  }
  void TearDown() override {
    K_ClosePrn();
    KovaSetMessageBoxHandler(nullptr, nullptr);
    K_Set_CommTimeout(0, 30000);
    K_Set_DebugDialog(1);
    std::filesystem::remove_all(dir_);
  }

  // A file in the test's folder.
  std::filesystem::path path(std::string_view name) const { return dir_ / name; }

  std::filesystem::path dir_;
  std::vector<RecordedBox> boxes_;

 private:
  static void record_box(void* user, const char* title, const char* text, int) {
    static_cast<std::vector<RecordedBox>*>(user)->push_back({title, text});
  }
};

}  // namespace winkova::test
