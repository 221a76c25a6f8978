#include "web_view.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "preview/library_calls.h"

namespace kova {

extern const char* const kWebPage;  // web_page.html, built into the tool

struct WebView::Daemon {
  MHD_Daemon* mhd = nullptr;
  JobHistory* history = nullptr;
  std::atomic<int> port{0};

  // The connections whose request is still coming in, each since when: libmicrohttpd bounds
  // only the time between two bytes, so a sweep closes those whose request has not come whole
  // within the deadline (a client trickling its headers a byte at a time).
  struct Request {
    std::chrono::steady_clock::time_point since;
    int fd;
    bool whole = false;  // answered, or being answered (an event stream lasts)
    bool cut = false;
  };
  std::mutex mutex;
  std::map<MHD_Connection*, Request> requests;
  std::condition_variable stop_sweeping;
  bool stopping = false;
  std::thread sweeper;
  void sweep(std::chrono::milliseconds deadline);
};

namespace {

// libmicrohttpd's calls, taken when the first web view starts: kova's other work starts
// without it.
struct Microhttpd {
  kovaport::SystemLibrary library{"libmicrohttpd.so.12", "web views"};
  KOVAPORT_LIBRARY_CALL(library, MHD_add_response_header);
  KOVAPORT_LIBRARY_CALL(library, MHD_create_response_from_buffer);
  KOVAPORT_LIBRARY_CALL(library, MHD_create_response_from_callback);
  KOVAPORT_LIBRARY_CALL(library, MHD_create_response_from_fd);
  KOVAPORT_LIBRARY_CALL(library, MHD_destroy_response);
  KOVAPORT_LIBRARY_CALL(library, MHD_get_connection_info);
  KOVAPORT_LIBRARY_CALL(library, MHD_get_daemon_info);
  KOVAPORT_LIBRARY_CALL(library, MHD_lookup_connection_value);
  KOVAPORT_LIBRARY_CALL(library, MHD_queue_response);
  KOVAPORT_LIBRARY_CALL(library, MHD_start_daemon);
  KOVAPORT_LIBRARY_CALL(library, MHD_stop_daemon);
};

// libmicrohttpd's calls, once start() found them.
const Microhttpd& mhd() {
  std::string why;
  return *kovapreview::library_calls<Microhttpd>(why);
}

// Connections at once, and from one address: each is a thread with a small stack, so that
// many slow, idle or streaming clients leave room for the others (on loopback every client
// has the same address, so the bound for one is well above what a page's tabs open).
constexpr unsigned kMostConnections = 4096;
constexpr unsigned kMostConnectionsPerClient = 2048;
constexpr size_t kThreadStack = 256 << 10;
// A connection that sends nothing for this long is closed, its request's headers still to
// come or not; the event stream sends a comment more often than that.
constexpr unsigned kConnectionTimeoutSeconds = 20;
constexpr int kKeepAliveMs = 5000;
// A request must have come whole (its line and headers, and any body) this long after its
// connection opened or the connection's last answer ended; the sweep looks this often.
constexpr auto kRequestDeadline = std::chrono::seconds(10);
constexpr auto kSweepEvery = std::chrono::milliseconds(250);

MHD_Result reply(MHD_Connection* c, unsigned status, MHD_Response* r, const char* type) {
  if (!r) return MHD_NO;
  mhd().MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, type);
  mhd().MHD_add_response_header(r, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
  mhd().MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
  const MHD_Result result = mhd().MHD_queue_response(c, status, r);
  mhd().MHD_destroy_response(r);
  return result;
}

MHD_Result text(MHD_Connection* c, unsigned status, const std::string& body, const char* type) {
  return reply(c, status,
               mhd().MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                                     MHD_RESPMEM_MUST_COPY),
               type);
}

// The event stream: "event: jobs" with the history's version whenever it changes, and a
// comment now and then so that the connection does not time out.
struct Events {
  JobHistory* history;
  uint64_t seen = 0;
};

ssize_t next_event(void* cls, uint64_t, char* buffer, size_t max) {
  auto* e = static_cast<Events*>(cls);
  if (e->history->closed()) return MHD_CONTENT_READER_END_OF_STREAM;
  const uint64_t version = e->history->wait_for_change(e->seen, e->seen == 0 ? 0 : kKeepAliveMs);
  if (e->history->closed()) return MHD_CONTENT_READER_END_OF_STREAM;
  std::string chunk;
  if (version != e->seen) {
    chunk = "event: jobs\ndata: " + std::to_string(version) + "\n\n";
    e->seen = version;
  } else {
    chunk = ": still here\n\n";
  }
  const size_t n = std::min(chunk.size(), max);
  std::memcpy(buffer, chunk.data(), n);
  return static_cast<ssize_t>(n);
}

const char* type_of(const std::string& name) {
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) return "image/png";
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

MHD_Result file(MHD_Connection* c, const JobHistory& history, const std::string& name) {
  if (!history.holds_file(name))
    return text(c, MHD_HTTP_NOT_FOUND, "no such job file\n", "text/plain");
  const std::string path = (std::filesystem::path(history.dir()) / name).string();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    return text(c, MHD_HTTP_NOT_FOUND, "no such job file\n", "text/plain");
  }
  MHD_Response* r = mhd().MHD_create_response_from_fd(static_cast<uint64_t>(st.st_size), fd);
  if (!r) {
    close(fd);
    return MHD_NO;
  }
  // The raw job downloads under its own name.
  if (std::strcmp(type_of(name), "application/octet-stream") == 0)
    mhd().MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_DISPOSITION,
                                  ("attachment; filename=\"" + name + "\"").c_str());
  return reply(c, MHD_HTTP_OK, r, type_of(name));
}

