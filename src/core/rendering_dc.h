// The rendering device context: the caller's (K_Set_PrinterDC) or one the library makes
// from the screen on demand (On_CreatePrinterDC).
#pragma once

#include "winkova.h"

namespace winkova {

inline constexpr int kNoPrinterDc = KOVA_E_NO_PRINTER_DC;
inline constexpr int kPrinterDcExists = KOVA_E_PRINTER_DC_EXISTS;

// On_CreatePrinterDC: 0, 3000 (no device context, with its warning) or 3002 (one exists).
int On_CreatePrinterDC();

// Gives back and destroys a library-made rendering device context; a caller's is only
// dropped when `drop_callers` is set, and never destroyed.
void release_rendering_dc(bool drop_callers = true);

// Closes the Chinese bitmap font files the state holds.
void close_chinese_fonts();

}  // namespace winkova
