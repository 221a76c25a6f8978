// Text in host fonts printed as graphics: 8-bit text, and Unicode text in UTF-16 or UTF-8.
#include <string>

#include "core/command_log.h"
#include "core/frame.h"
#include "core/messages.h"
#include "fonts/font_to_graphic.h"
#include "fonts/unicode_text.h"
#include "graphics/graphic_encoding.h"
#include "winkova.h"

namespace winkova {
namespace {

// Shared by each argument failure in this file, from a negative position to malformed UTF-8, so
// the message in the box says more about the cause than the code does.
constexpr int kTrueTypeArgument = KOVA_E_TRUETYPE_ARGUMENT;

// On_Text_TrueType: checks the arguments common to the four exports, renders the text and
// downloads and places the graphic under id_name.
int On_Text_TrueType(int x, int y, const char* id_name, const TrueTypeFont& font, const char* text8,
                     const char16_t* text16) {
  // The UTF-16 pointer wins when it is given. With both pointers null, as happens for null Unicode
  // data, there is no text, and an empty string is refused in the same way.
  const bool no_text = text16 ? *text16 == 0 : !text8 || *text8 == 0;
  if (x < 0 || y < 0 || !id_name || !*id_name || no_text) {
    warn(msg::kArgument, "On_Text_TrueType()");
    return kTrueTypeArgument;
  }
  // The views borrow the characters and end at the first 0, so the text must stay alive until
  // On_FontToGraphic returns.
  const TrueTypeText text =
      text16 ? TrueTypeText{{}, text16, true} : TrueTypeText{text8, {}, false};
  // On_FontToGraphic has already shown its box, so its code goes back unchanged and nothing is
  // downloaded or placed.
  if (const int r = On_FontToGraphic(text, font); r != 0) return r;
  // The image is waiting in the shared graphic data buffer, so nothing that refills that buffer
  // may come between the rendering and this step.
  download_and_place(x, y, id_name);
  return 0;
}

// Writes one indented trace line, with (NULL) for a null pointer. Callers build their strings
// before the tracing test here, so those copies are made even with tracing off.
void log_line(std::string_view label, const std::string* bytes) {
  if (!tracing_on()) return;
  LogEntry line;
  line << '\t' << label << ": ";
  if (bytes)
    line.refer(*bytes);
  else
    line << "(NULL)";
  (line << "\r\n").write();
}

// The Unicode exports: the text's form, its log lines, its conversion to UTF-16.
int unicode_truetype(const Call& call, int x, int y, const char* id_name, const TrueTypeFont& font,
                     const void* data, int format) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  const unicode::Detected detected = unicode::detect_form(bytes, format);
  // An unknown format such as 7 gets the general argument message, and format 0 on data without a
  // mark gets its own. The test must come before form is dereferenced below.
  if (!detected.form)
    return call.fail(kTrueTypeArgument, detected.reason == unicode::NoForm::kNoMark
                                            ? msg::kNoMatchedFormat
                                            : msg::kArgument);
  std::u16string text;
  // Null data still has a form, so it skips the conversion, is logged as (NULL) and is left for
  // On_Text_TrueType to refuse.
  if (bytes) {
    switch (*detected.form) {
      case unicode::Form::kUtf16Le: {
        // Copied before the conversion so that the log shows the input in its own byte order, with
        // its mark if it has one.
        const std::string raw = unicode::utf16_bytes(bytes);
        log_line("UTF-16 data", &raw);
        text = unicode::utf16_units(bytes, false);
        break;
      }
      case unicode::Form::kUtf16Be: {
        const std::string raw = unicode::utf16_bytes(bytes);
        log_line("UTF-16 BE data", &raw);
        // With true the first byte of each pair is the high one: 00 41 becomes the unit 0041,
        // which the translated log line then writes as 41 00.
        text = unicode::utf16_units(bytes, true);
        break;
      }
      case unicode::Form::kUtf8: {
        size_t consumed = 0;
        std::optional<std::u16string> decoded = unicode::decode_utf8(bytes, consumed);
        // Malformed input ends the call before its bytes are logged, and the units decoded so far
        // are dropped.
        if (!decoded) return call.fail(kTrueTypeArgument, msg::kBadUtf8);
        // After a successful decode, consumed is the length of the whole text without its
        // terminator.
        const std::string raw(reinterpret_cast<const char*>(bytes), consumed);
        log_line("UTF-8 data", &raw);
        text = std::move(*decoded);
        break;
      }
    }
  } else {
    log_line(*detected.form == unicode::Form::kUtf8      ? "UTF-8 data"
             : *detected.form == unicode::Form::kUtf16Be ? "UTF-16 BE data"
                                                         : "UTF-16 data",
             nullptr);
  }
  // Null data gives an empty string here, so the log line below tests the input pointer to tell
  // null from empty.
  const std::string translated = unicode::little_endian_bytes(text);
  log_line("Translated UTF-16 data", bytes ? &translated : nullptr);
  // Position and name are checked only inside this call, so a bad format or bad UTF-8 is reported
  // first even when x is negative too.
  return On_Text_TrueType(x, y, id_name, font, nullptr, bytes ? text.c_str() : nullptr);
}

}  // namespace
}  // namespace winkova

