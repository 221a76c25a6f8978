// Kind 12: a queue of the system's print service. Each write becomes one raw print job,
// titled with its job number, which the service takes whole or not at all. libcups is
// loaded when the first queue is opened.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "bounded_call.h"
#include "cups_calls.h"
#include "fd_io.h"
#include "kovaport.h"
#include "openers.h"
#include "print_queues.h"

namespace kovaport {
namespace {

constexpr size_t kChunk = 64 * 1024;

const CupsCalls* g_replaced_calls = nullptr;

// libcups' calls; throws PortError when it is not installed (and tries again next time).
const CupsCalls& loaded_calls() {
  static const CupsCalls calls;
  return calls;
}

const CupsCalls& cups() { return g_replaced_calls ? *g_replaced_calls : loaded_calls(); }

struct HttpClose {
  void operator()(http_t* http) const { cups().httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

std::string service_text() { return std::string("print service ") + cups().cupsServer(); }

[[noreturn]] void service_failed(const std::string& what) {
  throw PortError{KOVAPORT_E_QUEUE, what + ": " + cups().cupsLastErrorString()};
}

struct AddressesFree {
  void operator()(http_addrlist_t* list) const { cups().httpAddrFreeList(list); }
};
using Addresses = std::unique_ptr<http_addrlist_t, AddressesFree>;

// The print service's addresses, looked up within the connect timeout: a print service named
// by a host whose name server does not answer would otherwise hold the open without bound.
Addresses service_addresses(const Timeouts& timeouts) {
  std::optional<http_addrlist_t*> found = call_within<http_addrlist_t*>(
      timeouts.connect_ms,
      [server = std::string(cups().cupsServer()), port = std::to_string(cups().ippPort())] {
        return cups().httpAddrGetList(server.c_str(), AF_UNSPEC, port.c_str());
      },
      [](http_addrlist_t*& late) { cups().httpAddrFreeList(late); });
  if (!found) {
    throw PortError{KOVAPORT_E_QUEUE, service_text() + ": no answer within " +
                                          std::to_string(timeouts.connect_ms) + " ms"};
  }
  if (!*found) throw PortError{KOVAPORT_E_QUEUE, service_text() + ": the name is not known"};
  return Addresses(*found);
}

// A connection to the print service, with the write stall timeout on its reads and writes.
// Looking up the service and connecting to it share the one connect timeout.
Http connect_service(const Timeouts& timeouts) {
  const int64_t deadline = now_ms() + timeouts.connect_ms;
  const Addresses addresses = service_addresses(timeouts);
  const int left = static_cast<int>(std::max<int64_t>(1, deadline - now_ms()));
  const CupsCalls& calls = cups();
  Http http(calls.httpConnect2(calls.cupsServer(), calls.ippPort(), addresses.get(), AF_UNSPEC,
                               calls.cupsEncryption(), 1, left, nullptr));
  if (!http) service_failed(service_text());
  cups().httpSetTimeout(http.get(), timeouts.write_stall_ms / 1000.0, nullptr, nullptr);
  return http;
}

// The queue `name`, or the default queue for an empty name; throws when there is none.
std::string find_queue(http_t* http, const std::string& name) {
  struct DestFree {
    void operator()(cups_dest_t* dest) const { cups().cupsFreeDests(1, dest); }
  };
  const std::unique_ptr<cups_dest_t, DestFree> dest(
      cups().cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(), nullptr));
  if (!dest) {
    const ipp_status_t status = cups().cupsLastError();
    if (status != IPP_STATUS_OK && status != IPP_STATUS_ERROR_NOT_FOUND) {
      service_failed(service_text());
    }
    throw PortError{KOVAPORT_E_NOT_FOUND,
                    name.empty() ? service_text() + ": no default queue" : "print queue " + name};
  }
  return dest->name;
}

class QueueConnection final : public Connection {
 public:
  QueueConnection(std::string queue, const Timeouts& timeouts)
      : queue_(std::move(queue)), target_("print queue " + queue_), timeouts_(timeouts) {}

