// The rendering device context: the caller's (K_Set_PrinterDC) or one the library makes
// from the screen on demand (On_CreatePrinterDC).
#pragma once

namespace winkova {

inline constexpr int kNoPrinterDc = 3000;
inline constexpr int kPrinterDcExists = 3002;

// On_CreatePrinterDC: 0, 3000 (no device context, with its warning) or 3002 (one exists).
int On_CreatePrinterDC();

// Gives back and destroys a library-made rendering device context; a caller's is only
// dropped when `drop_callers` is set, and never destroyed.
void release_rendering_dc(bool drop_callers = true);

// Closes the Chinese bitmap font files the state holds.
void close_chinese_fonts();

}  // namespace winkova
