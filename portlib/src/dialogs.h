// The port library's dialogs: error messages through the message box handler and the progress
// of long writes, each with its switch (both on at load).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "kovaport.h"
#include "progress.h"

namespace kovaport {

struct Dialogs {
  bool errors_on = true;
  bool progress_on = true;
  KovaPortMessageHandler message_handler = nullptr;  // null: one line on standard error
  void* message_user = nullptr;
  KovaPortProgressHandler progress_handler = nullptr;  // null: a bar on a terminal
  void* progress_user = nullptr;
};

Dialogs& dialogs();

// Shows, while the error dialog is on, the failure of `title` (the operation, "PortOpen()")
// as the code's text followed by the system's reason.
void report_failure(const char* title, int code, const std::string& reason);

// Writes of at least this many bytes show their progress.
constexpr size_t kLongWrite = 64 * 1024;

// Starts the progress report of a write of `total` bytes as job `job` in `progress`, when
// the write is long and the progress dialog is on and has somewhere to show.
void start_progress(std::optional<Progress>& progress, uint16_t job, size_t total);

}  // namespace kovaport
