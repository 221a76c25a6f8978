// The port library's dialogs: error messages through the message box handler and the progress
// of long writes, each with its switch (both on at load). They are the process's, shared by
// all connections; any thread may change them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "kovaport.h"
#include "progress.h"

namespace kovaport {

struct Dialogs {
  std::atomic<bool> errors_on{true};
  std::atomic<bool> progress_on{true};
};

Dialogs& dialogs();

// The host's handlers; a null handler restores the default (a line on standard error, a bar
// on a terminal).
void set_message_handler(KovaPortMessageHandler handler, void* user);
void set_progress_handler(KovaPortProgressHandler handler, void* user);

// Shows, while the error dialog is on, the failure of `title` (the operation, "PortOpen()")
// as the code's text followed by the system's reason. Never throws: without memory for the
// whole text, the code's text alone is shown.
void report_failure(const char* title, int code, const char* reason) noexcept;

// Writes of at least this many bytes show their progress.
constexpr size_t kLongWrite = 64 * 1024;

// Starts the progress report of a write of `total` bytes as job `job` in `progress`, when
// the write is long and the progress dialog is on and has somewhere to show.
void start_progress(std::optional<Progress>& progress, uint16_t job, size_t total);

}  // namespace kovaport
