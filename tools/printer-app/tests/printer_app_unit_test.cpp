// The printer application's tables and page code: which model a device ID gets, that every
// label size is a PWG self-describing name, the IPP values in the printer's units, and a page
// made 1-bit and cut to its ink, composed through the library.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "compose.h"
#include "models.h"
#include "page.h"
#include "settings.h"
#include "winkova.h"

namespace kova_app {
namespace {

TEST(Models, DeviceIdsFindTheirDriver) {
  const struct {
    const char* device_id;
    const char* driver;  // null: no driver
  } cases[] = {
      {"MFG:KOVA;MDL:LP-2824;CMD:KOVA;", "kova_203dpi"},
      {"MANUFACTURER:KOVA;MODEL:LP 300 Plus;COMMAND SET:PJL, KOVA;", "kova_300dpi"},
      {"MFG:KOVA;MDL:LP-600;CMD:KOVA,PJL;SN:X1;", "kova_600dpi"},
      {"MFG:Other;MDL:600;CMD:PCL,PJL;", nullptr},
      {"MFG:KOVA;MDL:LP-600;CMD:KOVAX;", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const Model* model = match_model(c.device_id);
    EXPECT_EQ(model ? std::string(model->name) : "(none)", c.driver ? c.driver : "(none)")
        << c.device_id;
  }
}

TEST(Models, LabelSizesAreSelfDescribingPwgNames) {
  // PWG 5100.12: class_name_WIDTHxLENGTHunit, the name of letters, digits and hyphens.
  const std::regex name(
      R"(((oe|na|custom|roll)_[a-z0-9][-a-z0-9]*_(\d+(\.\d*[1-9])?)x(\d+(\.\d*[1-9])?)in)|)"
      R"(((om|iso|custom|roll)_[a-z0-9][-a-z0-9]*_(\d+(\.\d*[1-9])?)x(\d+(\.\d*[1-9])?)mm))");
  for (const char* size : kLabelSizes) {
    EXPECT_TRUE(std::regex_match(size, name)) << size;
    const pwg_media_t* pwg = pwgMediaForPWG(size);
    ASSERT_NE(pwg, nullptr) << size;
    EXPECT_LT(pwg->width, kModels[0].max_width_hundredths_mm + 1) << size;
  }
}

TEST(Settings, IppValuesInThePrintersUnits) {
  EXPECT_EQ(dots(2540, 203), 203);
  EXPECT_EQ(dots(300, 203), 24);  // the 3 mm gap
  EXPECT_EQ(dots(-2540, 300), -300);
  const struct {
    int configured, adjustment, level;
  } darkness[] = {{50, 0, 8}, {0, 0, 0}, {100, 0, 15}, {50, 100, 15}, {50, -100, 0}, {80, -10, 11}};
  for (const auto& d : darkness)
    EXPECT_EQ(darkness_level(d.configured, d.adjustment), d.level)
        << d.configured << " " << d.adjustment;
  const struct {
    int speed;
    std::optional<int> level;
  } speeds[] = {{0, std::nullopt}, {2540, 1},  {10160, 4}, {11000, 4},
                {12000, 5},        {99999, 8}, {1, 1}};
  for (const auto& s : speeds) EXPECT_EQ(speed_level(s.speed), s.level) << s.speed;
}

TEST(Settings, LabelModeAndPrintMethodChooseTheOptionLine) {
  const struct {
    LabelMode mode;
    PrintMethod method;
    int object, value;
  } cases[] = {
      {LabelMode::kTearOff, PrintMethod::kDirectThermal, 2, 0},
      {LabelMode::kTearOff, PrintMethod::kThermalTransfer, 1, 0},
      {LabelMode::kCutter, PrintMethod::kDirectThermal, 3, 1},
      {LabelMode::kCutter, PrintMethod::kThermalTransfer, 5, 1},
      {LabelMode::kRewind, PrintMethod::kDirectThermal, 4, 0},
      {LabelMode::kRewind, PrintMethod::kThermalTransfer, 6, 0},
  };
  for (const auto& c : cases) {
    const OptionLine line = option_line(c.mode, c.method);
    EXPECT_EQ(line.object, c.object);
    EXPECT_EQ(line.value, c.value);
  }
}

// A page of `width` x `height` white dots with black rectangles [x0, x1) x [y0, y1).
struct Rect {
  unsigned x0, y0, x1, y1;
  unsigned char ink = 255;
};
PageRaster page_with(unsigned width, unsigned height, const std::vector<Rect>& rects) {
  PageRaster page(width, height);
  std::vector<unsigned char> row(width);
  for (unsigned y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 255);  // grey: 255 white
    for (const Rect& r : rects)
      if (y >= r.y0 && y < r.y1)
        for (unsigned x = r.x0; x < r.x1; ++x) row[x] = static_cast<unsigned char>(255 - r.ink);
    page.set_row(y, row.data(), 8, false);
  }
  return page;
}

bool black(const Band& b, int x, int y) {
  const size_t row_bytes = (static_cast<size_t>(b.width) + 7) / 8;
  return !(b.bits[y * row_bytes + x / 8] & (0x80 >> (x % 8)));
}

TEST(Page, InkedBandsKeepOnlyTheInkAndItsEdges) {
  EXPECT_TRUE(inked_bands(page_with(100, 100, {}), Rendering::kByTile).empty());
  // Two marks far apart are two bands, each cut to its ink; near ones are one.
  const auto far =
      inked_bands(page_with(200, 300, {{10, 5, 30, 9}, {50, 200, 53, 210}}), Rendering::kByTile);
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ((std::vector<int>{far[0].x, far[0].y, far[0].width, far[0].height}),
            (std::vector<int>{10, 5, 20, 4}));
  EXPECT_EQ((std::vector<int>{far[1].x, far[1].y, far[1].width, far[1].height}),
            (std::vector<int>{50, 200, 3, 10}));
  EXPECT_TRUE(black(far[1], 0, 0) && black(far[1], 2, 9));
  const auto near =
      inked_bands(page_with(200, 300, {{10, 5, 30, 9}, {50, 20, 53, 30}}), Rendering::kByTile);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ((std::vector<int>{near[0].x, near[0].y, near[0].width, near[0].height}),
            (std::vector<int>{10, 5, 43, 25}));
}

// The share of black dots of the band in a square of `side` dots at its top-left corner.
double black_share(const Band& b, int side) {
  int count = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) count += black(b, x, y);
  return static_cast<double>(count) / (side * side);
}

TEST(Page, GreyIsDitheredWhereItIsATone) {
  const PageRaster grey = page_with(64, 64, {{0, 0, 64, 64, 100}});
  const struct {
    Rendering rendering;
    double low, high;
  } cases[] = {
      {Rendering::kThreshold, 0.0, 0.0},  // ink 100 is below the middle: white
      {Rendering::kDither, 0.35, 0.43},   // 100 of 255
      {Rendering::kByTile, 0.35, 0.43},   // a tone: dithered
  };
  for (const auto& c : cases) {
    const auto bands = inked_bands(grey, c.rendering);
    const double share = bands.empty() ? 0.0 : black_share(bands[0], 64);
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
  // Bars beside the tone keep every dot under the tile rule.
  const auto bars =
      inked_bands(page_with(64, 32, {{0, 0, 3, 32}, {6, 0, 9, 32}}), Rendering::kByTile);
  ASSERT_EQ(bars.size(), 1u);
  for (int x = 0; x < 9; ++x) EXPECT_EQ(black(bars[0], x, 10), x < 3 || x >= 6) << x;
}

int WINKOVA_CALL keep(void* user, const void* bytes, uint32_t length) {
  static_cast<std::string*>(user)->append(static_cast<const char*>(bytes), length);
  return 1;
}

TEST(Compose, SetupLinesThenTheGraphicsThenThePrint) {
  LabelSetup setup;
  setup.width_dots = 812;
  setup.length_dots = 1218;
  setup.gap_dots = 24;
  setup.darkness = 8;
  setup.speed = 4;
  setup.left_dots = 10;
  setup.cut_peel_offset = -5;
  setup.option_object = 3;
  setup.option_value = 1;
  Band band;
  band.x = 16;
  band.y = 40;
  band.width = 8;
  band.height = 1;
  band.bits = {0x0F};
  KovaPrinter* printer = KovaPrinterCreate();
  KovaPrinter* previous = KovaPrinterSelect(printer);
  std::string job;
  ASSERT_EQ(KovaCreateMemoryPrn(keep, &job), 0);
  EXPECT_EQ(compose_label(setup, {band}), 0);
  K_ClosePrn();
  KovaPrinterSelect(previous);
  KovaPrinterDestroy(printer);
  const std::string setup_lines =
      "q812\r\nQ1218,24\r\nR10,0\r\nZT\r\nD8\r\nS4\r\nOD,C1\r\n\x1bKI;-5\r\n";
  EXPECT_EQ(job.substr(0, 7), "GM\"PG1\"") << job.substr(0, 40);
  ASSERT_NE(job.find(setup_lines), std::string::npos) << job;
  EXPECT_NE(job.find(setup_lines + "GG16,40,\"PG1\"\r\nP1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kova_app
