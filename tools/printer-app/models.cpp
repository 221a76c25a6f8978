/*
 * Picks a driver from the model table, by exact name or by device ID. For an ID, each model's
 * match string is walked pair by pair, each key is looked up in the ID, and the model with the
 * highest count of held keys wins. Both lookups return pointers into the constant table, so
 * callers free nothing.
 */
#include "models.h"

#include <string>

namespace kova_app {
namespace {

// The value of `key` in a device ID ("KEY:value;" pairs, the long and short key names both);
// empty when it has none.
std::string_view id_value(std::string_view id, std::string_view key) {
  static constexpr std::pair<std::string_view, std::string_view> kLongNames[] = {
      {"CMD", "COMMAND SET"}, {"MDL", "MODEL"}, {"MFG", "MANUFACTURER"}};
  std::string_view long_name;
  for (const auto& [short_name, name] : kLongNames)
    if (key == short_name) long_name = name;
  size_t at = 0;
  while (at < id.size()) {
    // The last pair may lack its ';': find then gives npos, which min turns into the end of the
    // ID.
    const size_t end = std::min(id.find(';', at), id.size());
    const std::string_view pair = id.substr(at, end - at);
    const size_t colon = pair.find(':');
    if (colon != std::string_view::npos) {
      std::string_view k = pair.substr(0, colon);
      while (!k.empty() && k.front() == ' ') k.remove_prefix(1);
      if (k == key || (!long_name.empty() && k == long_name)) return pair.substr(colon + 1);
    }
    at = end + 1;
  }
  return {};
}

// Whether command set list `sets` ("A,B,C") holds `set`.
bool lists(std::string_view sets, std::string_view set) {
  size_t at = 0;
  // The bound is <= so that an empty item, such as the one after a trailing comma, is still
  // compared.
  while (at <= sets.size()) {
    const size_t end = std::min(sets.find(',', at), sets.size());
    std::string_view item = sets.substr(at, end - at);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item == set) return true;
    at = end + 1;
  }
  return false;
}

// The number of match keys of `model` that `id` has, or -1 when one is missing.
int matched_keys(const Model& model, std::string_view id) {
  const std::string_view match = model.device_id_match;
  int count = 0;
  size_t at = 0;
  while (at < match.size()) {
    const size_t end = std::min(match.find(';', at), match.size());
    const std::string_view pair = match.substr(at, end - at);
    const size_t colon = pair.find(':');
    const std::string_view key = pair.substr(0, colon), want = pair.substr(colon + 1);
    const std::string_view have = id_value(id, key);
    // Command sets must match a whole item, so a longer name with the same start fails, while
    // other keys match anywhere: "300" holds in "LP 300 Plus".
    const bool holds = key == "CMD" ? lists(have, want) : have.find(want) != std::string_view::npos;
    if (have.empty() || !holds) return -1;
    ++count;
    at = end + 1;
  }
  return count;
}

}  // namespace

const Model* find_model(std::string_view name) {
  for (const Model& m : kModels)
    if (name == m.name) return &m;
  return nullptr;
}

const Model* match_model(std::string_view device_id) {
  const Model* best = nullptr;
  int best_keys = 0;
  for (const Model& m : kModels) {
    const int keys = matched_keys(m, device_id);
    // Starting from 0 rejects -1, and the strict > keeps the earlier table entry on a tie.
    if (keys > best_keys) {
      best = &m;
      best_keys = keys;
    }
  }
  return best;
}

}  // namespace kova_app
