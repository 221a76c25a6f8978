// Print jobs: the header copy, the job write and the job reset.
#pragma once

#include <string_view>

#include "winkova.h"

namespace winkova {

inline constexpr int kShortWrite = KOVA_E_SHORT_WRITE;

// The code of a write the port did not take whole: 12 when no connection is open (nothing
// could be written), else 1000.
int failed_write_code();

// The form header holds exactly the prologue.
void prime_form_header();

// Copies a composed command behind the form header's content.
void copy_to_header(std::string_view command);

// Job write: the job counter advanced, the whole output buffer in one port write with the
// write mode flag of the selection. True when the port accepted every byte.
bool write_job();

// Job reset: body and output emptied, the header primed again, the variable data emptied.
void reset_job();

// The job write of a composed label, which is finished either way: 0 after the job reset, or
// 1000 with the whole output buffer kept queued for the next print call and the label's
// body, header and variable data started afresh, so that no later label carries its elements.
int send_job();

// A failed job is queued and nothing has been composed since: a print call then sends only
// the queued job, so that a retry prints the failed label once and adds no blank one.
bool retry_pending();

}  // namespace winkova
