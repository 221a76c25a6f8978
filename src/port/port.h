// The library's side of the port library: every port operation the library makes goes
// through port(), so that tests can put a recording port in its place.
#pragma once

#include <cstdint>

#include "kovaport.h"

struct KovaPortConnection;

namespace winkova {

class Port {
 public:
  virtual ~Port() = default;
  // PortSetTimeouts(a, b, c, d, e).
  virtual void set_timeouts(int a, int b, int c, int d, int e) = 0;
  // PortOpen(kind, name, seven zeros, 1).
  virtual int open(int kind, const char* name) = 0;
  // PortOpenNumber(port, seven zeros, 1).
  virtual int open_number(int port) = 0;
  virtual void close() = 0;
  virtual uint32_t write(uint16_t job, uint32_t count, const void* bytes, int mode) = 0;
  virtual int read(void* buffer, int max) = 0;
  // PortLastError(): the code of the last failed open or write; 0 for a port that keeps none.
  virtual int last_error() { return 0; }
  virtual void error_dialog(bool on) = 0;
  virtual void process_dialog(bool on) = 0;
  virtual int set_serial(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                         int xon_xoff) = 0;
  virtual int usb_count() = 0;
  virtual int net_count() = 0;
  virtual int usb_name(int index, char* buffer, int size) = 0;
  virtual int usb_path(int index, char* buffer, int size) = 0;
  virtual int net_name(int index, char* buffer, int size) = 0;
  virtual int net_address(int index, char* buffer, int size) = 0;
  virtual const char* error_text(int code) = 0;
  virtual void set_message_handler(KovaPortMessageHandler handler, void* user) = 0;
  // PortSetNetworkDelivery(mode); a port without network printers keeps none.
  virtual int set_network_delivery(int) { return -1; }

  // A connection of a printer's own: true with `connection` set, false when none can be had.
  virtual bool create_connection(KovaPortConnection*& connection) = 0;
  // Makes `connection` (null: the default one) the calling thread's; returns the previous.
  virtual KovaPortConnection* select_connection(KovaPortConnection* connection) = 0;
  // Closes and frees a connection create_connection gave.
  virtual void destroy_connection(KovaPortConnection* connection) = 0;
};

// The port in use: the real port library unless a test has put another in its place. Within a
// call, the calling printer's connection is selected on it first (core/printer.h).
Port& port();

namespace testing {
// Puts `replacement` in the place of the port library; null restores the real one.
void set_port(Port* replacement);
}  // namespace testing

}  // namespace winkova
