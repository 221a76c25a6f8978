#include "platform/posix/font_match.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <tuple>

#include "platform/posix/font_libraries.h"

namespace winkova::platform {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { fontconfig().FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { fontconfig().FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { fontconfig().FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

using Key = std::tuple<std::string, int, bool, uint8_t>;

// Answers kept at most; a program that asks for ever new faces or weights starts afresh
// rather than holding every answer it was ever given.
constexpr size_t kMaxKept = 256;

// Makes room for one more answer.
template <class Map>
void make_room(Map& kept) {
  if (kept.size() >= kMaxKept) kept.clear();
}

class Matcher {
 public:
  static Matcher& instance() {
    static Matcher matcher;
    return matcher;
  }

  std::optional<FontFile> match(const FontRequest& request) {
    const Key key{request.face_name, request.weight, request.italic, request.pitch_and_family};
    if (const auto it = answers_.find(key); it != answers_.end()) return it->second;
    std::optional<FontFile> answer = look_up(request);
    // A lookup that found nothing (fontconfig could not start, or ran out of memory) is not
    // kept: the next call asks again.
    if (!answer) return answer;
    make_room(answers_);
    answers_.emplace(key, answer);
    return answer;
  }

  std::optional<FontFile> match_char(const FontRequest& request, char32_t c) {
    const Key key{request.face_name, request.weight, request.italic, request.pitch_and_family};
    auto it = coverage_.find(key);
    if (it == coverage_.end()) {
      std::vector<Covering> covering = covering_fonts(request);
      make_room(coverage_);
      it = coverage_.emplace(key, std::move(covering)).first;
    }
    for (const Covering& font : it->second)
      if (fontconfig().FcCharSetHasChar(font.charset.get(), c)) return font.file;
    return std::nullopt;
  }

  size_t kept() const { return answers_.size() + coverage_.size(); }

  void use_files(const std::vector<std::string>& paths) {
    answers_.clear();
    coverage_.clear();
    config_.reset();
    added_.clear();
    if (paths.empty()) return;
    config_.reset(fontconfig().FcConfigCreate());
    for (const std::string& path : paths) add_to(config_.get(), path);
  }

  bool add_file(const std::string& path) {
    // The same file under another spelling of its path is the same file.
    std::error_code error;
    std::string key = std::filesystem::weakly_canonical(path, error).string();
    if (error || key.empty()) key = path;
    if (std::find(added_.begin(), added_.end(), key) != added_.end()) return true;
    FcConfig* fc = config();
    if (!fc || !add_to(fc, key)) return false;
    added_.push_back(std::move(key));
    answers_.clear();
    coverage_.clear();
    return true;
  }

 private:
  // The system's fonts and the files added since, made when first needed. A start that
  // found no font, or could not add a file added before, is not kept: the next call starts
  // again.
  FcConfig* config() {
    if (config_) return config_.get();
    std::unique_ptr<FcConfig, ConfigDeleter> started(fontconfig().FcInitLoadConfigAndFonts());
    if (!started) return nullptr;
    const FcFontSet* fonts = fontconfig().FcConfigGetFonts(started.get(), FcSetSystem);
    if (!fonts || fonts->nfont == 0) return nullptr;
    for (const std::string& path : added_)
      if (!add_to(started.get(), path)) return nullptr;
    config_ = std::move(started);
    return config_.get();
  }

  static bool add_to(FcConfig* fc, const std::string& path) {
    return fontconfig().FcConfigAppFontAddFile(
               fc, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
  }

  // A font of the sorted list and the characters it covers.
  struct Covering {
    FontFile file;
    std::shared_ptr<FcCharSet> charset;
  };

  // The request as fontconfig's pattern, with its substitutions made; null where fontconfig
  // could not make it whole (out of memory), since a part of a request would match another
  // font.
  Pattern request_pattern(FcConfig* fc, const FontRequest& request) {
    Pattern pattern(fontconfig().FcPatternCreate());
    if (!pattern) return pattern;
    auto add_family = [&](std::string_view family) {
      const std::string name(family);
      return fontconfig().FcPatternAddString(pattern.get(), FC_FAMILY,
                                             reinterpret_cast<const FcChar8*>(name.c_str())) ==
             FcTrue;
    };
    const bool whole =
        (request.face_name.empty() || add_family(request.face_name)) &&
        add_family(generic_family(request.pitch_and_family)) &&
        fontconfig().FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                                         fontconfig().FcWeightFromOpenType(request.weight)) &&
        fontconfig().FcPatternAddInteger(pattern.get(), FC_SLANT,
                                         request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) &&
        fontconfig().FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    if (!whole) return nullptr;
    // The defaults are added where missing and the call tells no failure: a second call that
    // still finds one missing shows that the first left it out.
    fontconfig().FcDefaultSubstitute(pattern.get());
    const int defaulted = fontconfig().FcPatternObjectCount(pattern.get());
    fontconfig().FcDefaultSubstitute(pattern.get());
    if (fontconfig().FcPatternObjectCount(pattern.get()) != defaulted) return nullptr;
    return pattern;
  }

