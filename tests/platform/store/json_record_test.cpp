/*
 * Checks the conversion of plain structs to JSON text and back, driven by a `kFields` tuple that
 * pairs each key with a member pointer. `Table` covers the supported value types and nests `Hand`
 * both directly and in a list, so one struct exercises the recursion too. The tests separate two
 * kinds of bad input: text that is not a JSON object yields no record, while a bad value inside a
 * good object only leaves that member at its default.
 */
#include "platform/store/json_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The defaulted comparison lets tests compare whole records, so a member that changes unexpectedly
// fails them too.
struct Hand {
  std::string owner;
  std::vector<int> totals;

  bool operator==(const Hand&) const = default;
  static constexpr auto kFields = std::make_tuple(engine::json::Field("owner", &Hand::owner),
                                                  engine::json::Field("totals", &Hand::totals));
};

// Some defaults are deliberately not zero: chips 250, volume 0.5 and a non-empty name. A member
// that was zeroed can then be told from one that kept its default.
struct Table {
  int chips = 250;
  std::int64_t ticks = 0;
  float volume = 0.5f;
  double ratio = 0.0;
  bool muted = false;
  std::string name = "기본";
  std::vector<std::string> deck;
  std::vector<int> scores;
  Hand hand;
  std::vector<Hand> history;

  bool operator==(const Table&) const = default;
  // Listed in the order the members are declared, which is the order the exact-text test expects
  // in the output.
  static constexpr auto kFields = std::make_tuple(
      engine::json::Field("chips", &Table::chips), engine::json::Field("ticks", &Table::ticks),
      engine::json::Field("volume", &Table::volume), engine::json::Field("ratio", &Table::ratio),
      engine::json::Field("muted", &Table::muted), engine::json::Field("name", &Table::name),
      engine::json::Field("deck", &Table::deck), engine::json::Field("scores", &Table::scores),
      engine::json::Field("hand", &Table::hand), engine::json::Field("history", &Table::history));
};

TEST(JsonRecordTest, WritesEveryFieldInDeclarationOrderWithoutBlanks) {
  EXPECT_EQ(engine::json::ToText(Table{}),
            R"({"chips":250,"ticks":0,"volume":0.5,"ratio":0.0,"muted":false,"name":"기본",)"
            R"("deck":[],"scores":[],"hand":{"owner":"","totals":[]},"history":[]})");
}

TEST(JsonRecordTest, RoundTripKeepsEveryValue) {
  Table table;
  table.chips = std::numeric_limits<int>::min();
  table.ticks = std::numeric_limits<std::int64_t>::max();
  // 0.1f is not exactly 0.1; widened to double it would print as 0.10000000149011612. The text
  // check below demands the short form, and the comparison proves it still reads back to the same
  // float.
  table.volume = 0.1f;
  table.ratio = 1e-300;
  table.muted = true;
  // Quotes, a newline and a backslash all need escaping in JSON, next to multi-byte text that must
  // survive as it is.
  table.name = "카지노 \"블랙잭\"\n\\";
  table.deck = {"bC-1", "rH-K", ""};
  table.scores = {21, -1, 0};
  table.hand = {"딜러", {17, 27}};
  table.history = {{"a", {}}, {"b", {20}}};

  const std::string text = engine::json::ToText(table);
  EXPECT_NE(text.find("\"volume\":0.1,"), std::string::npos) << "a float in its shortest form";
  const std::optional<Table> read = engine::json::FromText<Table>(text);
  ASSERT_TRUE(read.has_value()) << text;
  EXPECT_EQ(*read, table);
}

TEST(JsonRecordTest, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
  // The `deck` inside the unknown `extra` object must not leak into the table's own deck. The
  // partial `hand` sets its totals and leaves its owner at the default.
  const auto read = engine::json::FromText<Table>(
      R"({"unknown":1,"chips":7,"extra":{"deck":[1]},"hand":{"totals":[3],"more":true}})");
  ASSERT_TRUE(read.has_value());
  Table expected;
  expected.chips = 7;
  expected.hand.totals = {3};
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(engine::json::FromText<Table>("{}"), Table{});
}

