/*
 * Keeps the rendering device context in the selected printer's state, where caller_owned_dc
 * decides whether releasing it also destroys it. On_CreatePrinterDC makes one from the screen when
 * none is held, and K_Set_PrinterDC replaces it with the caller's.
 */
#include "core/rendering_dc.h"

#include <new>

#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/device_context.h"

namespace winkova {

HDC rendering_hdc() {
  const CDC* dc = state().render_dc;
  return dc ? dc->m_hDC : nullptr;
}

int On_CreatePrinterDC() {
  LibraryState& s = state();
  if (s.render_dc) return kPrinterDcExists;
  // A caller's context dropped earlier can leave the flag at 1, which would keep
  // release_rendering_dc from destroying the new one.
  s.caller_owned_dc = 0;
  s.render_dc = new (std::nothrow) CDC{};
  if (s.render_dc) s.render_dc->m_hDC = s.render_dc->m_hAttribDC = platform::get_screen_dc();
  if (!rendering_hdc()) {
    // No handle-less context is kept, so that the next rendering tries again.
    delete s.render_dc;
    s.render_dc = nullptr;
    warn(msg::kPrinterDc, "On_CreatePrinterDC()");
    return kNoPrinterDc;
  }
  return 0;
}

void release_rendering_dc(bool drop_callers) {
  LibraryState& s = state();
  if (!s.render_dc) return;
  if (s.caller_owned_dc == 0) {
    platform::release_dc(rendering_hdc());
    delete s.render_dc;
    s.render_dc = nullptr;
  } else if (drop_callers) {
    s.render_dc = nullptr;
  }
}

void close_chinese_fonts() {
  for (std::FILE*& file : state().chinese_fonts) {
    if (file) std::fclose(file);
    file = nullptr;
  }
}

}  // namespace winkova

int K_Set_PrinterDC(CDC* pDC) noexcept {
  const winkova::Call call = winkova::Call::unlogged("K_Set_PrinterDC");
  winkova::LibraryState& s = winkova::state();
  // Setting the pointer already held releases nothing. Otherwise false is enough, as the next line
  // overwrites a caller's pointer.
  if (s.render_dc != pDC) winkova::release_rendering_dc(false);
  s.render_dc = pDC;
  if (!pDC) return 0;
  s.caller_owned_dc = 1;
  return 1;
}
