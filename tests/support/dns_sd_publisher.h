// A printer service announced by DNS-SD for end-to-end tests: avahi-publish announcing a
// raw-port printer (_pdl-datastream._tcp) on a loopback port until the object is gone. Needs
// the Avahi daemon that scripts/start-test-services starts.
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

extern char** environ;

namespace winkova::test {

class DnsSdPublisher {
 public:
  DnsSdPublisher(const std::string& name, int port) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    const std::string port_text = std::to_string(port);
    const char* argv[] = {"avahi-publish", "-s", name.c_str(), "_pdl-datastream._tcp",
                          port_text.c_str(), nullptr};
    if (posix_spawnp(&pid_, "avahi-publish", &actions, nullptr, const_cast<char**>(argv),
                     environ) != 0)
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
  pid_t pid_ = -1;
  std::string said_;
};

// CI runs every test; locally a test whose daemon is not running skips.
inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace winkova::test
