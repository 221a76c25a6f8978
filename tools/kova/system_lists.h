// What kova list asks the system for beside the port library's lists: whether DNS-SD can be
// browsed and the print service's queues.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kova {

// Why DNS-SD cannot be browsed ("no DNS-SD daemon: Daemon not running"); nothing when it can.
std::optional<std::string> dnssd_unavailable();

struct Queue {
  std::string name;
  bool is_default = false;
  std::string info;  // the queue's description, or its device
};
// The print service's queues; nothing, with the reason in `error`, when it cannot be asked.
std::optional<std::vector<Queue>> print_queues(std::string& error);

}  // namespace kova
