/*
 * Tests how the store opens, saves and recovers, using real database files in temporary folders. A
 * file that cannot be read as a store is moved aside under a numbered name and replaced by an
 * empty one, while a sound file that cannot be written stays in place and the session runs from
 * its values without keeping changes. Most tests prepare a file, open a Storage on it, check its
 * state and the captured log, then open the path again to see what really reached the disk. The
 * permission tests do their middle part in a child process without root rights and get the
 * findings back as text.
 */
#include "platform/store/storage.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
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

// The same size and seed give the same bytes each time, so a test can build the expected content
// again instead of keeping a copy.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Adds to the file name itself, where the / operator would add a path component: velmora.db and
// "-wal" give velmora.db-wal.
fs::path Suffixed(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Damages the database at `path` in one way; the store must move it aside.
struct Damage {
  std::string name;
  // Creates the file from nothing in a fresh folder, before the store under test opens the path.
  std::function<void(const fs::path&)> apply;
  // Set when `apply` also leaves a write-ahead log, which has to move along with the database.
  bool with_wal = false;
};

std::vector<Damage> Damages() {
  return {
      {"garbage bytes", [](const fs::path& path) { WriteFile(path, Garbage(8192, 1)); }},
      {"garbage with a garbage WAL beside it",
       [](const fs::path& path) {
         WriteFile(path, Garbage(4096, 2));
         // SQLite looks for its write-ahead log under the database's name plus "-wal".
         WriteFile(Suffixed(path, "-wal"), Garbage(5000, 3));
       },
       true},
      {"a SQLite header followed by garbage",
       [](const fs::path& path) {
         // The explicit length 16 keeps the zero byte that ends the header; a string built without
         // it would stop at 15 characters. The garbage fills the file up to 8192 bytes.
         WriteFile(path, std::string("SQLite format 3\0", 16) + Garbage(8192 - 16, 4));
       }},
      {"a store whose table root page was overwritten",
       [](const fs::path& path) {
         {
           // The inner scope closes the store before its file is read: SQLite folds the
           // write-ahead log into the main file when the last connection closes. 3000 values of 40
           // characters are at least 120,000 bytes, far more than the three pages checked for
           // below.
           engine::Storage storage(path);
           for (int i = 0; i < 3000; ++i) {
             storage.prefs().SetString("key" + std::to_string(i), std::string(40, 'v'));
           }
           ASSERT_TRUE(storage.prefs().Save());
         }
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Page 1, bytes 0 to 4095, keeps the header and the schema, so the file still passes for
         // a database until the table itself is read.
         bytes.replace(4096, 4096, Garbage(4096, 5));  // page 2: the first table's root
         WriteFile(path, bytes);
       }},
      {"another program's database with a table of the same name",
       [](const fs::path& path) {
         // This file is a valid database, so only the table's different columns show that it is
         // not a store.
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
    // Taken before the store touches the path, to compare with the moved file byte by byte.
    const std::string original = ReadFile(path);
    const std::string original_wal = damage.with_wal ? ReadFile(Suffixed(path, "-wal")) : "";

    LogCapture log;
    {
      engine::Storage storage(path);
      const fs::path aside = Suffixed(path, ".corrupt-1");
      EXPECT_EQ(storage.moved_aside_to(), aside);
      EXPECT_TRUE(storage.persistent());
      EXPECT_TRUE(ReadFile(aside) == original) << "the moved file keeps every byte";
      if (damage.with_wal) {
        EXPECT_TRUE(ReadFile(Suffixed(aside, "-wal")) == original_wal);
      }
      // One line has to tell the whole story: what was wrong, where the old file went and that an
      // empty one took its place.
      EXPECT_EQ(log.size(), 1u) << log.text();
      EXPECT_NE(log.text().find("could not be read"), std::string::npos) << log.text();
      EXPECT_NE(log.text().find(aside.string()), std::string::npos) << log.text();
      EXPECT_NE(log.text().find("started an empty database"), std::string::npos) << log.text();

      // One of the damaged files held key0, so this also shows that no old rows were carried into
      // the new database.
      EXPECT_FALSE(storage.prefs().HasKey("key0"));
      storage.prefs().SetInt("money", 250);
      EXPECT_TRUE(storage.prefs().Save());
      EXPECT_TRUE(storage.save_package().Save("carddeck0", {"bC-1"}));
    }
    log.clear();
    // The replacement must be an ordinary store: the next open finds the saved values, moves
    // nothing and logs nothing.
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
    // Overwrites the database the previous round left behind, so each open finds a damaged file
    // and names 1 to n - 1 already taken.
    WriteFile(dir.database(), Garbage(4096, n));
    engine::Storage storage(dir.database());
    EXPECT_EQ(storage.moved_aside_to(), Suffixed(dir.database(), ".corrupt-" + std::to_string(n)));
  }
  // The second file still holds the bytes of seed 2, so the third move did not overwrite it.
  EXPECT_TRUE(ReadFile(Suffixed(dir.database(), ".corrupt-2")) == Garbage(4096, 2));
}

TEST(StorageTest, UncreatableFileLeavesTheStoresWorkingInMemory) {
  TempDir dir;
  // A regular file in the folder's place stops even root from creating the database, which
  // permission bits would not.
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
  // Save reports success although nothing reaches the disk, so callers work the same way in
  // memory.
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
    // The same key goes into both stores with different types; if they shared a table, one would
    // overwrite the other.
    storage.prefs().SetInt("carddeck0", 5);
    ASSERT_TRUE(storage.prefs().Save());
    ASSERT_TRUE(storage.save_package().Save("carddeck0", {"rD-7"}));
    // WAL mode is recorded in the database file, so a separate connection can ask for it while the
    // store is open.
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

TEST(StorageTest, AListAndThePreferencesAreSavedTogetherOrNotAtAll) {
  TempDir dir;
  const fs::path path = dir.database();
  {
    engine::Storage storage(path);
    storage.prefs().SetInt("CardCountingValue0", 3);
    // Writes the list and the pending preferences in one step, so the preferences need no Save of
    // their own.
    ASSERT_TRUE(storage.SaveWithPreferences("carddeck0", {"bC-1"}));
    EXPECT_FALSE(storage.prefs().has_unsaved_changes());
  }
  // A save package row that cannot be written takes the preferences of the same save with it.
  RawDatabase(path).Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON save_package BEGIN SELECT RAISE(ABORT, 'refused');"
      " END");
  {
    LogCapture log;
    engine::Storage storage(path);
    storage.prefs().SetInt("CardCountingValue0", 4);
    EXPECT_FALSE(storage.SaveWithPreferences("carddeck0", {"rH-2"}));
    // The value 4 must stay marked as unsaved after the failure, or the later Save would have
    // nothing to write.
    EXPECT_TRUE(storage.prefs().has_unsaved_changes());
    EXPECT_EQ(log.size(), 1u) << log.text();
    EXPECT_NE(log.text().find("\"carddeck0\""), std::string::npos) << log.text();
    {
      // A second Storage reads what was committed to the file; the first one still holds 4 in
      // memory.
      engine::Storage on_disk(path);
      EXPECT_EQ(on_disk.prefs().GetInt("CardCountingValue0"), 3);
      EXPECT_EQ(on_disk.save_package().Load("carddeck0", std::vector<std::string>{}),
                std::vector<std::string>{"bC-1"});
    }
    RawDatabase(path).Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(storage.prefs().Save()) << "the preferences are still pending";
  }
  engine::Storage reopened(path);
  EXPECT_EQ(reopened.prefs().GetInt("CardCountingValue0"), 4);
}

// --- files that can be read but not written

// Runs `check` in a child process for which mode bits hold: as root the child first becomes an
// unprivileged user, since root writes read-only files anyway. What the child saw comes back as
// text; the child ends with _exit so nothing of the test runs twice.
std::string InUnprivilegedChild(const std::function<std::string()>& check) {
  int fds[2];
  if (pipe(fds) != 0)
    return std::string("pipe: ") + std::strerror(errno);
  std::fflush(nullptr);  // or the child's exit would print the test's output twice
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string answer;
    constexpr uid_t kNobody = 65534;
    // The order matters: groups and group id go first, because once setuid has given up root the
    // process may no longer change them. The first call that fails stops the chain and leaves its
    // errno for the message.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      answer = std::string("could not drop root: ") + std::strerror(errno);
    } else {
      // Nothing may leave the child but its answer: an escaping exception would run the rest
      // of the tests in here as well.
      try {
        answer = check();
      } catch (const std::exception& error) {
        answer = std::string("exception: ") + error.what();
      }
    }
    const ssize_t written = write(fds[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  // The parent must close its own copy of the write end, or the read loop below would never see
  // the end of the stream and would hang.
  close(fds[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waits only after reading to the end: a child with an answer larger than the pipe holds would
  // block in write and never exit.
  waitpid(pid, &status, 0);
  // Puts the failure into the returned text, so it is printed together with whatever the child
  // managed to say.
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    answer += " (the child failed)";
  return answer;
}

struct ReadOnlyCase {
  const char* name;
  const char* journal_mode;  // how the file was left: by the game ("wal") or by a tool
  // Matters most for WAL, since SQLite keeps its -wal and -shm files beside the database and
  // cannot create them in a read-only folder.
  bool folder_writable;
};

// A store the player has played in: a balance and a shoe.
void MakePlayedStore(const fs::path& path, const std::string& journal_mode) {
  {
    engine::Storage storage(path);
    storage.prefs().SetInt("money", 5000);
    ASSERT_TRUE(storage.prefs().Save());
    ASSERT_TRUE(storage.save_package().Save("carddeck0", {"bC-1", "rH-2"}));
  }
  // Runs after the scope above has closed the store, because SQLite can leave WAL mode only when
  // no other connection has the file open.
  RawDatabase(path).Exec("PRAGMA journal_mode=" + journal_mode);
}

// What a session on an unwritable file sees: the stored values, saves that work for the session,
// and one warning. The answer is one line, so a failure shows all of it.
std::string SessionOn(const fs::path& path) {
  // Must exist before the Storage, so that a warning logged while opening is caught.
  LogCapture log;
  engine::Storage storage(path);
  // Puts a space before each card, so the result can follow the money value directly: "money=5000
  // bC-1 rH-2".
  auto shoe = [&storage] {
    std::string cards;
    for (const std::string& card :
         storage.save_package().Load("carddeck0", std::vector<std::string>{}))
      cards += " " + card;
    return cards;
  };
  std::string answer = "moved=" + storage.moved_aside_to().string() +
                       " persistent=" + std::to_string(storage.persistent()) +
                       " money=" + std::to_string(storage.prefs().GetInt("money")) + shoe();
  storage.prefs().SetInt("money", 4900);
  const bool prefs_saved = storage.prefs().Save();
  const bool shoe_saved = storage.save_package().Save("carddeck0", {"bS-K"});
  // The two results print side by side, preferences first, so "saved=11" means both saves
  // succeeded.
  answer += " saved=" + std::to_string(prefs_saved) + std::to_string(shoe_saved) +
            " now=" + std::to_string(storage.prefs().GetInt("money")) + shoe();
  // The log goes last because its wording varies; the test compares the part before " lines="
  // exactly and only searches the rest.
  return answer + " lines=" + std::to_string(log.size()) + " log=" + log.text();
}

// GoogleTest finds this through the type's namespace and prints the case name instead of raw
// bytes, so it must stay in the same namespace as ReadOnlyCase.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadOnlyFiles : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyFiles, ArePlayedFromTheirValuesAndNeverMoved) {
  const ReadOnlyCase& c = GetParam();
  TempDir dir;
  const fs::path path = dir.database();
  MakePlayedStore(path, c.journal_mode);
  const std::string original = ReadFile(path);
  chmod(path.c_str(), 0444);
  // The child may run as a user who does not own the folder, so the bits for others count. 0555
  // still lets it enter the folder and read, but not create or rename files there.
  chmod(dir.path().c_str(), c.folder_writable ? 0777 : 0555);

  const std::string seen = InUnprivilegedChild([&] { return SessionOn(path); });
  // Gives the write rights back before the checks, so the reopened store below is an ordinary one
  // and the folder can be emptied afterwards.
  chmod(dir.path().c_str(), 0700);
  chmod(path.c_str(), 0600);

  // Reads as: nothing moved, not persistent, the old balance and shoe, both saves accepted, then
  // the new values visible within the session.
  EXPECT_EQ(seen.substr(0, seen.find(" lines=")),
            "moved= persistent=0 money=5000 bC-1 rH-2 saved=11 now=4900 bS-K")
      << seen;
  EXPECT_NE(seen.find(" lines=1 "), std::string::npos) << seen;
  EXPECT_NE(seen.find("progress will not be kept"), std::string::npos) << seen;
  EXPECT_FALSE(fs::exists(Suffixed(path, ".corrupt-1")));
  EXPECT_TRUE(ReadFile(path) == original) << "the file is left exactly as it was";
  // The child set the balance to 4900 in its session only, so the file still says 5000.
  engine::Storage reopened(path);
  EXPECT_EQ(reopened.prefs().GetInt("money"), 5000);
}

// Crosses both journal modes with a writable and a read-only folder. The names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, ReadOnlyFiles,
                         ::testing::Values(ReadOnlyCase{"RollbackJournal", "DELETE", true},
                                           ReadOnlyCase{"RollbackJournalInAReadOnlyFolder",
                                                        "DELETE", false},
                                           ReadOnlyCase{"Wal", "WAL", true},
                                           ReadOnlyCase{"WalInAReadOnlyFolder", "WAL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageTest, ADamagedReadOnlyFileIsStillMovedAside) {
  TempDir dir;
  const fs::path path = dir.database();
  WriteFile(path, Garbage(8192, 6));
  chmod(path.c_str(), 0444);
  // Renaming a file takes write rights on its folder, not on the file, so the read-only database
  // can still be moved and a new one created.
  chmod(dir.path().c_str(), 0777);
  const std::string seen = InUnprivilegedChild([&] {
    LogCapture log;
    engine::Storage storage(path);
    // Only the file name is reported, since the temporary folder's path is not fixed.
    return "moved=" + storage.moved_aside_to().filename().string() +
           " persistent=" + std::to_string(storage.persistent());
  });
  chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(seen, "moved=velmora.db.corrupt-1 persistent=1");
}

}  // namespace
