#include "core/printer.h"

#include <new>

#include "core/connection.h"
#include "port/port.h"

namespace winkova {
namespace {

KovaPrinter& default_printer() {
  static KovaPrinter printer;
  return printer;
}

thread_local KovaPrinter* t_selected = nullptr;

}  // namespace

KovaPrinter& selected_printer() { return t_selected ? *t_selected : default_printer(); }

LibraryState& state() { return selected_printer().state; }

PrinterTurn::PrinterTurn(KovaPrinter& printer) : printer_(printer), lock_(printer.turn) {
  previous_connection_ = port().select_connection(printer.connection);
  reselect_ = previous_connection_ != printer.connection;
}

// The usual case, a thread that keeps to one printer, selects nothing on the way out.
PrinterTurn::~PrinterTurn() {
  if (reselect_) port().select_connection(previous_connection_);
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
  KovaPrinter* previous = t_selected;
  t_selected = printer;
  return previous;
}

void KovaPrinterDestroy(KovaPrinter* printer) noexcept {
  if (!printer) return;
  {
    KovaPrinter* const previous = KovaPrinterSelect(printer);
    {
      const PrinterTurn turn;
      close_connection();
    }
    KovaPrinterSelect(previous == printer ? nullptr : previous);
  }
  port().destroy_connection(printer->connection);
  delete printer;
}
