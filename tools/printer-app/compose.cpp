/*
 * Turns one label into library calls: the setup steps, then a graphic for each band, then the
 * print call. Every stage hands back the first nonzero code at once, so a failure in setup or in a
 * band means K_Print_Out is never reached.
 */
#include "compose.h"

#include <string>

#include "winkova.h"

namespace kova_app {
namespace {

// The setup commands of a label, in the order the printer reads them: media, engine, handling.
int setup_label(const LabelSetup& s) {
  struct Step {
    bool wanted;
    int (*call)(const LabelSetup&);
  };
  // Built on each call, since `wanted` depends on this label. The optionals are dereferenced only
  // in steps whose `wanted` tests them, so an unset darkness is skipped, not sent as 0. Offsets 0
  // and 0 send no origin; 0 and 5 send both.
  const Step steps[] = {
      {true, [](const LabelSetup& l) { return K_Set_Labwidth(l.width_dots); }},
      {true, [](const LabelSetup& l) { return K_Set_Labgap(l.length_dots, l.gap_dots); }},
      {s.left_dots || s.top_dots,
       [](const LabelSetup& l) { return K_Set_Originpoint(l.left_dots, l.top_dots); }},
      {true, [](const LabelSetup& l) { return K_Set_Direction(l.direction); }},
      {s.darkness.has_value(), [](const LabelSetup& l) { return K_Set_Darkness(*l.darkness); }},
      {s.speed.has_value(), [](const LabelSetup& l) { return K_Set_Speed(*l.speed); }},
      {true,
       [](const LabelSetup& l) {
         // An option value of 0 counts as none and takes the call without a value.
         return l.option_value ? K_Select_Option2(l.option_object, l.option_value)
                               : K_Select_Option(l.option_object);
       }},
      {s.cut_peel_offset.has_value(),
       [](const LabelSetup& l) { return K_Set_CutPeel_Offset(*l.cut_peel_offset); }},
      {s.backfeed.has_value(), [](const LabelSetup& l) { return K_Set_Backfeed(*l.backfeed); }},
      {s.backfeed_offset.has_value(),
       [](const LabelSetup& l) { return K_Set_Backfeed_Offset(*l.backfeed_offset); }},
  };
  for (const Step& step : steps)
    if (step.wanted)
      if (const int r = step.call(s); r != 0) return r;
  return 0;
}

int place_band(const Band& band, int index) {
  HBITMAP bitmap = KovaCreateBitmap(band.width, band.height, 1, band.bits.data());
  if (!bitmap) return KOVA_E_BUFFER_GROWTH;
  // The first band is PG1, the second PG2: names differ within a label and start again at PG1 for
  // the next.
  const std::string name = "PG" + std::to_string(index);
  const int r = K_Get_Graphic_ColorBMP_HBitmap(band.x, band.y, 0, 0, 0, name.c_str(), bitmap);
  // Deleted before the result is returned, so a failed call does not leak the bitmap.
  KovaDeleteBitmap(bitmap);
  return r;
}

}  // namespace

int compose_label(const LabelSetup& setup, const std::vector<Band>& bands) {
  if (const int r = setup_label(setup); r != 0) return r;
  for (size_t i = 0; i < bands.size(); ++i)
    if (const int r = place_band(bands[i], static_cast<int>(i) + 1); r != 0) return r;
  return K_Print_Out(1);
}

}  // namespace kova_app
