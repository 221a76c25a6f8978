#include "core/frame.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/command_log.h"
#include "core/compose.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/message_box.h"
#include "platform/string_resources.h"

namespace winkova {

LogArg LogArg::data(const char* label, const void* bytes, uint32_t length) {
  LogArg arg(label, Kind::kData, bytes);
  arg.length_ = length;
  return arg;
}

LogArg LogArg::int_ptr(const char* label, const int32_t* value) {
  return LogArg(label, Kind::kIntPtr, value);
}

LogArg LogArg::address(const char* label, const void* pointer) {
  return LogArg(label, Kind::kAddress, pointer);
}

namespace {

template <class Integer>
std::string_view decimal(char (&text)[24], Integer value) {
  return {text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)};
}

}  // namespace

void LogArg::write_to(LogEntry& entry) const {
  char number[24];
  entry << '\t' << label_ << (kind_ == Kind::kAddress ? " address: 0x" : ": ");
  switch (kind_) {
    case Kind::kInt:
      entry << decimal(number, int_);
      break;
    case Kind::kUint:
      entry << decimal(number, uint_);
      break;
    case Kind::kChar:
      entry << char_;
      break;
    case Kind::kText:
      entry << (pointer_ ? static_cast<const char*>(pointer_) : "(NULL)");
      break;
    case Kind::kData:
      if (pointer_)
        entry.refer({static_cast<const char*>(pointer_), length_});
      else
        entry << "(NULL)";
      break;
    case Kind::kIntPtr:
      if (pointer_)
        entry << decimal(number, *static_cast<const int32_t*>(pointer_));
      else
        entry << "(NULL)";
      break;
    case Kind::kAddress: {
      const auto address = reinterpret_cast<uintptr_t>(pointer_);
      const char* end = std::to_chars(number, number + sizeof number, address, 16).ptr;
      for (char* c = number; c != end; ++c) *c = upper(*c);
      entry << std::string_view(number, static_cast<size_t>(end - number));
      break;
    }
  }
  entry << "\r\n";
}

void warn_always(int message, std::string_view title) {
  try {
    platform::show_message_box(title, platform::load_string(message), platform::BoxKind::kWarning);
  } catch (...) {
    // A warning that cannot be shown leaves the call's result as it is.
  }
}

void warn(int message, std::string_view title) {
  if (settings().error_dialog != 0) warn_always(message, title);
}

void warn(int message, std::string_view title, std::string_view subject) {
  if (settings().error_dialog == 0) return;
  try {
    std::string text = platform::load_string(message);
    text.append(" (").append(subject).append(")");
    platform::show_message_box(title, text, platform::BoxKind::kWarning);
  } catch (...) {
    // A warning that cannot be shown leaves the call's result as it is.
  }
}

std::string_view Call::title() const {
  if (title_length_ == 0) {
    const size_t length = std::min(name_.size(), sizeof title_ - 3);
    std::memcpy(title_, name_.data(), length);
    title_[length] = '(';
    title_[length + 1] = ')';
    title_length_ = length + 2;
  }
  return {title_, title_length_};
}

void Call::log(std::initializer_list<LogArg> args) const {
  try {
    LogEntry entry;
    entry << title() << "\r\n";
    for (const LogArg& arg : args) arg.write_to(entry);
    entry.write();
  } catch (...) {
    // Tracing never changes a call's result.
  }
}

int Call::fail(int code, int message) const {
  warn(message, title());
  return code;
}

int Call::fail_always(int code, int message) const {
  warn_always(message, title());
  return code;
}

Checkpoint::Checkpoint(LibraryState& s, ThreadContext& context) noexcept
    : state_(s),
      context_(context),
      growth_failures_(context.growth_failures),
      outer_(context.checkpoint) {
  header_ = s.form_header.length();
  body_ = s.label_body.length();
  output_ = s.output.length();
  unsent_ = s.unsent_length;
  values_ = s.variable_data.size();
  variable_count_ = s.variable_count;
  form_variable_count_ = s.form_variable_count;
  form_saved_ = s.form_saved;
  form_kind_ = s.form_kind;
  memory_selection_ = s.memory_selection;
  job_counter_ = s.job_counter;
  context.checkpoint = this;
}

void Checkpoint::restore() const noexcept {
  if (committed_) return;
  LibraryState& s = state_;
  s.form_header.truncate(header_);
  s.label_body.truncate(body_);
  s.output.truncate(output_);
  s.unsent_length = unsent_;
  if (values_ < s.variable_data.size()) s.variable_data.resize(values_);
  s.variable_count = variable_count_;
  s.form_variable_count = form_variable_count_;
  s.form_saved = form_saved_;
  s.form_kind = form_kind_;
  s.memory_selection = memory_selection_;
  s.job_counter = job_counter_;
}

void Checkpoint::commit() noexcept {
  for (Checkpoint* c = thread_context().checkpoint; c; c = c->outer_) c->committed_ = true;
}

void Checkpoint::require_whole() {
  const Checkpoint* const innermost = thread_context().checkpoint;
  if (innermost && innermost->exhausted()) throw std::bad_alloc();
}

void Call::report_exhausted() {
  try {
    // Same message and title as a failed append, so running out of memory looks alike wherever it
    // happens.
    warn(msg::kMemory, "On_WriteToBuffer()");
  } catch (...) {
  }
}

}  // namespace winkova
