// The parts of the kova tool that its commands share: arguments, exit codes, messages.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "preview/printer.h"

namespace kova {

// Exit codes.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // the command could not do its work (a file, a printer)
inline constexpr int kUsage = 2;    // the command line is wrong

// A command's arguments: options (--name VALUE, --name=VALUE, -x VALUE, flags) and operands.
class Arguments {
 public:
  struct Option {
    const char* name;  // long name without the dashes
    char letter;       // short name, or 0
    bool has_value;
  };
  Arguments(const std::vector<std::string>& args, const std::vector<Option>& known);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool has(const char* name) const;
  std::optional<std::string> value(const char* name) const;
  const std::vector<std::string>& operands() const { return operands_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> operands_;
  std::string error_;
};

// "kova: " and the message, on standard error.
void complain(const std::string& message);
// A usage error: the message and a hint at the command's help. Returns kUsage.
int usage_error(const std::string& command, const std::string& message);

// The preview options --dpi and --clock, checked. Nothing (after a complaint) when wrong.
std::optional<winkova::preview::PrinterOptions> printer_options(const Arguments& args,
                                                                const std::string& command);

// Writes a label's image as DIR/STEM-N.png and returns its path; complains and returns
// nothing when the file cannot be written.
std::optional<std::string> write_label(const winkova::preview::PrintedLabel& label,
                                       const std::string& dir, const std::string& stem, int number,
                                       int dpi);

// Renders a job file into DIR: the report on `out`, the images' paths after it.
int preview_file(const std::string& job, const std::string& dir, const std::string& stem,
                 const winkova::preview::PrinterOptions& options, std::ostream& out);

// Creates the directory and its parents; complains when it cannot.
bool make_directory(const std::string& dir);

// Installs the message presenter that prefixes the library's warnings with "kova: ".
void install_message_presenter();

// The commands.
int run_preview(const std::vector<std::string>& args);
int run_send(const std::vector<std::string>& args);
int run_serve(const std::vector<std::string>& args);
int run_list(const std::vector<std::string>& args);
int run_demo(const std::vector<std::string>& args);

}  // namespace kova
