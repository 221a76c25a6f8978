// libzint's own check of barcode data, for the validation of barcodes (KovaSetValidation).
// Each OS folder's barcode_library.cpp defines it: on Linux libzint is opened by its SONAME
// when the first barcode is checked; Windows has no libzint, and its barcode data goes
// unchecked.
#pragma once

#include <optional>
#include <string>

#include "preview/element_rules.h"

namespace winkova::platform {

// libzint's reason for refusing the request's data; nothing when libzint encodes it, or when
// no libzint can be had (then the data is not checked).
std::optional<std::string> barcode_refusal(const kovapreview::ZintRequest& request);

}  // namespace winkova::platform
