#include "platform/barcode_library.h"

#include <zint.h>

#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "system_library.h"

namespace winkova::platform {
namespace {

kovaport::SystemLibrary& zint_library() {
  static kovaport::SystemLibrary library(WINKOVA_ZINT_SONAME, "barcode data checks");
  return library;
}

struct ZintCalls {
  KOVAPORT_LIBRARY_CALL(zint_library(), ZBarcode_Create);
  KOVAPORT_LIBRARY_CALL(zint_library(), ZBarcode_Delete);
  KOVAPORT_LIBRARY_CALL(zint_library(), ZBarcode_Encode);
};

// The calls, libzint opened on the first use; null while it cannot be had (tried again each
// time, as the font engine does).
const ZintCalls* zint() {
  static const ZintCalls* calls = nullptr;
  static std::mutex mutex;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!calls) {
    try {
      calls = new ZintCalls;
    } catch (const std::runtime_error&) {  // libzint is not installed
      return nullptr;
    }
  }
  return calls;
}

}  // namespace

std::optional<std::string> barcode_refusal(const kovapreview::ZintRequest& request) {
  const ZintCalls* calls = zint();
  if (!calls) return std::nullopt;
  const auto remove = [calls](zint_symbol* s) { calls->ZBarcode_Delete(s); };
  const std::unique_ptr<zint_symbol, decltype(remove)> symbol(calls->ZBarcode_Create(), remove);
  if (!symbol) throw std::bad_alloc();
  symbol->symbology = request.symbology;
  symbol->input_mode = request.input_mode;
  symbol->option_2 = request.option_2;
  const int result = calls->ZBarcode_Encode(
      symbol.get(), reinterpret_cast<const unsigned char*>(request.data.data()),
      static_cast<int>(request.data.size()));
  if (result < ZINT_ERROR) return std::nullopt;
  return std::string(symbol->errtxt[0] ? symbol->errtxt : "not encodable");
}

}  // namespace winkova::platform
