// A recording port for unit tests: every call with its arguments and bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "port/port.h"

namespace winkova::test {

struct PortWriteCall {
  uint16_t job;
  uint32_t count;
  std::string bytes;
  int mode;
  int connection = 0;  // the number of the connection written to; 0 the default one
};

class FakePort final : public Port {
 public:
  // Every call, in order, as a short line: "open 10 /tmp/x", "write 1 7 0", ...
  std::vector<std::string> calls;
  std::vector<PortWriteCall> writes;
  std::vector<std::vector<int>> timeouts;

  int open_result = 0;
  // Bytes accepted by the next writes, in order; when empty, every write is accepted whole.
  std::deque<uint32_t> accept;
  // Bytes delivered by successive reads; when empty, reads deliver nothing.
  std::deque<std::string> read_chunks;
  int serial_result = 0;
  std::vector<std::string> usb_names, usb_paths, net_names, net_addresses;

  // All bytes written, jobs joined.
  std::string written() const;
  // The calls whose line starts with `prefix`.
  std::vector<std::string> calls_starting(const std::string& prefix) const;

  void set_timeouts(int a, int b, int c, int d, int e) override;
  int open(int kind, const char* name) override;
  int open_number(int number) override;
  void close() override;
  uint32_t write(uint16_t job, uint32_t count, const void* bytes, int mode) override;
  int read(void* buffer, int max) override;
  void error_dialog(bool on) override;
  void process_dialog(bool on) override;
  int set_serial(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                 int xon_xoff) override;
  int usb_count() override;
  int net_count() override;
  int usb_name(int index, char* buffer, int size) override;
  int usb_path(int index, char* buffer, int size) override;
  int net_name(int index, char* buffer, int size) override;
  int net_address(int index, char* buffer, int size) override;
  const char* error_text(int code) override;
  void set_message_handler(KovaPortMessageHandler handler, void* user) override;
  // Connections numbered 1, 2, ... in the order made; a thread's selection is its own.
  bool create_connection(KovaPortConnection*& connection) override;
  KovaPortConnection* select_connection(KovaPortConnection* connection) override;
  void destroy_connection(KovaPortConnection* connection) override;

  int connections_made = 0;
  std::vector<int> connections_destroyed;
  // Taken by every call, so that printers on several threads may share the fake.
  std::recursive_mutex turn;
};

}  // namespace winkova::test
