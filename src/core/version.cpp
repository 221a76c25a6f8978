// The library's version, as text or as a number, and the version box.
#include <cstdio>

#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/message_box.h"

using namespace winkova;

namespace {

constexpr const char* kVersionBoxTitle = "Dynamic Link Library for KOVA";

// "Version: 4.12 BW".
void format_version(char (&text)[64]) {
  // snprintf cuts a longer text at 63 characters and still ends it with a null.
  std::snprintf(text, sizeof text, "Version: %s BW", WINKOVA_VERSION_STRING);
}

void show_version_box(const char* text) {
  platform::show_message_box(kVersionBoxTitle, text, platform::BoxKind::kInformation);
}

// The text K_Get_DLL_Version returns: the library's, made once for every thread.
const char* version_text() {
  // Initialised on the first call, once even when threads race, so the returned pointer stays
  // valid and its text unchanged afterwards.
  static const struct Text {
    char text[64];
    Text() { format_version(text); }
  } version;
  return version.text;
}

}  // namespace

// Returns text the caller must not free, or null when nShowMessage is neither 0 nor 1.
const char* K_Get_DLL_Version(int nShowMessage) noexcept {
  const Call call("K_Get_DLL_Version", {{"nShowMessage", nShowMessage}});
  return call.run(
      [&]() -> const char* {
        if (static_cast<uint32_t>(nShowMessage) > 1) {
          call.fail(0, msg::kArgument);
          return nullptr;
        }
        if (nShowMessage == 1) show_version_box(version_text());
        return version_text();
      },
      static_cast<const char*>(nullptr));
}

int K_Get_DLL_VersionA(int nShowMessage) noexcept {
  const Call call("K_Get_DLL_VersionA", {{"nShowMessage", nShowMessage}});
  return call.run(
      [&] {
        // A negative number becomes a large unsigned one here, so -1 fails just as 2 does.
        if (static_cast<uint32_t>(nShowMessage) > 1) return call.fail(0, msg::kArgument);
        if (nShowMessage == 1) {
          // A buffer local to this call is enough, as the text is used for the box and not
          // returned.
          char text[64];
          format_version(text);
          show_version_box(text);
        }
        return LibraryState::kVersion;
      },
      0);
}
