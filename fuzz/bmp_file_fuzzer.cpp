// Feeds BMP files to K_Get_Graphic_ColorBMP and K_Get_Graphic_ColorBMPEx, and packed bitmaps
// to K_Get_Graphic_ColorBMP_Mem. The first three input bytes choose the call (the low two
// bits of the first: 0 the plain export, 1 and 2 Ex with the rotation in bits 2..3, 3 the
// block in memory) and its width and height (each byte x 4 dots, 0 the picture's own); the
// rest is the file, or the block. A block has no length: the caller vouches for its header,
// so a block whose header claims more bytes than it holds is not passed on.
#include <vector>

#include "graphics/packed_bitmap.h"
#include "library_input.h"

using namespace winkova;

namespace {

// Whether the block holds every byte its header says it has (as a caller's block would).
bool header_honest(const std::vector<uint8_t>& block) {
  if (block.size() < kInfoHeaderSize) return false;
  const InfoHeader h = read_info_header(block.data());
  if (h.header_size < kInfoHeaderSize || !info_header_sane(h)) return false;
  const uint64_t masks = h.compression == kBitfields ? 12 : 0;
  const uint64_t table = (h.header_size == kInfoHeaderSize ? masks : 0) + 4 * colour_count(h);
  return std::max(h.header_size + table + pixel_array_bytes(h), kInfoHeaderSize + masks) <=
         block.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int call = data[0] & 3, rotation = (data[0] >> 2) & 3;
  const int width = data[1] * 4, height = data[2] * 4;
  fuzz::start_input();
  if (call == 3) {
    std::vector<uint8_t> block(data + 3, data + size);  // exactly as long as the input
    if (header_honest(block)) K_Get_Graphic_ColorBMP_Mem(0, 0, width, height, "P", block.data());
    return 0;
  }
  const std::string path =
      fuzz::write_temp_file("picture.bmp", {reinterpret_cast<const char*>(data) + 3, size - 3});
  if (call == 0)
    K_Get_Graphic_ColorBMP(0, 0, path.c_str());
  else
    K_Get_Graphic_ColorBMPEx(0, 0, width, height, rotation, "P", path.c_str());
  return 0;
}
