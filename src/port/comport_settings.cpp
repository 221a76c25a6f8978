// Serial-line settings: the host's side through the port library, the printer's by command.
#include <array>

#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "port/port.h"
#include "winkova.h"

using namespace winkova;

namespace {

// Compared as unsigned, so that negative values are out of range too.
bool at_most(int value, unsigned max) { return static_cast<unsigned>(value) <= max; }

bool valid_host_settings(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                         int xon_xoff) {
  return at_most(baud, 15) && at_most(parity, 2) &&
         (byte_size == 0 || byte_size == 7 || byte_size == 8) && at_most(stop_bits, 2) &&
         at_most(dsr, 1) && at_most(cts, 1) && at_most(xon_xoff, 1);
}

// The baud rate codes the printer's serial-port command takes.
constexpr std::array<int, 7> kPrinterBauds{11, 19, 24, 38, 48, 57, 96};

bool is_printer_baud(int baud) {
  for (const int b : kPrinterBauds)
    if (b == baud) return true;
  return false;
}

}  // namespace

int K_Set_Prncomport_PC(int nBaudRate, int nByteSize, int nParity, int nStopBits, int nDsr,
                        int nCts, int nXonXoff) noexcept {
  const Call call("K_Set_Prncomport_PC", {{"nBaudRate", nBaudRate},
                                          {"nByteSize", nByteSize},
                                          {"nParity", nParity},
                                          {"nStopBits", nStopBits},
                                          {"nDsr", nDsr},
                                          {"nCts", nCts},
                                          {"nXonXoff", nXonXoff}});
  return call.run([&] {
    if (!valid_host_settings(nBaudRate, nByteSize, nParity, nStopBits, nDsr, nCts, nXonXoff))
      return call.fail(KOVA_E_PRNCOMPORT_PC_ARGUMENT, msg::kArgument);
    return port().set_serial(nBaudRate, nByteSize, nParity, nStopBits, nDsr, nCts, nXonXoff);
  });
}

int K_Set_Prncomport(int baud, char parity, int data, int stop) noexcept {
  const Call call("K_Set_Prncomport",
                  {{"baud", baud}, {"parity", parity}, {"data", data}, {"stop", stop}});
  return call.run([&] {
    if ((data != 7 && data != 8) || (stop != 1 && stop != 2))
      return call.fail(KOVA_E_PRNCOMPORT_BITS, msg::kArgument);
    if (!is_printer_baud(baud)) return call.fail(KOVA_E_PRNCOMPORT_BAUD, msg::kArgument);
    // Upper case only: the printer takes no other.
    if (!one_of(parity, "ENO")) return call.fail(KOVA_E_PRNCOMPORT_PARITY, msg::kArgument);
    append(state().label_body,
           (Command("Y") << baud << ',' << parity << ',' << data << ',' << stop).crlf().view());
    return 0;
  });
}
