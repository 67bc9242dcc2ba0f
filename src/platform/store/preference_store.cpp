#include "platform/store/preference_store.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/store/sqlite_database.hpp"

namespace engine {
namespace {

using store_detail::Cell;

// These tags are stored with each row and compared on reading, so changing one makes existing rows
// of that type read as absent.
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kStringTag = "string";

std::string_view TagOf(const std::variant<int, float, std::string>& value) {
  // The case numbers follow the order int, float, string in the variant; CellOf and SameValue rely
  // on the same order.
  switch (value.index()) {
    case 0:
      return kIntTag;
    case 1:
      return kFloatTag;
    default:
      return kStringTag;
  }
}

// Both widenings are exact, so Decode gets back the same int or float when it narrows the cell
// again.
Cell CellOf(const std::variant<int, float, std::string>& value) {
  switch (value.index()) {
    case 0:
      return static_cast<std::int64_t>(std::get<int>(value));
    case 1:
      return static_cast<double>(std::get<float>(value));
    default:
      return std::get<std::string>(value);
  }
}

// Same type and same value; floats compare by bits so that -0.0 replaces 0.0.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index())
    return false;
  if (a.index() == 1) {
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// The value of a stored row, or why it cannot be read.
std::optional<std::variant<int, float, std::string>> Decode(const store_detail::Row& row,
                                                            std::string& problem) {
  if (row.type == kIntTag) {
    if (const auto* value = std::get_if<std::int64_t>(&row.value)) {
      // A value such as 3000000000 does not fit a 32-bit int and is reported rather than wrapped.
      if (std::in_range<int>(*value))
        return static_cast<int>(*value);
      problem = "holds an integer outside the int range";
      return std::nullopt;
    }
    problem = "is tagged int but holds no integer";
    return std::nullopt;
  }
  if (row.type == kFloatTag) {
    double number = 0.0;
    if (const auto* real = std::get_if<double>(&row.value)) {
      number = *real;
    } else if (const auto* integer = std::get_if<std::int64_t>(&row.value)) {
      // A whole number held as an integer cell is accepted too: 3 reads as 3.0f.
      number = static_cast<double>(*integer);
    } else {
      problem = "is tagged float but holds no number";
      return std::nullopt;
    }
    // Finite values beyond the float range are refused because converting them is undefined;
    // infinities pass and stay infinite.
    if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max()) {
      problem = "holds a number outside the float range";
      return std::nullopt;
    }
    return static_cast<float>(number);
  }
  if (row.type == kStringTag) {
    if (const auto* text = std::get_if<std::string>(&row.value))
      return *text;
    problem = "is tagged string but holds no text";
    return std::nullopt;
  }
  problem = "has the unknown type tag \"" + row.type + "\"";
  return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(store_detail::Database& database,
                                 const std::vector<store_detail::Row>& rows)
    : database_(&database) {
  for (const store_detail::Row& row : rows) {
    // Recorded before decoding, so that a row that cannot be read can still be removed by
    // DeleteKey.
    stored_keys_.insert(row.key);
    std::string problem;
    if (auto value = Decode(row, problem)) {
      values_.emplace(row.key, std::move(*value));
    } else {
      Log::Warning("PreferenceStore: the stored key \"" + row.key + "\" " + problem +
                   "; it reads as absent");
    }
  }
}

int PreferenceStore::GetInt(const std::string& key, int default_value) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return default_value;
  // No conversion between types: a key holding the float 2.0 gives the default here, although
  // HasKey reports it as present.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : default_value;
}

float PreferenceStore::GetFloat(const std::string& key, float default_value) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return default_value;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : default_value;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& default_value) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return default_value;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : default_value;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log::Warning("PreferenceStore: SetFloat(\"" + key + "\") was given NaN; the key keeps " +
                 "its previous value");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

// Marks the key as changed only if type or value differ from what is in memory, not from what is
// on disk: going from 1 to 2 and back to 1 before a Save still writes the key. After a DeleteAll
// the map is empty, so setting an old value again counts as a change, as it must when its row is
// about to go.
void PreferenceStore::Set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (SameValue(it->second, value))
      return;  // nothing to write
    it->second = std::move(value);
  } else {
    values_.emplace(key, std::move(value));
  }
  changed_keys_.insert(key);
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  // A row on disk needs a deletion; after a DeleteAll the whole table goes anyway.
  if (!cleared_ && stored_keys_.contains(key)) {
    changed_keys_.insert(key);
  } else {
    // With no row to delete, a pending set is simply forgotten: setting a new key and deleting it
    // before Save leaves nothing to write for it.
    changed_keys_.erase(key);
  }
}

// stored_keys_ is left alone because the rows stay on disk until a Save succeeds. The flag counts
// as an unsaved change even when the store was already empty.
void PreferenceStore::DeleteAll() {
  values_.clear();
  changed_keys_.clear();
  cleared_ = true;
}

bool PreferenceStore::Save() {
  return SaveWith({}, "");
}

bool PreferenceStore::SaveWith(const std::vector<store_detail::TableWrite>& also,
                               const std::string& what) {
  if (!has_unsaved_changes() && also.empty())
    return true;

  // Sorted, so a Save always writes in the same order. The keys stay in changed_keys_ until
  // the write is done, so the changes may point into it.
  std::vector<std::string_view> keys(changed_keys_.begin(), changed_keys_.end());
  std::sort(keys.begin(), keys.end());
  std::vector<store_detail::Change> changes;
  changes.reserve(keys.size());
  for (const std::string_view key : keys) {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) {
      changes.push_back({key, {}, {}});
    } else {
      changes.push_back({key, TagOf(it->second), CellOf(it->second)});
    }
  }

  std::vector<store_detail::TableWrite> writes;
  writes.reserve(also.size() + 1);
  if (has_unsaved_changes())
    writes.push_back({store_detail::Table::kPreferences, cleared_, &changes});
  writes.insert(writes.end(), also.begin(), also.end());
  const store_detail::Status status = database_->Write(writes);
  if (!status.ok()) {
    Log::Error("PreferenceStore: Save failed (" + status.message + "); " +
               std::to_string(changes.size()) + " changed keys stay unsaved" +
               (what.empty() ? "" : ", and so does " + what));
    return false;
  }

  if (cleared_)
    stored_keys_.clear();
  for (const store_detail::Change& change : changes) {
    if (change.type.empty()) {
      stored_keys_.erase(std::string(change.key));
    } else {
      stored_keys_.emplace(change.key);
    }
  }
  changed_keys_.clear();
  cleared_ = false;
  return true;
}

}  // namespace engine
