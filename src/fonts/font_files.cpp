// A program's own font files: their faces join the installed fonts that host-font text is drawn
// in, named by the family name read from the file.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/frame.h"
#include "core/messages.h"
#include "fonts/font_family.h"
#include "platform/files.h"
#include "platform/font_engine.h"
#include "platform/text_decoding.h"
#include "winkova.h"

namespace winkova {
namespace {

constexpr std::string_view kTitle = "KovaAddFontFile()";

int failed(int code, int message) {
  warn(message, kTitle);
  return code;
}

// Reads at an offset of the open file; offsets beyond what the C library seeks to are refused.
bool read_at(std::FILE* file, uint64_t offset, std::span<uint8_t> out) {
  if (offset > 0x7FFFFFFF) return false;
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, out.size(), file) == out.size();
}

int add_font_file(const char* path, char* family, int family_size) {
  if (!path || !*path || family_size < 0 || (!family && family_size > 0))
    return failed(KOVA_E_FONT_FILE_ARGUMENT, msg::kArgument);
  const platform::InputFile file = platform::open_to_read(path);
  const std::optional<uint64_t> size = file ? platform::file_size(file.get()) : std::nullopt;
  if (!size) return failed(KOVA_E_FONT_FILE_OPEN, msg::kFileOpen);
  bool read_failed = false;
  const std::optional<std::u32string> name =
      fonts::read_family_name(*size, [&](uint64_t offset, std::span<uint8_t> out) {
        const bool read = read_at(file.get(), offset, out);
        read_failed = read_failed || (!read && std::ferror(file.get()));
        return read;
      });
  if (read_failed) return failed(KOVA_E_FONT_FILE_OPEN, msg::kFileOpen);
  if (!name) return failed(KOVA_E_FONT_FILE_FORMAT, msg::kFontFile);

  // The name as a face name: the program's 8-bit text that reads back as it, and short enough
  // for a font description's face name.
  const std::optional<std::string> face = platform::encode_8bit(*name);
  if (!face || face->empty() || face->size() > LF_FACESIZE - 1 ||
      face->find('\0') != std::string::npos || platform::decode_8bit(*face) != *name)
    return failed(KOVA_E_FONT_FILE_NAME, msg::kFontFile);
  if (family && face->size() >= static_cast<size_t>(family_size))
    return failed(KOVA_E_FONT_FILE_ARGUMENT, msg::kArgument);

  if (!platform::add_font_file(path)) return failed(KOVA_E_FONT_FILE_FORMAT, msg::kFontFile);
  if (family) std::memcpy(family, face->c_str(), face->size() + 1);
  return KOVA_OK;
}

}  // namespace
}  // namespace winkova

int KovaAddFontFile(const char* path, char* family, int family_size) noexcept {
  try {
    return winkova::add_font_file(path, family, family_size);
  } catch (const std::bad_alloc&) {
    return winkova::failed(KOVA_E_FONT_FILE_OPEN, winkova::msg::kMemory);
  } catch (...) {
    return winkova::failed(KOVA_E_FONT_FILE_FORMAT, winkova::msg::kFontFile);
  }
}
