// kova serve: a virtual network printer on 127.0.0.1. It takes raw TCP jobs as a printer
// does, keeps stored forms, graphics and soft fonts between jobs, and writes each job and
// the images of its labels into a directory.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli.h"

namespace kova {
namespace {

volatile std::sig_atomic_t stop_requested = 0;

// The most of one job kept in its job-NNNN.prn; the printer still executes all of it, so a
// sender that never stops cannot fill the disk.
constexpr uint64_t kMaxSavedJob = uint64_t{256} << 20;

void request_stop(int) { stop_requested = 1; }

struct Socket {
  int fd = -1;
  explicit Socket(int f) : fd(f) {}
  ~Socket() {
    if (fd >= 0) close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
};

std::string numbered(int job) {
  char name[32];
  std::snprintf(name, sizeof name, "job-%04d", job);
  return name;
}

// Takes one connection's bytes until the sender closes it (or a stop is asked for).
void serve_job(int fd, int job, const std::string& dir, winkova::preview::Printer& printer,
               int dpi) {
  const std::string stem = numbered(job);
  const std::filesystem::path base = std::filesystem::path(dir) / stem;
  std::ofstream saved(base.string() + ".prn", std::ios::binary);
  int images = 0;
  printer.on_label([&](const winkova::preview::PrintedLabel& label) {
    if (const auto path = write_label(label, dir, stem, images + 1, dpi)) {
      ++images;
      std::cout << "  " << *path << std::endl;
    }
  });
  std::vector<char> chunk(1 << 16);
  uint64_t received = 0;
  while (!stop_requested) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 250);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t n = recv(fd, chunk.data(), chunk.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (received < kMaxSavedJob)
      saved.write(chunk.data(),
                  static_cast<std::streamsize>(std::min<uint64_t>(uint64_t(n), kMaxSavedJob - received)));
    received += static_cast<uint64_t>(n);
    printer.feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
  }
  printer.finish();
  saved.close();
  const auto report = printer.take_report();
  std::ofstream(base.string() + ".txt") << report.text();
  std::cout << stem << ": " << received << " bytes, " << report.printed << " labels printed, "
            << images << " images, report " << base.string() << ".txt" << std::endl;
  if (received > kMaxSavedJob)
    std::cout << stem << ": only the first " << (kMaxSavedJob >> 20) << " MiB kept in "
              << base.string() << ".prn" << std::endl;
}

// The number after the highest job-NNNN.prn already in the directory, so that a new run of
// the server does not overwrite the jobs of an earlier one.
int first_free_job(const std::string& dir) {
  int highest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    // job-NNNN.prn, with more digits once past job 9999.
    int n = 0, end = 0;
    if (std::sscanf(name.c_str(), "job-%9d.prn%n", &n, &end) == 1 && end == int(name.size()) &&
        n >= 0)
      highest = std::max(highest, n);
  }
  return highest + 1;
}

}  // namespace

int run_serve(const std::vector<std::string>& args) {
  const Arguments a(args, {{"port", 'p', true},
                           {"out", 'o', true},
                           {"jobs", 0, true},
                           {"dpi", 0, true},
                           {"clock", 0, true}});
  if (!a.ok()) return usage_error("serve", a.error());
  if (!a.operands().empty()) return usage_error("serve", "takes no operands");
  const auto options = printer_options(a, "serve");
  if (!options) return kUsage;
  const auto number = [&](const char* name, long fallback, long high) -> long {
    const auto v = a.value(name);
    if (!v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v->c_str(), &end, 10);
    return (v->empty() || *end || n < 0 || n > high) ? -1 : n;
  };
  const long port = number("port", 9100, 65535), jobs = number("jobs", 0, 1000000);
  if (port < 0) return usage_error("serve", "--port wants a port number 0 to 65535");
  if (jobs < 0) return usage_error("serve", "--jobs wants a count of jobs");
  const std::string dir = a.value("out").value_or("out");
  if (!make_directory(dir)) return kFailure;

  Socket listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int yes = 1;
  setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener.fd < 0 ||
      bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.fd, 4) != 0) {
    complain("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
    return kFailure;
  }
  socklen_t length = sizeof address;
  getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length);
  std::signal(SIGINT, request_stop);
  std::signal(SIGTERM, request_stop);
  std::signal(SIGPIPE, SIG_IGN);
  std::cout << "kova serve: listening on 127.0.0.1:" << ntohs(address.sin_port) << ", writing to "
            << dir << std::endl;

  winkova::preview::Printer printer(*options);
  const int first = first_free_job(dir);
  for (int job = first; !stop_requested && (jobs == 0 || job < first + jobs);) {
    pollfd p{listener.fd, POLLIN, 0};
    if (poll(&p, 1, 250) <= 0) continue;
    Socket connection(accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.fd < 0) continue;
    serve_job(connection.fd, job++, dir, printer, options->dpi);
  }
  return kSuccess;
}

}  // namespace kova