using namespace winkova;

int K_Prn_Text_TrueType(int x, int y, int FSize, const char* FType, int Fspin, int FWeight,
                        int FItalic, int FUnline, int FStrikeOut, const char* id_name,
                        const char* data) noexcept {
  const Call call("K_Prn_Text_TrueType", {{"x", x},
                                          {"y", y},
                                          {"FSize", FSize},
                                          {"FType", FType},
                                          {"Fspin", Fspin},
                                          {"FWeight", FWeight},
                                          {"FItalic", FItalic},
                                          {"FUnline", FUnline},
                                          {"FStrikeOut", FStrikeOut},
                                          {"id_name", id_name},
                                          {"data", data}});
  return call.run([&] {
    // The font is filled by position, in the field order of TrueTypeFont; swapped integers would
    // still compile. The 0 after FSize is the width, which keeps the face's own proportions.
    return On_Text_TrueType(x, y, id_name,
                            {FSize, 0, FType, Fspin, FWeight, FItalic, FUnline, FStrikeOut}, data,
                            nullptr);
  });
}

// Differs from K_Prn_Text_TrueType in taking a character width beside the height, so the text can
// be narrowed or widened.
int K_Prn_Text_TrueType_W(int x, int y, int FHeight, int FWidth, const char* FType, int Fspin,
                          int FWeight, int FItalic, int FUnline, int FStrikeOut,
                          const char* id_name, const char* data) noexcept {
  const Call call("K_Prn_Text_TrueType_W", {{"x", x},
                                            {"y", y},
                                            {"FHeight", FHeight},
                                            {"FWidth", FWidth},
                                            {"FType", FType},
                                            {"Fspin", Fspin},
                                            {"FWeight", FWeight},
                                            {"FItalic", FItalic},
                                            {"FUnline", FUnline},
                                            {"FStrikeOut", FStrikeOut},
                                            {"id_name", id_name},
                                            {"data", data}});
  return call.run([&] {
    return On_Text_TrueType(x, y, id_name,
                            {FHeight, FWidth, FType, Fspin, FWeight, FItalic, FUnline, FStrikeOut},
                            data, nullptr);
  });
}

namespace {

// The two Unicode exports differ only in their title.
int unicode_export(const char* name, int x, int y, int FSize, const char* FType, int Fspin,
                   int FWeight, int FItalic, int FUnline, int FStrikeOut, const char* id_name,
                   const void* data, int format) noexcept {
  // The data is left out of this list because its form is not known yet; unicode_truetype logs it
  // once the form is settled.
  const Call call(name, {{"x", x},
                         {"y", y},
                         {"FSize", FSize},
                         {"FType", FType},
                         {"Fspin", Fspin},
                         {"FWeight", FWeight},
                         {"FItalic", FItalic},
                         {"FUnline", FUnline},
                         {"FStrikeOut", FStrikeOut},
                         {"id_name", id_name}});
  return call.run([&] {
    return unicode_truetype(call, x, y, id_name,
                            {FSize, 0, FType, Fspin, FWeight, FItalic, FUnline, FStrikeOut}, data,
                            format);
  });
}

}  // namespace

// No length is passed, so the data must end in a 0 unit (two zero bytes at an even offset) for
// UTF-16, or in one zero byte for UTF-8.
int K_Prn_Text_TrueType_Uni(int x, int y, int FSize, const char* FType, int Fspin, int FWeight,
                            int FItalic, int FUnline, int FStrikeOut, const char* id_name,
                            const void* data, int format) noexcept {
  return unicode_export("K_Prn_Text_TrueType_Uni", x, y, FSize, FType, Fspin, FWeight, FItalic,
                        FUnline, FStrikeOut, id_name, data, format);
}

// The byte order comes from format or the mark, exactly as in K_Prn_Text_TrueType_Uni, and not
// from the export's name.
int K_Prn_Text_TrueType_UniB(int x, int y, int FSize, const char* FType, int Fspin, int FWeight,
                             int FItalic, int FUnline, int FStrikeOut, const char* id_name,
                             const void* data, int format) noexcept {
  return unicode_export("K_Prn_Text_TrueType_UniB", x, y, FSize, FType, Fspin, FWeight, FItalic,
                        FUnline, FStrikeOut, id_name, data, format);
}
