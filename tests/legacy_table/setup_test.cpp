// The practice table opens from the stored balance and its own progress keys, starts every visit
// from the same 20 cards, and is reached and left only as its scenes say.
#include "legacy_fixture.hpp"

#include "legacy_table/LegacyDeck.hpp"

namespace velmora::legacy_test {
namespace {

// Adds nothing to the shared fixture, but gives these tests a suite name of their own.
class Setup : public LegacyTest {};

TEST_F(Setup, FirstVisitShowsTheDefaults) {
  Open();
  EXPECT_EQ(game().myMoney, 250);
  EXPECT_EQ(h.text("myMoneyText"), "250");
  EXPECT_EQ(h.text("levelText"), "Lv1");
  EXPECT_EQ(h.text("xpText"), "1/100");  // "XP" reads 1 when absent
  EXPECT_EQ(h.text("missionBtnText"), "Mission\n0/10");
  EXPECT_EQ(game().missionGoal, 10);
  EXPECT_EQ(game().status, Status::Bet);
  EXPECT_TRUE(h.is_active("BetPanel"));
  EXPECT_FALSE(h.is_active("ActionPanel"));
  EXPECT_TRUE(h.is_active("AutoOff"));
  EXPECT_FALSE(h.is_active("AutoOn"));
  EXPECT_FALSE(game().sfx);
}

TEST_F(Setup, TheStartDeckIsTwentyFixedCards) {
  Open();
  // Seven mixed cards, six aces, a three and six more aces make 7 + 6 + 1 + 6 = 20. The order
  // counts as much as the content, because the deal takes cards by place.
  std::vector<std::string> expected{"bC-5", "bC-2", "bC-K", "bC-4", "bC-1", "bC-6", "bC-3"};
  expected.insert(expected.end(), 6, "bC-1");
  expected.push_back("bC-3");
  expected.insert(expected.end(), 6, "bC-1");
  EXPECT_EQ(game().CardDeck, expected);
  EXPECT_EQ(LegacyStartDeck(), expected);
}

TEST_F(Setup, TheFirstDealTakesPlacesOneThreeFiveAndSeven) {
  Open();
  Bet({4});
  Turn();
  // The places go to player and dealer in turn: 5 to the player, K to the dealer, 1 to the player,
  // 3 to the dealer.
  EXPECT_EQ(Names(game().myCards), (std::vector<std::string>{"bC-5", "bC-1"}));
  EXPECT_EQ(Names(game().computerCards), (std::vector<std::string>{"bC-K", "bC-3"}));
  // The ace counts 1 or 11, so 5 and an ace read as both totals.
  EXPECT_EQ(h.text("myScoreText"), "6/16");
  EXPECT_TRUE(game().computerCards[1]->face_down());
  EXPECT_EQ(game().CardDeck.size(), 16u);
  EXPECT_EQ(Stored(keys::kLastBet), 100);
  EXPECT_EQ(Stored(keys::kMoney), 150);  // stored by Deal
}

TEST_F(Setup, AFreshDeckDealsAceFiveAgainstThreeSeven) {
  Open();
  // Swapped in after Open, which lays out the 20 cards, and before the bet, so that the coming
  // deal draws from it.
  game().CardDeck = LegacyFreshDeck();
  Bet({4});
  Turn();
  EXPECT_EQ(Names(game().myCards), (std::vector<std::string>{"bC-1", "bC-5"}));
  EXPECT_EQ(Names(game().computerCards), (std::vector<std::string>{"bC-3", "bC-7"}));
  EXPECT_EQ(game().CardDeck.size(), 48u);
}

TEST_F(Setup, ChipsFollowTheBalance) {
  Open(20);
  EXPECT_TRUE(h.click("chip0"));
  EXPECT_TRUE(h.click("chip1"));
  // The two chips are worth 5 and 10. One more 5 uses up the balance of 20, so the clicks after it
  // must fail and leave the bet alone.
  EXPECT_EQ(game().bet, 15);
  EXPECT_EQ(game().myMoney, 5);
  EXPECT_TRUE(h.click("chip0"));
  EXPECT_FALSE(h.click("chip0")) << "a chip the balance cannot cover looks refused";
  EXPECT_FALSE(h.click("chip2"));
  EXPECT_EQ(game().bet, 20);
  EXPECT_EQ(h.text("betText"), "20");
  EXPECT_EQ(h.text("myMoneyText"), "0");
}

TEST_F(Setup, SpaceRestartsTheTableOnlyForDevelopers) {
  h.prefs().SetInt(keys::kMoney, 400);
  Open();
  Bet({4});
  Turn();
  // A reloaded scene builds a new game object, so a changed id proves a restart where equal field
  // values could not.
  const uint64_t first = game().instance_id();
  h.press_key(engine::Key::kSpace);
  h.step(3);
  EXPECT_EQ(game().instance_id(), first) << "no developer keys by default";

  h.set_developer_mode(true);
  h.press_key(engine::Key::kSpace);
  h.step(3);
  ASSERT_TRUE(Game2::Instance);
  EXPECT_NE(game().instance_id(), first);
  EXPECT_EQ(game().CardDeck, LegacyStartDeck());
  // 400 less the bet of 100. The restart drops the hand in play without giving its stake back.
  EXPECT_EQ(game().myMoney, 300) << "the balance stored by the deal";
}

TEST_F(Setup, TheScenesHaveTheirBuildIndices) {
  h.engine().LoadScene(3);
  h.step();
  EXPECT_EQ(h.engine().active_scene_name(), "Game");
  h.engine().LoadScene(4);
  h.step();
  EXPECT_EQ(h.engine().active_scene_name(), "Lobby");
}

TEST_F(Setup, BackLeadsToTheLobbyWhichLeadsOnlyToTheMenu) {
  Open();
  ASSERT_TRUE(h.click("BackBtn"));
  h.step(3);
  // Only the first load comes from the click. The lobby asks for the menu by itself within the
  // three frames.
  EXPECT_EQ(h.scene_load_requests(), (std::vector<std::string>{"Lobby", "Menu"}));
  EXPECT_EQ(h.engine().active_scene_name(), "Menu");
}

}  // namespace
}  // namespace velmora::legacy_test
