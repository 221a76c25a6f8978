// Pictures the caller has, put on the label as graphics: BMP files, packed bitmaps in memory
// and bitmap handles, each converted, downloaded under a name and placed.
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "graphics/conversion.h"
#include "graphics/graphic_encoding.h"
#include "graphics/graphic_names.h"
#include "winkova.h"

using namespace winkova;

namespace {

constexpr int kDownloadArgument = KOVA_E_BMP_ARGUMENT;
constexpr int kMemoryArgument = KOVA_E_BMP_MEM_ARGUMENT;
constexpr int kBmpSaveArgument = KOVA_E_BMP_SAVE_ARGUMENT;
// Headers longer than 40 bytes (the later forms) are read for their first 40; this bounds
// where the colour table may start.
constexpr uint32_t kMaxMemoryHeaderSize = 1024;

// The checks of the downloads that take a size, a rotation and a name (the rotation is
// compared as unsigned, so negative values fail).
bool sized_download_valid(int x, int y, int nWidth, int nHeight, int rotate, const char* id_name) {
  return x >= 0 && y >= 0 && nWidth >= 0 && nHeight >= 0 && static_cast<unsigned>(rotate) <= 3 &&
         id_name && *id_name != '\0';
}

// The last steps of every download: a failed conversion's code passed on, or the graphic
// downloaded and placed.
int download_converted(int converted, int x, int y, std::string_view name) {
  if (converted != 0) return converted;
  download_and_place(x, y, name);
  return 0;
}

}  // namespace

int K_Get_Graphic_ColorBMP(int x, int y, const char* filename) noexcept {
  const Call call("K_Get_Graphic_ColorBMP", {{"x", x}, {"y", y}, {"filename", filename}});
  return call.run([&] {
    if (x < 0 || y < 0 || !filename) return call.fail(kDownloadArgument, msg::kArgument);
    const std::string name = bmp_graphic_name(filename);
    return download_converted(On_ReadBMPFile(filename, 0, 0, 0), x, y, name);
  });
}

int K_Get_Graphic_ColorBMPEx(int x, int y, int nWidth, int nHeight, int rotate, const char* id_name,
                             const char* filename) noexcept {
  const Call call("K_Get_Graphic_ColorBMPEx", {{"x", x},
                                               {"y", y},
                                               {"nWidth", nWidth},
                                               {"nHeight", nHeight},
                                               {"rotate", rotate},
                                               {"id_name", id_name},
                                               {"filename", filename}});
  return call.run([&] {
    if (!sized_download_valid(x, y, nWidth, nHeight, rotate, id_name) || !filename)
      return call.fail(kDownloadArgument, msg::kArgument);
    return download_converted(On_ReadBMPFile(filename, nWidth, nHeight, rotate), x, y, id_name);
  });
}

int K_Get_Graphic_ColorBMP_HBitmap(int x, int y, int nWidth, int nHeight, int rotate,
                                   const char* id_name, HBITMAP bitmap) noexcept {
  const Call call("K_Get_Graphic_ColorBMP_HBitmap", {{"x", x},
                                                     {"y", y},
                                                     {"nWidth", nWidth},
                                                     {"nHeight", nHeight},
                                                     {"rotate", rotate},
                                                     {"id_name", id_name}});
  return call.run([&] {
    if (!sized_download_valid(x, y, nWidth, nHeight, rotate, id_name) || !bitmap)
      return call.fail(kDownloadArgument, msg::kArgument);
    return download_converted(On_ConvertHBitmapToMonoBmp(bitmap, nWidth, nHeight, rotate), x, y,
                              id_name);
  });
}

int K_Get_Graphic_ColorBMP_Mem(int x, int y, int nWidth, int nHeight, const char* id_name,
                               unsigned char* data) noexcept {
  const Call call = Call::unlogged("K_Get_Graphic_ColorBMP_Mem");
  return call.run([&] {
    if (x < 0 || y < 0 || nWidth < 0 || nHeight < 0 || !id_name || !data) {
      return call.fail(kMemoryArgument, msg::kArgument);
    }
    // A block in memory has no length: its header must at least describe a sane picture.
    const InfoHeader header = read_info_header(data);
    if (header.header_size < kInfoHeaderSize || header.header_size > kMaxMemoryHeaderSize ||
        !info_header_sane(header) || (header.compressed() && header.image_size == 0)) {
      return call.fail(kMemoryArgument, msg::kArgument);
    }
    return download_converted(
        On_ConvertToMonoBmp(packed_bitmap_at(data, header), nWidth, nHeight, 0), x, y, id_name);
  });
}

int K_Set_BMPSave(int nSave, const char* pstrBMPFName) noexcept {
  const Call call("K_Set_BMPSave", {{"nSave", nSave}, {"pstrBMPFName", pstrBMPFName}});
  return call.run([&] {
    if (static_cast<unsigned>(nSave) > 1 || !pstrBMPFName || *pstrBMPFName == '\0') {
      return call.fail_always(kBmpSaveArgument, msg::kArgument);
    }
    LibraryState& s = state();
    s.bmp_save_path = pstrBMPFName;  // a copy: the caller's string may go away
    s.bmp_save = nSave;
    return 0;
  });
}
