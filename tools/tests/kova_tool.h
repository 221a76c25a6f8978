// The kova tool run as a program in a temporary directory, for the tool's tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support.h"

namespace kovapreview::test {

struct Outcome {
  int status;
  std::string out, err;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spill(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class KovaTool : public ::testing::Test {
 protected:
  // Runs a shell command line in the temporary directory. `environment` is put before the
  // command: "NAME=value ...".
  Outcome run(const std::string& command, const std::string& environment = "") {
    const std::string line = "cd '" + dir_.path + "' && " + environment + " timeout 60 " + command +
                             " >stdout.txt 2>stderr.txt";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir_.path + "/stdout.txt"),
            slurp(dir_.path + "/stderr.txt")};
  }
  // Runs kova with the arguments (a shell command line) in the temporary directory.
  Outcome kova(const std::string& args, const std::string& environment = "") {
    return run("'" KOVA_BINARY "' " + args, environment);
  }
  std::string in_dir(const std::string& name) const { return dir_.path + "/" + name; }

  TempDir dir_;
};

}  // namespace kovapreview::test
