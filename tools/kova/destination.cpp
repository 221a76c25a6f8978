#include "destination.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <utility>

#include "cli.h"
#include "kovaport.h"
#include "winkova.h"

namespace kova {
namespace {

// K_CreatePrn selections: the port library's connection kinds.
constexpr int kDevice = KOVAPORT_KIND_DEVICE;
constexpr int kSerial = KOVAPORT_KIND_COM1;
constexpr int kFile = KOVAPORT_KIND_FILE;
constexpr int kUsb = KOVAPORT_KIND_USB;
constexpr int kQueue = KOVAPORT_KIND_QUEUE;
constexpr int kNetwork = KOVAPORT_KIND_NETWORK;

// The port library's baud indexes by bits per second.
constexpr std::array<std::pair<int, int>, 15> kBaudIndexes = {{{110, 1},
                                                               {300, 2},
                                                               {600, 3},
                                                               {1200, 4},
                                                               {2400, 5},
                                                               {4800, 6},
                                                               {9600, 7},
                                                               {19200, 8},
                                                               {38400, 9},
                                                               {57600, 10},
                                                               {115200, 11},
                                                               {230400, 12},
                                                               {460800, 13},
                                                               {500000, 14},
                                                               {921600, 15}}};

std::string job_path(const Destination& d, const std::string& stem) {
  return (std::filesystem::path(d.name) / (stem + ".prn")).string();
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<Destination> parse_destination(const std::string& text, std::string& error) {
  Destination d;
  d.text = text.empty() ? "preview:out" : text;
  const auto after = [&](const char* prefix) -> std::optional<std::string> {
    const std::string p = prefix;
    if (text.rfind(p, 0) != 0) return std::nullopt;
    return text.substr(p.size());
  };
  if (text.empty()) {
    d.name = "out";
  } else if (const auto dir = after("preview:")) {
    d.name = dir->empty() ? "out" : *dir;
  } else if (const auto path = after("file:")) {
    d.kind = Destination::Kind::File;
    d.name = *path;
  } else if (const auto node = after("dev:")) {
    d.kind = Destination::Kind::Device;
    d.name = *node;
  } else if (const auto host = after("tcp://")) {
    d.kind = Destination::Kind::Network;
    d.name = *host;
  } else if (const auto number = after("usb:")) {
    d.kind = Destination::Kind::Usb;
    d.name = *number;
    if (!all_digits(d.name) || d.name.size() > 6 || std::stoi(d.name) < 1) {
      error = "usb: wants the printer's number from 'kova list' (1, 2, ...), not " + d.name;
      return std::nullopt;
    }
  } else if (const auto device = after("serial:")) {
    d.kind = Destination::Kind::Serial;
    d.name = *device;
    if (const size_t q = d.name.find('?'); q != std::string::npos) {
      const std::string query = d.name.substr(q + 1);
      d.name = d.name.substr(0, q);
      const std::string rate = query.rfind("baud=", 0) == 0 ? query.substr(5) : "";
      if (!all_digits(rate) || rate.size() > 7) {
        error = "serial: takes ?baud=N, not ?" + query;
        return std::nullopt;
      }
      d.baud = std::stoi(rate);
      bool known = false;
      for (const auto& [bps, index] : kBaudIndexes) known = known || bps == d.baud;
      if (!known) {
        error = "serial: no line runs at " + rate + " baud (110 to 921600, such as 9600 or 115200)";
        return std::nullopt;
      }
    }
  } else if (const auto queue = after("queue:")) {
    d.kind = Destination::Kind::Queue;
    d.name = *queue;
  } else {
    error = "unknown destination " + text +
            " (preview:DIR, file:PATH, dev:DEVICE, tcp://HOST[:PORT], usb:N, serial:DEVICE, queue:NAME)";
    return std::nullopt;
  }
  if (d.name.empty() && d.kind != Destination::Kind::Queue && d.kind != Destination::Kind::Serial) {
    error = "destination " + text + " names nothing";
    return std::nullopt;
  }
  return d;
}

std::string code_text(int code) {
  if (code > 0 && code < 100) {
    // "The printer refused the connection." as a clause: "the printer refused the connection".
    std::string text = PortErrorText(code);
    if (!text.empty() && text.back() == '.') text.pop_back();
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

int open_destination(const Destination& d, const std::string& stem) {
  int result = 0;
  switch (d.kind) {
    case Destination::Kind::Preview:
      if (!make_directory(d.name)) return kFailure;
      result = K_CreatePrn(kFile, job_path(d, stem).c_str());
      break;
    case Destination::Kind::File:
      result = K_CreatePrn(kFile, d.name.c_str());
      break;
    case Destination::Kind::Device:
      result = K_CreatePrn(kDevice, d.name.c_str());
      break;
    case Destination::Kind::Network:
      result = K_CreatePrn(kNetwork, d.name.c_str());
      break;
    case Destination::Kind::Usb:
      K_GetUSBBufferLen();  // numbers refer to the printers found now
      result = K_CreatePrn(kUsb, d.name.c_str());
      break;
    case Destination::Kind::Serial:
      if (d.baud) {
        for (const auto& [bps, index] : kBaudIndexes)
          if (bps == d.baud) K_Set_Prncomport_PC(index, 8, 0, 1, 0, 0, 0);
      }
      result = K_CreatePrn(kSerial, d.name.empty() ? nullptr : d.name.c_str());
      break;
    case Destination::Kind::Queue:
      result = K_CreatePrn(kQueue, d.name.empty() ? nullptr : d.name.c_str());
      break;
  }
  if (result != 0) complain_with_detail("cannot open " + d.text, code_text(result));
  return result;
}

int finish_destination(const Destination& d, const std::string& stem) {
  if (d.kind != Destination::Kind::Preview) return kSuccess;
  return preview_file(job_path(d, stem), d.name, stem, {}, say());
}

}  // namespace kova
