/*
 * Checks a typed key-value store whose changes live in memory until Save writes them to a
 * database. Most tests follow one path: open a storage, change preferences, save or deliberately
 * skip saving, destroy the storage, then open the same database again and see what survived. The
 * scopes and resets around each storage are therefore part of the test, since they end one session
 * before the next begins. Two tests also edit the database directly, to plant rows the store
 * cannot read and to show which rows a Save touches.
 */
#include "platform/store/preference_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/storage.hpp"
#include "store_test_support.hpp"

namespace {

using store_test::LogCapture;
using store_test::RawDatabase;
using store_test::TempDir;

// Each test gets its own temporary directory. Storages are locals of the test body, so they are
// gone before the directory member is destroyed.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Every call builds a new Storage on the same database file, so anything it reads must have come
  // from disk.
  std::unique_ptr<engine::Storage> Open() {
    return std::make_unique<engine::Storage>(dir_.database());
  }

  TempDir dir_;
};

// Every getter on every stored type: the value when the types match, else the default.
void ExpectTypedReads(const engine::PreferenceStore& prefs) {
  // At most one of the optionals is set, and it marks the stored type. The getters for the other
  // types must then return their default, and a case with none set stands for a key that does not
  // exist.
  struct Case {
    std::string key;
    std::optional<int> int_value;
    std::optional<float> float_value;
    std::optional<std::string> string_value;
  };
  const Case cases[] = {
      {"coins", 42, {}, {}},
      {"volume", {}, 2.5f, {}},
      {"name", {}, {}, "사십이"},
      {"absent", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.HasKey(c.key), c.int_value || c.float_value || c.string_value);
    // Each getter is called with an unusual default and with none, so a fallback can be told from
    // a stored value and the implicit defaults 0, 0.0 and empty text are covered too.
    EXPECT_EQ(prefs.GetInt(c.key, -7), c.int_value.value_or(-7));
    EXPECT_EQ(prefs.GetInt(c.key), c.int_value.value_or(0));
    EXPECT_EQ(prefs.GetFloat(c.key, -7.5f), c.float_value.value_or(-7.5f));
    EXPECT_EQ(prefs.GetFloat(c.key), c.float_value.value_or(0.0f));
    EXPECT_EQ(prefs.GetString(c.key, "기본"), c.string_value.value_or("기본"));
    EXPECT_EQ(prefs.GetString(c.key), c.string_value.value_or(""));
  }
}

// The same checks run on values still in memory and on values loaded from disk, so a type lost in
// storage would show up only in the second run.
TEST_F(PreferenceStoreTest, ReadsEachTypeOnlyAsItselfBeforeAndAfterReopen) {
  {
    auto storage = Open();
    storage->prefs().SetInt("coins", 42);
    storage->prefs().SetFloat("volume", 2.5f);
    storage->prefs().SetString("name", "사십이");
    ExpectTypedReads(storage->prefs());  // visible before any Save
    EXPECT_TRUE(storage->prefs().Save());
  }
  auto storage = Open();
  ExpectTypedReads(storage->prefs());
}

