// The SQLite side of the stores: opening and checking the database file, and the few prepared
// statements that the preference store and the save package run. Internal to platform/store: the
// public headers only forward-declare it, and nothing here includes sqlite3.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine::store_detail {

// A stored value as SQLite hands it back: NULL, INTEGER, REAL, TEXT or BLOB.
struct Blob {
  std::string bytes;
};
using Cell = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

struct Row {
  std::string key;
  std::string type;  // the type tag written by the store that owns the table
  Cell value;
};

// One row to write, or, with an empty type, to delete.
struct Change {
  std::string_view key;
  std::string_view type;
  Cell value;
};

enum class Table { kPreferences, kSavePackage };

// The rows one transaction writes to one table; with `clear_first` every row of the table goes
// first.
struct TableWrite {
  Table table;
  bool clear_first;
  const std::vector<Change>* changes;
};

// The outcome of a database call: SQLite's primary result code and its message.
struct Status {
  int code = 0;
  std::string message;

  bool ok() const { return code == 0; }
  // The file is no database the stores can use: damaged, not SQLite at all, or another
  // program's tables. Any other failure (read-only, busy, disk full, ...) says nothing against
  // the file itself.
  bool damaged() const;
};

class Database {
 public:
  // Opens the file in WAL mode, checks it, makes sure both tables exist and prepares the
  // statements. Returns null, with the reason in `status`, when the file cannot be used for
  // reading and writing.
  static std::unique_ptr<Database> Open(const std::filesystem::path& path, Status& status);
  // A copy in memory of the file at `path`, which is only read: for a file that can be read but
  // not written. Returns null, with the reason in `status`, when it cannot be read either.
  static std::unique_ptr<Database> CopyToMemory(const std::filesystem::path& path, Status& status);
  // A database in memory, for a session whose file cannot be used. Fails only without memory.
  static std::unique_ptr<Database> OpenInMemory();

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool in_memory() const { return in_memory_; }
  // Called once the file has been read in full: only then may closing checkpoint the WAL.
  void MarkUsable();

  Status ReadAll(Table table, std::vector<Row>& rows);
  Status Read(Table table, std::string_view key, std::optional<Row>& row);
  // One transaction, committed before returning: the writes apply in order, each table's
  // changes in order. On failure nothing of it is kept.
  Status Write(const std::vector<TableWrite>& writes);
  Status Write(Table table, bool clear_first, const std::vector<Change>& changes) {
    return Write({{table, clear_first, &changes}});
  }

 private:
  struct Statements;

  Database(sqlite3* handle, bool in_memory);
  Status Configure();
  Status Prepare();
  Status Failure(int code) const;

  sqlite3* handle_;
  bool in_memory_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine::store_detail
