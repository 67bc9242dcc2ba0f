// The game's persistent storage: one SQLite database file (WAL mode) holding the preference
// store and the save package, each in its own table.
//
// A file that cannot be read as a database (damaged, not SQLite, another program's tables) is
// renamed aside (with its -wal and -shm files) to "<name>.corrupt-<n>", never deleted; a log line
// says so and an empty database takes its place. A file that can be read but not written
// (read-only file or folder, full disk, another writer) is never moved: the stores work on a copy
// of it in memory and one warning says that this session's progress will not be kept. If no
// usable file can be had at all, the stores live in memory, empty, for this session (logged), so
// the game keeps running.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/preference_store.hpp"
#include "platform/store/save_package.hpp"

namespace engine {

class Storage {
 public:
  // The file name used in the data folder.
  static constexpr std::string_view kFileName = "velmora.db";

  // Opens (or creates, with its folder) the database at `database_path`.
  explicit Storage(const std::filesystem::path& database_path);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  PreferenceStore& prefs();
  SavePackage& save_package();

  // Saves the list under `key` in the save package and every unsaved preference in one
  // transaction, so after a crash the file holds both or neither (a shoe and its card count).
  // On failure, logged, the preferences stay unsaved as after a failed PreferenceStore::Save.
  bool SaveWithPreferences(const std::string& key, const std::vector<std::string>& value);

  const std::filesystem::path& path() const;
  // Where an unusable file was moved at open; empty when nothing was moved.
  const std::filesystem::path& moved_aside_to() const;
  // False when the stores live in memory only: the file cannot be written (its values were
  // read) or no usable file could be had.
  bool persistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
