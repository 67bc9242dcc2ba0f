// Longs in the preference store, through both helpers that offer them: the stored form is plain
// decimal text, so each reads what the other wrote, and text that is no number reads as 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "lobby/PlayerPrefsExtensions.hpp"
#include "lobby/PlayerPrefsExtensions2.hpp"
#include "platform/testing/harness.hpp"

namespace velmora {
namespace {

// Runs the same tests once for each of the two helpers, which keep 64-bit integers as text in the
// harness's preference store. Values written by the helper under test are read back through both,
// so neither can change the stored form alone.
template <typename Helper>
class StoredLongTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

using Helpers = ::testing::Types<PlayerPrefsExtensions, PlayerPrefsExtensions2>;
TYPED_TEST_SUITE(StoredLongTest, Helpers);

TYPED_TEST(StoredLongTest, WritesDecimalTextThatBothHelpersReadBack) {
  auto& prefs = this->h.prefs();
  // The smallest value is included because its magnitude is one more than the largest, so a parser
  // that reads the digits first and negates afterwards would overflow.
  for (const int64_t value :
       {int64_t{0}, int64_t{-42}, int64_t{638000000000000000}, std::numeric_limits<int64_t>::max(),
        std::numeric_limits<int64_t>::min()}) {
    TypeParam::SetLong(prefs, "when", value);
    EXPECT_EQ(prefs.GetString("when", ""), std::to_string(value));
    EXPECT_EQ(PlayerPrefsExtensions::GetLong(prefs, "when"), value);
    EXPECT_EQ(PlayerPrefsExtensions2::GetLong(prefs, "when"), value);
  }
}

TYPED_TEST(StoredLongTest, TextThatIsNoWholeNumberReadsAsZero) {
  auto& prefs = this->h.prefs();
  // A number followed by letters is rejected whole, not read as 12, and twenty nines exceed the
  // 64-bit range and give 0, not the nearest limit.
  for (const char* text : {"", "soon", "12abc", "99999999999999999999", "1.5"}) {
    prefs.SetString("when", text);
    EXPECT_EQ(TypeParam::GetLong(prefs, "when"), 0) << '"' << text << '"';
  }
  // Spaces around a number are accepted.
  prefs.SetString("when", " -17 ");
  EXPECT_EQ(TypeParam::GetLong(prefs, "when"), -17);
  EXPECT_EQ(TypeParam::GetLong(prefs, "never stored"), 0);
}

TYPED_TEST(StoredLongTest, RemoveKeyForgetsTheValue) {
  auto& prefs = this->h.prefs();
  // A missing key and a stored 0 both read as 0, so only HasKey tells them apart.
  EXPECT_FALSE(TypeParam::HasKey(prefs, "when"));
  TypeParam::SetLong(prefs, "when", 5);
  EXPECT_TRUE(TypeParam::HasKey(prefs, "when"));
  TypeParam::RemoveKey(prefs, "when");
  EXPECT_FALSE(TypeParam::HasKey(prefs, "when"));
  EXPECT_EQ(TypeParam::GetLong(prefs, "when"), 0);
}

}  // namespace
}  // namespace velmora
