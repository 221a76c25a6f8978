// The PAPPL side of a KOVA printer: the driver callback that describes each model to PAPPL,
// the auto-add callback that picks a model for a discovered printer, and the creation
// callback that gives a new printer its supplies.
#pragma once

#include <pappl/pappl.h>

namespace kova_app {

// The drivers' table in PAPPL's form, made from kModels.
pappl_pr_driver_t* pappl_drivers(int* count);

bool driver_callback(pappl_system_t* system, const char* driver_name, const char* device_uri,
                     const char* device_id, pappl_pr_driver_data_t* data, ipp_t** attrs,
                     void* context);
const char* autoadd_callback(const char* device_info, const char* device_uri, const char* device_id,
                             void* context);
void create_callback(pappl_printer_t* printer, void* context);

// The vendor options every model has: the printer's own settings that IPP has no name for.
inline constexpr const char* kDirectionOption = "kova-print-direction";
inline constexpr const char* kBackfeedOption = "kova-back-feed";
inline constexpr const char* kBackfeedOffsetOption = "kova-back-feed-offset";
// The tear, cut or peel position in dots: PAPPL 1.3.1 lists label-tear-offset-configured as
// settable under a misspelt name, so that Set-Printer-Attributes refuses it.
inline constexpr const char* kCutPeelOffsetOption = "kova-cut-peel-offset";

}  // namespace kova_app
