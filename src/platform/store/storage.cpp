#include "platform/store/storage.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/store/sqlite_database.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_detail::Database;
using store_detail::Row;
using store_detail::Status;

// The files SQLite keeps for one database; they only make sense together.
constexpr std::array<const char*, 3> kCompanions = {"", "-wal", "-shm"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool AnyExists(const fs::path& base) {
  for (const char* companion : kCompanions) {
    if (Exists(WithSuffix(base, companion)))
      return true;
  }
  return false;
}

enum class MoveResult { kNothingThere, kMoved, kFailed };

// Renames the database and its companions to the first free "<name>.corrupt-<n>", keeping the
// SQLite suffixes so the moved set can still be opened as one database.
MoveResult MoveAside(const fs::path& path, fs::path& aside, std::string& error_text) {
  if (!AnyExists(path))
    return MoveResult::kNothingThere;
  for (int n = 1; n < 100000; ++n) {
    const fs::path candidate = WithSuffix(path, ".corrupt-" + std::to_string(n));
    if (AnyExists(candidate))
      continue;
    // The main file goes first: if that fails, nothing has moved and the file is as it was.
    for (const char* companion : kCompanions) {
      const fs::path from = WithSuffix(path, companion);
      if (!Exists(from))
        continue;
      std::error_code error;
      fs::rename(from, WithSuffix(candidate, companion), error);
      if (error) {
        error_text = "renaming \"" + from.string() + "\": " + error.message();
        return MoveResult::kFailed;
      }
    }
    aside = candidate;
    return MoveResult::kMoved;
  }
  error_text = "no free name to move it to";
  return MoveResult::kFailed;
}

// Reads every preference row: a database counts as usable only when that works.
std::unique_ptr<Database> ReadRows(std::unique_ptr<Database> database, std::vector<Row>& rows,
                                   Status& status) {
  rows.clear();
  if (database) {
    status = database->ReadAll(store_detail::Table::kPreferences, rows);
    if (!status.ok()) {
      database.reset();
      rows.clear();
    }
  }
  return database;
}

std::unique_ptr<Database> OpenAndRead(const fs::path& path, std::vector<Row>& rows,
                                      Status& status) {
  std::unique_ptr<Database> database = ReadRows(Database::Open(path, status), rows, status);
  if (database)
    database->MarkUsable();
  return database;
}

constexpr const char* kInMemory = "this session's data is kept in memory only";

std::unique_ptr<Database> InMemory() {
  std::unique_ptr<Database> database = Database::OpenInMemory();
  if (!database) {
    std::fprintf(stderr, "Storage: SQLite could not open a database in memory (out of memory?)\n");
    std::abort();
  }
  return database;
}

// For a file that cannot be read as a database: moves it aside and starts an empty one in its
// place, or in memory when even that fails.
std::unique_ptr<Database> MoveAsideAndStartOver(const fs::path& path, const std::string& where,
                                                const Status& status, std::vector<Row>& rows,
                                                fs::path& moved_aside_to) {
  std::unique_ptr<Database> database;
  std::string move_error;
  switch (MoveAside(path, moved_aside_to, move_error)) {
    case MoveResult::kNothingThere:
      Log::Error(where + " could not be created (" + status.message + "); " + kInMemory);
      break;
    case MoveResult::kFailed:
      Log::Error(where + " could not be read (" + status.message + ") nor moved aside (" +
                 move_error + "); " + kInMemory);
      break;
    case MoveResult::kMoved: {
      const std::string moved = where + " could not be read (" + status.message +
                                "); moved it to \"" + moved_aside_to.string() + "\"";
      Status fresh_status;
      database = OpenAndRead(path, rows, fresh_status);
      if (database) {
        Log::Error(moved + " and started an empty database");
      } else {
        Log::Error(moved + ", but no new database could be created there (" + fresh_status.message +
                   "); " + kInMemory);
      }
      break;
    }
  }
  if (!database) {
    rows.clear();
    database = InMemory();
  }
  return database;
}

}  // namespace

struct Storage::Impl {
  fs::path path;
  fs::path moved_aside_to;
  // Declared first so the stores that point into it are destroyed before it.
  std::unique_ptr<Database> database;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<SavePackage> save_package;
};

Storage::Storage(const fs::path& database_path) : impl_(std::make_unique<Impl>()) {
  impl_->path = database_path;
  if (database_path.has_parent_path()) {
    std::error_code error;  // a folder that cannot be made shows up as a failed open
    fs::create_directories(database_path.parent_path(), error);
  }

  const std::string where = "Storage: \"" + database_path.string() + "\"";
  std::vector<Row> rows;
  Status status;
  impl_->database = OpenAndRead(database_path, rows, status);

  if (!impl_->database && !status.damaged() && Exists(database_path)) {
    // Read-only, busy or a full disk: nothing is wrong with the file, so it is played from and
    // left exactly as it is.
    Status copy_status;
    impl_->database =
        ReadRows(Database::CopyToMemory(database_path, copy_status), rows, copy_status);
    if (impl_->database) {
      Log::Warning(where + " cannot be written (" + status.message +
                   "); the game plays from its saved values, but this session's progress " +
                   "will not be kept");
    } else if (copy_status.damaged()) {
      status = copy_status;
    } else {
      Log::Error(where + " can be neither written (" + status.message + ") nor read (" +
                 copy_status.message + "); the file is left as it is and " + kInMemory);
      impl_->database = InMemory();
    }
  }
  if (!impl_->database)
    impl_->database =
        MoveAsideAndStartOver(database_path, where, status, rows, impl_->moved_aside_to);

  impl_->prefs.reset(new PreferenceStore(*impl_->database, rows));
  impl_->save_package.reset(new SavePackage(*impl_->database));
}

Storage::~Storage() = default;

bool Storage::SaveWithPreferences(const std::string& key, const std::vector<std::string>& value) {
  const std::vector<store_detail::Change> rows = {SavePackage::ListRow(key, value)};
  return impl_->prefs->SaveWith({{store_detail::Table::kSavePackage, false, &rows}},
                                "\"" + key + "\" of the save package");
}

PreferenceStore& Storage::prefs() {
  return *impl_->prefs;
}
SavePackage& Storage::save_package() {
  return *impl_->save_package;
}
const fs::path& Storage::path() const {
  return impl_->path;
}
const fs::path& Storage::moved_aside_to() const {
  return impl_->moved_aside_to;
}
bool Storage::persistent() const {
  return !impl_->database->in_memory();
}

}  // namespace engine
