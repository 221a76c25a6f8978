#include "platform/barcode_library.h"

namespace winkova::platform {

// Windows has no libzint: barcode data is not checked there.
std::optional<std::string> barcode_refusal(const kovapreview::ZintRequest&) { return std::nullopt; }

}  // namespace winkova::platform
