// Feeds IEEE 1284 device IDs, as a USB printer reports them, to the port library's reader of
// the manufacturer and model that name the printer.
#include <cstdint>
#include <string_view>

#include "usb_enumeration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kovaport::name_from_device_id({reinterpret_cast<const char*>(data), size});
  return 0;
}
