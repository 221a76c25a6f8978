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
inline constexpr int kFailure = 1;        // the command could not do its work (a file, a printer)
inline constexpr int kUsage = 2;          // the command line is wrong
inline constexpr int kStrictFailure = 3;  // kova preview --strict: the job is wrong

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
  // The option as a whole number from low to high, the fallback when absent; nothing when it
  // is not such a number.
  std::optional<long> number(const char* name, long fallback, long low, long high) const;
  const std::vector<std::string>& operands() const { return operands_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> operands_;
  std::string error_;
};

// How much the commands say: --quiet only errors, --verbose more than the usual.
inline constexpr int kQuiet = 0, kNormal = 1, kVerbose = 2;
int verbosity();
void set_verbosity(int level);
// Standard output for what a command usually says (nothing when quiet), and for what it
// says when verbose.
std::ostream& say();
std::ostream& detail();

// "kova: " and the message, on standard error.
void complain(const std::string& message);
// "kova: WHAT: WHY", with the detail of the library's and the port library's messages since
// the last complaint (the system's reason: "127.0.0.1:9100: Connection refused") after WHY.
void complain_with_detail(const std::string& what, const std::string& why);
// A usage error: the message and a hint at the command's help. Returns kUsage.
int usage_error(const std::string& command, const std::string& message);

// The preview options --dpi (203, 300 or 600) and --clock, checked. Nothing (after a complaint)
// when wrong.
std::optional<kovapreview::PrinterOptions> printer_options(const Arguments& args,
                                                           const std::string& command);

// DIR/STEM-N.EXTENSION, the file of a job's label N.
std::string label_path(const std::string& dir, const std::string& stem, int number,
                       const std::string& extension);
// Writes a label's image as DIR/STEM-N.png and returns its path; complains and returns
// nothing when the file cannot be written.
std::optional<std::string> write_label(const kovapreview::PrintedLabel& label,
                                       const std::string& dir, const std::string& stem, int number,
                                       int dpi);

// Renders a job file into DIR: the report on `out`, the images' paths after it.
int preview_file(const std::string& job, const std::string& dir, const std::string& stem,
                 const kovapreview::PrinterOptions& options, std::ostream& out);

// Creates the directory and its parents; complains when it cannot.
bool make_directory(const std::string& dir);

// Installs the message presenter that collects the library's and the port library's messages,
// so that a failure is told in one line with their detail. What no complaint took is shown,
// a line each, by show_messages().
void install_message_presenter();
void show_messages();

// The commands.
int run_preview(const std::vector<std::string>& args);
int run_send(const std::vector<std::string>& args);
int run_serve(const std::vector<std::string>& args);
int run_list(const std::vector<std::string>& args);
int run_demo(const std::vector<std::string>& args);
int run_destination(const std::vector<std::string>& args);
int run_barcodes(const std::vector<std::string>& args);

}  // namespace kova