  // Both write modes return once the service holds the whole job: it prints a job it has
  // taken, so waiting for the printer and answering "not delivered" would print it twice.
  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool, Progress& progress) override {
    try {
      submit(job, bytes, progress);
      return Transfer{bytes.size()};
    } catch (const PortError& failure) {
      return Transfer{0, failure.code, failure.reason};
    }
  }

  size_t read(std::span<uint8_t>, int) override { return 0; }
  const std::string& target() const override { return target_; }

 private:
  void submit(uint16_t job, std::span<const uint8_t> bytes, Progress& progress) {
    Http http = connect_service(timeouts_);
    const std::string title = "Job " + std::to_string(job);
    const int id = cups().cupsCreateJob(http.get(), queue_.c_str(), title.c_str(), 0, nullptr);
    if (id == 0) service_failed(target_);
    auto cancel_and_fail = [&] {
      const std::string reason = target_ + ": " + cups().cupsLastErrorString();
      cups().cupsCancelJob2(http.get(), queue_.c_str(), id, 0);
      throw PortError{KOVAPORT_E_QUEUE, reason};
    };
    if (cups().cupsStartDocument(http.get(), queue_.c_str(), id, title.c_str(), CUPS_FORMAT_RAW,
                                 1) != HTTP_STATUS_CONTINUE) {
      cancel_and_fail();
    }
    for (size_t done = 0; done < bytes.size();) {
      const size_t chunk = std::min(kChunk, bytes.size() - done);
      if (cups().cupsWriteRequestData(http.get(),
                                      reinterpret_cast<const char*>(bytes.data() + done),
                                      chunk) != HTTP_STATUS_CONTINUE) {
        cancel_and_fail();
      }
      done += chunk;
      progress.advance(done);
    }
    if (cups().cupsFinishDocument(http.get(), queue_.c_str()) != IPP_STATUS_OK) cancel_and_fail();
  }

  std::string queue_;
  std::string target_;
  Timeouts timeouts_;
};

}  // namespace

namespace testing {
const CupsCalls& loaded_cups_calls() { return loaded_calls(); }
void replace_cups_calls(const CupsCalls* calls) { g_replaced_calls = calls; }
}  // namespace testing

std::unique_ptr<Connection> open_queue(const OpenRequest& request) {
  cups();  // a missing libcups is told as such, before anything else
  Http http = connect_service(request.timeouts);
  return std::make_unique<QueueConnection>(find_queue(http.get(), request.name), request.timeouts);
}

std::vector<PrintQueue> list_print_queues() {
  const CupsCalls& calls = cups();
  cups_dest_t* dests = nullptr;
  const int n = calls.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  struct DestsFree {
    int n;
    void operator()(cups_dest_t* dests) const { cups().cupsFreeDests(n, dests); }
  };
  const std::unique_ptr<cups_dest_t, DestsFree> held(dests, DestsFree{n});
  if (n == 0 && calls.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // The library's own text is the socket's errno ("Bad file descriptor") when no service
    // runs: where it was asked says more.
    const char* server = calls.cupsServer();
    throw PortError{KOVAPORT_E_QUEUE, std::string("none answers at ") +
                                          (server && *server ? server : "the default server") +
                                          "; is the print service running?"};
  }
  std::vector<PrintQueue> queues;
  for (int i = 0; i < n; ++i) {
    if (dests[i].instance) continue;  // a saved set of options, not a queue
    PrintQueue queue{dests[i].name, dests[i].is_default != 0, ""};
    for (const char* option : {"printer-info", "device-uri"}) {
      const char* value = calls.cupsGetOption(option, dests[i].num_options, dests[i].options);
      if (queue.info.empty() && value && *value && queue.name != value) queue.info = value;
    }
    queues.push_back(std::move(queue));
  }
  return queues;
}

}  // namespace kovaport