// A page on 127.0.0.1 answers to the names of this machine only: a web site whose name an
// attacker points at 127.0.0.1 would otherwise read the jobs from the user's browser.
bool addressed_here(MHD_Connection* c, int port) {
  const char* host = mhd().MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
  if (!host) return false;
  const std::string suffix = ":" + std::to_string(port);
  for (const char* name : {"127.0.0.1", "localhost"})
    if (std::string(host) == name + suffix) return true;
  return false;
}

// Connections opened and closed, and requests ended (a kept-alive connection waits for its
// next request from then on), for the request deadline.
void connection_changed(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code) {
  auto* daemon = static_cast<WebView::Daemon*>(cls);
  std::lock_guard lock(daemon->mutex);
  if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
    daemon->requests.erase(c);  // before libmicrohttpd closes the socket: the sweep never
    return;                     // shuts one down that another connection has taken
  }
  const MHD_ConnectionInfo* info =
      mhd().MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (info) daemon->requests[c] = {std::chrono::steady_clock::now(), info->connect_fd};
}

void request_ended(void* cls, MHD_Connection* c, void**, MHD_RequestTerminationCode) {
  auto* daemon = static_cast<WebView::Daemon*>(cls);
  std::lock_guard lock(daemon->mutex);
  const auto found = daemon->requests.find(c);
  if (found == daemon->requests.end()) return;
  found->second.since = std::chrono::steady_clock::now();
  found->second.whole = false;
}

