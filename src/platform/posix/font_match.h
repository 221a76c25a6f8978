// Font matching: a face name, weight, slant and family to an installed outline font file.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winkova::platform {

struct FontRequest {
  std::string face_name;  // family name; empty for the family's generic face
  int weight = 400;       // 1 to 1000, OpenType scale
  bool italic = false;
  uint8_t pitch_and_family = 0;  // the description's pitch and family byte
  bool operator==(const FontRequest&) const = default;
};

struct FontFile {
  std::string path;
  int index = 0;        // face within the file
  int weight = 400;     // the face's own weight, OpenType scale
  bool italic = false;  // whether the face itself is italic or oblique
};

// The installed outline font that fits the request best (fontconfig's choice: an alias such
// as "Times New Roman" finds its metric-compatible face); none when no font is installed.
// The answers are kept (at most a few hundred), so a face name is matched once.
// The turn of the process's font engines: fontconfig and FreeType, with the answers and faces
// kept, serve one call at a time, whichever printer it is for.
std::recursive_mutex& font_turn();

std::optional<FontFile> match_font(const FontRequest& request);

// Adds a font file to the fonts matched, beside the installed ones, and drops the answers kept
// (a request may now find the file's faces); a file added before is not added again. Whether
// fontconfig read a face from it.
bool add_matched_font_file(const std::string& path);

// The font that draws character `c` for the request where its own face has no glyph for it:
// the first font in fontconfig's order of fit that covers it; none when no font does.
std::optional<FontFile> match_font_for_char(const FontRequest& request, char32_t c);

// The generic family that the pitch and family byte asks for ("serif" for a roman family).
std::string_view generic_family(uint8_t pitch_and_family);

namespace testing {
// Matches among these font files only (empty: the system's fonts again, without the files
// added by add_matched_font_file).
void use_font_files(const std::vector<std::string>& paths);
// How many answers of both kinds are kept.
size_t kept_font_answers();
}  // namespace testing

}  // namespace winkova::platform
