// kova serve: a virtual network printer on 127.0.0.1. It takes raw TCP jobs as a printer
// does, from many senders at once, keeps stored forms, graphics and soft fonts between jobs,
// writes each job and the images of its labels into a directory, and shows them on a web
// page that follows new jobs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "cli.h"
#include "job_history.h"
#include "job_server.h"
#include "web_view.h"

namespace kova {
namespace {

// Senders waiting to be taken; the kernel may hold fewer.
constexpr int kBacklog = 4096;

// Owns a descriptor and closes it on every way out of run_serve. It cannot be copied, as two
// owners would close the same number twice, the second time perhaps after it was given to
// something else. A negative value, as socket() returns on failure, is held but not closed.
struct Socket {
  int fd = -1;
  explicit Socket(int f) : fd(f) {}
  ~Socket() {
    if (fd >= 0) close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
};

// A size such as 1073741824, 512K, 256M or 1G (powers of 1024).
std::optional<uint64_t> byte_size(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  // A unit without a number, such as M, is refused.
  if (digits == 0 || digits > 15) return std::nullopt;
  const std::string unit = text.substr(digits);
  const std::pair<const char*, int> units[] = {{"", 0}, {"K", 10}, {"M", 20}, {"G", 30}, {"T", 40}};
  // Each unit may also be written with iB, so 256M and 256MiB both give 256 << 20 = 268435456.
  // Case counts: 256m and 256MB match nothing. The test of *name keeps a bare iB from passing as
  // the suffix of the empty unit.
  for (const auto& [name, shift] : units)
    if (unit == name || (*name && unit == std::string(name) + "iB"))
      return std::stoull(text.substr(0, digits)) << shift;
  return std::nullopt;
}

}  // namespace

// Works in an order that matters: options first, then the directory, the listening socket, the
// history and the web view, and only then the signal handlers and the lines that announce the
// server. A failure at any of these steps returns before a job is taken.
int run_serve(const std::vector<std::string>& args) {
  const Arguments a(args, {{"port", 'p', true},
                           {"out", 'o', true},
                           {"jobs", 0, true},
                           {"dpi", 0, true},
                           {"clock", 0, true},
                           {"http", 0, true},
                           {"keep", 0, true},
                           {"max-disk", 0, true},
                           {"max-job", 0, true},
                           {"idle-timeout", 0, true},
                           {"min-rate", 0, true},
                           {"max-connections", 0, true},
                           {"printers", 0, true},
                           {"max-draw-time", 0, true}});
  if (!a.ok()) return usage_error("serve", a.error());
  if (!a.operands().empty()) return usage_error("serve", "takes no operands");
  const auto printer = printer_options(a, "serve");
  if (!printer) return kUsage;
  ServeOptions options;
  options.printer = *printer;
  IntakeOptions& intake = options.intake;
  intake.dir = a.value("out").value_or("out");
  // Port 0 lets the kernel choose a free port. The -1 for http lies outside the range a user may
  // give and means that no web view is started.
  const auto port = a.number("port", 9100, 0, 65535), http = a.number("http", -1, 0, 65535);
  const auto jobs = a.number("jobs", 0, 0, 1000000), keep = a.number("keep", 100, 1, 1000000);
  const auto idle = a.number("idle-timeout", 30, 1, 86400);
  const auto rate = a.number("min-rate", 100, 0, 1L << 30);
  const auto connections = a.number("max-connections", 1000, 1, 100000);
  const auto printers = a.number("printers", default_printers(), 1, 64);
  const auto draw_time = a.number("max-draw-time", 10, 1, 86400);
  const auto disk = byte_size(a.value("max-disk").value_or("1G"));
  const auto job_size = byte_size(a.value("max-job").value_or("256M"));
  // All values are parsed by now; the first wrong one in this order is the one reported.
  if (!port) return usage_error("serve", "--port wants a port number 0 to 65535");
  if (!http) return usage_error("serve", "--http wants a port number 0 to 65535");
  if (!jobs) return usage_error("serve", "--jobs wants a count of jobs");
  if (!keep) return usage_error("serve", "--keep wants a count of jobs, 1 or more");
  if (!idle) return usage_error("serve", "--idle-timeout wants seconds, 1 to 86400");
  if (!rate) return usage_error("serve", "--min-rate wants bytes a second");
  if (!connections) return usage_error("serve", "--max-connections wants a count, 1 to 100000");
  if (!printers) return usage_error("serve", "--printers wants a count, 1 to 64");
  if (!draw_time) return usage_error("serve", "--max-draw-time wants seconds, 1 to 86400");
  // byte_size accepts 0, so a zero size is refused here.
  if (!disk || *disk == 0)
    return usage_error("serve", "--max-disk wants a size such as 1G or 500M");
  if (!job_size || *job_size == 0)
    return usage_error("serve", "--max-job wants a size such as 256M");
  intake.jobs = *jobs;
  // At most 86400 * 1000 = 86400000, which fits an int.
  intake.idle_timeout_ms = static_cast<int>(*idle * 1000);
  intake.min_rate = static_cast<uint64_t>(*rate);
  intake.max_connections = static_cast<size_t>(*connections);
  intake.max_job_bytes = *job_size;
  // At most 64, so the queue length computed from it below is at most 16 * 64 = 1024.
  options.printers = static_cast<int>(*printers);
  options.printer.max_seconds_per_job = static_cast<double>(*draw_time);
  // Whole jobs waiting for the printers: a few for each, so that a job is drawn soon after it
  // ends however many senders there are.
  intake.max_queued_jobs = static_cast<size_t>(16 * options.printers);
  if (!make_directory(intake.dir)) return kFailure;

  Socket listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const int yes = 1;
  // Lets a restarted server bind its port while connections of the previous run are still in
  // TIME_WAIT. It has to be set before bind().
  setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(*port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener.fd < 0 ||
      bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.fd, kBacklog) != 0) {
    complain("cannot listen on 127.0.0.1:" + std::to_string(*port) + ": " + std::strerror(errno));
    return kFailure;
  }
  // Reads back the address really bound: with --port 0 the structure still holds 0, and the line
  // printed below would name no usable port.
  socklen_t length = sizeof address;
  getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length);

  // Declared before `view`, which is started with it. Locals are destroyed in reverse order, so
  // the view goes first, then the history, then the listener.
  JobHistory history(intake.dir, Limits{static_cast<size_t>(*keep), *disk}, options.printer.dpi);
  std::unique_ptr<WebView> view;
  if (*http >= 0) {
    std::string error;
    view = WebView::start(static_cast<int>(*http), history, error);
    if (!view) {
      complain("cannot serve the web view on 127.0.0.1:" + std::to_string(*http) + ": " + error);
      return kFailure;
    }
  }
  // Installed before the listening line is printed, so a program that waits for that line can ask
  // for a stop at once.
  std::signal(SIGINT, request_stop);
  std::signal(SIGTERM, request_stop);
  // Writing to a connection the other side has closed then fails with EPIPE instead of ending the
  // whole server.
  std::signal(SIGPIPE, SIG_IGN);
  // std::endl flushes, so the line arrives at once even when standard output is a pipe. Senders
  // can already connect, since listen() was called above.
  std::cout << "kova serve: listening on 127.0.0.1:" << ntohs(address.sin_port) << ", writing to "
            << intake.dir << std::endl;
  if (view)
    std::cout << "kova serve: web view on http://127.0.0.1:" << view->port() << "/" << std::endl;
  // Passes the bare descriptor; `listener` still owns it and closes it when this returns.
  return serve_jobs(listener.fd, options, history);
}

}  // namespace kova
