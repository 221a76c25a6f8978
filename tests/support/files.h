// Whole files for tests: what a connection wrote, and the inputs a test makes.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace winkova::test {

// A whole file; empty when it does not exist.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace winkova::test
