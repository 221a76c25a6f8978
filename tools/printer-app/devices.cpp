#include "devices.h"

#include <cstdio>

namespace kova_app {
namespace {

bool print_device(const char* info, const char* uri, const char* id, void*) {
  std::printf("%s\n    %s\n    %s\n", uri, info, id ? id : "");
  return false;
}

void report_error(const char* message, void*) { std::fprintf(stderr, "devices: %s\n", message); }

}  // namespace

void add_device_schemes() {
  // Asking about any URI first registers PAPPL's own schemes.
  papplDeviceIsSupported("file:///dev/null");
}

int devices_command(const char*, int, cups_option_t*, int, char**, void*) {
  // PAPPL's DNS-SD browse aborts the process where no DNS-SD daemon runs: the local kinds, the
  // raw socket and SNMP lists and our own schemes only.
  const auto types = static_cast<pappl_devtype_t>(PAPPL_DEVTYPE_LOCAL | PAPPL_DEVTYPE_SOCKET |
                                                  PAPPL_DEVTYPE_CUSTOM_NETWORK);
  papplDeviceList(types, print_device, nullptr, report_error, nullptr);
  return 0;
}

}  // namespace kova_app
