/*
 * Holds the single library state, built on first use, and resets it for tests.
 */
#include "core/state.h"

#include "core/rendering_dc.h"

namespace winkova {

LibraryState& state() {
  static LibraryState the_state;
  return the_state;
}

namespace testing {
void reset_library_state() {
  LibraryState& s = state();
  // Both releases come before the assignment, which would overwrite the handles still open.
  release_rendering_dc();
  close_chinese_fonts();
  s = LibraryState{};
}
}  // namespace testing

}  // namespace winkova
