// Names of network printers: host, host:port, [v6]:port, a bare IPv6 address.
#include "network_address.h"

#include <gtest/gtest.h>

namespace kovaport {
namespace {

// Checks NetworkAddress::parse against a table of names, then text() on parsed addresses. Each row
// gives a name with the host and port it must split into, or a null host where parse must return
// nothing. A name without a port gets 9100.
struct NameCase {
  const char* name;
  const char* host;  // null: the name is refused
  const char* port;
};

TEST(NetworkAddress, ReadsTheNamesItAcceptsAndRefusesTheRest) {
  // Brackets decide how colons are read: [::1]:9101 gives port 9101, while the bare fe80::1:2
  // stays whole as the host and gets 9100.
  const NameCase cases[] = {
      {"printer", "printer", "9100"},
      {"10.1.2.3:515", "10.1.2.3", "515"},
      {"[::1]:9101", "::1", "9101"},
      {"[fe80::1%eth0]", "fe80::1%eth0", "9100"},
      {"fe80::1:2", "fe80::1:2", "9100"},
      {"host:65535", "host", "65535"},
      {"", nullptr, nullptr},
      {":9100", nullptr, nullptr},
      {"host:", nullptr, nullptr},
      {"host:0", nullptr, nullptr},
      {"host:65536", nullptr, nullptr},
      {"host:91a0", nullptr, nullptr},
      {"host:-1", nullptr, nullptr},
      {"[::1", nullptr, nullptr},
      {"[::1]9100", nullptr, nullptr},
      {"[printer]:9100", nullptr, nullptr},
      {"two words", nullptr, nullptr},
  };
  for (const NameCase& each : cases) {
    const auto address = NetworkAddress::parse(each.name);
    if (!each.host) {
      EXPECT_FALSE(address) << each.name;
      continue;
    }
    ASSERT_TRUE(address) << each.name;
    EXPECT_EQ(address->host, each.host) << each.name;
    EXPECT_EQ(address->port, each.port) << each.name;
  }
  // The name holds no character that is refused elsewhere here, so its length alone is the ground.
  EXPECT_FALSE(NetworkAddress::parse(std::string(2000, 'a')));
}

TEST(NetworkAddress, TextBracketsIPv6) {
  EXPECT_EQ(NetworkAddress::parse("::1")->text(), "[::1]:9100");
  EXPECT_EQ(NetworkAddress::parse("printer")->text(), "printer:9100");
}

}  // namespace
}  // namespace kovaport
