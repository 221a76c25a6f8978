// The real port library behind port().
#include "core/printer.h"
#include "port/port.h"

namespace winkova {
namespace {

class SystemPort final : public Port {
 public:
  void set_timeouts(int a, int b, int c, int d, int e) override { PortSetTimeouts(a, b, c, d, e); }
  int open(int kind, const char* name) override {
    return PortOpen(kind, name, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  int open_number(int number) override { return PortOpenNumber(number, 0, 0, 0, 0, 0, 0, 0, 1); }
  void close() override { PortClose(); }
  uint32_t write(uint16_t job, uint32_t count, const void* bytes, int mode) override {
    return PortWrite(job, count, bytes, mode);
  }
  int read(void* buffer, int max) override { return PortRead(buffer, max); }
  void error_dialog(bool on) override { on ? PortErrorDialogOn() : PortErrorDialogOff(); }
  void process_dialog(bool on) override { on ? PortProcessDialogOn() : PortProcessDialogOff(); }
  int set_serial(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                 int xon_xoff) override {
    return PortSetSerial(baud, byte_size, parity, stop_bits, dsr, cts, xon_xoff);
  }
  int usb_count() override { return PortUSBCount(); }
  int net_count() override { return PortNetCount(); }
  int usb_name(int index, char* buffer, int size) override {
    return PortUSBName(index, buffer, size);
  }
  int usb_path(int index, char* buffer, int size) override {
    return PortUSBPath(index, buffer, size);
  }
  int net_name(int index, char* buffer, int size) override {
    return PortNetName(index, buffer, size);
  }
  int net_address(int index, char* buffer, int size) override {
    return PortNetAddress(index, buffer, size);
  }
  const char* error_text(int code) override { return PortErrorText(code); }
  int last_error() override { return PortLastError(); }
  void set_message_handler(KovaPortMessageHandler handler, void* user) override {
    PortSetMessageBoxHandler(handler, user);
  }
  int set_network_delivery(int mode) override { return PortSetNetworkDelivery(mode); }
  bool create_connection(KovaPortConnection*& connection) override {
    connection = PortConnectionCreate();
    return connection != nullptr;
  }
  KovaPortConnection* select_connection(KovaPortConnection* connection) override {
    return PortConnectionSelect(connection);
  }
  void destroy_connection(KovaPortConnection* connection) override {
    PortConnectionDestroy(connection);
  }
};

// Borrowed, never deleted here; null selects the real port.
Port* g_replacement = nullptr;

}  // namespace

Port& port() {
  static SystemPort system_port;
  Port& in_use = g_replacement ? *g_replacement : system_port;
  if (PrinterTurn* const turn = thread_context().turn) turn->select_connection(in_use);
  return in_use;
}

namespace testing {
// The replacement must outlive its use: set null or another port before destroying it.
void set_port(Port* replacement) { g_replacement = replacement; }
}  // namespace testing

}  // namespace winkova
