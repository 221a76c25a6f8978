/*
 * Parses the built-in catalogue into a map at the first lookup and answers later lookups from that
 * map.
 */
#include "platform/string_resources.h"

#include <array>
#include <cstdlib>
#include <map>

namespace winkova {
extern const char kCatalogueText[];
}

namespace winkova::platform {
namespace {

using Texts = std::array<std::string, 3>;

// The compiled-in catalogue: "number<TAB>English<TAB>Traditional<TAB>Simplified" lines.
const std::map<int, Texts>& catalogue() {
  // Initialised once, even when several threads make the first call together.
  static const std::map<int, Texts> table = [] {
    std::map<int, Texts> parsed;
    std::string_view text(kCatalogueText);
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (line.empty() || line.front() == '#') continue;
      std::array<std::string_view, 4> fields;
      size_t i = 0;
      for (; i < fields.size(); ++i) {
        const size_t tab = line.find('\t');
        fields[i] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
      }
      // `i` stops at the index of the last field, so a line with fewer than three tabs is skipped:
      // "7<TAB>Yes" ends with i = 1.
      if (i < 3) continue;
      const int number = std::atoi(std::string(fields[0]).c_str());
      // A number that comes twice keeps its later line.
      parsed[number] = {std::string(fields[1]), std::string(fields[2]), std::string(fields[3])};
    }
    return parsed;
  }();
  return table;
}

}  // namespace

std::string catalogue_text(int number, Language language) {
  const auto& table = catalogue();
  const auto it = table.find(number);
  // The enumerators' values 0 to 2 index the texts, so they must keep the order of the catalogue's
  // columns.
  return it == table.end() ? std::string() : it->second[static_cast<size_t>(language)];
}

}  // namespace winkova::platform