MHD_Result answer(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                  const char*, size_t* upload_size, void** state) {
  auto* daemon = static_cast<WebView::Daemon*>(cls);
  JobHistory* history = daemon->history;
  // The first call is for the headers alone; answer on the second.
  if (*state == nullptr) {
    *state = c;
    return MHD_YES;
  }
  if (*upload_size != 0) {
    *upload_size = 0;  // nothing is uploaded here: the body is ignored
    return MHD_YES;
  }
  {
    std::lock_guard lock(daemon->mutex);
    if (const auto found = daemon->requests.find(c); found != daemon->requests.end())
      found->second.whole = true;
  }
  if (!addressed_here(c, daemon->port))
    return text(c, MHD_HTTP_FORBIDDEN, "this page answers to 127.0.0.1 and localhost only\n",
                "text/plain");
  if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 &&
      std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
    return text(c, MHD_HTTP_METHOD_NOT_ALLOWED, "only GET\n", "text/plain");
  const std::string path = url;
  if (path == "/") return text(c, MHD_HTTP_OK, kWebPage, "text/html; charset=utf-8");
  if (path == "/jobs.json") return text(c, MHD_HTTP_OK, history->json(), "application/json");
  if (path == "/events") {
    auto* events = new Events{history};
    MHD_Response* r =
        mhd().MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 1024, next_event, events,
                                                [](void* e) { delete static_cast<Events*>(e); });
    if (!r) delete events;
    return reply(c, MHD_HTTP_OK, r, "text/event-stream");
  }
  if (path.rfind("/jobs/", 0) == 0) return file(c, *history, path.substr(6));
  return text(c, MHD_HTTP_NOT_FOUND, "not found\n", "text/plain");
}

}  // namespace

void WebView::Daemon::sweep(std::chrono::milliseconds deadline) {
  std::unique_lock lock(mutex);
  while (!stop_sweeping.wait_for(lock, kSweepEvery, [&] { return stopping; })) {
    const auto now = std::chrono::steady_clock::now();
    for (auto& [connection, request] : requests)
      if (!request.whole && !request.cut && now - request.since > deadline) {
        // The connection's own thread then reads the end and closes it.
        shutdown(request.fd, SHUT_RDWR);
        request.cut = true;
      }
  }
}

std::unique_ptr<WebView> WebView::start(int port, JobHistory& history, std::string& error) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (std::string why; !kovapreview::library_calls<Microhttpd>(why)) {
    error = "no web view: " + why;
    return nullptr;
  }
  std::unique_ptr<WebView> view(new WebView);
  view->daemon_ = new Daemon{nullptr, &history};
  view->daemon_->mhd = mhd().MHD_start_daemon(
      MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL, 0, nullptr,
      nullptr, answer, view->daemon_, MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_CONNECTION_LIMIT,
      kMostConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT, kMostConnectionsPerClient,
      MHD_OPTION_THREAD_STACK_SIZE, kThreadStack, MHD_OPTION_LISTEN_BACKLOG_SIZE, 4096u,
      MHD_OPTION_CONNECTION_TIMEOUT, kConnectionTimeoutSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      static_cast<size_t>(64 * 1024), MHD_OPTION_NOTIFY_CONNECTION, connection_changed,
      view->daemon_, MHD_OPTION_NOTIFY_COMPLETED, request_ended, view->daemon_, MHD_OPTION_END);
  if (!view->daemon_->mhd) {
    error = std::strerror(errno);
    return nullptr;
  }
  view->daemon_->sweeper = std::thread([daemon = view->daemon_] {
    daemon->sweep(std::chrono::duration_cast<std::chrono::milliseconds>(kRequestDeadline));
  });
  const MHD_DaemonInfo* info =
      mhd().MHD_get_daemon_info(view->daemon_->mhd, MHD_DAEMON_INFO_BIND_PORT);
  view->port_ = info ? info->port : port;
  view->daemon_->port = view->port_;
  return view;
}

WebView::~WebView() {
  if (daemon_) {
    daemon_->history->close();  // ends the event streams, so that their threads finish
    if (daemon_->sweeper.joinable()) {
      {
        std::lock_guard lock(daemon_->mutex);
        daemon_->stopping = true;
      }
      daemon_->stop_sweeping.notify_all();
      daemon_->sweeper.join();
    }
    if (daemon_->mhd) mhd().MHD_stop_daemon(daemon_->mhd);
    delete daemon_;
  }
}

}  // namespace kova
