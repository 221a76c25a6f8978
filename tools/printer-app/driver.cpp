#include "driver.h"

#include <cstring>
#include <mutex>
#include <string>

#include "label_job.h"
#include "last_label.h"
#include "models.h"
#include "page.h"
#include "settings.h"

namespace kova_app {
namespace {

// The custom size range of a model as PAPPL reads it from the media list.
struct CustomRange {
  char min[64] = {}, max[64] = {};
};

const CustomRange& custom_range(const Model& model) {
  static CustomRange ranges[std::size(kModels)];
  static std::once_flag once;
  std::call_once(once, [] {
    for (size_t i = 0; i < std::size(kModels); ++i) {
      pwgFormatSizeName(ranges[i].min, sizeof ranges[i].min, "roll", "min", kMinWidthHundredthsMm,
                        kMinLengthHundredthsMm, nullptr);
      pwgFormatSizeName(ranges[i].max, sizeof ranges[i].max, "roll", "max",
                        kModels[i].max_width_hundredths_mm, kMaxLengthHundredthsMm, nullptr);
    }
  });
  return ranges[&model - kModels];
}

void copy(char* to, size_t size, const char* from) {
  std::strncpy(to, from, size - 1);
  to[size - 1] = '\0';
}

void add_media(pappl_pr_driver_data_t* d, const Model& model) {
  d->num_media = 0;
  for (const char* size : kLabelSizes) d->media[d->num_media++] = size;
  d->media[d->num_media++] = custom_range(model).min;
  d->media[d->num_media++] = custom_range(model).max;
  // The head prints to the label's edges; a margin of a hundredth of a millimetre keeps CUPS
  // from naming every size "borderless", which its default size (4x6) would then not match.
  d->left_right = 1;
  d->bottom_top = 1;
  d->num_source = 1;
  d->source[0] = "main-roll";
  d->num_type = 2;
  d->type[0] = kDirectThermalType;
  d->type[1] = kThermalTransferType;
  pappl_media_col_t& ready = d->media_ready[0];
  const pwg_media_t* pwg = pwgMediaForPWG(kDefaultLabelSize);
  copy(ready.size_name, sizeof ready.size_name, kDefaultLabelSize);
  ready.size_width = pwg ? pwg->width : 10160;
  ready.size_length = pwg ? pwg->length : 15240;
  copy(ready.source, sizeof ready.source, d->source[0]);
  copy(ready.type, sizeof ready.type, d->type[0]);
  ready.tracking = PAPPL_MEDIA_TRACKING_GAP;
  ready.left_margin = ready.right_margin = ready.top_margin = ready.bottom_margin = 1;
  d->media_default = ready;
  d->borderless = false;
  d->tracking_supported = static_cast<pappl_media_tracking_t>(
      PAPPL_MEDIA_TRACKING_GAP | PAPPL_MEDIA_TRACKING_MARK | PAPPL_MEDIA_TRACKING_CONTINUOUS);
  d->left_offset_supported[0] = 0;
  d->left_offset_supported[1] = 2540;
  d->top_offset_supported[0] = 0;
  d->top_offset_supported[1] = 2540;
}

// The settings of the print engine and of the label handling.
void add_engine(pappl_pr_driver_data_t* d) {
  d->mode_supported = static_cast<pappl_label_mode_t>(
      PAPPL_LABEL_MODE_TEAR_OFF | PAPPL_LABEL_MODE_CUTTER | PAPPL_LABEL_MODE_REWIND);
  d->mode_configured = PAPPL_LABEL_MODE_TEAR_OFF;
  // The cut and peel offset spans -128..127 dots: 16 mm either way at 203 dpi.
  d->tear_offset_supported[0] = -1500;
  d->tear_offset_supported[1] = 1500;
  d->tear_offset_configured = 0;
  d->speed_supported[0] = kSpeedLevels[0].hundredths_mm_per_second;
  d->speed_supported[1] = kSpeedLevels[std::size(kSpeedLevels) - 1].hundredths_mm_per_second;
  d->speed_default = 0;
  d->darkness_supported = 16;
  d->darkness_configured = 50;
  d->darkness_default = 0;
}

// Our vendor options: their names, and their supported and default values.
void add_vendor_options(pappl_pr_driver_data_t* d, ipp_t** attrs) {
  d->num_vendor = 4;
  d->vendor[0] = kDirectionOption;
  d->vendor[1] = kBackfeedOption;
  d->vendor[2] = kBackfeedOffsetOption;
  d->vendor[3] = kCutPeelOffsetOption;
  if (!*attrs) *attrs = ippNew();
  static const char* const kDirections[] = {"top-first", "bottom-first"};
  static const char* const kBackfeeds[] = {"none", "b", "f"};
  ippAddStrings(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "kova-print-direction-supported", 2,
                nullptr, kDirections);
  ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "kova-print-direction-default", nullptr,
               kDirections[0]);
  ippAddStrings(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "kova-back-feed-supported", 3, nullptr,
                kBackfeeds);
  ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "kova-back-feed-default", nullptr,
               kBackfeeds[0]);
  ippAddRange(*attrs, IPP_TAG_PRINTER, "kova-back-feed-offset-supported", -127, 127);
  ippAddInteger(*attrs, IPP_TAG_PRINTER, IPP_TAG_INTEGER, "kova-back-feed-offset-default", 0);
  ippAddRange(*attrs, IPP_TAG_PRINTER, "kova-cut-peel-offset-supported", -128, 127);
  ippAddInteger(*attrs, IPP_TAG_PRINTER, IPP_TAG_INTEGER, "kova-cut-peel-offset-default", 0);
  // What PWG 5100.14 asks for and PAPPL does not add for a one-sided printer.
  ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-rendering-intent-default", nullptr,
               "auto");
  ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-rendering-intent-supported",
               nullptr, "auto");
  ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "pwg-raster-document-sheet-back", nullptr,
               "normal");
  ippAddBoolean(*attrs, IPP_TAG_PRINTER, "preferred-attributes-supported", 0);
}

