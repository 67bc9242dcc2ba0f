/*
 * Tests a key-value store that keeps typed values in a database file inside a temporary folder.
 * Values go in through Save, or as raw SQL rows, and come back through Load with a default that
 * differs from what was stored, so a fallback shows up. Durability is tested by letting one
 * Storage go out of scope and opening another on the same path. Where a value cannot be read as
 * asked, the tests expect the default plus one log line per Load, which is why the log is cleared
 * between cases.
 */
#include "platform/store/save_package.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/storage.hpp"
#include "store_test_support.hpp"

namespace {

using store_test::LogCapture;
using store_test::RawDatabase;
using store_test::TempDir;
using List = std::vector<std::string>;

class SavePackageTest : public ::testing::Test {
 protected:
  // Calling this twice in a test gives two Storage objects on one file. End the first one's scope
  // before the second call when the test is about what reached the disk.
  std::unique_ptr<engine::Storage> Open() {
    return std::make_unique<engine::Storage>(dir_.database());
  }

  // As a fixture member it outlives the test body's locals, so a Storage held there is closed
  // before the folder is removed.
  TempDir dir_;
};

// The values hold characters that a list encoding has to escape or could mistake for its own
// syntax: quotes, a backslash, a newline, a bracket and an empty element. The empty list must stay
// distinct from an absent key.
const std::vector<std::pair<std::string, List>> kLists = {
    {"carddeck0", {"bC-1", "rH-10", "rD-Q", "bS-K"}},
    {"empty", {}},
    {"한글", {"하트 에이스", "\"quoted\"", "back\\slash", "new\nline", "]", ""}},
};
const std::vector<std::pair<std::string, bool>> kBools = {{"rewardalert", true}, {"off", false}};
const std::vector<std::pair<std::string, int>> kInts = {{"min", std::numeric_limits<int>::min()},
                                                        {"zero", 0},
                                                        {"max", std::numeric_limits<int>::max()}};
// The last text has a quote that would end an SQL literal if it were pasted into a statement, so
// it must come back as plain data. The blank one must not read as missing.
const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"greeting", "안녕하세요"}, {"blank", ""}, {"sql", "'); DELETE FROM save_package; --"}};

// Works both on the Storage that saved the values and on a reopened one. Keep new table entries
// different from the defaults used here, or a lost row would pass.
void ExpectStoredValues(const engine::SavePackage& package) {
  for (const auto& [key, value] : kLists) {
    EXPECT_EQ(package.Load(key, List{"default"}), value) << key;
    EXPECT_TRUE(package.HasKey(key)) << key;
  }
  // A bool has no spare value to serve as a marker, so the default is the opposite of what was
  // saved.
  for (const auto& [key, value] : kBools)
    EXPECT_EQ(package.Load(key, !value), value) << key;
  // -5 is not among the saved ints, so getting it back means the row was not read.
  for (const auto& [key, value] : kInts)
    EXPECT_EQ(package.Load(key, -5), value) << key;
  for (const auto& [key, value] : kStrings) {
    EXPECT_EQ(package.Load(key, std::string("default")), value) << key;
  }
}

TEST_F(SavePackageTest, EachTypeRoundTripsAndLastsWithoutAnyFlush) {
  LogCapture log;
  {
    auto storage = Open();
    engine::SavePackage& package = storage->save_package();
    for (const auto& [key, value] : kLists)
      EXPECT_TRUE(package.Save(key, value));
    for (const auto& [key, value] : kBools)
      EXPECT_TRUE(package.Save(key, value));
    for (const auto& [key, value] : kInts)
      EXPECT_TRUE(package.Save(key, value));
    for (const auto& [key, value] : kStrings)
      EXPECT_TRUE(package.Save(key, value));
    ExpectStoredValues(package);
  }
  // The block above destroyed the first Storage, so these values can come only from the file.
  auto storage = Open();
  ExpectStoredValues(storage->save_package());

  // Absent keys give the default silently.
  EXPECT_EQ(storage->save_package().Load("carddeck2", List{"bC-1"}), List{"bC-1"});
  EXPECT_TRUE(storage->save_package().Load("missing", true));
  EXPECT_FALSE(storage->save_package().HasKey("carddeck2"));
  // Saving, reopening and asking for absent keys must all leave the log empty.
  EXPECT_EQ(log.text(), "");
}

