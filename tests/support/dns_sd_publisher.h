// What avahi-publish announces for end-to-end tests, until the object is gone: a raw-port
// printer service (_pdl-datastream._tcp) on a loopback port, or the address record of a host
// name. Needs the Avahi daemon that scripts/start-test-services starts.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace winkova::test {

class DnsSdPublisher {
 public:
  // A printer service on this host, or on `host` (a ".local" name) where one is given.
  DnsSdPublisher(const std::string& name, int port, const std::string& host = "") {
    std::vector<std::string> args = {"-s", name, "_pdl-datastream._tcp", std::to_string(port)};
    if (!host.empty()) args.insert(args.begin() + 1, {"-H", host});
    publish(args);
  }
  // The address record by which `host` stands for `address` alone.
  struct AddressRecord {
    std::string host;
    std::string address;
  };
  explicit DnsSdPublisher(const AddressRecord& record) {
    publish({"-a", "-R", record.host, record.address});
  }
  ~DnsSdPublisher() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  DnsSdPublisher(const DnsSdPublisher&) = delete;
  DnsSdPublisher& operator=(const DnsSdPublisher&) = delete;

  bool established() const { return said_.find("Established") != std::string::npos; }
  // What avahi-publish said, for a test's message.
  const std::string& said() const { return said_; }

 private:
  void publish(const std::vector<std::string>& args) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv = {const_cast<char*>("avahi-publish")};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "avahi-publish", &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // It says so once the daemon has registered the service.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && said_.find("Established") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd wait{out[0], POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(out[0], chunk, sizeof chunk);
      if (n <= 0) break;
      said_.append(chunk, static_cast<size_t>(n));
    }
    close(out[0]);
  }

  pid_t pid_ = -1;
  std::string said_;
};

// CI runs every test; locally a test whose daemon is not running skips.
inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace winkova::test
