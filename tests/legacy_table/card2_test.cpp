// The practice table's card and totals: where a card lies face down, how it turns, grows and
// makes room, what it reports, and how the hands are scored.
#include "legacy_fixture.hpp"

#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"

namespace velmora::legacy_test {
namespace {

// Cards are placed by hand and put into the table's lists, so a test sets status and time itself.
// The table has to be open first, because Place takes the prefab from game().
class Cards : public LegacyTest {
 protected:
  void SetUp() override { Open(1000); }

  // A card as the table makes one: named and faced by its id, flying to `slot`.
  Card2* Place(const std::string& id, engine::Vec2 slot) {
    // The card starts away from its slot and needs time to fly there, which is why tests advance
    // 0.25 to 0.3 s before they rely on its position.
    engine::GameObject* object = h.engine().Instantiate(game().cardPrefab, {6.0f, 7.5f, 0.0f});
    object->set_name(id);
    auto sprite = h.engine().resources().LoadSprite(id);
    object->GetComponent<engine::SpriteRenderer>()->set_sprite(sprite);
    Card2* card = object->GetComponent<Card2>();
    card->original = sprite;
    // Set the slot before the engine steps again: one step later a card bound for the hole slot
    // already lies face down.
    card->newPos = slot;
    return card;
  }

  void FaceDown(Card2* card) {
    card->game_object().GetComponent<engine::SpriteRenderer>()->set_sprite(card->backB);
  }

  // Reads x alone. A card at rest has 0.6 and a card of the active hand 0.7.
  float ScaleX(const Card2* card) { return card->transform().local_scale().x; }
};

TEST_F(Cards, OnlyTheHoleSlotDealsFaceDown) {
  Card2* hole = Place("rH-1", {0.15f, 3.25f});
  // Only 0.05 below the hole slot, so the match has to be tighter than that.
  Card2* near = Place("rH-2", {0.15f, 3.2f});
  Card2* main_tables_hole = Place("rH-3", {-0.05f, 2.5f});
  h.step();
  EXPECT_TRUE(hole->face_down());
  EXPECT_EQ(hole->game_object().GetComponent<engine::SpriteRenderer>()->sprite(), hole->backB);
  EXPECT_TRUE(near->shows_face());
  EXPECT_TRUE(main_tables_hole->shows_face());
  h.advance(0.25);
  // An exact comparison: the flight must end on the slot itself, not merely close to it.
  EXPECT_EQ(hole->transform().position().y, 3.25f);
}

TEST_F(Cards, TurningUpAfterANaturalReportsAndStandsTheHand) {
  game().computerCards = {Place("rD-6", {-0.35f, 3.25f}), Place("bC-1", {0.15f, 3.25f})};
  game().myCards = {Place("bC-1", {-0.35f, -0.2f}), Place("rH-K", {0.15f, -0.2f})};
  h.advance(0.3);
  ASSERT_TRUE(game().computerCards[1]->face_down());
  // Win is set after the cards have landed, so the Result seen below can only come from the turn
  // of the hole card.
  game().status = Status::Win;
  game().computerCards[1]->BJOpenCard();
  h.advance(0.25);
  EXPECT_EQ(game().status, Status::Result);
  // The player's soft 11 stands the hand before the dealer is scored in the same refresh.
  EXPECT_EQ(game().computerScore, 17) << "the soft ace counts 11 once stood";
  EXPECT_EQ(h.text("computerScoreText"), "17");
  EXPECT_FLOAT_EQ(ScaleX(game().computerCards[1].get()), 0.6f);
}

TEST_F(Cards, TheDealersNaturalTurnsOnlyDuringThePeek) {
  game().computerCards = {Place("rD-K", {-0.35f, 3.25f}), Place("bC-1", {0.15f, 3.25f})};
  h.advance(0.3);
  Card2* hole = game().computerCards[1].get();
  // Outside the peek DealerBJ must leave the card alone, even though king and ace make 21.
  // DealerBJCheck then sets BJCheck, and the same call turns the card and reports Result.
  game().status = Status::Wait;
  hole->DealerBJ();
  h.advance(0.25);
  EXPECT_TRUE(hole->face_down());
  hole->DealerBJCheck();
  EXPECT_EQ(game().status, Status::BJCheck) << "at once";
  hole->DealerBJ();
  h.advance(0.25);
  EXPECT_FALSE(hole->face_down());
  EXPECT_EQ(game().status, Status::Result);
  EXPECT_EQ(game().computerScore, 21);
}

TEST_F(Cards, ACardAlreadyUpDoesNotTurnOrReportAgain) {
  Card2* card = Place("rD-9", {-0.35f, 3.25f});
  h.advance(0.3);
  // This slot deals face up, so neither call has anything to turn. A turn would report by changing
  // the status, and Wait shows that none did.
  game().status = Status::Wait;
  card->OpenCard();
  card->BJOpenCard();
  h.advance(0.3);
  EXPECT_EQ(game().status, Status::Wait);
}

TEST_F(Cards, TheActiveHandGrowsAfterASecond) {
  Card2* card = Place("rD-9", {-0.35f, -0.2f});
  h.advance(0.3);
  card->cardScale(0);
  // Just short of the one-second delay, so the card must still have its resting size. Shrinking
  // back with cardScale(1) has no such delay and is done within 0.25 s.
  h.advance(0.95);
  EXPECT_FLOAT_EQ(ScaleX(card), 0.6f);
  h.advance(0.6);
  EXPECT_FLOAT_EQ(ScaleX(card), 0.7f);
  card->cardScale(1);
  h.advance(0.25);
  EXPECT_FLOAT_EQ(ScaleX(card), 0.6f);
}

TEST_F(Cards, MakingRoomRescoresTheSplitHandInPlay) {
  Card2* first = Place("rH-9", {-0.35f, -0.2f});
  Card2* second = Place("bS-9", {0.15f, -0.2f});
  h.advance(0.3);
  game().myCards2 = {first, second};
  game().Split = 0;
  // With Split at 0 the hand is not scored, so myScore2 stays 0. With Split at 2 the same call
  // scores 9 + 9 = 18 before the slide has even begun.
  second->newCardMove();
  EXPECT_EQ(game().myScore2, 0) << "without a split it only slides";
  game().Split = 2;
  // The y of 0 differs from the card's -0.2 on purpose, to show that the slide ignores it.
  second->CardMovenewPos = {-1.0f, 0.0f};
  second->newCardMove();
  EXPECT_EQ(game().myScore2, 18) << "at once";
  h.advance(0.15);
  EXPECT_FLOAT_EQ(second->transform().position().x, -1.0f);
  EXPECT_FLOAT_EQ(second->transform().position().y, -0.2f) << "only x moves";
}

TEST_F(Cards, SplitPositionsAndTheDiscard) {
  Card2* left = Place("rH-9", {-0.35f, -0.2f});
  Card2* right = Place("bS-9", {0.15f, -0.2f});
  h.advance(0.3);
  // The argument picks the side: 0 goes to x -1.8 and 1 to x 1.15, both keeping their y.
  left->SplitCardMove(0);
  right->SplitCardMove(1);
  h.advance(1.05);
  EXPECT_EQ(left->transform().position(), (engine::Vec3{-1.8f, -0.2f, 0.0f}));
  EXPECT_EQ(right->transform().position(), (engine::Vec3{1.15f, -0.2f, 0.0f}));
  // The Ref turns false once the card is destroyed, so the end of the test can ask about it
  // without touching the raw pointer, which would dangle by then.
  engine::Ref<Card2> gone(left);
  left->CardDeletePos = {-6.0f, 7.5f};
  left->RestartCardMove();
  h.advance(0.55);
  // The card has reached the discard but still exists; it is gone about a second later.
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->transform().position(), (engine::Vec3{-6.0f, 7.5f, 0.0f}));
  h.advance(1.05);
  EXPECT_FALSE(gone);
}

// --- totals

struct ScoreCase {
  std::vector<std::string> cards;
  // Selects Result instead of Ready, which decides whether a soft hand is still open or is fixed
  // at its higher total.
  bool stood;
  // While a soft hand is open this is the low total, with the ace as 1.
  int total;
  const char* label;
};

class Scoring : public Cards, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Scoring, PlayerHands) {
  const ScoreCase& c = GetParam();
  std::vector<engine::Ref<Card2>> hand;
  // All cards share one slot, since only their ids matter to the score.
  for (const std::string& id : c.cards)
    hand.emplace_back(Place(id, {0.0f, -0.2f}));
  game().myCards = hand;
  game().Split = 1;  // no landing refresh
  game().status = c.stood ? Status::Result : Status::Ready;
  game().RefreshScores1();
  EXPECT_EQ(game().myScore, c.total);
  EXPECT_EQ(h.text("myScoreText"), c.label);
}

