// Hand totals and the hand-total voice, on cards laid on the table directly.
#include "table_fixture.hpp"

#include "platform/engine/render/sprite_renderer.hpp"
#include "table/VoiceDef.hpp"

namespace velmora::table_test {
namespace {

// Checks how laid-out cards turn into scores and labels, with no betting or dealing involved. The
// fixture loads the table scene, and the tests place cards straight into the game's hand lists,
// set a status and call a refresh method, then read the score, soft flag and label. Other tests
// drive single cards through moving, turning and growing by advancing the clock. The last one
// checks the voice clip chosen for a total and needs no scene.
class Scoring : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
  }

  // A card of the template, face up unless told otherwise.
  engine::Ref<Card> Lay(const std::string& id, bool face_up = true) {
    // Cards come from the game's own prefab, so the scene must be loaded before a card is laid.
    engine::GameObject* object = h.engine().Instantiate(game().cardPrefab);
    object->set_name(id);
    auto* card = object->GetComponent<Card>();
    card->original = h.engine().resources().LoadSprite(id);
    // The sprite is the only thing that differs between a face-up and a face-down card here, so a
    // hidden score in these tests has to come from it.
    object->GetComponent<engine::SpriteRenderer>()->set_sprite(face_up ? card->original
                                                                       : card->backB);
    return card;
  }

  std::vector<engine::Ref<Card>> Hand(const std::vector<std::string>& ids) {
    std::vector<engine::Ref<Card>> hand;
    for (const std::string& id : ids)
      hand.push_back(Lay(id));
    return hand;
  }
};

// An open soft hand keeps its ace as 1 in the total and shows both values in the label. Standing
// settles on the higher one and clears the soft flag.
struct PlayerCase {
  std::vector<std::string> cards;
  bool stood;
  int total;
  std::string label;
  bool soft;
};

TEST_F(Scoring, PlayerHands) {
  // Ace and 6 give 7 and "7/17" while open, 17 once stood. A 9 on top makes 16, since 26 would
  // bust, so the hand is no longer soft. Ace, 5 and 5 reach 21 and show one number even before
  // standing.
  for (const PlayerCase& c : {
           PlayerCase{{"bC-1", "rH-K"}, false, 21, "21", true},
           PlayerCase{{"bC-1", "rD-6"}, false, 7, "7/17", true},
           PlayerCase{{"bC-1", "rD-6"}, true, 17, "17", false},
           PlayerCase{{"bC-1", "rD-6", "bS-9"}, false, 16, "16", false},
           PlayerCase{{"bC-1", "rH-1"}, false, 2, "2/12", true},
           PlayerCase{{"bC-1", "rH-1"}, true, 12, "12", false},
           PlayerCase{{"bC-1", "rH-5", "rD-5"}, false, 21, "21", true},
           PlayerCase{{"bC-10", "rH-Q", "rD-2"}, false, 22, "22", false},
           PlayerCase{{"bC-J", "rH-7"}, true, 17, "17", false},
       }) {
    // Clears what the previous case left, so a true flag must come from this refresh.
    game().myA = false;
    game().myCards = Hand(c.cards);
    game().status = c.stood ? Status::Result : Status::Ready;
    game().RefreshScores();
    EXPECT_EQ(game().myScore, c.total) << c.label;
    EXPECT_EQ(h.text("myScoreText"), c.label);
    EXPECT_EQ(game().myA, c.soft) << c.label;
  }
}

// The total covers the face-up cards only; the hole card's value goes to the hidden score, where
// an ace counts 1.
struct DealerCase {
  std::vector<std::string> up;
  std::string hole;  // face down; empty for none
  bool result;
  int total;
  int hidden;
  std::string label;
};

