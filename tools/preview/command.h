// One command line taken apart: its letters and its comma-separated parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovapreview {

struct CommandLine {
  std::string_view name;                 // the command's letters, as the printer knows them
  std::string_view rest;                 // everything after the letters
  std::vector<std::string_view> params;  // rest cut at the commas outside double quotes
};

// Takes the line apart; an empty name means the printer knows no command that begins it.
CommandLine parse_command(std::string_view line);

// A parameter as a whole number (surrounding blanks allowed); nothing for anything else.
std::optional<int64_t> to_number(std::string_view param);

// The text between the double quotes at the start of `param`, with \" and \\ standing for a
// quote and a backslash. `rest` receives what follows the closing quote; `closed` whether
// there was one.
std::string unquote(std::string_view param, std::string_view* rest = nullptr,
                    bool* closed = nullptr);

// The name in a GG, GK or form command: the library writes it unchanged between double
// quotes, so it runs to the last quote of `param` and a backslash in it stands for itself.
std::string quoted_name(std::string_view param);

// Element data: quoted text, and the fields the printer fills in (Vnn, Cn, TD, TT).
struct DataPiece {
  enum class Kind { Text, Variable, Counter, Date, Time };
  Kind kind = Kind::Text;
  std::string text;  // Text
  int number = 0;    // Variable, Counter
};
// The data pieces of an element (its last parameter, commas in quotes included). Where the
// data cannot be read on, the pieces read so far, and `problem` says why.
std::vector<DataPiece> parse_data(std::string_view data, std::string* problem);

}  // namespace kovapreview
