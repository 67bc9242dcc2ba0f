#include "platform/store/sqlite_database.hpp"

#include <sqlite3.h>

#include <array>

#include "platform/engine/log.hpp"

namespace engine::store_detail {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement however its run ends, so it can run again and holds no lock meanwhile.
class Run {
 public:
  explicit Run(sqlite3_stmt* statement) : statement_(statement) {}
  // Resetting does not drop bound values, so they are cleared separately; otherwise the copies
  // SQLite made of them would stay until the next use. The result of the reset is ignored because
  // it only repeats the error of the last step.
  ~Run() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// The value column has no declared type, so SQLite applies no affinity: a string like "007"
// stays text and a float stays REAL.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS preferences"
    " (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS save_package"
    " (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";

// Indexed by the value of Table, so the order must match that enum: kPreferences is 0,
// kSavePackage is 1. Prepare pastes these names into SQL text.
constexpr std::array<const char*, 2> kTableNames = {"preferences", "save_package"};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a null byte. SQLITE_TRANSIENT makes
  // SQLite copy the text, so the view may end before the statement runs. Parameter indexes start
  // at 1, while result columns start at 0.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BindCell(sqlite3_stmt* statement, int index, const Cell& cell) {
  struct Binder {
    sqlite3_stmt* statement;
    int index;
    void operator()(std::monostate) const { sqlite3_bind_null(statement, index); }
    void operator()(std::int64_t value) const { sqlite3_bind_int64(statement, index, value); }
    void operator()(double value) const { sqlite3_bind_double(statement, index, value); }
    void operator()(const std::string& value) const { BindText(statement, index, value); }
    void operator()(const Blob& value) const {
      sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(),
                          SQLITE_TRANSIENT);
    }
  };
  // The alternative held by the cell picks the overload and with it the SQLite storage class. Blob
  // is a type of its own so that bytes are not bound as text.
  std::visit(Binder{statement, index}, cell);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its size, because fetching may convert the value to UTF-8 and
  // change its length. Using that size keeps null bytes inside the text.
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr)
    return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

Cell ColumnCell(sqlite3_stmt* statement, int column) {
  // The type has to be read first: the other column calls may convert the value, after which its
  // reported type is undefined.
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
      return ColumnText(statement, column);
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_column_blob(statement, column);
      const int size = sqlite3_column_bytes(statement, column);
      // SQLite returns a null pointer for a BLOB of length zero, which is still a BLOB and not a
      // NULL.
      if (bytes == nullptr)
        return Blob{};
      return Blob{std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))};
    }
    default:
      return std::monostate{};
  }
}

Row ReadRow(sqlite3_stmt* statement) {
  // The column numbers follow the order key, type, value in both SELECTs of Prepare. Everything is
  // copied, so the Row stays valid after the statement is stepped or reset.
  return Row{ColumnText(statement, 0), ColumnText(statement, 1), ColumnCell(statement, 2)};
}

// "file:" URI of a path, for the open flags that only URIs carry.
std::string FileUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Copies every page of the file at `path` into `memory`.
int CopyPages(const std::filesystem::path& path, bool immutable, sqlite3* memory,
              std::string& message) {
  sqlite3* file = nullptr;
  const std::string name = immutable ? FileUri(path) + "?immutable=1" : path.string();
  int code = sqlite3_open_v2(name.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(file, 2000);
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
    if (backup == nullptr) {
      code = sqlite3_errcode(memory);
    } else {
      code = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (code == SQLITE_DONE)
        code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) {
    const char* text = file != nullptr ? sqlite3_errmsg(file) : nullptr;
    message = text != nullptr ? text : sqlite3_errstr(code);
  }
  sqlite3_close_v2(file);
  return code & 0xff;
}

}  // namespace

struct Database::Statements {
  struct PerTable {
    StatementPtr select_all;
    StatementPtr select_one;
    StatementPtr upsert;
    StatementPtr erase;
    StatementPtr clear;
  };
  std::array<PerTable, 2> tables;
  StatementPtr begin;
  StatementPtr commit;
  StatementPtr rollback;

  PerTable& of(Table table) { return tables[static_cast<std::size_t>(table)]; }
};

bool Status::damaged() const {
  // SQLITE_ERROR at open comes from the fixed schema statements: tables that do not fit.
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT ||
         code == SQLITE_ERROR;
}

Database::Database(sqlite3* handle, bool in_memory) : handle_(handle), in_memory_(in_memory) {}

