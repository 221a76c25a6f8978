// Printers: each holds a library state and a port connection of its own. Every export acts on
// the calling thread's selected printer, the process's default one unless the thread chose
// another (KovaPrinterSelect).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/state.h"
#include "core/thread_context.h"
#include "winkova.h"

struct KovaPortConnection;

namespace winkova {

// One call at a time on a printer, whatever thread makes it; a call the library makes inside
// another on the same thread goes on. The thread that holds it is known by its context, so
// that the usual case, one thread and no contention, costs one lock and one unlock of a plain
// mutex.
class TurnLock {
 public:
  void lock(const ThreadContext& thread) {
    if (holder_.load(std::memory_order_relaxed) == &thread) {
      ++depth_;
      return;
    }
    mutex_.lock();
    holder_.store(&thread, std::memory_order_relaxed);
    depth_ = 1;
  }
  void unlock() {
    if (--depth_ != 0) return;
    holder_.store(nullptr, std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  std::mutex mutex_;
  // Only the holder writes its own address here, so a thread that reads its own address holds
  // the lock; any other value means it does not.
  std::atomic<const ThreadContext*> holder_{nullptr};
  uint32_t depth_ = 0;
};

}  // namespace winkova

struct KovaPrinter {
  winkova::LibraryState state;
  winkova::TurnLock turn;                    // one call at a time on this printer
  KovaPortConnection* connection = nullptr;  // null: the port library's default connection
};

namespace winkova {

class Port;

// The calling thread's printer.
KovaPrinter& selected_printer();

// Held by every export while it runs: the calling thread's printer kept to this call, and,
// from the call's first port operation on (port() asks for it), its port connection selected
// for the thread, the thread's previous one selected again after. A call that only composes
// selects nothing.
class PrinterTurn {
 public:
  PrinterTurn() : PrinterTurn(thread_context()) {}
  ~PrinterTurn();
  PrinterTurn(const PrinterTurn&) = delete;
  PrinterTurn& operator=(const PrinterTurn&) = delete;

  // The printer this turn keeps: the thread's selection when the turn began.
  KovaPrinter& printer() const { return printer_; }
  ThreadContext& context() const { return context_; }

  // Selects the printer's connection for the thread on `port`, once a turn.
  void select_connection(Port& port) {
    if (!port_) select_on(port);
  }

 private:
  explicit PrinterTurn(ThreadContext& context);
  void select_on(Port& port);
  ThreadContext& context_;
  KovaPrinter& printer_;
  PrinterTurn* outer_;    // the turn this one is nested in, if any
  Port* port_ = nullptr;  // where the connection was selected
  KovaPortConnection* previous_connection_ = nullptr;
  bool reselect_ = false;  // the thread had another connection selected
};

}  // namespace winkova
