// What the library keeps for each thread, in one thread-local block, so that a call finds all
// of it with one lookup: the printer the thread selected, the turn and the checkpoint of the
// call it is running, and its count of buffer-growth failures.
#pragma once

#include <cstdint>

struct KovaPrinter;

namespace winkova {

class PrinterTurn;
class Checkpoint;

struct ThreadContext {
  KovaPrinter* selected = nullptr;   // null: the process's default printer
  PrinterTurn* turn = nullptr;       // the innermost turn the thread holds, null between calls
  Checkpoint* checkpoint = nullptr;  // the innermost running call's
  // Appends that could not grow, so far: a call that sees the count change has lost a piece
  // of its work (core/frame.h puts it back to its start).
  uint32_t growth_failures = 0;
};

namespace detail {
// Constant-initialised, so that other files reach it without a call of its initialiser.
extern constinit thread_local ThreadContext t_context;
}  // namespace detail

// The calling thread's.
inline ThreadContext& thread_context() { return detail::t_context; }

}  // namespace winkova
