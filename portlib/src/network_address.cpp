// Reading a network printer's name.
#include "network_address.h"

#include <algorithm>

namespace kovaport {
namespace {

// Host names and address texts are far shorter; a longer name is a mistake.
constexpr size_t kMaxName = 1024;

// The limit of five digits comes before the conversion, so std::stoi sees at most 99999 and cannot
// overflow; the range check then refuses 0 and 65536.
bool valid_port(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

// A colon is allowed, since bare IPv6 addresses arrive here whole. The cast keeps bytes from 0x80
// up from counting as negative, and so as control characters, where char is signed.
bool valid_host(std::string_view host) {
  return !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
    return c == ' ' || c == '/' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x21;
  });
}

}  // namespace

std::optional<NetworkAddress> NetworkAddress::parse(std::string_view name) {
  if (name.empty() || name.size() > kMaxName) return std::nullopt;
  std::string_view host = name;
  std::string_view port = kDefaultPort;
  // "[fe80::1]:9101" gives host "fe80::1" and port "9101"; "[fe80::1]" keeps the default port, and
  // "[fe80::1]9101" is refused for want of the colon.
  if (name.front() == '[') {
    const size_t close = name.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = name.substr(1, close - 1);
    const std::string_view rest = name.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
    // Brackets are only for IPv6, so "[printer]" is refused.
    if (host.find(':') == std::string_view::npos) return std::nullopt;
  } else if (std::count(name.begin(), name.end(), ':') == 1) {
    // "printer:" yields an empty port, which valid_port refuses instead of falling back to the
    // default.
    const size_t colon = name.find(':');
    host = name.substr(0, colon);
    port = name.substr(colon + 1);
  }
  // More than one colon without brackets: a bare IPv6 address on the default port.
  if (!valid_host(host) || !valid_port(port)) return std::nullopt;
  return NetworkAddress{std::string(host), std::string(port)};
}

std::string network_reference(int index) {
  return std::string("#").append(std::to_string(index + 1));
}

// At most six digits follow the '#', which always fit an int. "#3" gives index 2; "#0" is refused,
// as subtracting one would wrap to a huge index.
std::optional<size_t> referenced_index(std::string_view name) {
  if (name.size() < 2 || name.size() > 7 || name.front() != '#') return std::nullopt;
  const std::string_view digits = name.substr(1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int number = std::stoi(std::string(digits));
  if (number < 1) return std::nullopt;
  return static_cast<size_t>(number - 1);
}

std::string NetworkAddress::text() const {
  return host.find(':') != std::string::npos ? "[" + host + "]:" + port : host + ":" + port;
}

// "printer" on 9100 stays "printer", but "::1" on 9100 becomes "[::1]:9100", which parse() reads
// back to the same host and port.
std::string network_address_text(const std::string& host, int port) {
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (std::to_string(port) == NetworkAddress::kDefaultPort && shown == host) return host;
  return shown + ":" + std::to_string(port);
}

}  // namespace kovaport