Database::~Database() {
  // Statements are finalized first; sqlite3_close_v2 would otherwise put off the real close until
  // the last of them is gone.
  statements_.reset();
  sqlite3_close_v2(handle_);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& path, Status& status) {
  sqlite3* handle = nullptr;
  const int code =
      sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (handle == nullptr) {
    status = {SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM)};
    return nullptr;
  }
  // Until the file has passed every check, closing must not checkpoint: that would write the
  // WAL into a damaged file and delete the WAL, and a file that is moved aside is never changed.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::unique_ptr<Database> database(new Database(handle, false));
  status = code == SQLITE_OK ? database->Configure() : database->Failure(code);
  // SQLite opens a file that may not be written for reading only, and says so only here.
  if (status.ok() && sqlite3_db_readonly(handle, "main") == 1)
    status = {SQLITE_READONLY, "the file is read-only"};
  if (!status.ok())
    return nullptr;
  return database;
}

std::unique_ptr<Database> Database::CopyToMemory(const std::filesystem::path& path,
                                                 Status& status) {
  sqlite3* memory = nullptr;
  sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (memory == nullptr) {
    status = {SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM)};
    return nullptr;
  }
  std::unique_ptr<Database> database(new Database(memory, true));
  std::string message;
  int code = CopyPages(path, false, memory, message);
  if (code != SQLITE_OK && code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
    // A WAL file in a folder that cannot hold its shared-memory file opens only as immutable,
    // which reads the main file alone: what the last orderly close left there.
    code = CopyPages(path, true, memory, message);
  }
  // The copy is checked like the file itself would be, and gets any table it lacks.
  status = code == SQLITE_OK ? database->Configure() : Status{code, message};
  if (!status.ok())
    return nullptr;
  return database;
}

std::unique_ptr<Database> Database::OpenInMemory() {
  sqlite3* handle = nullptr;
  sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (handle == nullptr)
    return nullptr;
  // The result code of the open is not examined; a handle goes straight to Configure, and any
  // failure there counts as a failed open.
  std::unique_ptr<Database> database(new Database(handle, true));
  if (!database->Configure().ok())
    return nullptr;
  return database;
}