TEST_F(PreferenceStoreTest, ValuesRoundTripExactly) {
  const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
  // Covers values that a detour through decimal text or a careless conversion could change:
  // negative zero, the largest and smallest magnitudes, and both infinities.
  const float floats[] = {-0.0f,
                          0.1f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // `007` must stay text and not turn into 7. The quotes and the SQL fragment must be stored as
  // plain data, and the explicit length of 10 keeps the characters after the embedded NUL.
  const std::string strings[] = {"",
                                 "007",
                                 "카지노 블랙잭 ♠♥",
                                 "it's \"quoted\"",
                                 "'); DROP TABLE preferences; --",
                                 std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};
  auto key = [](const char* kind, int i) { return std::string(kind) + "." + std::to_string(i); };
  {
    auto storage = Open();
    engine::PreferenceStore& prefs = storage->prefs();
    for (int i = 0; i < std::ssize(ints); ++i)
      prefs.SetInt(key("int", i), ints[i]);
    for (int i = 0; i < std::ssize(floats); ++i)
      prefs.SetFloat(key("float", i), floats[i]);
    for (int i = 0; i < std::ssize(strings); ++i)
      prefs.SetString(key("string", i), strings[i]);
    prefs.SetString("설정.이름", "한글 키");
    // The empty string is a valid key of its own.
    prefs.SetInt("", 5);
    ASSERT_TRUE(prefs.Save());
  }
  auto storage = Open();
  const engine::PreferenceStore& prefs = storage->prefs();
  for (int i = 0; i < std::ssize(ints); ++i)
    EXPECT_EQ(prefs.GetInt(key("int", i)), ints[i]);
  for (int i = 0; i < std::ssize(floats); ++i) {
    // Compares bit patterns because -0.0f == 0.0f is true and would hide a lost sign. The default
    // of 1.0 is not among the values, so a missing key fails as well.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(key("float", i), 1.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (int i = 0; i < std::ssize(strings); ++i) {
    EXPECT_EQ(prefs.GetString(key("string", i)), strings[i]) << i;
  }
  EXPECT_EQ(prefs.GetString("설정.이름"), "한글 키");
  EXPECT_EQ(prefs.GetInt("", 0), 5);
}

TEST_F(PreferenceStoreTest, ChangesWithoutSaveAreLostOnReopen) {
  {
    auto storage = Open();
    storage->prefs().SetInt("money", 1000);
    ASSERT_TRUE(storage->prefs().Save());
    // From here memory and disk disagree: the getter shows 2000 while the database still holds
    // 1000, and only the latter is there after reopening.
    storage->prefs().SetInt("money", 2000);
    storage->prefs().SetString("STAGE", "1");
    EXPECT_EQ(storage->prefs().GetInt("money"), 2000);
    EXPECT_TRUE(storage->prefs().has_unsaved_changes());
  }
  auto storage = Open();
  EXPECT_EQ(storage->prefs().GetInt("money"), 1000);
  EXPECT_FALSE(storage->prefs().HasKey("STAGE"));
}

TEST_F(PreferenceStoreTest, DeletionsReachDiskOnlyAtSave) {
  {
    auto storage = Open();
    storage->prefs().SetInt("a", 1);
    storage->prefs().SetInt("b", 2);
    storage->prefs().SetInt("c", 3);
    ASSERT_TRUE(storage->prefs().Save());
    // The key disappears for readers at once, but this session ends without a Save, so the next
    // one finds it again.
    storage->prefs().DeleteKey("a");
    EXPECT_FALSE(storage->prefs().HasKey("a"));
    EXPECT_EQ(storage->prefs().GetInt("a", -1), -1);
  }
  {
    auto storage = Open();
    EXPECT_EQ(storage->prefs().GetInt("a"), 1) << "a deletion without Save stays in memory";
    storage->prefs().DeleteKey("a");
    ASSERT_TRUE(storage->prefs().Save());
  }
  {
    auto storage = Open();
    EXPECT_FALSE(storage->prefs().HasKey("a"));
    EXPECT_EQ(storage->prefs().GetInt("b"), 2);
    storage->prefs().DeleteAll();
    EXPECT_FALSE(storage->prefs().HasKey("b"));
  }
  {
    auto storage = Open();
    EXPECT_EQ(storage->prefs().GetInt("c"), 3) << "DeleteAll without Save stays in memory";
    // The clear and the later Set go out in one Save and must keep their order: `b` and `c` are
    // removed while `d`, set after the clear, is stored.
    storage->prefs().DeleteAll();
    storage->prefs().SetInt("d", 4);
    ASSERT_TRUE(storage->prefs().Save());
  }
  auto storage = Open();
  EXPECT_FALSE(storage->prefs().HasKey("b"));
  EXPECT_FALSE(storage->prefs().HasKey("c"));
  EXPECT_EQ(storage->prefs().GetInt("d"), 4);
}

TEST_F(PreferenceStoreTest, SetReplacesTheTypeOfAKey) {
  {
    auto storage = Open();
    storage->prefs().SetInt("lastBet", 500);
    ASSERT_TRUE(storage->prefs().Save());
    // A key holds one value of one type, so the string displaces the integer even before Save.
    // Reading it as an int gives the default; the text "500" is not parsed.
    storage->prefs().SetString("lastBet", "500");
    EXPECT_EQ(storage->prefs().GetInt("lastBet", -1), -1);
    ASSERT_TRUE(storage->prefs().Save());
  }
  auto storage = Open();
  EXPECT_EQ(storage->prefs().GetInt("lastBet", -1), -1);
  EXPECT_EQ(storage->prefs().GetString("lastBet"), "500");
}

// A refused NaN leaves the key as it was: `BGMVol` keeps 0.75 and `SFXVol` is never created. The
// capture starts before Open, so a count of two also shows that opening logged nothing.
TEST_F(PreferenceStoreTest, NaNIsRefusedWithALogLine) {
  LogCapture log;
  auto storage = Open();
  storage->prefs().SetFloat("BGMVol", 0.75f);
  storage->prefs().SetFloat("BGMVol", std::nanf(""));
  storage->prefs().SetFloat("SFXVol", std::nanf(""));
  EXPECT_EQ(storage->prefs().GetFloat("BGMVol"), 0.75f);
  EXPECT_FALSE(storage->prefs().HasKey("SFXVol"));
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NE(log.text().find("\"BGMVol\""), std::string::npos) << log.text();
  EXPECT_TRUE(storage->prefs().Save());
}

TEST_F(PreferenceStoreTest, UnreadableRowsReadAsAbsentWithOneLogLineEach) {
  // The returned storage is a temporary, destroyed at the end of this statement, so it is closed
  // before the raw connection writes to the file.
  Open();  // makes the tables
  // `type` and `value` are pasted into the statement as SQL, so text carries its own single quotes
  // while numbers, NULL and blobs do not.
  struct Planted {
    const char* key;
    const char* type;
    const char* value;  // SQL literal
  };
  // Each row breaks one rule: an unknown type tag, a value whose storage type does not fit the
  // tag, or a number out of range, such as 4294967296 for an int or 1e300 for a float.
  const Planted bad[] = {
      {"unknown.tag", "'double'", "1.5"},
      {"int.as.text", "'int'", "'12'"},
      {"int.too.big", "'int'", "4294967296"},
      {"int.as.real", "'int'", "1.5"},
      {"int.null", "'int'", "NULL"},
      {"float.as.text", "'float'", "'0.5'"},
      {"float.too.big", "'float'", "1e300"},
      {"string.as.number", "'string'", "5"},
      {"string.as.blob", "'string'", "x'00ff'"},
  };
  {
    RawDatabase raw(dir_.database());
    for (const Planted& row : bad) {
      raw.Exec(std::string("INSERT INTO preferences VALUES ('") + row.key + "', " + row.type +
               ", " + row.value + ")");
    }
    // A whole number under the float tag is acceptable and reads as 3.0, so it must not add a log
    // line.
    raw.Exec("INSERT INTO preferences VALUES ('float.as.integer', 'float', 3)");
  }

  // Has to exist before Open, because the lines about unreadable rows are expected as soon as the
  // storage is open.
  LogCapture log;
  auto storage = Open();
  for (const Planted& row : bad) {
    SCOPED_TRACE(row.key);
    EXPECT_FALSE(storage->prefs().HasKey(row.key));
    EXPECT_NE(log.text().find(std::string("\"") + row.key + "\""), std::string::npos);
  }
  EXPECT_EQ(log.size(), std::size(bad)) << log.text();
  EXPECT_EQ(storage->prefs().GetFloat("float.as.integer"), 3.0f);

  // A Set over an unreadable row replaces it; the others stay on disk untouched.
  storage->prefs().SetInt("int.as.text", 12);
  ASSERT_TRUE(storage->prefs().Save());
  // Destroys the old storage first. Assigning from Open() alone would build the new one while the
  // old was still open on the same file.
  storage.reset();
  log.clear();
  storage = Open();
  EXPECT_EQ(storage->prefs().GetInt("int.as.text"), 12);
  // One line fewer than before: the replaced row now reads normally, and the other eight are still
  // on disk and still reported.
  EXPECT_EQ(log.size(), std::size(bad) - 1) << log.text();
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhatChanged) {
  auto storage = Open();
  storage->prefs().SetInt("money", 1);
  storage->prefs().SetInt("Level", 2);
  ASSERT_TRUE(storage->prefs().Save());
  EXPECT_FALSE(storage->prefs().has_unsaved_changes());

  // Another writer changes "Level" behind the store's back; a Save of "money" leaves it be.
  RawDatabase(dir_.database()).Exec("UPDATE preferences SET value = 9 WHERE key = 'Level'");
  storage->prefs().SetInt("Level", 2);  // the same value: nothing to write
  // Gives the Save one real change, so it does write to the database while having no reason to
  // touch `Level`.
  storage->prefs().SetInt("money", 3);
  ASSERT_TRUE(storage->prefs().Save());
  EXPECT_TRUE(storage->prefs().Save()) << "a Save with nothing to write succeeds";
  storage.reset();

  storage = Open();
  EXPECT_EQ(storage->prefs().GetInt("money"), 3);
  // 9 is the value written from outside. A Save that rewrote every key would have put back 2.
  EXPECT_EQ(storage->prefs().GetInt("Level"), 9);
}

}  // namespace
