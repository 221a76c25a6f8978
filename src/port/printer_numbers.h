// Printer numbers of the USB and network lists: 1-based for callers, 0-based for the port.
#pragma once

#include <cstdint>

#include "winkova.h"

namespace winkova {

inline constexpr int kUsbNumberOutOfRange = KOVA_E_USB_NUMBER;
inline constexpr int kNetNumberOutOfRange = KOVA_E_NET_NUMBER;

// A number names a printer of the list that the family's last buffer-length call counted.
inline bool is_counted(int number, int32_t count) { return number >= 1 && number <= count; }

// The port library's index of printer `number`.
inline int port_index(int number) { return number - 1; }

}  // namespace winkova
