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

}  // namespace kovaport
