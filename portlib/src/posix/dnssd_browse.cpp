// Browsing for network printers through the Avahi client library, loaded at the first browse.
#include "dnssd_browse.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>
#include <net/if.h>

#include <algorithm>
#include <map>

#include "bounded_call.h"
#include "fd_io.h"
#include "system_library.h"

namespace kovaport {
namespace {

constexpr const char* kServiceType = "_pdl-datastream._tcp";

// The client library holds the calls of the browse; the common one, the event loop's and the
// address text's.
SystemLibrary& client_library() {
  static SystemLibrary library("libavahi-client.so.3", "network printer lists");
  return library;
}
SystemLibrary& common_library() {
  static SystemLibrary library("libavahi-common.so.3", "network printer lists");
  return library;
}

struct AvahiCalls {
  KOVAPORT_LIBRARY_CALL(client_library(), avahi_client_new);
  KOVAPORT_LIBRARY_CALL(client_library(), avahi_client_free);
  KOVAPORT_LIBRARY_CALL(client_library(), avahi_service_browser_new);
  KOVAPORT_LIBRARY_CALL(client_library(), avahi_service_resolver_new);
  KOVAPORT_LIBRARY_CALL(client_library(), avahi_service_resolver_free);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_address_snprint);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_simple_poll_new);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_simple_poll_free);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_simple_poll_get);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_simple_poll_iterate);
  KOVAPORT_LIBRARY_CALL(common_library(), avahi_strerror);
};

// The Avahi libraries' calls; throws PortError when they are not installed.
const AvahiCalls& avahi() {
  static const AvahiCalls calls;
  return calls;
}

struct Found {
  std::string address;
  bool ipv4 = false;
};

struct Browse {
  AvahiClient* client = nullptr;
  int resolving = 0;
  bool all_for_now = false;
  bool failed = false;
  std::map<std::string, Found> printers;  // by service name
};

// One line of text: control characters (line feeds among them) become spaces.
std::string one_line(const char* text) {
  std::string line = text ? text : "";
  std::replace_if(
      line.begin(), line.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, ' ');
  return line;
}

void on_resolved(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol,
                 AvahiResolverEvent event, const char* name, const char*, const char*, const char*,
                 const AvahiAddress* address, uint16_t port, AvahiStringList*,
                 AvahiLookupResultFlags, void* user) {
  auto& browse = *static_cast<Browse*>(user);
  if (event == AVAHI_RESOLVER_FOUND && address) {
    char text[AVAHI_ADDRESS_STR_MAX];
    avahi().avahi_address_snprint(text, sizeof text, address);
    std::string host = text;
    const bool ipv4 = address->proto == AVAHI_PROTO_INET;
    // A link-local IPv6 address is reached only through its interface.
    char interface_name[IF_NAMESIZE];
    if (!ipv4 && host.rfind("fe80:", 0) == 0 && if_indextoname(interface, interface_name)) {
      host += std::string("%") + interface_name;
    }
    Found& found = browse.printers[one_line(name)];
    // IPv4 first, whichever answer came first: its address text is the short one.
    if (found.address.empty() || (ipv4 && !found.ipv4)) {
      found = Found{network_address_text(host, port), ipv4};
    }
  }
  avahi().avahi_service_resolver_free(resolver);
  --browse.resolving;
}

void on_browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                AvahiLookupResultFlags, void* user) {
  auto& browse = *static_cast<Browse*>(user);
  switch (event) {
    case AVAHI_BROWSER_NEW:
      // A host announces its IPv6 addresses too, and a resolver gives the first address that
      // answers. One resolver asks for an IPv4 address, which is kept where there is one; the
      // other gives any, for a printer without IPv4 (whose browse then lasts its whole time,
      // as the first resolver waits for an answer that never comes).
      for (const AvahiProtocol address_protocol : {AVAHI_PROTO_INET, AVAHI_PROTO_UNSPEC}) {
        if (avahi().avahi_service_resolver_new(browse.client, interface, protocol, name, type,
                                               domain, address_protocol, AvahiLookupFlags(0),
                                               on_resolved, &browse)) {
          ++browse.resolving;
        }
      }
      break;
    case AVAHI_BROWSER_ALL_FOR_NOW:
      browse.all_for_now = true;
      break;
    case AVAHI_BROWSER_FAILURE:
      browse.failed = true;
      break;
    default:
      break;
  }
}

void on_client_state(AvahiClient*, AvahiClientState state, void* user) {
  if (state == AVAHI_CLIENT_FAILURE) static_cast<Browse*>(user)->failed = true;
}

struct Browsed {
  std::vector<NetPrinter> printers;
  std::string unreachable;  // why the daemon could not be reached
};

// The browse itself, on the calling thread. Connecting to the daemon and freeing what was
// made are calls over the system bus, each of which may wait long for a daemon that hangs.
Browsed browse_now(int browse_ms) {
  AvahiSimplePoll* poll = avahi().avahi_simple_poll_new();
  if (!poll) return {};
  Browse browse;
  int error = 0;
  browse.client = avahi().avahi_client_new(avahi().avahi_simple_poll_get(poll), AvahiClientFlags(0),
                                           on_client_state, &browse, &error);
  Browsed browsed;
  if (!browse.client) {
    browsed.unreachable = std::string("no DNS-SD daemon answers: ") + avahi().avahi_strerror(error);
  }
  AvahiServiceBrowser* browser =
      browse.client ? avahi().avahi_service_browser_new(browse.client, AVAHI_IF_UNSPEC,
                                                        AVAHI_PROTO_UNSPEC, kServiceType, nullptr,
                                                        AvahiLookupFlags(0), on_browsed, &browse)
                    : nullptr;
  const int64_t deadline = now_ms() + browse_ms;
  while (browser && !browse.failed && !(browse.all_for_now && browse.resolving == 0)) {
    const int64_t left = deadline - now_ms();
    if (left <= 0) break;
    if (avahi().avahi_simple_poll_iterate(poll, static_cast<int>(std::min<int64_t>(left, 50))) !=
        0) {
      break;
    }
  }
  // Freeing the client frees its browser and the resolvers still at work.
  if (browse.client) avahi().avahi_client_free(browse.client);
  avahi().avahi_simple_poll_free(poll);

  for (const auto& [name, found] : browse.printers)
    browsed.printers.push_back({name, found.address});
  return browsed;
}

}  // namespace

std::vector<NetPrinter> browse_network_printers(int browse_ms, std::string* unreachable) {
  avahi();  // without the libraries, a PortError instead of an empty list
  // Beyond the browse time, a moment for the daemon to free the browser and its resolvers.
  constexpr int kFreeMs = 500;
  Browsed browsed =
      call_within<Browsed>(
          browse_ms + kFreeMs, [browse_ms] { return browse_now(browse_ms); }, [](Browsed&) {})
          .value_or(Browsed{});
  if (unreachable) *unreachable = browsed.unreachable;
  return std::move(browsed.printers);
}

}  // namespace kovaport
