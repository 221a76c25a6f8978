// The KOVA printers the application drives, and the label sizes it offers: tables of data,
// read by the driver callback, the auto-add callback and the tests.
#pragma once

#include <string_view>

namespace kova_app {

// A driver: its name in PAPPL, what the user sees, the IEEE 1284 device ID keys a discovered
// printer must have for it ("KEY:value;" pairs: CMD lists command sets, MDL is matched as a
// part of the model name), and the print head.
struct Model {
  const char* name;
  const char* description;
  const char* device_id_match;
  int dpi;
  int max_width_hundredths_mm;  // the widest label the head prints across
};

inline constexpr Model kModels[] = {
    {"kova_203dpi", "KOVA label printer, 203 dpi", "CMD:KOVA;", 203, 10400},
    {"kova_300dpi", "KOVA label printer, 300 dpi", "CMD:KOVA;MDL:300;", 300, 10560},
    {"kova_600dpi", "KOVA label printer, 600 dpi", "CMD:KOVA;MDL:600;", 600, 10560},
};

// The model of a driver name; null when none has it.
const Model* find_model(std::string_view name);

// The driver for a printer with IEEE 1284 device ID `device_id`: the model whose match keys
// all hold, the one with the most keys when several do; null when none.
const Model* match_model(std::string_view device_id);

// Label sizes, by PWG self-describing names (class_name_WIDTHxLENGTHunit, the name part of
// letters, digits and hyphens only), width across the head first.
inline constexpr const char* kLabelSizes[] = {
    "oe_1x0-5-label_1x0.5in",
    "oe_1-25x1-label_1.25x1in",
    "oe_1-5x1-label_1.5x1in",
    "oe_2x1-label_2x1in",
    "oe_2x1-25-label_2x1.25in",
    "oe_2x2-label_2x2in",
    "oe_2-25x1-25-label_2.25x1.25in",
    "oe_2-25x0-5-label_2.25x0.5in",
    "oe_3x1-label_3x1in",
    "oe_3x2-label_3x2in",
    "oe_3x3-label_3x3in",
    "oe_4x1-label_4x1in",
    "oe_4x2-label_4x2in",
    "oe_4x3-label_4x3in",
    "oe_4x4-label_4x4in",
    "oe_4x6-label_4x6in",
    "oe_4x8-label_4x8in",
    "om_50x25-label_50x25mm",
    "om_57x32-label_57x32mm",
    "om_100x50-label_100x50mm",
    "om_100x150-label_100x150mm",
};
inline constexpr const char* kDefaultLabelSize = "oe_4x6-label_4x6in";

// Custom sizes: from the smallest label a roll holds to the widest the head prints and the
// longest label the printer feeds (the width is the model's).
inline constexpr int kMinWidthHundredthsMm = 1905;    // 0.75 in
inline constexpr int kMinLengthHundredthsMm = 635;    // 0.25 in
inline constexpr int kMaxLengthHundredthsMm = 99060;  // 39 in

}  // namespace kova_app
