// Every public code has a text of its own; 0 and unknown codes have none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kovaport.h"

TEST(PortErrorText, EveryCodeHasItsOwnText) {
  std::set<std::string> texts;
  for (int code = KOVAPORT_E_UNSUPPORTED_KIND; code <= KOVAPORT_E_UNCONFIRMED; ++code) {
    const std::string text = PortErrorText(code);
    EXPECT_FALSE(text.empty()) << code;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(KOVAPORT_E_UNCONFIRMED));
  EXPECT_STREQ(PortErrorText(KOVAPORT_OK), "");
  EXPECT_STREQ(PortErrorText(KOVAPORT_E_UNCONFIRMED + 1), "");
  EXPECT_STREQ(PortErrorText(-1), "");
}
