// Runs an example program for an integration test.
#pragma once

#include <cstdio>
#include <string>

namespace winkova::test {

// Runs a command and returns what it wrote to standard output, and its exit status.
inline std::string run(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  char chunk[256];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  status = ::pclose(pipe);
  return output;
}

}  // namespace winkova::test
