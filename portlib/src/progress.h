// Progress of one long write: the host's callback, or a one-line bar on a terminal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kovaport.h"

namespace kovaport {

class Progress {
 public:
  // Reports nothing.
  Progress() = default;
  // Reports to `handler` when it is set, otherwise as a bar on standard error.
  Progress(uint16_t job, size_t total, KovaPortProgressHandler handler, void* user);
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress();

  // `done` of the job's bytes are written.
  void advance(size_t done);

 private:
  void draw_bar(size_t done);

  bool active_ = false;
  uint16_t job_ = 0;
  size_t total_ = 0;
  KovaPortProgressHandler handler_ = nullptr;
  void* user_ = nullptr;
  int last_percent_ = -1;
};

}  // namespace kovaport
