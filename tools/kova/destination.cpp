/*
 * Reads the text that says where to print, opens the connection it names and completes the job
 * afterwards. The port library parses the text into a structure, which describe() prints and
 * open_destination() turns into library calls. A preview differs from a real printer: its job goes
 * to a file in the named directory, and finish_destination() renders that file once the connection
 * is closed. Both steps must get the same stem, because the job file's path is built from it
 * twice.
 */
#include "destination.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "cli.h"
#include "kovaport.h"
#include "winkova.h"

namespace kova {
namespace {

std::string job_path(const Destination& d, const std::string& stem) {
  return (std::filesystem::path(d.name()) / (stem + ".prn")).string();
}

}  // namespace

std::optional<Destination> parse_destination(const std::string& text, std::string& error) {
  Destination d;
  d.text = text;
  if (PortParseDestination(d.text.c_str(), &d.parsed) != 0) {
    // The reason lies inside the parsed structure, which is local here, so it is copied to the
    // caller before returning.
    error = d.parsed.error;
    return std::nullopt;
  }
  return d;
}

std::optional<Destination> command_destination(const Arguments& args, std::string& error) {
  // An empty text, given or not, is the default.
  const auto or_default = [](const std::string& text) {
    return text.empty() ? "preview:out" : text;
  };
  // A given --to ends the search even when its value is empty: --to "" means preview:out although
  // KOVA_PRINTER may be set.
  if (const auto to = args.value("to")) return parse_destination(or_default(*to), error);
  const char* from_environment = std::getenv("KOVA_PRINTER");
  // getenv returns null for an unset variable, which must not reach a std::string, so it is
  // replaced by an empty text first.
  auto d = parse_destination(or_default(from_environment ? from_environment : ""), error);
  if (!d) error = "the environment's KOVA_PRINTER: " + error;
  return d;
}

std::string describe(const Destination& destination) {
  // The port library's numbers index these tables directly, so the order of the entries must
  // follow its constants. A new scheme there needs its entry here at the same position.
  static const char* const kSchemes[] = {"",           "file",  "dev",    "tcp", "net",    "usb",
                                         "usb-serial", "queue", "serial", "lpt", "preview"};
  static const char* const kLists[] = {"", "usb", "network"};
  static const char* const kParities[] = {"none", "odd", "even"};
  static const char* const kDeliveries[] = {"", "acknowledged", "confirmed"};
  const KovaPortDestination& d = destination.parsed;
  std::string out;
  const auto line = [&](const char* field, const std::string& value) {
    out += std::string(field) + " " + value + "\n";
  };
  line("scheme", kSchemes[d.scheme]);
  line("kind", std::to_string(d.kind));
  if (d.name[0]) line("name", d.name);
  if (d.number) line("number", std::to_string(d.number));
  if (d.list) line("list", kLists[d.list]);
  if (d.serial) {
    line("baud", std::to_string(d.baud));
    line("data", std::to_string(d.byte_size));
    line("parity", kParities[d.parity]);
    line("stop", std::to_string(d.stop_bits));
    // One flow control is named even if several are set: cts comes before dsr, and dsr before
    // xon_xoff.
    line("flow", d.cts ? "rtscts" : d.dsr ? "dsrdtr" : d.xon_xoff ? "xonxoff" : "none");
  }
  if (d.delivery) line("delivery", kDeliveries[d.delivery]);
  return out;
}

std::string code_text(int code) {
  // Codes 1 to 99 are looked up in the port library, all others in the switch below. Callers can
  // therefore pass a result without knowing which library it came from.
  if (code > 0 && code < 100) {
    // "The printer refused the connection." as a clause: "the printer refused the connection".
    std::string text = PortErrorText(code);
    if (!text.empty() && text.back() == '.') text.pop_back();
    // The first letter is lowered if the second is a small one, so "The printer" becomes "the
    // printer" while "USB" stays. The casts matter because the character functions are undefined
    // for negative char values.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
      text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text.empty() ? "the port library's code " + std::to_string(code) : text;
  }
  switch (code) {
    case KOVA_E_SHORT_WRITE:
      return "the printer did not take the whole job";
    case KOVA_E_SELECTION:
      return "the connection kind is not known";
    case KOVA_E_OPEN_MEMORY:
      return "out of memory";
    case KOVA_E_USB_NUMBER:
      return "no USB printer of that number ('kova list' shows them)";
    case KOVA_E_NET_NUMBER:
      return "no network printer of that number";
    default:
      return "the library's code " + std::to_string(code);
  }
}

int open_destination(const Destination& destination, const std::string& stem) {
  const KovaPortDestination& d = destination.parsed;
  int result = 0;
  if (destination.preview()) {
    // make_directory() has already complained, so this path returns without a second message.
    if (!make_directory(destination.name())) return kFailure;
    result = K_CreatePrn(d.kind, job_path(destination, stem).c_str());
  } else {
    // Numbers refer to the printers listed now.
    if (d.list == KOVAPORT_LIST_USB) K_GetUSBBufferLen();
    if (d.list == KOVAPORT_LIST_NETWORK) K_GetNetPrinterBufferLen();
    if (d.serial) {
      // The serial settings go in before the connection is opened, and a code from them skips the
      // opening. The library takes the baud rate's index here, not the rate that describe()
      // prints.
      result = K_Set_Prncomport_PC(d.baud_index, d.byte_size, d.parity, d.stop_bits, d.dsr, d.cts,
                                   d.xon_xoff);
    }
    // ?delivery= is the printer's network delivery from this open on.
    if (d.delivery) {
      // A delivery of 0 leaves the library's present setting alone. Any other value than confirmed
      // selects acknowledged.
      KovaSetNetworkDelivery(d.delivery == KOVAPORT_DEST_DELIVERY_CONFIRMED
                                 ? KOVA_DELIVERY_CONFIRMED
                                 : KOVA_DELIVERY_ACKNOWLEDGED);
    }
    // A destination without a name passes a null pointer, not an empty string.
    if (result == 0) result = K_CreatePrn(d.kind, d.name[0] ? d.name : nullptr);
  }
  if (result != 0) complain_with_detail("cannot open " + destination.text, code_text(result));
  return result;
}

int finish_destination(const Destination& d, const std::string& stem) {
  if (!d.preview()) return kSuccess;
  // The job file has to be complete by now, so the caller closes the connection first, as
  // run_demo() does.
  return preview_file(job_path(d, stem), d.name(), stem, {}, say());
}

int run_destination(const std::vector<std::string>& args) {
  const Arguments a(args, {});
  if (!a.ok()) return usage_error("destination", a.error());
  if (a.operands().size() != 1) return usage_error("destination", "takes one DEST");
  std::string error;
  const auto destination = parse_destination(a.operands()[0], error);
  if (!destination) return usage_error("destination", error);
  // The text is parsed but nothing is opened. Standard output is written directly, so the answer
  // appears even when the tool is quiet.
  std::cout << describe(*destination);
  return kSuccess;
}

}  // namespace kova
