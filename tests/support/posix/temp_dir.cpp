/*
 * Makes a folder with mkdtemp, which writes the unique suffix into the array itself.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>

namespace winkova::test {

std::string make_temp_dir() {
  char pattern[] = "/tmp/winkova-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "/tmp";
}

}  // namespace winkova::test
