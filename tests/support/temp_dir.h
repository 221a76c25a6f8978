// What the tests need from the system, behind one seam: each system's folder (posix/, win32/)
// implements it.
#pragma once

#include <string>

namespace winkova::test {

// A new, empty folder of the system's temporary folder, for one test's files.
std::string make_temp_dir();

}  // namespace winkova::test
