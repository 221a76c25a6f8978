// On_ReadBMPFile: a BMP file read into one packed bitmap, every field checked against the
// bytes the file really holds before it is used.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/frame.h"
#include "core/messages.h"
#include "graphics/conversion.h"
#include "graphics/graphic_encoding.h"
#include "platform/files.h"

namespace winkova {
namespace {

constexpr uint32_t kFileHeaderSize = 14;

// A failed read of the file at `path`: its box names the file.
struct ReadFailure {
  const char* path;
  int operator()(int code, int message) const {
    warn(message, "On_ReadBMPFile()", path ? path : "(NULL)");
    return code;
  }
};

bool read_exactly(std::FILE* file, uint8_t* into, size_t count) {
  return count == 0 || std::fread(into, 1, count, file) == count;
}

// The unscaled, unturned picture is read this many bytes of rows at a time (at least a row),
// each chunk straight into the 1-bit graphic: the pixel array is never held whole.
constexpr size_t kChunkBytes = size_t{1} << 20;

// The colour table and the rows behind the 40 header bytes in `packed`, streamed into the
// 1-bit graphic and encoded, with the codes the whole read would give.
int stream_rows(std::FILE* file, std::vector<uint8_t>& packed, const InfoHeader& header,
                uint32_t table, uint32_t pixel_offset, const ReadFailure& fail) {
  const size_t stride = static_cast<size_t>(row_bytes(header));
  const uint32_t rows = header.rows();
  const size_t rows_per_chunk = std::max<size_t>(1, kChunkBytes / stride);
  std::unique_ptr<uint8_t[]> chunk;
  std::optional<platform::MonoGraphic> graphic;
  try {
    packed.resize(kInfoHeaderSize + table);
    chunk.reset(new uint8_t[rows_per_chunk * stride]);
    graphic = platform::MonoGraphic::white(header.width, static_cast<int>(rows));
  } catch (const std::bad_alloc&) {
    return fail(kBmpPixelMemory, msg::kMemory);
  }
  if (!read_exactly(file, packed.data() + kInfoHeaderSize, table)) {
    return fail(kBmpColourTableShort, msg::kBmpRead);
  }
  if (pixel_offset != 0 && std::fseek(file, pixel_offset, SEEK_SET) != 0) {
    return fail(kBmpOffsetUnreachable, msg::kBmpRead);
  }
  if (const int r = check_drawing_context("On_ConvertToMonoBmp()"); r != 0) return r;
  MonoRows reader(packed_header_at(packed.data(), header));
  for (uint32_t i = 0; i < rows;) {
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(rows_per_chunk, rows - i));
    if (!read_exactly(file, chunk.get(), n * stride)) return fail(kBmpPixelsShort, msg::kBmpRead);
    for (uint32_t k = 0; k < n; ++k) reader.put(i + k, chunk.get() + k * stride, *graphic);
    i += n;
  }
  return encode_graphic(*graphic);
}

}  // namespace

int On_ReadBMPFile(const char* path, int width, int height, int rotation) {
  const ReadFailure fail{path};
  platform::InputFile file = platform::open_to_read(path);
  if (!file) return fail(kBmpOpenFailed, msg::kBmpOpen);
  // A regular file (open_to_read takes nothing else): its size bounds every read below.
  const std::optional<uint64_t> size = platform::file_size(file.get());
  if (!size) return fail(kBmpOpenFailed, msg::kBmpOpen);
  const uint64_t file_size = *size;

  uint8_t file_header[kFileHeaderSize];
  if (!read_exactly(file.get(), file_header, kFileHeaderSize)) {
    return fail(kBmpFileHeaderShort, msg::kBmpRead);
  }
  const bool reserved_zero =
      file_header[6] == 0 && file_header[7] == 0 && file_header[8] == 0 && file_header[9] == 0;
  if (file_header[0] != 'B' || file_header[1] != 'M' || !reserved_zero) {
    return fail(kBmpNotRecognised, msg::kBmpFormat);
  }
  const uint32_t pixel_offset = get32(file_header + 10);

  std::vector<uint8_t> packed;
  try {
    packed.resize(kInfoHeaderSize);
  } catch (const std::bad_alloc&) {
    return fail(kBmpHeaderMemory, msg::kMemory);
  }
  if (!read_exactly(file.get(), packed.data(), kInfoHeaderSize)) {
    return fail(kBmpInfoHeaderShort, msg::kBmpRead);
  }
  InfoHeader header = read_info_header(packed.data());
  if (header.header_size != kInfoHeaderSize) return fail(kBmpOs2Header, msg::kBmpOs2);
  if (!info_header_sane(header)) return fail(kBmpNotRecognised, msg::kBmpFormat);

  const uint32_t table = colour_table_bytes(header);
  const uint64_t table_end = kFileHeaderSize + kInfoHeaderSize + table;
  const uint64_t pixels_start = pixel_offset != 0 ? pixel_offset : table_end;
  // Reads that the file's size says must fall short fail here, before anything is allocated
  // for them, with the code of the first of them in reading order.
  if (table_end > file_size) return fail(kBmpColourTableShort, msg::kBmpRead);
  if (pixel_offset > file_size) return fail(kBmpOffsetUnreachable, msg::kBmpRead);
  // Run-length data of unstated length runs to the end of the file.
  if (header.compressed() && header.image_size == 0) {
    if (pixels_start >= file_size) return fail(kBmpPixelsShort, msg::kBmpRead);
    header.image_size =
        static_cast<uint32_t>(std::min<uint64_t>(file_size - pixels_start, UINT32_MAX));
  }
  const uint64_t pixels = pixel_array_bytes(header);
  if (pixels_start + pixels > file_size) return fail(kBmpPixelsShort, msg::kBmpRead);
  if (reads_straight(header, width, height, rotation)) {
    return stream_rows(file.get(), packed, header, table, pixel_offset, fail);
  }
  // Every byte behind the header is read into: the block need not be cleared first.
  const size_t total = kInfoHeaderSize + table + static_cast<size_t>(pixels);
  std::unique_ptr<uint8_t[]> whole;
  try {
    whole.reset(new uint8_t[total]);
  } catch (const std::bad_alloc&) {
    return fail(kBmpPixelMemory, msg::kMemory);
  }
  std::memcpy(whole.get(), packed.data(), kInfoHeaderSize);
  if (!read_exactly(file.get(), whole.get() + kInfoHeaderSize, table)) {
    return fail(kBmpColourTableShort, msg::kBmpRead);
  }
  if (pixel_offset != 0 && std::fseek(file.get(), pixel_offset, SEEK_SET) != 0) {
    return fail(kBmpOffsetUnreachable, msg::kBmpRead);
  }
  if (!read_exactly(file.get(), whole.get() + kInfoHeaderSize + table,
                    static_cast<size_t>(pixels))) {
    return fail(kBmpPixelsShort, msg::kBmpRead);
  }
  file.reset();
  return On_ConvertToMonoBmp(packed_bitmap_at(whole.get(), header), width, height, rotation);
}

}  // namespace winkova
