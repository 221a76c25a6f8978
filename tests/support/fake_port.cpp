/*
 * Plays the port in memory: calls such as open, write and read leave a text line in calls, and
 * their results come from fields a test fills beforehand. Connection handles are plain numbers
 * cast to pointers and never dereferenced. The selected handle is kept per thread, and write
 * stores its number beside the bytes, so a test can tell which connection each write went to.
 */
#include "support/fake_port.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace winkova::test {
namespace {

// The port library's text convention: index -1 is the list joined by line feeds.
int text_result(const std::vector<std::string>& items, int index, char* buffer, int size) {
  std::string text;
  // An index outside the list leaves the text empty, so the result is 0.
  if (index == -1) {
    for (size_t i = 0; i < items.size(); ++i) text += (i ? "\n" : "") + items[i];
  } else if (index >= 0 && static_cast<size_t>(index) < items.size()) {
    text = items[static_cast<size_t>(index)];
  }
  // Cuts the text to size - 1 bytes to leave room for the terminating zero; a null buffer or a
  // size of 0 only measures.
  if (buffer && size > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  // The full length, even when the copy was cut: "abcdef" with size 4 leaves "abc" and returns 6.
  return static_cast<int>(text.size());
}

// Shared by all FakePort objects on a thread; null stands for the default connection, number 0.
thread_local KovaPortConnection* t_connection = nullptr;

int number_of(KovaPortConnection* connection) {
  return static_cast<int>(reinterpret_cast<intptr_t>(connection));
}

}  // namespace

bool FakePort::create_connection(KovaPortConnection*& connection) {
  const std::lock_guard lock(turn);
  // Counting up before the cast makes the first handle 1, so no new connection is mistaken for the
  // null default.
  connection = reinterpret_cast<KovaPortConnection*>(static_cast<intptr_t>(++connections_made));
  return true;
}

KovaPortConnection* FakePort::select_connection(KovaPortConnection* connection) {
  // Hands back the previous selection so that the caller can restore it.
  return std::exchange(t_connection, connection);
}

void FakePort::destroy_connection(KovaPortConnection* connection) {
  const std::lock_guard lock(turn);
  connections_destroyed.push_back(number_of(connection));
}

std::string FakePort::written() const {
  std::string all;
  for (const auto& w : writes) all += w.bytes;
  return all;
}

std::vector<std::string> FakePort::calls_starting(const std::string& prefix) const {
  std::vector<std::string> found;
  // rfind from position 0 can match only at the start of the line.
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  return found;
}

void FakePort::set_timeouts(int a, int b, int c, int d, int e) {
  const std::lock_guard lock(turn);
  calls.push_back("timeouts");
  timeouts.push_back({a, b, c, d, e});
}

int FakePort::open(int kind, const char* name) {
  const std::lock_guard lock(turn);
  calls.push_back("open " + std::to_string(kind) + " " + (name ? name : "(null)"));
  return open_result;
}

int FakePort::open_number(int number) {
  calls.push_back("open_number " + std::to_string(number));
  return open_result;
}

void FakePort::close() {
  const std::lock_guard lock(turn);
  calls.push_back("close");
}

uint32_t FakePort::write(uint16_t job, uint32_t count, const void* bytes, int mode) {
  const std::lock_guard lock(turn);
  calls.push_back("write " + std::to_string(job) + " " + std::to_string(count) + " " +
                  std::to_string(mode));
  uint32_t accepted = count;
  // Each write uses up one entry, capped at its own count: an entry of 3 makes a 7-byte write
  // return 3.
  if (!accept.empty()) {
    accepted = std::min(accept.front(), count);
    accept.pop_front();
  }
  // Keeps all the bytes offered, not just those accepted, so a tail sent again after a short write
  // shows up twice in written().
  writes.push_back({job, count, std::string(static_cast<const char*>(bytes), count), mode,
                    number_of(t_connection)});
  return accepted;
}

int FakePort::read(void* buffer, int max) {
  calls.push_back("read " + std::to_string(max));
  if (read_chunks.empty() || max <= 0) return 0;
  // One read takes from one chunk only: "abcde" read with max 3 gives "abc", then "de".
  std::string& chunk = read_chunks.front();
  const size_t n = std::min(chunk.size(), static_cast<size_t>(max));
  std::memcpy(buffer, chunk.data(), n);
  chunk.erase(0, n);
  if (chunk.empty()) read_chunks.pop_front();
  return static_cast<int>(n);
}

void FakePort::error_dialog(bool on) {
  calls.push_back(on ? "error_dialog on" : "error_dialog off");
}
void FakePort::process_dialog(bool on) {
  const std::lock_guard lock(turn);
  calls.push_back(on ? "process_dialog on" : "process_dialog off");
}

int FakePort::set_serial(int baud, int byte_size, int parity, int stop_bits, int dsr, int cts,
                         int xon_xoff) {
  calls.push_back("serial " + std::to_string(baud) + " " + std::to_string(byte_size) + " " +
                  std::to_string(parity) + " " + std::to_string(stop_bits) + " " +
                  std::to_string(dsr) + " " + std::to_string(cts) + " " + std::to_string(xon_xoff));
  return serial_result;
}

int FakePort::usb_count() {
  calls.push_back("usb_count");
  return static_cast<int>(usb_names.size());
}
int FakePort::net_count() {
  calls.push_back("net_count");
  return static_cast<int>(net_names.size());
}
int FakePort::usb_name(int index, char* buffer, int size) {
  calls.push_back("usb_name " + std::to_string(index) + " " + std::to_string(size));
  return text_result(usb_names, index, buffer, size);
}
int FakePort::usb_path(int index, char* buffer, int size) {
  calls.push_back("usb_path " + std::to_string(index) + " " + std::to_string(size));
  return text_result(usb_paths, index, buffer, size);
}
int FakePort::net_name(int index, char* buffer, int size) {
  calls.push_back("net_name " + std::to_string(index) + " " + std::to_string(size));
  return text_result(net_names, index, buffer, size);
}
int FakePort::net_address(int index, char* buffer, int size) {
  calls.push_back("net_address " + std::to_string(index) + " " + std::to_string(size));
  return text_result(net_addresses, index, buffer, size);
}
const char* FakePort::error_text(int) { return "fake port error"; }
// The handler is not kept, so the fake never calls it.
void FakePort::set_message_handler(KovaPortMessageHandler, void*) {
  calls.push_back("message_handler");
}

}  // namespace winkova::test
