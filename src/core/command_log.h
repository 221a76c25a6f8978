// The command log: while its file exists, every logging export appends its entry to it.
#pragma once

#include <string>
#include <string_view>

namespace winkova {

// Appends `entry` to the command log if the file exists; any failure is ignored.
void write_log_entry(std::string_view entry);

namespace testing {
// Moves the command log (the build's fixed path otherwise); an empty path restores it.
void set_command_log_path(const std::string& path);
}  // namespace testing

}  // namespace winkova
