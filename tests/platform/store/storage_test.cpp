/*
 * Tests how a Storage opens its database file and what it does when that file cannot be used. A
 * damaged or foreign file is renamed with a numbered suffix and an empty database takes its place,
 * while a path that cannot be created leaves the stores working in memory. Tests prepare the file
 * first, then construct the Storage and check its state, its log and the files on disk. Reopening
 * the path afterwards shows whether the replacement is a normal, lasting database.
 */
#include "platform/store/storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "store_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using store_test::LogCapture;
using store_test::RawDatabase;
using store_test::ReadFile;
using store_test::TempDir;
using store_test::WriteFile;

// The same size and seed give the same bytes, so a test can rebuild the expected content instead
// of keeping a copy.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// The += operator appends to the file name without a separator, so x.db and "-wal" give x.db-wal,
// the name SQLite uses for its write-ahead log.
fs::path Suffixed(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Damages the database at `path` in one way; the store must move it aside.
struct Damage {
  std::string name;
  std::function<void(const fs::path&)> apply;
  // Set this when apply also writes a WAL file, so the test checks that it moved along with the
  // database.
  bool with_wal = false;
};

std::vector<Damage> Damages() {
  return {
      {"garbage bytes", [](const fs::path& path) { WriteFile(path, Garbage(8192, 1)); }},
      {"garbage with a garbage WAL beside it",
       [](const fs::path& path) {
         WriteFile(path, Garbage(4096, 2));
         WriteFile(Suffixed(path, "-wal"), Garbage(5000, 3));
       },
       true},
      {"a SQLite header followed by garbage",
       [](const fs::path& path) {
         // The explicit length of 16 keeps the header's closing zero byte, at which the string
         // constructor would otherwise stop. Header and garbage together make 8192 bytes.
         WriteFile(path, std::string("SQLite format 3\0", 16) + Garbage(8192 - 16, 4));
       }},
      {"a store whose table root page was overwritten",
       [](const fs::path& path) {
         {
           // The inner block closes the store before the file is read and patched, so the rows are
           // in the main file and no open connection writes over the damage.
           engine::Storage storage(path);
           // 3000 values of 40 characters are 120,000 bytes before any overhead, well past the
           // three pages checked for below.
           for (int i = 0; i < 3000; ++i) {
             storage.prefs().SetString("key" + std::to_string(i), std::string(40, 'v'));
           }
           ASSERT_TRUE(storage.prefs().Save());
         }
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Pages are numbered from 1, so with 4096-byte pages the second one starts at offset
         // 4096. Page 1 stays whole, and the file still looks like a database until its table is
         // read.
         bytes.replace(4096, 4096, Garbage(4096, 5));  // page 2: the first table's root
         WriteFile(path, bytes);
       }},
      {"another program's database with a table of the same name",
       [](const fs::path& path) {
         // This file is sound SQLite; only its columns are foreign. It must be moved aside just
         // like a damaged one.
         RawDatabase raw(path);
         raw.Exec("PRAGMA journal_mode=WAL");
         raw.Exec("CREATE TABLE preferences (name TEXT, data BLOB)");
       }},
  };
}

TEST(StorageTest, UnusableFileIsMovedAsideUnchangedAndReplacedByAnEmptyOne) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const fs::path path = dir.database();
    damage.apply(path);
    // Both copies are taken before the Storage exists, because opening it renames the files.
    const std::string original = ReadFile(path);
    const std::string original_wal = damage.with_wal ? ReadFile(Suffixed(path, "-wal")) : "";

    LogCapture log;
    {
      engine::Storage storage(path);
      const fs::path aside = Suffixed(path, ".corrupt-1");
      EXPECT_EQ(storage.moved_aside_to(), aside);
      EXPECT_TRUE(storage.persistent());
      // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
      EXPECT_TRUE(ReadFile(aside) == original) << "the moved file keeps every byte";
      if (damage.with_wal) {
        EXPECT_TRUE(ReadFile(Suffixed(aside, "-wal")) == original_wal);
      }
      // One line has to carry the cause, the new name and the fresh start, so the checks below
      // search the same text.
      EXPECT_EQ(log.size(), 1u) << log.text();
      EXPECT_NE(log.text().find("could not be read"), std::string::npos) << log.text();
      EXPECT_NE(log.text().find(aside.string()), std::string::npos) << log.text();
      EXPECT_NE(log.text().find("started an empty database"), std::string::npos) << log.text();

      // The case with the overwritten page had stored key0, so finding it here would mean old rows
      // were carried over.
      EXPECT_FALSE(storage.prefs().HasKey("key0"));
      storage.prefs().SetInt("money", 250);
      EXPECT_TRUE(storage.prefs().Save());
      EXPECT_TRUE(storage.save_package().Save("carddeck0", {"bC-1"}));
    }
    log.clear();
    // The first Storage is closed by now. Opening the replacement must cause no second move and no
    // log line.
    engine::Storage reopened(path);
    EXPECT_TRUE(reopened.moved_aside_to().empty());
    EXPECT_EQ(reopened.prefs().GetInt("money"), 250);
    EXPECT_EQ(reopened.save_package().Load("carddeck0", std::vector<std::string>{}),
              std::vector<std::string>{"bC-1"});
    EXPECT_EQ(log.text(), "");
  }
}

