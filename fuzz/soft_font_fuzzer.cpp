// Feeds font descriptions and texts to K_Make_SoftFont. Byte 0 chooses the rotation (bits
// 0..1), the printer's dots per inch (bit 2: 203 or 300) and the font's letter (bits 3..7,
// 'a' + n % 26); the next bytes are the caller's LOGFONTA as it lies in memory (its face
// name need not end in a 0); the rest is the text.
#include <cstring>

#include "library_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + sizeof(LOGFONTA)) return 0;
  const int ori = data[0] & 3, dpi = data[0] & 4 ? 300 : 203, font_id = 'a' + (data[0] >> 3) % 26;
  LOGFONTA logfont;
  std::memcpy(&logfont, data + 1, sizeof logfont);
  const std::string text(reinterpret_cast<const char*>(data) + 1 + sizeof logfont,
                         size - 1 - sizeof logfont);
  winkova::fuzz::start_input();
  K_Make_SoftFont(0, 0, ori, font_id, 1, 1, dpi, &logfont, text.c_str());
  return 0;
}
