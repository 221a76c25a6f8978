// PCX files the caller already has: sent byte for byte under the file's name, placed, and
// stored graphics placed or deleted by name.
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "graphics/graphic_encoding.h"
#include "graphics/graphic_names.h"
#include "platform/files.h"
#include "winkova.h"

using namespace winkova;

namespace {

constexpr int kPcxArgument = KOVA_E_GET_PCX_ARGUMENT;
constexpr int kPcxOpenFailed = KOVA_E_GET_PCX_OPEN;
constexpr int kPcxNoMemory = KOVA_E_GET_PCX_MEMORY;
constexpr int kLoadArgument = KOVA_E_LOAD_PCX_ARGUMENT;
constexpr int kDeleteArgument = KOVA_E_DEL_PCX_ARGUMENT;

// The whole file, or none when it doesn't fit in memory or in a download's 32-bit length.
// A file that shrinks while it is read gives the bytes it still had.
std::optional<std::vector<uint8_t>> read_whole(std::FILE* file) {
  constexpr uint64_t kMaxBytes = std::numeric_limits<uint32_t>::max();
  const uint64_t expected = platform::file_size(file).value_or(0);
  if (expected > kMaxBytes) return std::nullopt;
  std::vector<uint8_t> bytes;
  try {
    bytes.reserve(static_cast<size_t>(expected));
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      if (bytes.size() + got > kMaxBytes) return std::nullopt;
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

int K_Get_Pcx(int x, int y, const char* filename) noexcept {
  const Call call("K_Get_Pcx", {{"x", x}, {"y", y}, {"filename", filename}});
  return call.run([&] {
    if (x < 0 || y < 0 || !filename) return call.fail(kPcxArgument, msg::kArgument);
    const platform::InputFile file = platform::open_to_read(filename);
    if (!file) return call.fail(kPcxOpenFailed, msg::kFileOpen);
    const std::optional<std::vector<uint8_t>> bytes = read_whole(file.get());
    if (!bytes) return call.fail(kPcxNoMemory, msg::kMemory);
    const std::string name = pcx_graphic_name(filename);
    queue_graphic_download(name, *bytes);
    place_graphic(x, y, name);
    return 0;
  });
}

int K_Load_Pcx(int x, int y, const char* pcxname) noexcept {
  const Call call("K_Load_Pcx", {{"x", x}, {"y", y}, {"pcxname", pcxname}});
  return call.run([&] {
    if (x < 0 || y < 0 || !pcxname || *pcxname == '\0')
      return call.fail(kLoadArgument, msg::kArgument);
    place_graphic(x, y, pcxname);
    return 0;
  });
}

int K_Del_Pcx(const char* pcxname) noexcept {
  const Call call("K_Del_Pcx", {{"pcxname", pcxname}});
  return call.run([&] {
    if (!pcxname || *pcxname == '\0') return call.fail(kDeleteArgument, msg::kArgument);
    append(state().output, Command("GK").quoted(pcxname).crlf().view());
    return 0;
  });
}