TEST(StorageTest, EachMoveTakesTheNextFreeName) {
  TempDir dir;
  LogCapture log;
  for (int n = 1; n <= 3; ++n) {
    // Overwrites the database left by the previous round, whose Storage was destroyed when that
    // round ended.
    WriteFile(dir.database(), Garbage(4096, n));
    engine::Storage storage(dir.database());
    EXPECT_EQ(storage.moved_aside_to(), Suffixed(dir.database(), ".corrupt-" + std::to_string(n)));
  }
  // The third move must not have touched the second file; seed 2 rebuilds its content.
  EXPECT_TRUE(ReadFile(Suffixed(dir.database(), ".corrupt-2")) == Garbage(4096, 2));
}

TEST(StorageTest, UncreatableFileLeavesTheStoresWorkingInMemory) {
  TempDir dir;
  // A regular file stands where a folder is needed, so creating the database fails whatever the
  // user's permissions are.
  const fs::path blocker = dir.path() / "not-a-folder";
  WriteFile(blocker, "a file where the data folder should be");
  LogCapture log;
  engine::Storage storage(blocker / "velmora.db");

  EXPECT_FALSE(storage.persistent());
  EXPECT_TRUE(storage.moved_aside_to().empty());
  EXPECT_EQ(log.size(), 1u) << log.text();
  EXPECT_NE(log.text().find("in memory"), std::string::npos) << log.text();
  EXPECT_EQ(ReadFile(blocker), "a file where the data folder should be");

  storage.prefs().SetInt("money", 7);
  // Save reports success even though nothing reaches the disk.
  EXPECT_TRUE(storage.prefs().Save());
  EXPECT_EQ(storage.prefs().GetInt("money"), 7);
  EXPECT_TRUE(storage.save_package().Save("rewardalert", true));
  EXPECT_TRUE(storage.save_package().Load("rewardalert", false));
}

TEST(StorageTest, UsesWalAndKeepsPreferencesAndPackageApart) {
  TempDir dir;
  const fs::path path = dir.path() / "데이터" / "velmora.db";  // the folder is made as needed
  {
    engine::Storage storage(path);
    // The same key goes into both stores with different types, so shared rows would show as a
    // wrong value or type.
    storage.prefs().SetInt("carddeck0", 5);
    ASSERT_TRUE(storage.prefs().Save());
    ASSERT_TRUE(storage.save_package().Save("carddeck0", {"rD-7"}));
    // Asked through a second connection while the Storage is open; the journal mode belongs to the
    // file, so both see it.
    EXPECT_EQ(RawDatabase(path).QueryText("PRAGMA journal_mode"), "wal");
  }
  engine::Storage storage(path);
  EXPECT_EQ(storage.prefs().GetInt("carddeck0"), 5);
  EXPECT_EQ(storage.save_package().Load("carddeck0", std::vector<std::string>{}),
            std::vector<std::string>{"rD-7"});
  storage.prefs().DeleteAll();
  ASSERT_TRUE(storage.prefs().Save());
  EXPECT_TRUE(storage.save_package().HasKey("carddeck0")) << "DeleteAll is the preferences' own";
}

}  // namespace
