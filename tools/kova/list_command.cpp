// kova list: the USB and network printers and the print service's queues that the port library
// finds, each as the destination that reaches it.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "kovaport.h"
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

// A text of the port library: its length first, then the text.
template <typename Text>
std::string port_text(Text text) {
  const int length = text(nullptr, 0);
  if (length <= 0) return "";
  std::string out(static_cast<size_t>(length) + 1, '\0');
  text(out.data(), length + 1);
  out.resize(static_cast<size_t>(length));
  return out;
}

// A text of the port library by index.
std::string port_text(int (*text)(int, char*, int), int index) {
  return port_text([&](char* buffer, int size) { return text(index, buffer, size); });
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
  const auto net = names(K_GetNetPrinterBufferLen, K_EnumNetPrinter);
  if (const std::string reason = port_text(PortNetProblem); !reason.empty()) {
    std::cout << "Network printers: cannot browse (" << reason << ")\n";
    return;
  }
  std::cout << "Network printers:" << (net.empty() ? " none found by DNS-SD\n" : "\n");
  // The address by which tcp:// reaches each, from the list the count above made.
  for (size_t i = 0; i < net.size(); ++i)
    std::cout << "  tcp://" << port_text(PortNetAddress, static_cast<int>(i)) << "  " << net[i]
              << "\n";
}

void list_queues() {
  const int n = PortQueueCount();
  if (n < 0) {
    std::cout << "Print queues: cannot ask the print service (" << port_text(PortQueueProblem)
              << ")\n";
    return;
  }
  std::cout << "Print queues:" << (n == 0 ? " none\n" : "\n");
  const int default_queue = PortQueueDefault();
  for (int i = 0; i < n; ++i) {
    const std::string info = port_text(PortQueueInfo, i);
    std::cout << "  queue:" << port_text(PortQueueName, i)
              << (i == default_queue ? "  (default)" : "") << (info.empty() ? "" : "  " + info)
              << "\n";
  }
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
