// The frame every export runs: its command-log entry, its checks' warnings and return codes,
// and a guard that keeps exceptions inside the library.
//
//   int K_Print_Out(int labset) noexcept {
//     const Call call("K_Print_Out", {{"labset", labset}});
//     return call.run([&] {
//       if (labset < 1) return call.fail(KOVA_E_PRINT_OUT_ARGUMENT, msg::kArgument);
//       ...
//     });
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/buffer.h"
#include "core/command_log.h"
#include "core/printer.h"

namespace winkova {

// One argument of a command-log entry: "\t" label ": " value "\r\n".
class LogArg {
 public:
  LogArg(const char* label, int32_t value) : label_(label), kind_(Kind::kInt), int_(value) {}
  LogArg(const char* label, uint32_t value) : label_(label), kind_(Kind::kUint), uint_(value) {}
  // The byte exactly as passed.
  LogArg(const char* label, char value) : label_(label), kind_(Kind::kChar), char_(value) {}
  // Up to the terminator, or "(NULL)".
  LogArg(const char* label, const char* text) : LogArg(label, Kind::kText, text) {}
  // Exactly `length` bytes, whatever they are, or "(NULL)".
  static LogArg data(const char* label, const void* bytes, uint32_t length);
  // The integer pointed to, or "(NULL)".
  static LogArg int_ptr(const char* label, const int32_t* value);
  // The address of an output buffer: "\t" label " address: 0x" hex digits.
  static LogArg address(const char* label, const void* pointer);

  void write_to(LogEntry& entry) const;

 private:
  enum class Kind { kInt, kUint, kChar, kText, kData, kIntPtr, kAddress };
  LogArg(const char* label, Kind kind, const void* pointer)
      : label_(label), kind_(kind), pointer_(pointer) {}
  // Every export makes its arguments, traced or not: each holds only what its kind shows.
  const char* label_;
  Kind kind_;
  uint32_t length_;  // of kData alone (set by data()), left unset for the other kinds
  union {
    int32_t int_;
    uint32_t uint_;
    char char_;
    const void* pointer_;
  };
};

// Shows catalogue text `message` in a warning box titled `title` ("On_WriteToBuffer()"),
// while the error dialog switch is on.
void warn(int message, std::string_view title);
// The same, whatever the error dialog switch is.
void warn_always(int message, std::string_view title);
// `message` followed by what it is about, "Error opening file. (logo.bmp)", while the error
// dialog switch is on.
void warn(int message, std::string_view title, std::string_view subject);

// The composition of the calling thread's printer at a call's start: the buffers' lengths, the
// counts and the form state. Once the call has handed its job to the port it is committed:
// what follows is kept whatever happens.
class Checkpoint {
 public:
  // `s`: the state of the printer the call keeps; `context`: the calling thread's.
  Checkpoint(LibraryState& s, ThreadContext& context) noexcept;
  ~Checkpoint() { context_.checkpoint = outer_; }
  Checkpoint(const Checkpoint&) = delete;
  Checkpoint& operator=(const Checkpoint&) = delete;

  // Whether an append of the call failed since.
  bool exhausted() const noexcept { return context_.growth_failures != growth_failures_; }
  bool committed() const noexcept { return committed_; }
  // Puts the composition back, unless the call is committed.
  void restore() const noexcept;

  // The calling thread's call has written to the port or reset the connection: nothing of it
  // is put back any more.
  static void commit() noexcept;
  // Throws std::bad_alloc when an append of the calling thread's call failed: its job is
  // missing a piece and must not be sent.
  static void require_whole();

 private:
  LibraryState& state_;
  ThreadContext& context_;
  uint32_t growth_failures_;
  uint32_t header_, body_, output_, unsent_;
  size_t values_;
  int32_t variable_count_, form_variable_count_, form_saved_, form_kind_, memory_selection_;
  uint16_t job_counter_;
  bool committed_ = false;
  Checkpoint* outer_;
};

// One call of an export: keeps the calling thread's printer to itself while it runs, writes
// its log entry when made, titles its warnings.
class Call {
 public:
  // An export with a command-log entry: its name without "()" and its arguments in order.
  // The entry is formatted only while tracing is on.
  Call(std::string_view name, std::initializer_list<LogArg> args) : Call(name) {
    if (tracing_on()) log(args);
  }
  // An export that writes no command-log entry.
  static Call unlogged(std::string_view name) { return Call(name); }

  // "K_Print_Out()": the title of the log entry and of the call's warning boxes.
  std::string_view title() const;
  // The state of the printer the call keeps (what state() gives during the call, without
  // looking the thread's selection up again).
  LibraryState& state() const { return turn_.printer().state; }

  // Shows `message` (while the error dialog switch is on) and returns `code`.
  int fail(int code, int message) const;
  // Shows `message` whatever the switch and returns `code`.
  int fail_always(int code, int message) const;

  // Runs the export's body, all or nothing. Nothing thrown crosses the C interface: running
  // out of memory anywhere in the body, or an append that could not grow, puts the printer's
  // composition back as the call found it and gives `on_exhausted` (an int body's own failure
  // code is kept). Inlined into each export, whose body then needs no closure of references to
  // its arguments.
  template <class Body, class R = std::invoke_result_t<Body>>
  [[gnu::always_inline]] R run(Body&& body, R on_exhausted) const noexcept {
    const Checkpoint start(turn_.printer().state, turn_.context());
    try {
      R result = body();
      if (!start.exhausted() || start.committed()) return result;
      start.restore();
      if constexpr (std::is_same_v<R, int>) return result != 0 ? result : on_exhausted;
      return on_exhausted;
    } catch (...) {
      if (!start.exhausted()) report_exhausted();
      start.restore();
      return on_exhausted;
    }
  }
  template <class Body>
  [[gnu::always_inline]] int run(Body&& body) const noexcept {
    return run(static_cast<Body&&>(body), kBufferGrowthFailed);
  }

 private:
  explicit Call(std::string_view name) : name_(name) {}
  void log(std::initializer_list<LogArg> args) const;
  static void report_exhausted();
  PrinterTurn turn_;
  std::string_view name_;
  // Made when first needed. Export names are short; a fixed area keeps the frame itself from
  // allocating.
  mutable char title_[64];
  mutable size_t title_length_ = 0;
};

}  // namespace winkova