void Database::MarkUsable() {
  // The last connection to close now checkpoints the WAL into the main file.
  sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// The message belongs to the most recent call on the connection, so this must run before any other
// SQLite call replaces it.
Status Database::Failure(int code) const {
  // The low byte is the primary code: the extended busy code 517 becomes 517 & 0xff = 5,
  // SQLITE_BUSY, which transient() recognizes.
  const int primary = code & 0xff;
  const char* message = handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(primary);
  return {primary, message != nullptr ? message : sqlite3_errstr(primary)};
}

Status Database::Configure() {
  // Waits up to 2000 ms for a lock held by another connection before giving SQLITE_BUSY.
  sqlite3_busy_timeout(handle_, 2000);

  // Asks one pragma and returns its first row as text.
  auto ask = [this](const char* sql, std::string& answer) -> Status {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(handle_, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (code != SQLITE_OK)
      return Failure(code);
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
      answer = ColumnText(statement.get(), 0);
    } else if (code != SQLITE_DONE) {
      return Failure(code);
    }
    return {};
  };

  std::string mode;
  if (Status status = ask("PRAGMA journal_mode=WAL", mode); !status.ok())
    return status;
  if (!in_memory_ && mode != "wal") {
    Log::Warning("Storage: the database could not switch to WAL mode and uses \"" + mode + "\"");
  }
  // WAL with synchronous=NORMAL: a COMMIT returns once its pages are written to the WAL file, so
  // a committed Save survives the process being killed at any moment after it returned. Only a
  // power loss or kernel crash can drop the last commits (never tear one), which is the trade
  // that keeps a Save well under a millisecond; FULL would add an fsync to every Save.
  if (sqlite3_exec(handle_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Failure(sqlite3_errcode(handle_));
  }

  std::string check;
  if (Status status = ask("PRAGMA quick_check", check); !status.ok())
    return status;
  // The first row is "ok" or the first problem found. This runs before kSchema so that no tables
  // are created in a damaged file.
  if (check != "ok")
    return {SQLITE_CORRUPT, "integrity check: " + check};

  // The tables are made and the statements prepared in one transaction, so a file whose tables
  // do not fit (another program's database) is left exactly as it was.
  Status status;
  // kSchema begins a transaction and leaves it open for the COMMIT below. CREATE TABLE IF NOT
  // EXISTS accepts an existing table whatever its columns; a `preferences` table without a `type`
  // column is caught only in Prepare, whose SELECT fails, and the rollback then undoes the rest.
  if (sqlite3_exec(handle_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    status = Failure(sqlite3_errcode(handle_));
  } else {
    status = Prepare();
  }
  if (status.ok() && sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    status = Failure(sqlite3_errcode(handle_));
  }
  // Autocommit is 0 while a transaction is open. Some errors make SQLite roll back by itself, and
  // a ROLLBACK would then be an error. `status` keeps the original failure.
  if (!status.ok() && sqlite3_get_autocommit(handle_) == 0) {
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return status;
}

Status Database::Prepare() {
  // The set is built locally and installed only when every statement compiled, so `statements_` is
  // either null or complete.
  auto statements = std::make_unique<Statements>();
  Status status;
  auto prepare = [&](const std::string& sql, StatementPtr& out) {
    // After the first failure the remaining calls do nothing, which keeps the first error in
    // `status`.
    if (!status.ok())
      return;
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(handle_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (code != SQLITE_OK)
      status = Failure(code);
  };
  for (std::size_t i = 0; i < kTableNames.size(); ++i) {
    const std::string table = kTableNames[i];
    Statements::PerTable& t = statements->tables[i];
    prepare("SELECT key, type, value FROM " + table, t.select_all);
    prepare("SELECT key, type, value FROM " + table + " WHERE key = ?1", t.select_one);
    // Replacing the whole row changes tag and value together: saving an int under a key that held
    // a string leaves one row, tagged as an int.
    prepare("INSERT OR REPLACE INTO " + table + " (key, type, value) VALUES (?1, ?2, ?3)",
            t.upsert);
    prepare("DELETE FROM " + table + " WHERE key = ?1", t.erase);
    prepare("DELETE FROM " + table, t.clear);
  }
  // IMMEDIATE takes the write lock at the start, so a competing writer shows up here, before any
  // change has been made.
  prepare("BEGIN IMMEDIATE", statements->begin);
  prepare("COMMIT", statements->commit);
  prepare("ROLLBACK", statements->rollback);
  if (status.ok())
    statements_ = std::move(statements);
  return status;
}

// Appends to `rows` without clearing it, in no promised order. After a failure the rows read so
// far remain, so the caller has to discard them.
Status Database::ReadAll(Table table, std::vector<Row>& rows) {
  Run run(statements_->of(table).select_all.get());
  for (;;) {
    const int code = sqlite3_step(run.get());
    if (code == SQLITE_DONE)
      return {};
    if (code != SQLITE_ROW)
      return Failure(code);
    rows.push_back(ReadRow(run.get()));
  }
}

Status Database::Read(Table table, std::string_view key, std::optional<Row>& row) {
  Run run(statements_->of(table).select_one.get());
  BindText(run.get(), 1, key);
  // The key is the primary key, so one step finds the only possible row.
  const int code = sqlite3_step(run.get());
  if (code == SQLITE_ROW) {
    row = ReadRow(run.get());
    return {};
  }
  // An absent key gives an ok status and an empty `row`; a failure empties it too, so a value left
  // from an earlier call is never mistaken for a result.
  row.reset();
  if (code == SQLITE_DONE)
    return {};
  return Failure(code);
}

Status Database::Write(const std::vector<TableWrite>& writes) {
  auto step = [this](sqlite3_stmt* statement) -> Status {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW)
      return {};
    return Failure(code);
  };
  auto apply = [&](const TableWrite& write) -> Status {
    Statements::PerTable& t = statements_->of(write.table);
    if (write.clear_first) {
      Run run(t.clear.get());
      if (Status status = step(run.get()); !status.ok())
        return status;
    }
    for (const Change& change : *write.changes) {
      Run run(change.type.empty() ? t.erase.get() : t.upsert.get());
      BindText(run.get(), 1, change.key);
      if (!change.type.empty()) {
        BindText(run.get(), 2, change.type);
        BindCell(run.get(), 3, change.value);
      }
      if (Status status = step(run.get()); !status.ok())
        return status;
    }
    return {};
  };

  Status status;
  {
    Run run(statements_->begin.get());
    status = step(run.get());
  }
  if (!status.ok())
    return status;
  for (const TableWrite& write : writes) {
    status = apply(write);
    if (!status.ok())
      break;
  }
  if (status.ok()) {
    Run run(statements_->commit.get());
    status = step(run.get());
  }
  if (!status.ok() && sqlite3_get_autocommit(handle_) == 0) {
    Run run(statements_->rollback.get());
    sqlite3_step(run.get());
  }
  return status;
}

}  // namespace engine::store_detail