// Identify-Printer: a KOVA printer has no light or sound a host can work, so the request is
// logged, for whoever reads the log beside the printer.
void identify(pappl_printer_t* printer, pappl_identify_actions_t, const char* message) {
  papplLogPrinter(printer, PAPPL_LOGLEVEL_INFO, "Identify-Printer: %s",
                  message ? message : "(no message)");
}

pappl_pr_driver_t g_drivers[std::size(kModels)];

}  // namespace

pappl_pr_driver_t* pappl_drivers(int* count) {
  for (size_t i = 0; i < std::size(kModels); ++i)
    g_drivers[i] = {kModels[i].name, kModels[i].description, kModels[i].device_id_match, nullptr};
  *count = static_cast<int>(std::size(kModels));
  return g_drivers;
}

bool driver_callback(pappl_system_t*, const char* driver_name, const char*, const char*,
                     pappl_pr_driver_data_t* d, ipp_t** attrs, void*) {
  const Model* model = find_model(driver_name ? driver_name : "");
  if (!model) return false;
  d->extension = const_cast<Model*>(model);
  set_job_callbacks(d);
  d->identify_cb = identify;
  d->format = kKovaFormat;
  copy(d->make_and_model, sizeof d->make_and_model, model->description);
  d->ppm = 60;
  d->kind = PAPPL_KIND_LABEL;
  d->num_resolution = 1;
  d->x_resolution[0] = d->y_resolution[0] = model->dpi;
  d->x_default = d->y_default = model->dpi;
  d->raster_types = static_cast<pappl_raster_type_t>(PAPPL_PWG_RASTER_TYPE_BLACK_1 |
                                                     PAPPL_PWG_RASTER_TYPE_SGRAY_8);
  d->color_supported =
      static_cast<pappl_color_mode_t>(PAPPL_COLOR_MODE_MONOCHROME | PAPPL_COLOR_MODE_BI_LEVEL);
  d->color_default = PAPPL_COLOR_MODE_MONOCHROME;
  d->content_default = PAPPL_CONTENT_AUTO;
  d->quality_default = IPP_QUALITY_NORMAL;
  d->scaling_default = PAPPL_SCALING_AUTO;
  d->orient_default = IPP_ORIENT_PORTRAIT;
  d->sides_supported = PAPPL_SIDES_ONE_SIDED;
  d->sides_default = PAPPL_SIDES_ONE_SIDED;
  d->identify_supported = PAPPL_IDENTIFY_ACTIONS_DISPLAY;
  d->identify_default = PAPPL_IDENTIFY_ACTIONS_DISPLAY;
  // PAPPL dithers the pictures it draws itself (JPEG, PNG) with these: thresholded for text
  // and graphics, ordered for photos; grey rasters are made 1-bit by our page code instead.
  std::memset(d->gdither, 127, sizeof d->gdither);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) d->pdither[y][x] = dither_threshold(x, y);
  add_media(d, *model);
  add_engine(d);
  add_vendor_options(d, attrs);
  return true;
}

const char* autoadd_callback(const char*, const char*, const char* device_id, void*) {
  const Model* model = match_model(device_id ? device_id : "");
  return model ? model->name : nullptr;
}

void create_callback(pappl_printer_t* printer, void*) {
  pappl_supply_t supply{};
  supply.color = PAPPL_SUPPLY_COLOR_NO_COLOR;
  copy(supply.description, sizeof supply.description, "Labels");
  supply.is_consumed = true;
  supply.level = 100;
  supply.type = PAPPL_SUPPLY_TYPE_OTHER;
  papplPrinterSetSupplies(printer, 1, &supply);
  add_last_label_page(printer);
  // PAPPL 1.3.1 advertises a printer added while it runs only once its DNS-SD name is set.
  char name[256];
  if (papplPrinterGetDNSSDName(printer, name, sizeof name)) papplPrinterSetDNSSDName(printer, name);
}

}  // namespace kova_app
