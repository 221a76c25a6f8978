// Feeds BMP files to K_Get_Graphic_ColorBMP and K_Get_Graphic_ColorBMPEx. The first three
// input bytes choose the call (the low two bits of the first: 0 the plain export, else Ex
// with the rotation in bits 2..3) and its width and height (each byte x 4 dots, 0 the
// picture's own); the rest is the file.
#include "library_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int call = data[0] & 3, rotation = (data[0] >> 2) & 3;
  const int width = data[1] * 4, height = data[2] * 4;
  winkova::fuzz::start_input();
  const std::string path = winkova::fuzz::write_temp_file(
      "picture.bmp", {reinterpret_cast<const char*>(data) + 3, size - 3});
  if (call == 0)
    K_Get_Graphic_ColorBMP(0, 0, path.c_str());
  else
    K_Get_Graphic_ColorBMPEx(0, 0, width, height, rotation, "P", path.c_str());
  return 0;
}
