/*
 * Turns a command's words into options and operands, and carries what the commands say to standard
 * output or standard error. Parsing keeps its first error inside the Arguments object, so a caller
 * asks ok() before it uses the values. Messages from the libraries gather in one process-wide
 * list: a complaint may take its reason from there and then empties the list, and show_messages()
 * deals with what is left. The verbosity level is shared in the same way and is read at the moment
 * something is said.
 */
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "preview/png.h"
#include "winkova.h"

namespace kova {

// Parsing stops at the first error: options before it stay stored, later words are not looked at.
// Short flags cannot be joined, since -ab is option a with the inline value b, an error when a
// takes no value.
Arguments::Arguments(const std::vector<std::string>& args, const std::vector<Option>& known) {
  bool only_operands = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone dash and an empty word are operands. -5 is read as an option unless it follows -- or
    // is taken as another option's value.
    if (only_operands || a == "-" || a.empty() || a[0] != '-') {
      operands_.push_back(a);
      continue;
    }
    if (a == "--") {
      only_operands = true;
      continue;
    }
    const bool long_form = a.rfind("--", 0) == 0;
    std::string name = long_form ? a.substr(2) : a.substr(1, 1);
    std::optional<std::string> inline_value;
    if (long_form && name.find('=') != std::string::npos) {
      // The first = splits the word: --to=a=b gives the name to and the value a=b. --to= gives an
      // empty value, which still counts as given.
      inline_value = name.substr(name.find('=') + 1);
      name = name.substr(0, name.find('='));
    } else if (!long_form && a.size() > 2) {
      inline_value = a.substr(2);
    }
    const Option* option = nullptr;
    for (const Option& o : known)
      if (long_form ? name == o.name : (o.letter != 0 && name[0] == o.letter)) option = &o;
    if (!option) {
      error_ = "unknown option " + a;
      return;
    }
    std::string value;
    if (option->has_value) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like, so --to --x gives the value --x.
        // Advancing i keeps the loop from parsing that word again.
        value = args[++i];
      } else {
        error_ = "option --" + std::string(option->name) + " needs a value";
        return;
      }
    } else if (inline_value) {
      error_ = "option --" + std::string(option->name) + " takes no value";
      return;
    }
    values_.emplace_back(option->name, value);
  }
}

bool Arguments::has(const char* name) const {
  for (const auto& [n, v] : values_)
    if (n == name) return true;
  return false;
}

std::optional<std::string> Arguments::value(const char* name) const {
  std::optional<std::string> last;
  // When an option is repeated, the last one wins. A flag that was given yields an empty string,
  // not nothing.
  for (const auto& [n, v] : values_)
    if (n == name) last = v;
  return last;
}

std::optional<long> Arguments::number(const char* name, long fallback, long low, long high) const {
  const auto v = value(name);
  if (!v) return fallback;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  // Empty text needs its own test, because strtol then leaves end at the terminating zero, just as
  // after a complete number. With low 1 and high 10, 7 passes, while 7x, 11 and an overflowing
  // number give nothing.
  if (v->empty() || *end || errno == ERANGE || n < low || n > high) return std::nullopt;
  return n;
}

namespace {

int level = kNormal;

struct Message {
  std::string title, text;
};
std::vector<Message> collected;

// The system's reason in a port library message: the text in its last parentheses
// ("The printer refused the connection. (127.0.0.1:1: Connection refused)").
std::string reason_of(const Message& m) {
  // For "x (abc)" open is 2 and the size is 7, so 7 - 2 - 2 = 3 characters are kept, without the
  // parentheses.
  const size_t open = m.text.rfind('(');
  if (!m.text.empty() && m.text.back() == ')' && open != std::string::npos)
    return m.text.substr(open + 1, m.text.size() - open - 2);
  return m.text;
}

}  // namespace

int verbosity() { return level; }
void set_verbosity(int l) { level = l; }

std::ostream& say() {
  // A stream without a buffer discards what is written to it. It is static because a reference to
  // it is returned.
  static std::ostream nowhere(nullptr);
  return level >= kNormal ? std::cout : nowhere;
}

std::ostream& detail() {
  static std::ostream nowhere(nullptr);
  return level >= kVerbose ? std::cout : nowhere;
}

void complain(const std::string& message) {
  std::cerr << "kova: " << message << std::endl;
  collected.clear();
}

void complain_with_detail(const std::string& what, const std::string& why) {
  // The reason is copied out before complain() empties the list. If several messages have a title
  // starting with "Port", the latest supplies it.
  std::string reason;
  for (const Message& m : collected)
    if (m.title.rfind("Port", 0) == 0) reason = reason_of(m);
  complain(what + ": " + why + (reason.empty() ? "" : " (" + reason + ")"));
}

int usage_error(const std::string& command, const std::string& message) {
  complain((command.empty() ? "" : command + ": ") + message);
  std::cerr << "Try 'kova " << (command.empty() ? "" : command + " ") << "--help'." << std::endl;
  return kUsage;
}

std::optional<kovapreview::PrinterOptions> printer_options(const Arguments& args,
                                                           const std::string& command) {
  kovapreview::PrinterOptions options;
  if (const auto dpi = args.value("dpi")) {
    if (*dpi != "203" && *dpi != "300" && *dpi != "600") {
      usage_error(command, "--dpi must be 203, 300 or 600, not " + *dpi);
      return std::nullopt;
    }
    options.dpi = std::stoi(*dpi);
  }
  if (const auto clock = args.value("clock")) {
    std::tm t{};
    const char* end = nullptr;
    for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M",
                               "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
      // The fields are cleared before each try because a failed format may have filled some. A
      // format counts when it uses up the whole text, so a date alone means midnight.
      t = std::tm{};
      end = strptime(clock->c_str(), format, &t);
      if (end && *end == '\0') break;
      end = nullptr;
    }
    if (!end) {
      usage_error(command, "--clock wants a time such as 2026-12-22T16:05:00, not " + *clock);
      return std::nullopt;
    }
    options.clock = t;
  }
  return options;
}

bool make_directory(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    complain("cannot create the directory " + dir + ": " + error.message());
    return false;
  }
  return true;
}

std::string label_path(const std::string& dir, const std::string& stem, int number,
                       const std::string& extension) {
  return (std::filesystem::path(dir) / (stem + "-" + std::to_string(number) + "." + extension))
      .string();
}

std::optional<std::string> write_label(const kovapreview::PrintedLabel& label,
                                       const std::string& dir, const std::string& stem, int number,
                                       int dpi) {
  const std::string path = label_path(dir, stem, number, "png");
  std::string error;
  if (!kovapreview::write_png(path, label.image, dpi, error)) {
    complain("cannot write the image " + error);
    return std::nullopt;
  }
  return path;
}

void install_message_presenter() {
  KovaSetMessageBoxHandler(
      [](void*, const char* title, const char* text, int) {
        // A null title or text becomes an empty string, since std::string cannot be built from a
        // null pointer.
        collected.push_back({title ? title : "", text ? text : ""});
        if (level >= kVerbose)
          std::cerr << "kova: " << collected.back().title << ": " << collected.back().text
                    << std::endl;
      },
      nullptr);
}

void show_messages() {
  // At the verbose level the handler has already printed these messages on arrival, so here they
  // are just dropped.
  if (level < kVerbose)
    for (const Message& m : collected)
      std::cerr << "kova: " << m.title << ": " << m.text << std::endl;
  collected.clear();
}

}  // namespace kova
