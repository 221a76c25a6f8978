// kova-printer-app: every KOVA printer as a driverless IPP Everywhere printer. PAPPL's main
// loop owns the command line (server, add, devices, ...); this file gives it our drivers, our
// system and our own device listing.
#include <pappl/pappl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "devices.h"
#include "driver.h"
#include "label_job.h"
#include "last_label.h"
#include "winkova.h"

namespace {

constexpr const char* kName = "kova-printer-app";
constexpr const char* kFooter =
    "KOVA printer application " WINKOVA_VERSION_STRING
    " &middot; labels composed by Winkova &middot; <a href=\"/\">printers</a>";

pappl_loglevel_t log_level(const char* value) {
  static constexpr std::pair<const char*, pappl_loglevel_t> kLevels[] = {
      {"fatal", PAPPL_LOGLEVEL_FATAL},
      {"error", PAPPL_LOGLEVEL_ERROR},
      {"warn", PAPPL_LOGLEVEL_WARN},
      {"info", PAPPL_LOGLEVEL_INFO},
      {"debug", PAPPL_LOGLEVEL_DEBUG}};
  for (const auto& [name, level] : kLevels)
    if (value && !std::strcmp(value, name)) return level;
  return PAPPL_LOGLEVEL_WARN;
}

// The system: PAPPL's usual one (the same -o options as its own: server-port, spool-directory,
// log-file, log-level, listen-hostname, server-hostname, private-server; and state-file and
// dnssd-name) with our footer, drivers and format sniffing.
pappl_system_t* make_system(int num_options, cups_option_t* options, void*) {
  const char* port_text = cupsGetOption("server-port", num_options, options);
  const int port = port_text ? std::atoi(port_text) : 0;
  // The spool: the folder named, else the service's state directory's spool/, else beside the
  // user's configuration.
  const char* spool = cupsGetOption("spool-directory", num_options, options);
  std::string default_spool;
  if (!spool) {
    if (const char* dir = std::getenv("STATE_DIRECTORY")) {
      default_spool = std::string(dir) + "/spool";
    } else {
      const char* home = std::getenv("HOME");
      default_spool = std::string(home && *home ? home : "/tmp") + "/.config/" + kName + ".d";
      std::string config = std::string(home && *home ? home : "/tmp") + "/.config";
      mkdir(config.c_str(), 0700);
    }
    spool = default_spool.c_str();
  }
  // The web interface's security page sets the password its settings pages then ask for.
  pappl_system_t* system = papplSystemCreate(
      static_cast<pappl_soptions_t>(PAPPL_SOPTIONS_MULTI_QUEUE | PAPPL_SOPTIONS_WEB_INTERFACE |
                                    PAPPL_SOPTIONS_WEB_LOG | PAPPL_SOPTIONS_WEB_SECURITY),
      kName, port, "_print,_universal", spool, cupsGetOption("log-file", num_options, options),
      log_level(cupsGetOption("log-level", num_options, options)), nullptr, false);
  if (!system) return nullptr;
  kova_app::set_picture_folder(spool);
  if (const char* host = cupsGetOption("server-hostname", num_options, options))
    papplSystemSetHostName(system, host);
  // The name the system advertises by DNS-SD (default: the program's).
  if (const char* name = cupsGetOption("dnssd-name", num_options, options))
    papplSystemSetDNSSDName(system, name);
  // Every address where no listen-hostname is given, or `*`.
  if (!cupsGetOption("private-server", num_options, options)) {
    const char* listen = cupsGetOption("listen-hostname", num_options, options);
    papplSystemAddListeners(system, listen && std::strcmp(listen, "*") ? listen : nullptr);
  }
  // PAPPL 1.3.1's pages fail without a footer.
  papplSystemSetFooterHTML(system, kFooter);
  int count = 0;
  pappl_pr_driver_t* drivers = kova_app::pappl_drivers(&count);
  papplSystemSetPrinterDrivers(system, count, drivers, kova_app::autoadd_callback,
                               kova_app::create_callback, kova_app::driver_callback, nullptr);
  papplSystemSetMIMECallback(system, kova_app::sniff_format, nullptr);
  // The state (printers and their settings) in the file named, else where the service's
  // state directory, the user's configuration or the home folder is.
  static std::string state_file;
  if (const char* named = cupsGetOption("state-file", num_options, options)) {
    state_file = named;
  } else if (const char* dir = std::getenv("STATE_DIRECTORY")) {
    state_file = std::string(dir) + "/" + kName + ".state";
  } else if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
    state_file = std::string(config) + "/" + kName + ".state";
  } else {
    const char* home = std::getenv("HOME");
    state_file = std::string(home && *home ? home : "/tmp") + "/.config/" + kName + ".state";
  }
  papplSystemLoadState(system, state_file.c_str());
  papplSystemSetSaveCallback(system, reinterpret_cast<pappl_save_cb_t>(papplSystemSaveState),
                             const_cast<char*>(state_file.c_str()));
  return system;
}

}  // namespace

// The service's runtime folder, where its server listens for the subcommands (the unit's
// TMPDIR): a subcommand run without TMPDIR, as the service's user, finds the service there.
constexpr const char* kServiceRuntimeDir = "/run/kova-printer-app";

int main(int argc, char* argv[]) {
  if (!std::getenv("TMPDIR") && access(kServiceRuntimeDir, W_OK | X_OK) == 0)
    setenv("TMPDIR", kServiceRuntimeDir, 0);
  // A server shows no boxes: what fails is in the job's log and state.
  K_Set_DebugDialog(0);
  K_Set_ErrorDlg(0);
  K_Set_ProcessDlg(0);
  kova_app::add_device_schemes();
  int count = 0;
  pappl_pr_driver_t* drivers = kova_app::pappl_drivers(&count);
  return papplMainloop(argc, argv, WINKOVA_VERSION_STRING, kFooter, count, drivers,
                       kova_app::autoadd_callback, kova_app::driver_callback, "devices",
                       kova_app::devices_command, make_system, nullptr, nullptr);
}
