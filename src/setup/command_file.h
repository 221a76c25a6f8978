// Files of printer commands (initial settings, form files): read whole and queued unchanged in
// the output buffer, ahead of the next job.
#pragma once

#include "core/frame.h"

namespace winkova {

// The codes and catalogue texts an export reports for a file it cannot use.
struct CommandFileCodes {
  int cannot_open;  // shown with "File open failed."; also for a read error after the open
  int no_memory;    // shown with "Memory allocation fail."
};

// Reads the file at `path` whole and appends its bytes, unchanged, to the output buffer.
// Returns 0, or the call's failure with its warning; on a failure nothing is appended.
// A null path counts as a file that cannot be opened.
int queue_command_file(const Call& call, const char* path, CommandFileCodes codes);

}  // namespace winkova