// Guards overload choice. A string literal converts to bool more readily than to std::string, a
// braced pair of literals can also construct one std::string from two pointers, and {} could
// initialise any of the value types.
TEST_F(SavePackageTest, LiteralsAndBracedListsPickTheNaturalType) {
  auto storage = Open();
  engine::SavePackage& package = storage->save_package();
  package.Save("literal", "text");
  package.Save("braced", {"bC-1", "bC-2"});
  package.Save("nothing", {});
  EXPECT_EQ(package.Load("literal", "default"), "text");
  // The inner parentheses keep the macro from splitting its arguments at the comma between the
  // braces.
  EXPECT_EQ(package.Load("braced", List{}), (List{"bC-1", "bC-2"}));
  EXPECT_EQ(package.Load("nothing", List{"default"}), List{});

  LogCapture log;
  // "text" turned into a bool would also be true, so the result alone proves little; the log line
  // shows that the mismatch was noticed.
  EXPECT_TRUE(package.Load("literal", true)) << "a string is no bool";
  EXPECT_NE(log.text().find("\"literal\""), std::string::npos);
}

// Lets a table row choose at run time which Load overload is called.
enum class Kind { kList, kBool, kInt, kString };

// Loads `key` as `kind` with a sentinel default and says whether the sentinel came back. A bool
// is tried with both defaults, so that case makes two Loads.
int LoadsGivingDefault(const engine::SavePackage& package, const std::string& key, Kind kind,
                       bool& all_default) {
  switch (kind) {
    case Kind::kList:
      all_default = package.Load(key, List{"sentinel"}) == List{"sentinel"};
      return 1;
    case Kind::kBool:
      // If the first Load returns false the second is skipped, but then all_default is already
      // false and the test fails anyway. When both defaults come back, two Loads were made,
      // matching the 2 returned.
      all_default = package.Load(key, true) && !package.Load(key, false);
      return 2;
    case Kind::kInt:
      all_default = package.Load(key, -12345) == -12345;
      return 1;
    case Kind::kString:
      all_default = package.Load(key, "sentinel") == "sentinel";
      return 1;
  }
  // Reached only by a value outside the enumerators; it gives every path a return value.
  return 0;
}

TEST_F(SavePackageTest, WrongTypeReadsAsDefaultWithALogLineNamingTheKey) {
  struct Case {
    // The lambda in each row captures nothing and spells the key again, so the two spellings must
    // be kept equal.
    std::string key;
    std::function<void(engine::SavePackage&)> store;
    Kind load_as;
  };
  // Several rows hold values that a lenient reader could convert, such as 1 as a bool, "7" as an
  // int or a string that looks like a JSON list. They must still give the default.
  const std::vector<Case> cases = {
      {"list.as.bool", [](auto& p) { p.Save("list.as.bool", List{"a"}); }, Kind::kBool},
      {"list.as.string", [](auto& p) { p.Save("list.as.string", List{"a"}); }, Kind::kString},
      {"bool.as.list", [](auto& p) { p.Save("bool.as.list", true); }, Kind::kList},
      {"bool.as.int", [](auto& p) { p.Save("bool.as.int", true); }, Kind::kInt},
      {"int.as.bool", [](auto& p) { p.Save("int.as.bool", 1); }, Kind::kBool},
      {"int.as.string", [](auto& p) { p.Save("int.as.string", 7); }, Kind::kString},
      {"string.as.list", [](auto& p) { p.Save("string.as.list", "[\"a\"]"); }, Kind::kList},
      {"string.as.int", [](auto& p) { p.Save("string.as.int", "7"); }, Kind::kInt},
  };
  auto storage = Open();
  for (const Case& c : cases)
    c.store(storage->save_package());

  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Clearing here makes the count below belong to this key alone: 2 lines for a bool, 1 for the
    // other kinds.
    log.clear();
    bool all_default = false;
    const int loads = LoadsGivingDefault(storage->save_package(), c.key, c.load_as, all_default);
    EXPECT_TRUE(all_default);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(loads)) << log.text();
    // The quotes are part of the search, so a longer key containing this one would not match.
    EXPECT_NE(log.text().find("\"" + c.key + "\""), std::string::npos) << log.text();
  }
}

