// The save package: typed values (list of strings, bool, int, string) under string keys, in its
// own table of the store's database. Each Save is its own transaction, committed before it
// returns. Load gives the stored value, or the default when the key is absent; a stored value of
// another type or an unreadable one also gives the default, with a log line naming the key.
// Made by engine::Storage; main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

namespace store_detail {
class Database;
struct Change;
}  // namespace store_detail

class SavePackage {
 public:
  SavePackage(const SavePackage&) = delete;
  SavePackage& operator=(const SavePackage&) = delete;

  // Each returns false, with a log line, when the value could not be written. Lists are kept as
  // JSON arrays; bytes in them that are not UTF-8 are stored as U+FFFD (logged).
  bool Save(const std::string& key, const std::vector<std::string>& value);
  bool Save(const std::string& key, std::initializer_list<std::string> value);
  bool Save(const std::string& key, bool value);
  bool Save(const std::string& key, int value);
  bool Save(const std::string& key, const std::string& value);
  // So that a string literal is saved as a string, not converted to bool.
  bool Save(const std::string& key, const char* value);

  std::vector<std::string> Load(const std::string& key,
                                const std::vector<std::string>& default_value) const;
  bool Load(const std::string& key, bool default_value) const;
  int Load(const std::string& key, int default_value) const;
  std::string Load(const std::string& key, const std::string& default_value) const;
  std::string Load(const std::string& key, const char* default_value) const;

  bool HasKey(const std::string& key) const;
  bool DeleteKey(const std::string& key);

 private:
  friend class Storage;
  explicit SavePackage(store_detail::Database& database) : database_(&database) {}
  // The row that Save(key, value) writes, for a write shared with the preferences.
  static store_detail::Change ListRow(const std::string& key,
                                      const std::vector<std::string>& value);

  store_detail::Database* database_;
};

}  // namespace engine
