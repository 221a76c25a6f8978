// The printer connection: opening and closing it, the steps K_CreatePrn and K_CreatePort share.
#pragma once

#include "core/frame.h"

namespace winkova {

inline constexpr int kHeaderAllocationFailed = KOVA_E_OPEN_MEMORY;

// The connection reset: counters and form state back to their start, the output and graphic
// buffers and the variable data emptied, the rendering device context dropped.
void connection_reset();

// The connection closed: its port closed, the buffers freed, the Chinese bitmap font files
// closed, a library-made rendering device context given back, the counts reset.
void close_connection();

// A new form header holding the prologue and an empty label body, and the port as the
// connection again. Returns 0, or 2065 after the memory warning titled by `call` (the state
// then has no form header).
int prime_for_connection(const Call& call);

// PortSetTimeouts(0, 0, first timeout, 1000, second timeout).
void hand_timeouts_to_port();

// After an open: the progress dialog as its switch says; a failed open warned (115) and its
// port code returned.
int finish_open(const Call& call, int open_result);

}  // namespace winkova
