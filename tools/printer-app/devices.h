// The devices the application prints to: our own schemes beside PAPPL's, and the `devices`
// command that lists them without needing a DNS-SD daemon.
#pragma once

#include <pappl/pappl.h>

namespace kova_app {

// Registers our schemes, after PAPPL's own are (registering first would hide them).
void add_device_schemes();

// `kova-printer-app devices`: each device we can print to, one a line: URI, description and
// IEEE 1284 device ID.
int devices_command(const char* base_name, int num_options, cups_option_t* options, int num_files,
                    char** files, void* data);

}  // namespace kova_app
