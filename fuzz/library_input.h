// What the library's fuzzers share: a port that takes every job and keeps nothing, boxes that
// go nowhere, no command log, a fixed clock, a temp folder of this process's own (removed at
// exit), and the library state put back to its load values before each input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/buffer.h"
#include "core/command_log.h"
#include "core/state.h"
#include "platform/device_context.h"
#include "platform/ticks.h"
#include "port/port.h"
#include "winkova.h"

namespace winkova::fuzz {

// A printer that is always there and takes every byte, or fewer once when told so.
class NullPort final : public Port {
 public:
  // The bytes the next write takes at most (then every byte again).
  uint32_t next_accepted = UINT32_MAX;

  void set_timeouts(int, int, int, int, int) override {}
  int open(int, const char*) override { return 0; }
  int open_number(int) override { return 0; }
  void close() override {}
  uint32_t write(uint16_t, uint32_t count, const void*, int) override {
    const uint32_t accepted = std::min(count, next_accepted);
    next_accepted = UINT32_MAX;
    return accepted;
  }
  int read(void*, int) override { return 0; }
  void error_dialog(bool) override {}
  void process_dialog(bool) override {}
  int set_serial(int, int, int, int, int, int, int) override { return 0; }
  int usb_count() override { return 0; }
  int net_count() override { return 0; }
  int usb_name(int, char*, int) override { return -1; }
  int usb_path(int, char*, int) override { return -1; }
  int net_name(int, char*, int) override { return -1; }
  int net_address(int, char*, int) override { return -1; }
  const char* error_text(int) override { return ""; }
  void set_message_handler(KovaPortMessageHandler, void*) override {}
  // Printers of their own share the one null connection.
  bool create_connection(KovaPortConnection*& connection) override {
    connection = nullptr;
    return true;
  }
  KovaPortConnection* select_connection(KovaPortConnection*) override { return nullptr; }
  void destroy_connection(KovaPortConnection*) override {}
};

// Reads an input in order: bytes (0 once it is used up), texts of a length byte and that
// many bytes, the rest.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : input_(reinterpret_cast<const char*>(data), size) {}
  bool empty() const { return input_.empty(); }
  std::string_view bytes(size_t n) {
    const std::string_view part = input_.substr(0, n);
    input_.remove_prefix(part.size());
    return part;
  }
  uint8_t byte() {
    const std::string_view b = bytes(1);
    return b.empty() ? 0 : static_cast<uint8_t>(b[0]);
  }
  // A signed byte: small numbers of either sign, 0 and the edges around it.
  int number() { return static_cast<int8_t>(byte()); }
  std::string text() { return std::string(bytes(byte())); }
  std::string rest() { return std::string(bytes(input_.size())); }

 private:
  std::string_view input_;
};

// This process's temp folder, made on first use and removed when the process exits.
inline const std::string& temp_dir() {
  struct Folder {
    std::string path;
    Folder() {
      char pattern[] = "/tmp/winkova-fuzz-XXXXXX";
      if (!mkdtemp(pattern)) std::abort();
      path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
  };
  static const Folder folder;
  return folder.path;
}

// Writes `bytes` to the file `name` in the temp folder and gives its path.
inline std::string write_temp_file(std::string_view name, std::string_view bytes) {
  const std::string path = temp_dir() + "/" + std::string(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The port the connections of every input reach.
inline NullPort& null_port() {
  static NullPort port;
  return port;
}

// The library as a program finds it when loaded, connected to the null port by a file
// connection (the kind the selection argument names), ready for one input.
inline void start_input(int selection = 10) {
  static uint32_t ticks = 0;
  testing::reset_library_state();
  null_port().next_accepted = UINT32_MAX;
  testing::set_port(&null_port());
  testing::set_command_log_path(temp_dir() + "/no-command-log");
  testing::set_buffer_limit(SIZE_MAX);
  platform::testing::set_screen_dc_available(true);
  platform::testing::use_manual_clock(&ticks);
  KovaSetMessageBoxHandler([](void*, const char*, const char*, int) {}, nullptr);
  K_CreatePrn(selection, "job.prn");
}

}  // namespace winkova::fuzz
