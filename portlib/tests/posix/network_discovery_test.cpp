// Network discovery: a printer service published through the Avahi daemon, pointing at a TCP
// printer of the test, is found, and its address text reaches it.
#include <avahi-client/client.h>
#include <avahi-common/simple-watch.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "dnssd_browse.h"
#include "endpoints.h"
#include "kovaport.h"
#include "services.h"
#include "support/dns_sd_publisher.h"

extern char** environ;

namespace kovaport::test {
namespace {

bool avahi_running() {
  AvahiSimplePoll* poll = avahi_simple_poll_new();
  int error = 0;
  AvahiClient* client =
      avahi_client_new(avahi_simple_poll_get(poll), AvahiClientFlags(0), nullptr, nullptr, &error);
  if (client) avahi_client_free(client);
  avahi_simple_poll_free(poll);
  return client != nullptr;
}

using winkova::test::DnsSdPublisher;

std::string text_of(int (*get)(int, char*, int), int index, int size = 256) {
  std::string text(static_cast<size_t>(size), '\0');
  get(index, text.data(), size);
  return text.c_str();
}

// The index of the printer `name` in a browse, or -1. A browse is bounded in time, so a
// service announced a moment ago may need another.
int index_of(const std::string& name) {
  for (int tries = 0; tries < 3; ++tries) {
    const int count = PortNetCount();
    for (int i = 0; i < count; ++i) {
      if (text_of(PortNetName, i) == name) return i;
    }
  }
  return -1;
}

class NetworkDiscovery : public PortTest {};

TEST_F(NetworkDiscovery, PublishedPrinterIsFoundAndItsAddressReachesIt) {
  KOVAPORT_REQUIRE_SERVICE(avahi_running(), "the Avahi daemon");
  FakePrinter printer("127.0.0.1");
  const std::string name = "Kova Test Printer " + std::to_string(getpid());
  DnsSdPublisher publisher(name, printer.port());
  ASSERT_TRUE(publisher.established());

  const int index = index_of(name);
  ASSERT_GE(index, 0) << "found: " << text_of(PortNetName, -1, 4096);
  EXPECT_NE(text_of(PortNetName, -1, 4096).find(name), std::string::npos);
  EXPECT_EQ(PortNetProblem(nullptr, 0), 0);  // the browse could ask the daemon

  // The library hands over 20 bytes; an IPv4 address with its port fits.
  const std::string address = text_of(PortNetAddress, index, 20);
  EXPECT_EQ(address, "127.0.0.1:" + std::to_string(printer.port()));
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, address.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(PortWrite(1, 7, "N\r\nP1\r\n", 1), 7u);
  PortClose();

  // A buffer too small for the address gets the printer's number, which reaches it as well.
  const std::string reference = text_of(PortNetAddress, index, 8);
  EXPECT_EQ(reference, std::string("#").append(std::to_string(index + 1)));
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, reference.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(PortWrite(2, 7, "N\r\nP2\r\n", 1), 7u);
  PortClose();
  EXPECT_EQ(printer.received(2), (std::vector<std::string>{"N\r\nP1\r\n", "N\r\nP2\r\n"}));
}

// A printer whose host has only an IPv6 address is found by that address. (A host with both
// is reached by its IPv4 address, as the test above has it.)
TEST_F(NetworkDiscovery, PrinterWithoutIpv4IsReachedByItsIpv6Address) {
  KOVAPORT_REQUIRE_SERVICE(avahi_running(), "the Avahi daemon");
  FakePrinter printer("::1");
  const std::string host = "kova-v6-" + std::to_string(getpid()) + ".local";
  DnsSdPublisher record(DnsSdPublisher::AddressRecord{host, "::1"});
  ASSERT_TRUE(record.established()) << record.said();
  const std::string name = "Kova IPv6 Printer " + std::to_string(getpid());
  DnsSdPublisher publisher(name, printer.port(), host);
  ASSERT_TRUE(publisher.established()) << publisher.said();

  const int index = index_of(name);
  ASSERT_GE(index, 0) << "found: " << text_of(PortNetName, -1, 4096);
  const std::string address = text_of(PortNetAddress, index, 64);
  EXPECT_EQ(address, printer.name());
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, address.c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(PortWrite(1, 7, "N\r\nP1\r\n", 1), 7u);
  PortClose();
  EXPECT_EQ(printer.received(1), (std::vector<std::string>{"N\r\nP1\r\n"}));
}

TEST_F(NetworkDiscovery, PrinterNumbersOutsideTheLastListAreRefused) {
  struct {
    const char* name;
    int code;
  } const cases[] = {
      {"#0", KOVAPORT_E_BAD_NAME},     {"#x", KOVAPORT_E_BAD_NAME},
      {"#", KOVAPORT_E_BAD_NAME},      {"#99999999", KOVAPORT_E_BAD_NAME},
      {"#9999", KOVAPORT_E_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, c.name, 0, 0, 0, 0, 0, 0, 0, 1), c.code) << c.name;
  }
}

TEST(NetworkAddressText, IsTheShortestTextThatKind13Reads) {
  struct {
    const char* host;
    int port;
    const char* text;
  } const cases[] = {
      {"192.168.100.200", 9100, "192.168.100.200"},
      {"10.0.0.5", 9101, "10.0.0.5:9101"},
      {"fe80::1%eth0", 9100, "[fe80::1%eth0]:9100"},
      {"2001:db8::7", 631, "[2001:db8::7]:631"},
  };
  for (const auto& c : cases) EXPECT_EQ(network_address_text(c.host, c.port), c.text);
}

}  // namespace
}  // namespace kovaport::test
