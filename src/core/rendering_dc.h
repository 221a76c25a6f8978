// The rendering device context: the caller's (K_Set_PrinterDC) or one the library makes
// from the screen on demand (On_CreatePrinterDC).
#pragma once

#include <cstddef>

#include "winkova.h"

namespace winkova {

inline constexpr int kNoPrinterDc = KOVA_E_NO_PRINTER_DC;
inline constexpr int kPrinterDcExists = KOVA_E_PRINTER_DC_EXISTS;

// The caller's CDC as the window class library lays it out: its vtable pointer, then the two
// device contexts.
static_assert(offsetof(CDC, m_hDC) == sizeof(void*) &&
                  offsetof(CDC, m_hAttribDC) == 2 * sizeof(void*),
              "CDC must keep the window class library's layout");

// The device context that rendering draws to: the rendering CDC's m_hDC, null while there is
// none. The one place the library reads a CDC.
HDC rendering_hdc();

// On_CreatePrinterDC: 0, 3000 (no device context, with its warning) or 3002 (one exists).
int On_CreatePrinterDC();

// Gives back and destroys a library-made rendering device context; a caller's is only
// dropped when `drop_callers` is set, and never destroyed.
void release_rendering_dc(bool drop_callers = true);

// Closes the Chinese bitmap font files the state holds.
void close_chinese_fonts();

}  // namespace winkova
