/*
 * Appends caller data to a command's text, either unchanged or escaped.
 */
#include "core/compose.h"

namespace winkova {

Command& Command::quoted(std::string_view data) {
  text_.push_back('"');
  text_.append(data);
  text_.push_back('"');
  return *this;
}

Command& Command::escaped(std::string_view data) {
  for (char c : data) {
    if (c == '"' || c == '\\') text_.push_back('\\');
    text_.push_back(c);
  }
  return *this;
}

Command& Command::quoted_escaped(std::string_view data) {
  text_.push_back('"');
  escaped(data);
  text_.push_back('"');
  return *this;
}

}  // namespace winkova
