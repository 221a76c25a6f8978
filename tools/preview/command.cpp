/*
 * Cuts a command line into a name and parameters, and reads parameters as numbers, text or data
 * pieces. The rest and the parameters are views into the caller's line, which must outlive the
 * CommandLine. parse_data walks an element's data from the front and uses unquote for each quoted
 * piece.
 */
#include "preview/command.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kovapreview {
namespace {

// The printer's commands by their letters; the longest that begins a line names it.
constexpr std::array<std::string_view, 43> kCommands = {
    "A", "B", "b",  "X",  "LO", "LE", "LW", "GM", "GG", "GK", "ES",   "FK", "FS", "FE", "FR",
    "?", "V", "C",  "TD", "TT", "P",  "PA", "N",  "q",  "Q",  "R",    "ZT", "ZB", "ZN", "ZS",
    "D", "S", "JB", "JF", "J",  "O",  "I",  "U",  "Y",  "^@", "\x1b", "FI", "GI"};

}  // namespace

CommandLine parse_command(std::string_view line) {
  CommandLine c;
  // Each name is tried and the longest match kept, so the order of the table does not matter: a
  // line starting with PA matches P and PA and becomes PA.
  for (std::string_view name : kCommands)
    if (line.substr(0, name.size()) == name && name.size() > c.name.size()) c.name = name;
  if (c.name.empty()) return c;
  c.rest = line.substr(c.name.size());
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= c.rest.size(); ++i) {
    // The extra round at the end closes the last parameter, even inside an unclosed quote.
    if (i == c.rest.size() || (!quoted && c.rest[i] == ',')) {
      c.params.push_back(c.rest.substr(start, i - start));
      start = i + 1;
    } else if (c.rest[i] == '"') {
      quoted = !quoted;
    } else if (quoted && c.rest[i] == '\\' && i + 1 < c.rest.size()) {
      // Skips the escaped character, so \" does not end the quoted part and a comma after it does
      // not cut.
      ++i;
    }
  }
  // A command with nothing after its letters has no parameters, rather than one empty one.
  if (c.params.size() == 1 && c.params[0].empty()) c.params.clear();
  return c;
}

std::optional<int64_t> to_number(std::string_view param) {
  while (!param.empty() && param.front() == ' ') param.remove_prefix(1);
  while (!param.empty() && param.back() == ' ') param.remove_suffix(1);
  if (!param.empty() && param.front() == '+') param.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(param.data(), param.data() + param.size(), value);
  // The whole parameter must be used up, so 12x is refused instead of read as 12.
  if (param.empty() || error != std::errc() || end != param.data() + param.size())
    return std::nullopt;
  return value;
}

std::string unquote(std::string_view param, std::string_view* rest, bool* closed) {
  std::string text;
  size_t i = param.empty() || param[0] != '"' ? 0 : 1;
  bool ended = false;
  for (; i < param.size(); ++i) {
    const char c = param[i];
    if (c == '"') {
      ended = true;
      ++i;
      break;
    }
    // Only these two pairs are escapes; a backslash before anything else is kept as text.
    if (c == '\\' && i + 1 < param.size() && (param[i + 1] == '"' || param[i + 1] == '\\')) {
      text.push_back(param[++i]);
      continue;
    }
    text.push_back(c);
  }
  if (rest) *rest = param.substr(std::min(i, param.size()));
  if (closed) *closed = ended;
  return text;
}

std::string quoted_name(std::string_view param) {
  if (!param.empty() && param.front() == '"') param.remove_prefix(1);
  // Taking the last quote keeps inner ones: "a"b" gives a"b.
  const size_t close = param.rfind('"');
  return std::string(close == std::string_view::npos ? param : param.substr(0, close));
}

std::vector<DataPiece> parse_data(std::string_view data, std::string* problem) {
  std::vector<DataPiece> pieces;
  const auto digits = [](std::string_view s) {
    // At most four digits belong to a field number, which keeps it within an int; a fifth is left
    // in the data and stops the reading there.
    size_t n = 0;
    while (n < s.size() && n < 4 && s[n] >= '0' && s[n] <= '9') ++n;
    return n;
  };
  while (!data.empty()) {
    DataPiece piece;
    if (data[0] == '"') {
      bool closed = false;
      piece.text = unquote(data, &data, &closed);
      if (!closed) *problem = "data without its closing quote";
    } else if (data.substr(0, 2) == "TD" || data.substr(0, 2) == "TT") {
      piece.kind = data[1] == 'D' ? DataPiece::Kind::Date : DataPiece::Kind::Time;
      data.remove_prefix(2);
    } else if ((data[0] == 'V' || data[0] == 'C') && digits(data.substr(1)) > 0) {
      piece.kind = data[0] == 'V' ? DataPiece::Kind::Variable : DataPiece::Kind::Counter;
      const size_t n = digits(data.substr(1));
      std::from_chars(data.data() + 1, data.data() + 1 + n, piece.number);
      data.remove_prefix(1 + n);
    } else {
      *problem = "data that is neither quoted text nor a field: " + std::string(data.substr(0, 20));
      break;
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace kovapreview
