// kova list: the USB and network printers the port library finds, and the print service's
// queues: each as the destination that reaches it.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "kovaport.h"
#include "system_lists.h"
#include "winkova.h"

namespace kova {
namespace {

// A name list of the library: its length first, then the names separated by line feeds.
std::vector<std::string> names(int (*length)(), int (*list)(char*)) {
  const int n = length();
  if (n <= 0) return {};
  std::string buffer(static_cast<size_t>(n) + 1, '\0');
  if (list(buffer.data()) != 0) return {};
  buffer.resize(static_cast<size_t>(n));
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= buffer.size()) {
    const size_t lf = buffer.find('\n', start);
    const std::string name =
        buffer.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    if (!name.empty()) out.push_back(name);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return out;
}

// A text of the port library by index: its length first, then the text.
std::string port_text(int (*text)(int, char*, int), int index) {
  const int length = text(index, nullptr, 0);
  if (length <= 0) return "";
  std::string out(static_cast<size_t>(length) + 1, '\0');
  text(index, out.data(), length + 1);
  out.resize(static_cast<size_t>(length));
  return out;
}

void list_usb() {
  const auto usb = names(K_GetUSBBufferLen, K_EnumUSB);
  std::cout << "USB printers:" << (usb.empty() ? " none\n" : "\n");
  for (size_t i = 0; i < usb.size(); ++i) {
    const std::string serial = port_text(PortUSBSerial, static_cast<int>(i));
    std::cout << "  usb:" << i + 1 << "  " << usb[i]
              << (serial.empty() ? "" : "  usb:serial=" + serial) << "\n";
  }
}

void list_network() {
  if (const auto reason = dnssd_unavailable()) {
    std::cout << "Network printers: cannot browse (" << *reason << ")\n";
    return;
  }
  const auto net = names(K_GetNetPrinterBufferLen, K_EnumNetPrinter);
  std::cout << "Network printers:" << (net.empty() ? " none found by DNS-SD\n" : "\n");
  // The address by which tcp:// reaches each, from the list the count above made.
  for (size_t i = 0; i < net.size(); ++i)
    std::cout << "  tcp://" << port_text(PortNetAddress, static_cast<int>(i)) << "  " << net[i]
              << "\n";
}

void list_queues() {
  std::string error;
  const auto queues = print_queues(error);
  if (!queues) {
    std::cout << "Print queues: cannot ask the print service (" << error << ")\n";
    return;
  }
  std::cout << "Print queues:" << (queues->empty() ? " none\n" : "\n");
  for (const Queue& q : *queues)
    std::cout << "  queue:" << q.name << (q.is_default ? "  (default)" : "")
              << (q.info.empty() ? "" : "  " + q.info) << "\n";
}

}  // namespace

int run_list(const std::vector<std::string>& args) {
  const Arguments a(args, {});
  if (!a.ok()) return usage_error("list", a.error());
  if (!a.operands().empty()) return usage_error("list", "takes no operands");
  K_Set_DebugDialog(0);  // an empty list is no error here
  list_usb();
  list_network();
  list_queues();
  return kSuccess;
}

}  // namespace kova
