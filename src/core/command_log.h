// The command log: while its file exists, every logging export appends its entry to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkova {

// How long an absent log file is believed absent: a file created while the program runs is
// traced into from the first call made this long after it appeared (or sooner).
inline constexpr uint32_t kCommandLogRecheckMs = 100;

// Whether tracing is on. While the file is absent this costs no system call: the file is
// looked for again at most every kCommandLogRecheckMs. While it exists, every call looks.
bool tracing_on();

// One entry in pieces: the text the frame formats, and data logged from where it lies (a raw
// payload is written without a copy).
class LogEntry {
 public:
  LogEntry& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  LogEntry& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  // Bytes the caller keeps valid until the entry is written.
  LogEntry& refer(std::string_view bytes);

  // Appends the entry to the command log if the file exists; any failure is ignored.
  void write() const;

 private:
  struct Reference {
    size_t at;  // where in text_ the bytes stand
    std::string_view bytes;
  };
  std::string text_;
  std::vector<Reference> references_;
};

namespace testing {
// Moves the command log (the build's fixed path otherwise); an empty path restores it.
void set_command_log_path(const std::string& path);
// The next call looks for the log file at once, as a new program would.
void recheck_command_log();
}  // namespace testing

}  // namespace winkova
