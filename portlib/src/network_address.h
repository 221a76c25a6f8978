// The name of a network printer: "host", "host:port", "[v6-address]:port" or a bare IPv6
// address, port 9100 by default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kovaport {

struct NetworkAddress {
  std::string host;
  std::string port;  // decimal, 1..65535

  static constexpr std::string_view kDefaultPort = "9100";

  // The address named, or nothing when the name cannot be understood.
  static std::optional<NetworkAddress> parse(std::string_view name);
  // The name as "host:port" or "[v6]:port", for messages.
  std::string text() const;
};

// "#N": the N-th printer (from 1) of the last network enumeration, the text that stands for
// an address too long for the caller's buffer.
std::string network_reference(int index);
// The index of a reference "#N", or nothing when `name` is none.
std::optional<size_t> referenced_index(std::string_view name);

// The text of kind 13 for `host` (an address text) and `port`: the host alone on the default
// port, IPv6 in brackets.
std::string network_address_text(const std::string& host, int port);

}  // namespace kovaport