TEST_F(Scoring, DealerHands) {
  // Ace, 9 and ace add up to 11 and end as 21, because just one ace is raised to 11. Ace and 6
  // stay "7/17" until the result status turns them into 17.
  for (const DealerCase& c : {
           DealerCase{{"rH-K"}, "bC-1", false, 10, 1, "10"},
           DealerCase{{"bC-1"}, "rH-K", false, 1, 10, "1/11"},
           DealerCase{{"rH-K", "bC-1"}, "", false, 21, 0, "21"},
           DealerCase{{"rD-5", "bS-5", "bC-1"}, "", true, 21, 0, "21"},
           DealerCase{{"bC-1", "rH-9", "bS-1"}, "", true, 21, 0, "21"},
           DealerCase{{"bC-1", "rH-6"}, "", true, 17, 0, "17"},
           DealerCase{{"bC-1", "rH-6"}, "", false, 7, 0, "7/17"},
       }) {
    game().computerA = false;
    game().computerCards = Hand(c.up);
    if (!c.hole.empty())
      game().computerCards.push_back(Lay(c.hole, false));
    game().status = c.result ? Status::Result : Status::Ready;
    game().RefreshScores3();
    EXPECT_EQ(game().computerScore, c.total) << c.label;
    EXPECT_EQ(game().computerHiddenScore, c.hidden) << c.label;
    EXPECT_EQ(h.text("computerScoreText"), c.label);
  }
}

// The total is rebuilt on each call; adding to the old one would give 14 here.
TEST_F(Scoring, RefreshingTwiceGivesTheSameTotals) {
  game().myCards = Hand({"bC-1", "rD-6"});
  game().RefreshScores();
  game().RefreshScores();
  EXPECT_EQ(game().myScore, 7);
  EXPECT_EQ(h.text("myScoreText"), "7/17");
}

TEST_F(Scoring, SplitHandsScoreOnTheirOwnLabels) {
  game().myCards = Hand({"bC-1", "rD-6"});
  game().myCards2 = Hand({"rH-1", "bS-8"});
  // The two split hands settle separately: the first is at its result and shows 17, while the
  // second, in Win2, still shows both of its values.
  game().status1 = Game::Status1::Result1;
  game().status2 = Game::Status2::Win2;
  game().RefreshScores1();
  game().RefreshScores2();
  EXPECT_EQ(game().myScore, 17);
  EXPECT_EQ(h.text("myScoreText"), "17");
  EXPECT_EQ(game().myScore2, 9);
  EXPECT_EQ(h.text("myScoreText2"), "9/19");
}

// The slots differ by 0.01 in x alone, and that decides whether the card turns its back. The side
// is settled after one step, before the card arrives.
TEST_F(Scoring, AHoleSentCardArrivesFaceDown) {
  for (const auto& [slot, face_down] :
       {std::pair{engine::Vec2{-0.05f, 2.5f}, true}, {engine::Vec2{-0.04f, 2.5f}, false}}) {
    engine::Ref<Card> card = Lay("rH-7");
    card->newPos = slot;
    h.step();
    EXPECT_EQ(card->face_down(), face_down);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(card->transform().position().x, slot.x);
  }
}

TEST_F(Scoring, TurningACardThatIsUpDoesNothing) {
  engine::Ref<Card> card = Lay("rH-7", false);
  card->OpenCard();
  // Lets the first flip finish, so the scale read below can only be changed by a second one.
  h.advance(0.3);
  EXPECT_TRUE(card->shows_face());
  card->OpenCard();  // already up: no second flip
  h.step();
  EXPECT_FLOAT_EQ(card->transform().local_scale().x, 0.4f);
}

TEST_F(Scoring, ActiveHandGrowsAfterASecond) {
  engine::Ref<Card> card = Lay("rH-7");
  card->transform().set_local_scale({0.4f, 0.4f, 0.0f});
  card->cardScale(0);
  // Just short of the one-second delay the scale is still untouched; by 1.55 s it has reached 0.5.
  h.advance(0.95);
  EXPECT_FLOAT_EQ(card->transform().local_scale().x, 0.4f);
  h.advance(0.6);
  EXPECT_FLOAT_EQ(card->transform().local_scale().x, 0.5f);
}

TEST(VoiceDef, ClipForEachTotal) {
  struct Case {
    int total;
    bool soft;
    const char* clip;
  };
  // A soft total has its ace counted as 1, so 7 asks for "soft17". Soft 11 is really 21 and has no
  // clip, and neither do hard totals below 5 or above 21.
  for (const Case& c : {Case{7, true, "soft17"}, Case{11, true, ""}, Case{2, true, "soft12"},
                        Case{10, true, "soft20"}, Case{1, true, ""}, Case{4, false, ""},
                        Case{5, false, "5"}, Case{21, false, "21"}, Case{22, false, ""}}) {
    EXPECT_EQ(VoiceDef::ClipFor(c.total, c.soft), c.clip) << c.total << " " << c.soft;
  }
}

}  // namespace
}  // namespace velmora::table_test