  // The outline font a pattern of the sorted list names; none for a bitmap font (it cannot
  // be scaled) or one without a file.
  static std::optional<FontFile> outline_font(FcPattern* font) {
    FcBool scalable = FcFalse;
    FcChar8* file = nullptr;
    if (fontconfig().FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch ||
        !scalable)
      return std::nullopt;
    if (fontconfig().FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
      return std::nullopt;
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    fontconfig().FcPatternGetInteger(font, FC_INDEX, 0, &found.index);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    fontconfig().FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    fontconfig().FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    found.weight = fontconfig().FcWeightToOpenType(weight);
    found.italic = slant != FC_SLANT_ROMAN;
    return found;
  }

  // Fonts in order of fit, `trim` leaving out those that cover nothing new.
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(const FontRequest& request, bool trim) {
    FcConfig* fc = config();
    if (!fc) return nullptr;
    Pattern pattern = request_pattern(fc, request);
    if (!pattern) return nullptr;
    FcResult result = FcResultNoMatch;
    return std::unique_ptr<FcFontSet, FontSetDeleter>(
        fontconfig().FcFontSort(fc, pattern.get(), trim ? FcTrue : FcFalse, nullptr, &result));
  }

  // The first outline font in order of fit.
  std::optional<FontFile> look_up(const FontRequest& request) {
    const auto fonts = sorted(request, false);
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i)
      if (auto found = outline_font(fonts->fonts[i])) return found;
    return std::nullopt;
  }

  // The outline fonts in order of fit that each cover characters the ones before lack.
  // Throws std::bad_alloc where fontconfig could not sort them: no list is not an empty one.
  std::vector<Covering> covering_fonts(const FontRequest& request) {
    std::vector<Covering> covering;
    const auto fonts = sorted(request, true);
    if (!fonts) throw std::bad_alloc();
    for (int i = 0; i < fonts->nfont; ++i) {
      FcCharSet* charset = nullptr;
      auto found = outline_font(fonts->fonts[i]);
      if (!found || fontconfig().FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) !=
                        FcResultMatch)
        continue;
      std::shared_ptr<FcCharSet> kept(fontconfig().FcCharSetCopy(charset),
                                      fontconfig().FcCharSetDestroy);
      if (!kept) throw std::bad_alloc();
      covering.push_back({std::move(*found), std::move(kept)});
    }
    return covering;
  }

  std::unique_ptr<FcConfig, ConfigDeleter> config_;
  std::vector<std::string> added_;  // the font files added, by their canonical paths
  std::map<Key, std::optional<FontFile>> answers_;
  std::map<Key, std::vector<Covering>> coverage_;
};

}  // namespace

std::string_view generic_family(uint8_t pitch_and_family) {
  // The family bits (high nibble) by their meaning; fixed pitch (bit 0) asks for monospace.
  static constexpr std::array<std::string_view, 6> kFamilies = {
      "sans-serif", "serif", "sans-serif", "monospace", "cursive", "fantasy"};
  if ((pitch_and_family & 0x03) == 1) return "monospace";
  const size_t family = pitch_and_family >> 4;
  return family < kFamilies.size() ? kFamilies[family] : kFamilies[0];
}

std::recursive_mutex& font_turn() {
  static std::recursive_mutex turn;
  return turn;
}

std::optional<FontFile> match_font(const FontRequest& request) {
  const std::lock_guard lock(font_turn());
  return Matcher::instance().match(request);
}

bool add_matched_font_file(const std::string& path) {
  const std::lock_guard lock(font_turn());
  return Matcher::instance().add_file(path);
}

std::optional<FontFile> match_font_for_char(const FontRequest& request, char32_t c) {
  const std::lock_guard lock(font_turn());
  return Matcher::instance().match_char(request, c);
}

namespace testing {
void use_font_files(const std::vector<std::string>& paths) {
  const std::lock_guard lock(font_turn());
  Matcher::instance().use_files(paths);
}
size_t kept_font_answers() {
  const std::lock_guard lock(font_turn());
  return Matcher::instance().kept();
}
}  // namespace testing

}  // namespace winkova::platform