TEST_F(SavePackageTest, MisshapenStoredValuesReadAsDefaultWithALogLine) {
  struct Planted {
    const char* key;
    // Pasted into the statement as it stands, so a text tag brings its own SQL quotes.
    const char* type;
    const char* value;  // SQL literal
    Kind load_as;
  };
  // Some rows have a wrong shape, others a wrong storage class. 1099511627776 is 2 to the 40th,
  // which fits SQLite's 64-bit integer but not a 32-bit int, and x'41' is a blob holding the byte
  // for the letter A.
  const Planted cases[] = {
      {"not.json", "'list'", "'bC-1,bC-2'", Kind::kList},
      {"numbers", "'list'", "'[1,2]'", Kind::kList},
      {"object", "'list'", "'{\"a\":\"b\"}'", Kind::kList},
      {"null.inside", "'list'", "'[\"a\",null]'", Kind::kList},
      {"list.as.integer", "'list'", "5", Kind::kList},
      {"bool.two", "'bool'", "2", Kind::kBool},
      {"bool.text", "'bool'", "'true'", Kind::kBool},
      {"int.too.big", "'int'", "1099511627776", Kind::kInt},
      {"int.real", "'int'", "1.5", Kind::kInt},
      {"string.blob", "'string'", "x'41'", Kind::kString},
      {"unknown.tag", "'float'", "1.5", Kind::kInt},
  };
  // The returned Storage is a temporary, destroyed at the end of this statement, so the file is
  // closed before the raw connection opens it.
  Open();  // makes the tables
  {
    RawDatabase raw(dir_.database());
    for (const Planted& row : cases) {
      // The fields follow the table's column order, giving for example VALUES ('int.real', 'int',
      // 1.5).
      raw.Exec(std::string("INSERT INTO save_package VALUES ('") + row.key + "', " + row.type +
               ", " + row.value + ")");
    }
  }
  auto storage = Open();
  LogCapture log;
  for (const Planted& row : cases) {
    SCOPED_TRACE(row.key);
    log.clear();
    bool all_default = false;
    const int loads =
        LoadsGivingDefault(storage->save_package(), row.key, row.load_as, all_default);
    EXPECT_TRUE(all_default);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(loads)) << log.text();
    EXPECT_NE(log.text().find(std::string("\"") + row.key + "\""), std::string::npos);
    EXPECT_TRUE(storage->save_package().HasKey(row.key)) << "the row itself stays";
  }
}

TEST_F(SavePackageTest, DeleteKeyIsDurable) {
  {
    auto storage = Open();
    storage->save_package().Save("carddeck1", List{"rH-1"});
    storage->save_package().Save("rewardalert", true);
    EXPECT_TRUE(storage->save_package().DeleteKey("carddeck1"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(storage->save_package().DeleteKey("never.saved"));
    EXPECT_FALSE(storage->save_package().HasKey("carddeck1"));
  }
  auto storage = Open();
  EXPECT_FALSE(storage->save_package().HasKey("carddeck1"));
  EXPECT_EQ(storage->save_package().Load("carddeck1", List{"full"}), List{"full"});
  // The neighbouring key survives, so the delete removed no more than it was asked to.
  EXPECT_TRUE(storage->save_package().HasKey("rewardalert"));
}

TEST_F(SavePackageTest, BytesThatAreNotUtf8AreKeptAsReplacementCharacters) {
  auto storage = Open();
  LogCapture log;
  // The byte 0xFF cannot occur in UTF-8. Save still succeeds, and its one log line names the key.
  EXPECT_TRUE(storage->save_package().Save("odd", List{"\xff ok", "fine"}));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_NE(log.text().find("\"odd\""), std::string::npos);
  // EF BF BD is U+FFFD in UTF-8. Only the bad byte is replaced; the rest of that element and its
  // neighbour are unchanged.
  EXPECT_EQ(storage->save_package().Load("odd", List{}), (List{"\xEF\xBF\xBD ok", "fine"}));
}

}  // namespace