// Ace and 6 show "7/17" while open and 17 once stood. With a 9 added, the ace must stay 1, because
// 26 would bust, so the total is 16. Ace, 5 and 5 make a soft 11, which becomes 21 without waiting
// for a stand.
INSTANTIATE_TEST_SUITE_P(Table, Scoring,
                         ::testing::Values(ScoreCase{{"bC-1", "rH-K"}, false, 21, "21"},
                                           ScoreCase{{"bC-1", "rD-6"}, false, 7, "7/17"},
                                           ScoreCase{{"bC-1", "rD-6"}, true, 17, "17"},
                                           ScoreCase{{"bC-1", "rD-6", "bS-9"}, false, 16, "16"},
                                           ScoreCase{{"bC-1", "rH-1"}, false, 2, "2/12"},
                                           ScoreCase{{"bC-1", "rH-1"}, true, 12, "12"},
                                           ScoreCase{{"bC-1", "rH-5", "rD-5"}, false, 21, "21"},
                                           ScoreCase{{"rD-Q", "bS-J", "rH-2"}, false, 22, "22"}));

TEST_F(Cards, ASoftElevenStandsTheHand) {
  game().myCards = {Place("bC-1", {0.0f, -0.2f}), Place("rH-K", {0.0f, -0.2f})};
  game().Split = 1;
  game().status = Status::Ready;
  game().RefreshScores1();
  EXPECT_EQ(game().status, Status::Result);
  // myA is off again because the ace has been counted as 11 and the total is no longer open.
  EXPECT_FALSE(game().myA);
}

TEST_F(Cards, TheHoleCardCountsApartUntilItIsUp) {
  Card2* up = Place("rH-K", {-0.35f, 3.25f});
  Card2* hole = Place("bC-1", {0.15f, 3.25f});
  h.advance(0.3);
  game().computerCards = {up, hole};
  game().status = Status::Wait;
  game().RefreshScores3();
  EXPECT_EQ(game().computerScore, 10);
  // The face-down ace is kept as 1 in its own score. It neither adds to the shown 10 nor marks the
  // dealer's hand as soft.
  EXPECT_EQ(game().computerHiddenScore, 1);
  EXPECT_EQ(h.text("computerScoreText"), "10");
  EXPECT_FALSE(game().computerA);
}

}  // namespace
}  // namespace velmora::legacy_test
