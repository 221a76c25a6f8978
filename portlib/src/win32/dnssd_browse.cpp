// Browsing for network printers through the DNS-SD interface of dnsapi.dll
// (DnsServiceBrowse, DnsServiceResolve), loaded at run time: a system without it (older
// Windows, Wine) finds none.
#include "dnssd_browse.h"

// winsock2.h before windows.h, windows.h before the headers that build on it
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <windns.h>
#include <ws2tcpip.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "device_id.h"

namespace kovaport {
namespace {

// The answer of a browse or resolve that has started (winerror.h's kRequestPending).
constexpr DNS_STATUS kRequestPending = 9506;

constexpr const wchar_t* kServiceType = L"_pdl-datastream._tcp.local";
// How long the system may take to confirm a cancelled browse or resolve.
constexpr int kCancelMs = 500;

using Browse = DNS_STATUS(WINAPI*)(PDNS_SERVICE_BROWSE_REQUEST, PDNS_SERVICE_CANCEL);
using BrowseCancel = DNS_STATUS(WINAPI*)(PDNS_SERVICE_CANCEL);
using Resolve = DNS_STATUS(WINAPI*)(PDNS_SERVICE_RESOLVE_REQUEST, PDNS_SERVICE_CANCEL);
using ResolveCancel = DNS_STATUS(WINAPI*)(PDNS_SERVICE_CANCEL);
using FreeInstance = VOID(WINAPI*)(PDNS_SERVICE_INSTANCE);
using FreeRecords = VOID(WINAPI*)(PDNS_RECORD, DNS_FREE_TYPE);

struct DnsSd {
  Browse browse = nullptr;
  BrowseCancel browse_cancel = nullptr;
  Resolve resolve = nullptr;
  ResolveCancel resolve_cancel = nullptr;
  FreeInstance free_instance = nullptr;
  FreeRecords free_records = nullptr;
  bool present() const {
    return browse && browse_cancel && resolve && resolve_cancel && free_instance && free_records;
  }
};

template <typename Function>
Function entry(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const DnsSd& dns_sd() {
  static const DnsSd functions = [] {
    DnsSd found;
    const HMODULE module = LoadLibraryA("dnsapi.dll");
    if (!module) return found;
    found.browse = entry<Browse>(module, "DnsServiceBrowse");
    found.browse_cancel = entry<BrowseCancel>(module, "DnsServiceBrowseCancel");
    found.resolve = entry<Resolve>(module, "DnsServiceResolve");
    found.resolve_cancel = entry<ResolveCancel>(module, "DnsServiceResolveCancel");
    found.free_instance = entry<FreeInstance>(module, "DnsServiceFreeInstance");
    found.free_records = entry<FreeRecords>(module, "DnsRecordListFree");
    return found;
  }();
  return functions;
}

std::string narrow(const wchar_t* text) {
  if (!text) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

// What one browse collects; its callbacks run on the system's threads.
struct Collected {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::wstring> instances;         // found, to be resolved
  std::map<std::string, NetPrinter> printers;  // by service name
  int pending = 0;                             // browse and resolves not yet confirmed ended
};

// The service's name: the instance name up to the service type.
std::string service_name(const std::wstring& instance) {
  const size_t end = instance.find(L"._pdl-datastream");
  return plain_line(narrow(instance.substr(0, end).c_str()));
}

void WINAPI on_resolved(DWORD status, PVOID context, PDNS_SERVICE_INSTANCE instance) {
  auto* collected = static_cast<Collected*>(context);
  std::lock_guard lock(collected->mutex);
  if (status == ERROR_SUCCESS && instance && instance->pszInstanceName) {
    std::string host;
    char text[INET6_ADDRSTRLEN] = {};
    if (instance->ip4Address) {
      in_addr address{};
      address.s_addr = *instance->ip4Address;
      if (inet_ntop(AF_INET, &address, text, sizeof text)) host = text;
    } else if (instance->ip6Address) {
      if (inet_ntop(AF_INET6, instance->ip6Address, text, sizeof text)) host = text;
    }
    if (!host.empty()) {
      const std::string name = service_name(instance->pszInstanceName);
      collected->printers.emplace(name,
                                  NetPrinter{name, network_address_text(host, instance->wPort)});
    }
  }
  if (instance) dns_sd().free_instance(instance);
  --collected->pending;
  collected->changed.notify_all();
}

void WINAPI on_browsed(DWORD status, PVOID context, PDNS_RECORD records) {
  auto* collected = static_cast<Collected*>(context);
  std::lock_guard lock(collected->mutex);
  // The interface gives its records in their wide form.
  for (auto* record = reinterpret_cast<DNS_RECORDW*>(records); record; record = record->pNext) {
    if (record->wType == DNS_TYPE_PTR && record->Data.PTR.pNameHost) {
      collected->instances.emplace_back(record->Data.PTR.pNameHost);
    }
  }
  if (records) dns_sd().free_records(records, DnsFreeRecordList);
  if (status != ERROR_SUCCESS) --collected->pending;  // the browse ended (cancelled)
  collected->changed.notify_all();
}

std::vector<NetPrinter> browse_now(const DnsSd& functions, int browse_ms) {
  // Callbacks may still come until each request confirms its end; a request that never
  // does keeps its collection alive rather than have it freed under it.
  auto* collected = new Collected;
  DNS_SERVICE_BROWSE_REQUEST request{};
  request.Version = DNS_QUERY_REQUEST_VERSION1;
  request.QueryName = kServiceType;
  request.pBrowseCallback = on_browsed;
  request.pQueryContext = collected;
  DNS_SERVICE_CANCEL browse_cancel{};
  std::vector<DNS_SERVICE_CANCEL> resolves;
  std::vector<std::wstring> names;  // kept while their resolves run
  resolves.reserve(256);
  names.reserve(256);
  std::unique_lock lock(collected->mutex);
  if (functions.browse(&request, &browse_cancel) != kRequestPending) {
    lock.unlock();
    delete collected;
    return {};
  }
  collected->pending = 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(browse_ms);
  while (collected->changed.wait_until(lock, deadline) != std::cv_status::timeout) {
    while (!collected->instances.empty() && resolves.size() < resolves.capacity()) {
      names.push_back(std::move(collected->instances.back()));
      collected->instances.pop_back();
      DNS_SERVICE_RESOLVE_REQUEST resolve{};
      resolve.Version = DNS_QUERY_REQUEST_VERSION1;
      resolve.QueryName = names.back().data();
      resolve.pResolveCompletionCallback = on_resolved;
      resolve.pQueryContext = collected;
      resolves.emplace_back();
      if (functions.resolve(&resolve, &resolves.back()) == kRequestPending) {
        ++collected->pending;
      } else {
        resolves.pop_back();
      }
    }
  }
  lock.unlock();
  functions.browse_cancel(&browse_cancel);
  for (DNS_SERVICE_CANCEL& resolve : resolves) functions.resolve_cancel(&resolve);
  lock.lock();
  std::vector<NetPrinter> printers;
  for (const auto& [name, printer] : collected->printers) printers.push_back(printer);
  const bool ended = collected->changed.wait_for(lock, std::chrono::milliseconds(kCancelMs),
                                                 [&] { return collected->pending <= 0; });
  lock.unlock();
  if (ended) delete collected;
  return printers;
}

}  // namespace

std::vector<NetPrinter> browse_network_printers(int browse_ms, std::string* unreachable) {
  const DnsSd& functions = dns_sd();
  if (unreachable) unreachable->clear();
  if (!functions.present()) {
    if (unreachable)
      *unreachable = "this system has no DNS-SD browse (dnsapi.dll's DnsServiceBrowse)";
    return {};
  }
  return browse_now(functions, browse_ms);
}

}  // namespace kovaport
