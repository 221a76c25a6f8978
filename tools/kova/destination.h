// Where kova prints: DEST texts and the library's connection kinds they open.
#pragma once

#include <optional>
#include <string>

namespace kova {

struct Destination {
  enum class Kind { Preview, File, Device, Network, Usb, Serial, Queue };
  Kind kind = Kind::Preview;
  std::string name;  // the directory, path, host[:port], printer number, device or queue
  int baud = 0;      // serial: bits per second, 0 for the port library's setting
  std::string text;  // as the user wrote it, for messages
};

// preview:DIR, file:PATH, dev:DEVICE, tcp://HOST[:PORT], usb:N, serial:DEVICE[?baud=N],
// queue:NAME; an
// empty text is preview:./out. Nothing, with the reason in `error`, for anything else.
std::optional<Destination> parse_destination(const std::string& text, std::string& error);

// Opens the connection (a preview opens the job file DIR/STEM.prn). Returns 0, or complains
// in one line, with the port library's reason, and returns the library's or port library's
// code.
int open_destination(const Destination& destination, const std::string& stem);

// For a preview: the job file written, rendered into the same directory. Returns an exit code.
int finish_destination(const Destination& destination, const std::string& stem);

// The text of a code of the library or the port library, for messages.
std::string code_text(int code);

}  // namespace kova
