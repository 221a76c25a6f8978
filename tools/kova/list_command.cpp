// kova list: the USB and network printers the port library finds.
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

}  // namespace

int run_list(const std::vector<std::string>& args) {
  const Arguments a(args, {});
  if (!a.ok()) return usage_error("list", a.error());
  if (!a.operands().empty()) return usage_error("list", "takes no operands");
  K_Set_DebugDialog(0);  // an empty list is no error here
  const auto usb = names(K_GetUSBBufferLen, K_EnumUSB);
  std::cout << "USB printers:" << (usb.empty() ? " none\n" : "\n");
  for (size_t i = 0; i < usb.size(); ++i) std::cout << "  usb:" << i + 1 << "  " << usb[i] << "\n";
  const auto net = names(K_GetNetPrinterBufferLen, K_EnumNetPrinter);
  std::cout << "Network printers:" << (net.empty() ? " none\n" : "\n");
  for (size_t i = 0; i < net.size(); ++i) {
    // The address by which tcp:// reaches it, from the list the count above made.
    const int length = PortNetAddress(static_cast<int>(i), nullptr, 0);
    std::string address(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    if (length > 0) PortNetAddress(static_cast<int>(i), address.data(), length + 1);
    address.resize(static_cast<size_t>(std::max(length, 0)));
    std::cout << "  tcp://" << address << "  " << net[i] << "\n";
  }
  return kSuccess;
}

}  // namespace kova
