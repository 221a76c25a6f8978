#include "devices.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kovaport.h"
#include "stall_watch.h"

namespace kova_app {
namespace {

// Our device URIs are "kova-" and a destination of the port library's one grammar
// (PortParseDestination): kova-tcp://HOST[:PORT], kova-usb:serial=SERIAL, kova-usb:N,
// kova-serial:DEVICE?baud=N&..., kova-com:N, kova-dev:DEVICE, kova-lpt:N, kova-queue:NAME,
// kova-file:PATH. A scheme for each connection kind.
constexpr const char* kPrefix = "kova-";
struct Scheme {
  const char* name;
  pappl_devtype_t type;
  pappl_devlist_cb_t list;
};

// The destination text of a device URI, or null when it is not one of ours.
const char* destination_of(const char* uri) {
  return uri && !std::strncmp(uri, kPrefix, std::strlen(kPrefix)) ? uri + std::strlen(kPrefix)
                                                                  : nullptr;
}

// A device's own connection of the port library, selected for the calling thread while a
// callback uses it.
class Selected {
 public:
  explicit Selected(KovaPortConnection* c) : previous_(PortConnectionSelect(c)) {}
  ~Selected() { PortConnectionSelect(previous_); }

 private:
  KovaPortConnection* previous_;
};

// A device's data: its connection, and a serial line's rate (the time its bytes need).
struct Device {
  KovaPortConnection* connection;
  int line_baud;  // 0 for the kinds whose bytes leave at once
};

Device* device_of(pappl_device_t* device) {
  return static_cast<Device*>(papplDeviceGetData(device));
}

KovaPortConnection* connection_of(pappl_device_t* device) {
  const Device* d = device_of(device);
  return d ? d->connection : nullptr;
}

// The rate of a serial line's bytes: its own, or the port's usual 9600 baud.
int line_baud_of(const KovaPortDestination& d) {
  if (d.scheme != KOVAPORT_DEST_SERIAL) return 0;
  return d.serial && d.baud > 0 ? d.baud : 9600;
}

bool open_device(pappl_device_t* device, const char* uri, const char*) {
  const char* text = destination_of(uri);
  KovaPortDestination parsed;
  if (!text || PortParseDestination(text, &parsed) != 0) {
    papplDeviceError(device, "'%s' names no printer: %s", uri ? uri : "", text ? parsed.error : "");
    return false;
  }
  KovaPortConnection* connection = PortConnectionCreate();
  if (!connection) {
    papplDeviceError(device, "No memory for a connection.");
    return false;
  }
  int result;
  {
    const Selected selected(connection);
    PortErrorDialogOff();
    PortProcessDialogOff();
    PortSetTimeouts(0, 0, 1000, 5000, 30000);
    result = PortOpenDestination(text);
  }
  if (result != 0) {
    papplDeviceError(device, "Unable to open '%s': %s", uri, PortErrorText(result));
    PortConnectionDestroy(connection);
    return false;
  }
  papplDeviceSetData(device, new Device{connection, line_baud_of(parsed)});
  return true;
}

void close_device(pappl_device_t* device) {
  if (Device* d = device_of(device)) {
    PortConnectionDestroy(d->connection);
    delete d;
  }
  papplDeviceSetData(device, nullptr);
}

ssize_t write_device(pappl_device_t* device, const void* buffer, size_t bytes) {
  const Selected selected(connection_of(device));
  const auto count = static_cast<uint32_t>(bytes);
  WatchedWrite watched(bytes, device_of(device)->line_baud);
  const uint32_t written = PortWrite(1, count, buffer, 0);
  watched.end(written == count);
  if (written < count) {
    papplDeviceError(device, "The printer took %u of %u bytes: %s", written, count,
                     PortErrorText(PortLastError()));
    return -1;
  }
  return static_cast<ssize_t>(written);
}

ssize_t read_device(pappl_device_t* device, void* buffer, size_t bytes) {
  const Selected selected(connection_of(device));
  return PortRead(buffer, static_cast<int>(bytes > 65536 ? 65536 : bytes));
}

// What the connection's last failure says of the printer: offline when it cannot be reached.
pappl_preason_t device_status(pappl_device_t* device) {
  const Selected selected(connection_of(device));
  switch (PortLastError()) {
    case KOVAPORT_E_NOT_FOUND:
    case KOVAPORT_E_RESOLVE:
    case KOVAPORT_E_REFUSED:
    case KOVAPORT_E_TIMEOUT:
    case KOVAPORT_E_UNREACHABLE:
    case KOVAPORT_E_NOT_OPEN:
      return PAPPL_PREASON_OFFLINE;
    case 0:
      return PAPPL_PREASON_NONE;
    default:
      return PAPPL_PREASON_OTHER;
  }
}

std::string text_of(int (*get)(int, char*, int), int index) {
  const int length = get(index, nullptr, 0);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  get(index, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// USB printers by serial number (numbers shift as printers come and go), by number when one
// reports none.
bool list_usb(pappl_device_cb_t cb, void* data, pappl_deverror_cb_t, void*) {
  const int count = PortUSBCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = text_of(PortUSBName, i), serial = text_of(PortUSBSerial, i);
    const std::string uri =
        serial.empty() ? "kova-usb:" + std::to_string(i + 1) : "kova-usb:serial=" + serial;
    const size_t space = name.find(' ');
    const std::string id = "MFG:" + name.substr(0, space) +
                           ";MDL:" + (space == std::string::npos ? name : name.substr(space + 1)) +
                           ";" + (serial.empty() ? "" : "SN:" + serial + ";");
    if (cb(name.c_str(), uri.c_str(), id.c_str(), data)) return true;
  }
  return false;
}

// Network printers found by DNS-SD through the port library (none, and no failure, where no
// DNS-SD daemon runs).
bool list_network(pappl_device_cb_t cb, void* data, pappl_deverror_cb_t, void*) {
  const int count = PortNetCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = text_of(PortNetName, i), address = text_of(PortNetAddress, i);
    if (address.empty() || address[0] == '#') continue;
    const std::string uri = "kova-tcp://" + address;
    if (cb(name.c_str(), uri.c_str(), "", data)) return true;
  }
  return false;
}

// The print service's queues.
bool list_queues(pappl_device_cb_t cb, void* data, pappl_deverror_cb_t, void*) {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  bool stop = false;
  for (int i = 0; i < count && !stop; ++i) {
    if (dests[i].instance) continue;
    const std::string uri = std::string("kova-queue:") + dests[i].name;
    const std::string info = std::string("Print queue ") + dests[i].name;
    stop = cb(info.c_str(), uri.c_str(), "", data);
  }
  cupsFreeDests(count, dests);
  return stop;
}

const Scheme kSchemes[] = {
    {"kova-tcp", PAPPL_DEVTYPE_CUSTOM_NETWORK, list_network},
    {"kova-usb", PAPPL_DEVTYPE_CUSTOM_LOCAL, list_usb},
    {"kova-serial", PAPPL_DEVTYPE_CUSTOM_LOCAL, nullptr},
    {"kova-com", PAPPL_DEVTYPE_CUSTOM_LOCAL, nullptr},
    {"kova-dev", PAPPL_DEVTYPE_CUSTOM_LOCAL, nullptr},
    {"kova-lpt", PAPPL_DEVTYPE_CUSTOM_LOCAL, nullptr},
    {"kova-queue", PAPPL_DEVTYPE_CUSTOM_NETWORK, list_queues},
    {"kova-file", PAPPL_DEVTYPE_FILE, nullptr},
};

bool print_device(const char* info, const char* uri, const char* id, void*) {
  std::printf("%s\n    %s\n    %s\n", uri, info, id ? id : "");
  return false;
}

void report_error(const char* message, void*) { std::fprintf(stderr, "devices: %s\n", message); }

}  // namespace

void add_device_schemes() {
  // Asking about a URI other than a file first registers PAPPL's own schemes, which
  // registering ours first would hide.
  papplDeviceIsSupported("socket://localhost:9100");
  for (const Scheme& s : kSchemes)
    papplDeviceAddScheme(s.name, s.type, s.list, open_device, close_device, read_device,
                         write_device, device_status, nullptr);
}

int devices_command(const char*, int, cups_option_t*, int, char**, void*) {
  // PAPPL's own DNS-SD browse aborts the process where no DNS-SD daemon runs: the local kinds,
  // raw sockets and our schemes, whose network list asks the daemon through the port library.
  const auto types = static_cast<pappl_devtype_t>(PAPPL_DEVTYPE_LOCAL | PAPPL_DEVTYPE_SOCKET |
                                                  PAPPL_DEVTYPE_CUSTOM_NETWORK);
  papplDeviceList(types, print_device, nullptr, report_error, nullptr);
  return 0;
}

}  // namespace kova_app
