// Print jobs: the header copy, the job write and the job reset.
#pragma once

#include <string_view>

namespace winkova {

inline constexpr int kShortWrite = 1000;

// The form header holds exactly the prologue.
void prime_form_header();

// Copies a composed command behind the form header's content.
void copy_to_header(std::string_view command);

// Job write: the job counter advanced, the whole output buffer in one port write with the
// write mode flag of the selection. True when the port accepted every byte.
bool write_job();

// Job reset: body and output emptied, the header primed again, the variable data emptied.
void reset_job();

// The job write and, when it was accepted whole, the job reset: 0 or 1000.
int send_job();

}  // namespace winkova