TEST(JsonRecordTest, AValueOfTheWrongTypeOrOutOfRangeKeepsTheDefault) {
  // The range cases sit just past or far past a limit: 4294967296 is 2^32 and would wrap to 0 in a
  // 32-bit int, 9223372036854775808 is one above the int64 maximum, and 1e300 exceeds any finite
  // float. In lists, one bad element discards the whole list, so `["bC-1",2]` gives an empty deck
  // rather than one card.
  const char* texts[] = {
      R"({"chips":"5"})",
      R"({"chips":2.5})",
      R"({"chips":1e20})",
      R"({"chips":4294967296})",
      R"({"chips":true})",
      R"({"chips":null})",
      R"({"ticks":9223372036854775808})",
      R"({"ticks":"1"})",
      R"({"volume":"loud"})",
      R"({"volume":1e300})",
      R"({"volume":null})",
      R"({"ratio":[1.0]})",
      R"({"muted":1})",
      R"({"muted":"true"})",
      R"({"name":5})",
      R"({"name":["a"]})",
      R"({"deck":"bC-1"})",
      R"({"deck":["bC-1",2]})",
      R"({"scores":[1,"2"]})",
      R"({"scores":[1,2.5]})",
      R"({"scores":{}})",
      R"({"hand":[1]})",
      R"({"hand":"x"})",
      R"({"history":[{"owner":"a"},3]})",
  };
  for (const char* text : texts) {
    const auto read = engine::json::FromText<Table>(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, Table{}) << text;
  }
}

TEST(JsonRecordTest, NumbersAreReadByValueNotByHowTheyAreWritten) {
  // 300.0 counts as the integer 300 and 1e2 as 100, since neither has a fraction. The owner 5 has
  // the wrong type and stays empty, yet the totals beside it are still read.
  const auto read = engine::json::FromText<Table>(
      R"({"chips":300.0,"ticks":-9223372036854775808,"volume":3,"scores":[1e2,-0],)"
      R"("hand":{"owner":5,"totals":[21]}})");
  ASSERT_TRUE(read.has_value());
  Table expected;
  expected.chips = 300;
  expected.ticks = std::numeric_limits<std::int64_t>::min();
  expected.volume = 3.0f;
  expected.scores = {100, 0};
  expected.hand.totals = {21};
  EXPECT_EQ(*read, expected);
}

TEST(JsonRecordTest, TextThatIsNotARecordGivesNoRecord) {
  // The long runs of brackets check that deep nesting ends in a plain failure, whether the
  // brackets are closed or not. The last text needs its length of 12 spelled out, or the string
  // would stop at the NUL and lose the closing brace.
  const std::string texts[] = {
      "",
      "   ",
      "{",
      "not json",
      R"({"chips":})",
      R"({"chips":1} trailing)",
      "[1,2]",
      "42",
      "\"text\"",
      "null",
      "{\"name\":\"\xff\"}",
      std::string(100000, '['),
      std::string(10000, '[') + std::string(10000, ']'),
      std::string("{\"chips\":1\0}", 12),
  };
  for (const std::string& text : texts) {
    EXPECT_FALSE(engine::json::FromText<Table>(text).has_value()) << text.substr(0, 40);
  }
}

// JSON has no form for NaN or infinity, so both are written as null, and null reads back as the
// member's default: volume returns to 0.5 and ratio to 0.0. The invalid byte 0xFF becomes U+FFFD,
// whose UTF-8 form is EF BF BD, so these values do not round-trip.
TEST(JsonRecordTest, UnwritableValuesBecomeNullOrReplacementCharacters) {
  Table table;
  table.volume = std::nanf("");
  table.ratio = std::numeric_limits<double>::infinity();
  table.name = "\xff";
  const std::string text = engine::json::ToText(table);
  EXPECT_NE(text.find(R"("volume":null,"ratio":null)"), std::string::npos) << text;

  const auto read = engine::json::FromText<Table>(text);
  ASSERT_TRUE(read.has_value()) << text;
  EXPECT_EQ(read->volume, 0.5f);
  EXPECT_EQ(read->ratio, 0.0);
  EXPECT_EQ(read->name, "\xEF\xBF\xBD");
}

}  // namespace
