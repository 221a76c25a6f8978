// Libraries kova opens at first use: the calls of an installed one, and what is missing named
// when the library or one of its calls is not there.
#include "preview/loaded_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kovapreview::test {
namespace {

TEST(LoadedLibrary, TakesCallsAndNamesWhatIsMissing) {
  LoadedLibrary libc("libc.so.6");
  EXPECT_EQ(libc.call<decltype(&::getpid)>("getpid")(), getpid());
  EXPECT_EQ(libc.why(), "");
  struct Case {
    const char* soname;
    const char* call;
    const char* why;  // found in why()
  };
  for (const Case& c :
       {Case{"libkova-absent.so.9", "getpid", "libkova-absent.so.9 is not installed ("},
        Case{"libc.so.6", "kova_absent_call", "libc.so.6 has no kova_absent_call"}}) {
    LoadedLibrary library(c.soname);
    EXPECT_EQ(library.call<void (*)()>(c.call), nullptr) << c.soname;
    EXPECT_NE(library.why().find(c.why), std::string::npos) << library.why();
  }
}

}  // namespace
}  // namespace kovapreview::test
