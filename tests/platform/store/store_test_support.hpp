// Helpers for the store tests: a temporary folder, the log capture, and a raw SQLite connection
// for planting rows that the stores themselves would never write.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/store/storage.hpp"

namespace store_test {

// Owns a uniquely named folder and deletes it with its contents. Copying is disabled because the
// first copy destroyed would delete the folder under the other.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-store-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's writable buffer;
    // afterwards pattern holds the real name.
    if (mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    // With an error_code, remove_all reports failure there instead of throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Gives just the path; the file exists once a test or a Storage creates it.
  std::filesystem::path database() const { return path_ / engine::Storage::kFileName; }

 private:
  std::filesystem::path path_;
};

// Captures the log (and keeps expected errors off stderr) while it lives.
class LogCapture {
 public:
  // Clearing first drops lines from earlier code. The log's settings are static, so use one
  // capture at a time: when an inner one ends it turns capturing off for the outer one too.
  LogCapture() {
    engine::Log::clear_capture();
    engine::Log::set_capture_enabled(true);
    engine::Log::set_stderr_enabled(false);
  }
  ~LogCapture() {
    engine::Log::set_capture_enabled(false);
    engine::Log::clear_capture();
    engine::Log::set_stderr_enabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return engine::Log::captured_text(); }
  std::size_t size() const { return engine::Log::captured().size(); }
  void clear() const { engine::Log::clear_capture(); }
};

// Opens its own connection to the file. Failures are recorded as test failures and execution goes
// on.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
      ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  // A failed sqlite3_open usually still yields a handle that needs closing, and closing null does
  // nothing.
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    }
    // SQLite allocated the message, so it must free it; null is accepted when there was no error.
    sqlite3_free(error);
  }
  // Returns the first column of the first row. SQL NULL gives an empty string, while no row at all
  // is a test failure.
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* column = sqlite3_column_text(statement, 0);
      // Copied now because the column's memory goes away when the statement is finalized.
      if (column != nullptr)
        text = reinterpret_cast<const char*>(column);
    } else {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces old content; the stream's destructor flushes it before returning.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace store_test
