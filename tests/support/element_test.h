// A fixture for label-element exports: tables of calls, each row checked on a fresh
// connection against its code and the exact bytes it leaves in the buffers.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "support/library_fixture.h"

namespace winkova::test {

struct ElementCase {
  const char* name;
  std::function<int()> call;
  int code;
  std::string body;           // the label body afterwards
  std::string header = "";    // the form header behind the prologue
  std::string variable = "";  // the variable data string
};

class ElementTest : public LibraryTest {
 protected:
  // Runs each row on a freshly opened connection. A refused row must show exactly one
  // "The argument is error." box titled `title`; a successful row none.
  void expect_cases(const std::string& title, std::initializer_list<ElementCase> cases);
};

}  // namespace winkova::test
