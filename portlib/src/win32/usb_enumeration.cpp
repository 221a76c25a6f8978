// USB printers through SetupAPI: the interfaces of the USB printer class, each named from the
// IEEE 1284 device ID that its printer reports.
#include "usb_enumeration.h"

// windows.h before the headers that build on it
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <setupapi.h>
#include <usbprint.h>
// clang-format on

#include <memory>

#include "usb_devices.h"

namespace kovaport {
namespace {

// Device IDs are short; a longer answer is cut here.
constexpr DWORD kMaxDeviceId = 4096;

// The list is handed out by reference, so that what set_usb_devices stores is what
// usb_printer_devices finds. It starts out empty, which selects the system's list.
std::function<std::vector<UsbDevice>()>& listing() {
  static std::function<std::vector<UsbDevice>()> list;
  return list;
}

// The printer's IEEE 1284 device ID: two bytes of length (big-endian, themselves included),
// then the text. Empty when the device does not answer.
std::string device_id_of(const std::string& path) {
  const HANDLE device =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  // A printer that cannot be opened is still listed: its empty ID makes enumerate_usb_printers
  // fall back to the description.
  if (device == INVALID_HANDLE_VALUE) return {};
  std::string answer(kMaxDeviceId, '\0');
  DWORD got = 0;
  const BOOL ok = DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, answer.data(),
                                  kMaxDeviceId, &got, nullptr);
  CloseHandle(device);
  if (!ok || got < 2) return {};
  // The smaller of the two lengths counts, so a device that claims more than it sent is not read
  // past its answer. Bytes 0x01 0x02 claim 258; if only 100 arrived, the text is the 98 bytes
  // after the prefix.
  const size_t length = std::min<size_t>(
      got, (static_cast<unsigned char>(answer[0]) << 8) | static_cast<unsigned char>(answer[1]));
  return length > 2 ? answer.substr(2, length - 2) : std::string();
}

// The friendly name goes first and the device description stands in when there is none. One byte
// of the zeroed buffer is held back from each call, so the text stays terminated.
std::string description_of(HDEVINFO devices, SP_DEVINFO_DATA& device) {
  char text[256] = {};
  if (SetupDiGetDeviceRegistryPropertyA(devices, &device, SPDRP_FRIENDLYNAME, nullptr,
                                        reinterpret_cast<BYTE*>(text), sizeof text - 1, nullptr) ||
      SetupDiGetDeviceRegistryPropertyA(devices, &device, SPDRP_DEVICEDESC, nullptr,
                                        reinterpret_cast<BYTE*>(text), sizeof text - 1, nullptr)) {
    return text;
  }
  return {};
}

std::vector<UsbDevice> system_devices() {
  std::vector<UsbDevice> found;
  const HDEVINFO devices = SetupDiGetClassDevsA(&GUID_DEVINTERFACE_USBPRINT, nullptr, nullptr,
                                                DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (devices == INVALID_HANDLE_VALUE) return found;
  SP_DEVICE_INTERFACE_DATA printer{};
  printer.cbSize = sizeof printer;
  for (DWORD index = 0;
       SetupDiEnumDeviceInterfaces(devices, nullptr, &GUID_DEVINTERFACE_USBPRINT, index, &printer);
       ++index) {
    DWORD size = 0;
    // This call has no buffer and is expected to fail; it is made for the size it reports. The
    // size varies with the length of the path.
    SetupDiGetDeviceInterfaceDetailA(devices, &printer, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) continue;
    std::unique_ptr<char[]> storage(new char[size]);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(storage.get());
    // SetupAPI wants the size of the fixed structure here, not the size of the allocation, and
    // refuses the call otherwise.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    // The same call fills in the device record, which description_of needs to look up the
    // properties. An interface that fails here is skipped and the enumeration goes on.
    if (!SetupDiGetDeviceInterfaceDetailA(devices, &printer, detail, size, nullptr, &device)) {
      continue;
    }
    const std::string path = detail->DevicePath;
    found.push_back({path, device_id_of(path), description_of(devices, device)});
  }
  // The list has to outlive the loop, because description_of still reads from it.
  SetupDiDestroyDeviceInfoList(devices);
  return found;
}

}  // namespace

std::vector<UsbDevice> usb_printer_devices() { return listing() ? listing()() : system_devices(); }

std::vector<UsbPrinter> enumerate_usb_printers() {
  std::vector<UsbPrinter> printers;
  for (const UsbDevice& device : usb_printer_devices()) {
    std::string name = name_from_device_id(device.device_id);
    if (name.empty()) name = plain_line(device.description);
    // The number is the place in the result, counting named printers too: after two named ones, a
    // nameless third becomes "USB printer 3".
    if (name.empty()) name = "USB printer " + std::to_string(printers.size() + 1);
    printers.push_back({name, device.path, serial_from_device_id(device.device_id)});
  }
  return printers;
}

namespace testing {
void set_usb_devices(std::function<std::vector<UsbDevice>()> list) { listing() = std::move(list); }
}  // namespace testing

}  // namespace kovaport
