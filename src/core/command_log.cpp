#include "core/command_log.h"

#include "platform/files.h"

namespace winkova {
namespace {

std::string& log_path() {
  static std::string path = WINKOVA_COMMAND_LOG;
  return path;
}

}  // namespace

namespace testing {
void set_command_log_path(const std::string& path) {
  log_path() = path.empty() ? std::string(WINKOVA_COMMAND_LOG) : path;
}
}  // namespace testing

void write_log_entry(std::string_view entry) {
  // Never created: tracing is on exactly while the file exists.
  platform::append_to_existing(log_path().c_str(), entry);
}

}  // namespace winkova
