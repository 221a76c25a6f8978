// kova barcodes: the barcode types the printer knows, each with its type code, from the
// preview's table (the one that draws them).
#include <iostream>
#include <string>

#include "cli.h"
#include "preview/barcode.h"

namespace kova {

int run_barcodes(const std::vector<std::string>& args) {
  const Arguments a(args, {});
  if (!a.ok()) return usage_error("barcodes", a.error());
  if (!a.operands().empty()) return usage_error("barcodes", "takes no operands");
  std::cout << "Linear barcodes (the type of K_Prn_Barcode, Python's barcode()):\n";
  for (const auto& type : kovapreview::linear_barcode_types()) {
    const std::string code(type.code);
    std::cout << "  " << code << std::string(code.size() < 6 ? 6 - code.size() : 1, ' ')
              << type.description << "\n";
  }
  std::cout << "Two-dimensional symbols:\n"
               "  K_Bar2d_QR          QR Code\n"
               "  K_Bar2d_PDF417      PDF417\n"
               "  K_Bar2d_Maxi        MaxiCode\n"
               "  K_Bar2d_DataMatrix  Data Matrix\n";
  return kSuccess;
}

}  // namespace kova
