/*
 * Decides which printer a call works on and locks it for the length of a turn. A thread with no
 * selection uses one default printer shared by the process, and state() follows the same choice. A
 * PrinterTurn locks the chosen printer and makes itself the thread's current turn, and its
 * destructor undoes this in reverse.
 */
#include <new>

#include "core/printer.h"
#include "core/printer_connection.h"
#include "port/port.h"

namespace winkova {
namespace {

KovaPrinter& default_printer() {
  static KovaPrinter printer;
  return printer;
}

KovaPrinter& selected_of(const ThreadContext& context) {
  return context.selected ? *context.selected : default_printer();
}

}  // namespace

KovaPrinter& selected_printer() { return selected_of(thread_context()); }

LibraryState& state() { return selected_printer().state; }

PrinterTurn::PrinterTurn(ThreadContext& context)
    : context_(context), printer_(selected_of(context)), outer_(context.turn) {
  printer_.turn.lock(context);
  context.turn = this;
}

void PrinterTurn::select_on(Port& port) {
  port_ = &port;
  previous_connection_ = port.select_connection(printer_.connection);
  reselect_ = previous_connection_ != printer_.connection;
}

// The usual case, a thread that keeps to one printer, selects nothing on the way out.
PrinterTurn::~PrinterTurn() {
  context_.turn = outer_;
  // Done before the unlock, while the printer is still held.
  if (reselect_) port_->select_connection(previous_connection_);
  printer_.turn.unlock();
}

}  // namespace winkova

using namespace winkova;

KovaPrinter* KovaPrinterCreate(void) noexcept {
  auto* printer = new (std::nothrow) KovaPrinter;
  if (!printer) return nullptr;
  if (!port().create_connection(printer->connection)) {
    delete printer;
    return nullptr;
  }
  return printer;
}

KovaPrinter* KovaPrinterSelect(KovaPrinter* printer) noexcept {
  ThreadContext& context = thread_context();
  KovaPrinter* const previous = context.selected;
  context.selected = printer;
  return previous;
}

void KovaPrinterDestroy(KovaPrinter* printer) noexcept {
  if (!printer) return;
  {
    // state() goes by the thread's selection, so the printer is selected while its connection
    // closes.
    KovaPrinter* const previous = KovaPrinterSelect(printer);
    {
      // The inner block ends the turn, and so unlocks the printer, before it is deleted.
      const PrinterTurn turn;
      close_connection();
    }
    // A printer that was already selected gives way to the default, so this thread keeps no
    // pointer to freed memory.
    KovaPrinterSelect(previous == printer ? nullptr : previous);
  }
  port().destroy_connection(printer->connection);
  delete printer;
}

int KovaSetNetworkDelivery(int mode) noexcept {
  const PrinterTurn turn;
  return port().set_network_delivery(mode);
}
