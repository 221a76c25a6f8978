// Printers: each holds a library state and a port connection of its own. Every export acts on
// the calling thread's selected printer, the process's default one unless the thread chose
// another (KovaPrinterSelect).
#pragma once

#include <mutex>

#include "core/state.h"
#include "winkova.h"

struct KovaPortConnection;

struct KovaPrinter {
  winkova::LibraryState state;
  std::recursive_mutex turn;                 // one call at a time on this printer
  KovaPortConnection* connection = nullptr;  // null: the port library's default connection
};

namespace winkova {

// The calling thread's printer.
KovaPrinter& selected_printer();

// Held by every export while it runs: the calling thread's printer kept to this call, and its
// port connection selected for the thread, the thread's previous one selected again after.
class PrinterTurn {
 public:
  PrinterTurn() : PrinterTurn(selected_printer()) {}
  ~PrinterTurn();
  PrinterTurn(const PrinterTurn&) = delete;
  PrinterTurn& operator=(const PrinterTurn&) = delete;

  // The printer this turn keeps: the thread's selection when the turn began.
  KovaPrinter& printer() const { return printer_; }

 private:
  explicit PrinterTurn(KovaPrinter& printer);
  KovaPrinter& printer_;
  std::unique_lock<std::recursive_mutex> lock_;
  KovaPortConnection* previous_connection_;
  bool reselect_;  // the thread had another connection selected
};

}  // namespace winkova
