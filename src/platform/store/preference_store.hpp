// The preference store: int, float and string values under string keys.
// Every row is read once when the Storage opens; Get and Set then work on memory, so a Set is
// visible at once. Save writes what changed since the last Save (sets, deletions, a DeleteAll)
// in one transaction; whatever was never saved is gone on the next launch.
// Made by engine::Storage; main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

namespace store_detail {
class Database;
struct Row;
struct TableWrite;
}  // namespace store_detail

class PreferenceStore {
 public:
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that is absent or holds another type reads as the default.
  int GetInt(const std::string& key, int default_value = 0) const;
  float GetFloat(const std::string& key, float default_value = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& default_value = "") const;

  // A Set replaces the key's value whatever type it held. A NaN float is refused with a log
  // line (the database cannot hold one), leaving the key as it was.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last Save in one transaction. When that fails the changes stay
  // pending, so the next Save tries them again; returns false and logs the reason.
  bool Save();
  bool has_unsaved_changes() const { return cleared_ || !changed_keys_.empty(); }

 private:
  friend class Storage;
  using Value = std::variant<int, float, std::string>;

  PreferenceStore(store_detail::Database& database, const std::vector<store_detail::Row>& rows);
  void Set(const std::string& key, Value value);
  // Save, with `also` written in the same transaction (Storage::SaveWithPreferences). `what`
  // names it in the log line of a failure.
  bool SaveWith(const std::vector<store_detail::TableWrite>& also, const std::string& what);

  store_detail::Database* database_;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> stored_keys_;   // keys with a row on disk, readable or not
  std::unordered_set<std::string> changed_keys_;  // to write or delete at the next Save
  bool cleared_ = false;                          // a DeleteAll since the last Save
};

}  // namespace engine
