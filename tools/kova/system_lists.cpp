// kova list's questions to the system. libcups and the Avahi libraries are opened when kova
// list asks, not when kova starts: the other commands do without them.
#include "system_lists.h"

#include <avahi-client/client.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>
#include <cups/cups.h>

#include "preview/loaded_library.h"

namespace kova {
namespace {

using kovapreview::LoadedLibrary;

struct Avahi {
  LoadedLibrary client{"libavahi-client.so.3"};
  LoadedLibrary common{"libavahi-common.so.3"};
  WINKOVA_LOADED_CALL(client, avahi_client_new);
  WINKOVA_LOADED_CALL(client, avahi_client_free);
  WINKOVA_LOADED_CALL(common, avahi_simple_poll_new);
  WINKOVA_LOADED_CALL(common, avahi_simple_poll_get);
  WINKOVA_LOADED_CALL(common, avahi_simple_poll_free);
  WINKOVA_LOADED_CALL(common, avahi_strerror);
  std::string why() const { return client.why().empty() ? common.why() : client.why(); }
};

struct Cups {
  LoadedLibrary library{"libcups.so.2"};
  WINKOVA_LOADED_CALL(library, cupsGetDests2);
  WINKOVA_LOADED_CALL(library, cupsFreeDests);
  WINKOVA_LOADED_CALL(library, cupsGetOption);
  WINKOVA_LOADED_CALL(library, cupsLastError);
  WINKOVA_LOADED_CALL(library, cupsLastErrorString);
  WINKOVA_LOADED_CALL(library, cupsServer);
  std::string why() const { return library.why(); }
};

}  // namespace

std::optional<std::string> dnssd_unavailable() {
  static const Avahi avahi;
  if (!avahi.why().empty()) return avahi.why();
  AvahiSimplePoll* poll = avahi.avahi_simple_poll_new();
  if (!poll) return "out of memory";
  int error = 0;
  AvahiClient* client = avahi.avahi_client_new(avahi.avahi_simple_poll_get(poll),
                                               AvahiClientFlags(0), nullptr, nullptr, &error);
  std::optional<std::string> reason;
  if (!client) reason = std::string("no DNS-SD daemon answers: ") + avahi.avahi_strerror(error);
  if (client) avahi.avahi_client_free(client);
  avahi.avahi_simple_poll_free(poll);
  return reason;
}

std::optional<std::vector<Queue>> print_queues(std::string& error) {
  static const Cups cups;
  if (!cups.why().empty()) {
    error = cups.why();
    return std::nullopt;
  }
  cups_dest_t* dests = nullptr;
  const int n = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (n == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // The library's own text is the socket's errno ("Bad file descriptor") when no service
    // runs: where it was asked says more.
    const char* server = cups.cupsServer();
    error = std::string("none answers at ") + (server && *server ? server : "the default server") +
            "; is the print service running?";
    cups.cupsFreeDests(n, dests);
    return std::nullopt;
  }
  std::vector<Queue> queues;
  for (int i = 0; i < n; ++i) {
    if (dests[i].instance) continue;  // a saved set of options, not a queue
    Queue q{dests[i].name, dests[i].is_default != 0, ""};
    for (const char* option : {"printer-info", "device-uri"}) {
      const char* value = cups.cupsGetOption(option, dests[i].num_options, dests[i].options);
      if (q.info.empty() && value && *value && q.name != value) q.info = value;
    }
    queues.push_back(std::move(q));
  }
  cups.cupsFreeDests(n, dests);
  return queues;
}

}  // namespace kova
