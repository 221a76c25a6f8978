// Where kova prints: DEST texts, read by the port library's destination grammar, and the
// library's connection they open.
#pragma once

#include <optional>
#include <string>

#include "cli.h"
#include "kovaport.h"

namespace kova {

struct Destination {
  KovaPortDestination parsed{};  // what the text names (kovaport.h)
  std::string text;              // as the user wrote it, for messages
  bool preview() const { return parsed.scheme == KOVAPORT_DEST_PREVIEW; }
  // The directory of a preview, the name of anything else.
  std::string name() const { return parsed.name; }
};

// The destination `text` names; nothing, with the port library's reason in `error`, when it
// names none.
std::optional<Destination> parse_destination(const std::string& text, std::string& error);

// The destination of a command that prints: --to, else the environment's KOVA_PRINTER (named in
// the error when it names nothing), else preview:out (an empty text too).
std::optional<Destination> command_destination(const Arguments& args, std::string& error);

// What a destination names, a "field value" line each (kova destination).
std::string describe(const Destination& destination);

// Opens the connection (a preview opens the job file DIR/STEM.prn). Returns 0, or complains
// in one line, with the port library's reason, and returns the library's or port library's
// code.
int open_destination(const Destination& destination, const std::string& stem);

// For a preview: the job file written, rendered into the same directory. Returns an exit code.
int finish_destination(const Destination& destination, const std::string& stem);

// The text of a code of the library or the port library, for messages.
std::string code_text(int code);

}  // namespace kova
