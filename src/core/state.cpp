/*
 * Creates the process settings on first use and puts state and settings back to their defaults.
 */
#include "core/state.h"

#include "core/rendering_dc.h"

namespace winkova {

ProcessSettings& settings() {
  static ProcessSettings the_settings;
  return the_settings;
}

namespace testing {
void reset_library_state() {
  LibraryState& s = state();
  // Both releases come before the assignment, which overwrites the pointers they need.
  release_rendering_dc();
  close_chinese_fonts();
  s = LibraryState{};
  settings().error_dialog = 1;
  settings().process_dialog = 1;
}
}  // namespace testing

}  // namespace winkova
