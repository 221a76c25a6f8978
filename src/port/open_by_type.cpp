// Opening a connection by port type, and by the number of a USB or network printer.
#include <array>
#include <cstring>
#include <string>

#include "core/printer_connection.h"
#include "core/state.h"
#include "port/port.h"
#include "port/printer_numbers.h"
#include "winkova.h"

using namespace winkova;

namespace {

// How a port type reaches its connection.
enum class OpenBy {
  kKind,        // PortOpen(kind, filename)
  kNumber,      // PortOpenNumber(nPort): a parallel port by number
  kCallerKind,  // PortOpen(nPort, filename): the port library's kind given by the caller
};

struct PortType {
  int32_t selection;  // stored for the job writes: 1 gives write mode flag 1, 4 gives 0
  OpenBy open_by;
  int kind;  // for OpenBy::kKind
};

// Indexed by nPortType.
constexpr std::array<PortType, 7> kPortTypes{{
    {1, OpenBy::kKind, KOVAPORT_KIND_DEVICE},
    {1, OpenBy::kNumber, 0},
    {4, OpenBy::kCallerKind, 0},
    {1, OpenBy::kKind, KOVAPORT_KIND_FILE},
    {1, OpenBy::kKind, KOVAPORT_KIND_USB},
    {1, OpenBy::kKind, KOVAPORT_KIND_NETWORK},
    {1, OpenBy::kKind, KOVAPORT_KIND_QUEUE},
}};
constexpr int kUsbPortType = 4;
constexpr int kNetworkPortType = 5;

const PortType* port_type(int nPortType) {
  if (nPortType < 0 || static_cast<size_t>(nPortType) >= kPortTypes.size()) return nullptr;
  return &kPortTypes[static_cast<size_t>(nPortType)];
}

int open_port(const PortType& type, int nPort, const char* filename) {
  switch (type.open_by) {
    case OpenBy::kKind:
      return port().open(type.kind, filename);
    case OpenBy::kNumber:
      return port().open_number(nPort);
    case OpenBy::kCallerKind:
      return port().open(nPort, filename);
  }
  return KOVAPORT_E_UNSUPPORTED_KIND;
}

// The port library's address area for one network printer.
constexpr int kAddressArea = 20;

// The text by which the port reaches network printer `index`. Most addresses fit the 20-byte
// area; a longer one (an IPv6 address with its port, a long host name) is fetched again whole,
// since a cut address would reach another host or none.
std::string network_address(int index) {
  char area[kAddressArea] = {};
  const int length = port().net_address(index, area, kAddressArea);
  area[kAddressArea - 1] = '\0';
  if (length < kAddressArea) return area;
  std::string whole(static_cast<size_t>(length) + 1, '\0');
  port().net_address(index, whole.data(), length + 1);
  whole.resize(std::strlen(whole.c_str()));
  return whole;
}

}  // namespace

int K_CreatePort(int nPortType, int nPort, const char* filename) noexcept {
  const Call call("K_CreatePort",
                  {{"nPortType", nPortType}, {"nPort", nPort}, {"filename", filename}});
  return call.run([&] {
    connection_reset();
    if (const int r = prime_for_connection(call); r != 0) return r;
    hand_timeouts_to_port();
    const PortType* type = port_type(nPortType);
    // A type without a connection opens nothing and keeps the selection. It ends as a failed
    // open of a kind the port does not know ends: no connection left open, the port's code,
    // so that no caller takes it for an open port and no job goes to an earlier printer.
    if (!type) {
      port().close();
      return finish_open(call, KOVAPORT_E_UNSUPPORTED_KIND);
    }
    state().selection = type->selection;
    return finish_open(call, open_port(*type, nPort, filename));
  });
}

int K_CreateUSBPort(int nPort) noexcept {
  const Call call("K_CreateUSBPort", {{"nPort", nPort}});
  return call.run([&] {
    if (!is_counted(nPort, state().usb_device_count)) return kUsbNumberOutOfRange;
    return K_CreatePort(kUsbPortType, 0, std::to_string(nPort).c_str());
  });
}

int K_CreateNetPort(int nPort) noexcept {
  const Call call("K_CreateNetPort", {{"nPort", nPort}});
  return call.run([&] {
    if (!is_counted(nPort, state().net_printer_count)) return kNetNumberOutOfRange;
    return K_CreatePort(kNetworkPortType, 0, network_address(port_index(nPort)).c_str());
  });
}
