// The USB and network printer lists: counting them, their names, one USB printer's details.
#include <climits>

#include "core/frame.h"
#include "core/state.h"
#include "port/port.h"
#include "port/printer_numbers.h"
#include "winkova.h"

using namespace winkova;

namespace {

using TextOperation = int (Port::*)(int index, char* buffer, int size);

// What tells the USB family from the network family.
struct PrinterFamily {
  int (Port::*count)();
  TextOperation name;
  int32_t LibraryState::*counted;
  int no_list;  // K_EnumUSB's or K_EnumNetPrinter's code for an empty list or no buffer
};

constexpr PrinterFamily kUsb{&Port::usb_count, &Port::usb_name, &LibraryState::usb_device_count,
                             KOVA_E_USB_LIST};
constexpr PrinterFamily kNetwork{&Port::net_count, &Port::net_name,
                                 &LibraryState::net_printer_count, KOVA_E_NET_LIST};

constexpr int kWholeList = -1;

// The length of a text of the port without its terminator.
int text_length(TextOperation text, int index) { return (port().*text)(index, nullptr, 0); }

// Counts the family's printers afresh: the count the open and information calls check
// numbers against, and the length of the name list.
int buffer_length(const PrinterFamily& family) {
  const int count = (port().*family.count)();
  state().*family.counted = count;
  if (count == 0) return 0;
  return text_length(family.name, kWholeList);
}

// The name list into `pbuf`, which holds the buffer length plus one byte by contract.
int enumerate(const PrinterFamily& family, char* pbuf) {
  const int n = text_length(family.name, kWholeList);
  if (n <= 0 || !pbuf) return family.no_list;
  (port().*family.name)(kWholeList, pbuf, n < INT_MAX ? n + 1 : INT_MAX);
  return 0;
}

// Fills `buffer` with text `index` when it fits in *length bytes with its terminator, and
// stores the text's length; otherwise neither changes, and the caller sees by the unchanged
// length that nothing was written.
void fill_if_fits(TextOperation text, int index, char* buffer, int32_t* length) {
  if (!length) return;
  const int n = text_length(text, index);
  if (n < 0 || n >= *length || !buffer) return;
  (port().*text)(index, buffer, *length);
  *length = n;
}

}  // namespace

int K_GetUSBBufferLen(void) noexcept {
  const Call call("K_GetUSBBufferLen", {});
  return call.run([&] { return buffer_length(kUsb); }, 0);
}

int K_EnumUSB(char* pbuf) noexcept {
  const Call call("K_EnumUSB", {LogArg::address("pbuf", pbuf)});
  return call.run([&] { return enumerate(kUsb, pbuf); });
}

int K_GetNetPrinterBufferLen(void) noexcept {
  const Call call("K_GetNetPrinterBufferLen", {});
  return call.run([&] { return buffer_length(kNetwork); }, 0);
}

int K_EnumNetPrinter(char* pbuf) noexcept {
  const Call call("K_EnumNetPrinter", {LogArg::address("pbuf", pbuf)});
  return call.run([&] { return enumerate(kNetwork, pbuf); });
}

int K_GetUSBDeviceInfo(int nPort, char* pDeviceName, int* pDeviceNameLen, char* pDevicePath,
                       int* pDevicePathLen) noexcept {
  const Call call("K_GetUSBDeviceInfo", {{"nPort", nPort},
                                         LogArg::address("pDeviceName", pDeviceName),
                                         LogArg::int_ptr("pDeviceNameLen", pDeviceNameLen),
                                         LogArg::address("pDevicePath", pDevicePath),
                                         LogArg::int_ptr("pDevicePathLen", pDevicePathLen)});
  return call.run([&] {
    if (!is_counted(nPort, state().usb_device_count)) return kUsbNumberOutOfRange;
    fill_if_fits(&Port::usb_name, port_index(nPort), pDeviceName, pDeviceNameLen);
    fill_if_fits(&Port::usb_path, port_index(nPort), pDevicePath, pDevicePathLen);
    return 0;
  });
}
