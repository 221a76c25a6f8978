// The printer's date format ("TD") and time format ("TT"), used by fields named TD and TT.
#include <span>
#include <string_view>

#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

using namespace winkova;

namespace {

// Item codes by kind; kind 0 ends the list.
constexpr std::string_view kDateItems[] = {"", "y2", "y4", "me", "mn", "dd"};
constexpr std::string_view kTimeItems[] = {"", "h", "m", "s"};

bool kinds_ok(std::span<const std::string_view> codes, std::initializer_list<int> kinds) {
  for (int kind : kinds)
    if (kind < 0 || static_cast<size_t>(kind) >= codes.size()) return false;
  return true;
}

// A separator below a space (bytes above 0x7F count as negative) cannot stand in the line.
bool separator_ok(char separator) { return static_cast<signed char>(separator) >= 0x20; }

// The command's start, then up to three item codes: the second behind separator1, the third
// behind separator2 (a NUL separator2 writes nothing). An item of kind 0 ends the list.
Command format_command(std::string_view start, std::span<const std::string_view> codes, int item1,
                       char separator1, int item2, char separator2, int item3) {
  Command line(start);
  if (item1 == 0) return line;
  line << codes[item1];
  if (item2 == 0) return line;
  line << separator1 << codes[item2];
  if (item3 == 0) return line;
  if (separator2 != '\0') line << separator2;
  line << codes[item3];
  return line;
}

}  // namespace

int K_Define_Date(int item1, char separator1, int item2, char separator2, int item3) noexcept {
  const Call call = Call::unlogged("K_Define_Date");
  return call.run([&] {
    if (!separator_ok(separator1) || !kinds_ok(kDateItems, {item1, item2, item3}))
      return call.fail(KOVA_E_DATE_FORMAT, msg::kArgument);
    Command line = format_command("TD", kDateItems, item1, separator1, item2, separator2, item3);
    append(state().label_body, line.crlf().view());
    return 0;
  });
}

int K_Define_Time(int item1, char separator1, int item2, char separator2, int item3,
                  int plus) noexcept {
  const Call call = Call::unlogged("K_Define_Time");
  return call.run([&] {
    if (!separator_ok(separator1) || !kinds_ok(kTimeItems, {item1, item2, item3}) ||
        (plus != 0 && plus != 1))
      return call.fail(KOVA_E_TIME_FORMAT, msg::kArgument);
    Command line = format_command("TT", kTimeItems, item1, separator1, item2, separator2, item3);
    if (plus == 1) line << '+';
    append(state().label_body, line.crlf().view());
    return 0;
  });
}
