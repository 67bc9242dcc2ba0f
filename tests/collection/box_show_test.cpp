// The box opening show through its states with the chest's animator: the drop, the opening
// and the ending with the revealed cards growing last first; the grid's columns per chest; a
// reveal of no more cards than the chest holds and none for pieces without a card; the glow;
// and the whole road from the prototype board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/board/BoxPuchase.hpp"
#include "collection/board/boxint.hpp"
#include "collection/chest_kit/ChestKitTypes.hpp"
#include "collection/show/LootBoxDemo.hpp"
#include "collection/show/UILootBoxSystemDemo.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui/grid_layout.hpp"
#include "platform/testing/harness.hpp"

namespace velmora {
namespace {

using Tarrowin::LootBoxState;

// Plays the BoxOpening scene from a chest number and a list of picks to the last revealed card.
// Board leaves both on an object that outlives the load and must run before Open, because the show
// reads them as the scene starts. Stepped time then takes the show from Opening through Ending to
// Waiting, while the tests compare its state with the chest's animator, the glow and the children
// of the card grid. Two parameter tables vary the chest and the picks, and the last test makes the
// hand-over with the real board scene.
class BoxShowTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  // The board's hand-over, kept across the load as the board scene keeps it.
  void Board(int chest, std::vector<int> picks) {
    engine::GameObject* holder = h.engine().CreateObject("Board");
    h.engine().DontDestroyOnLoad(holder);
    holder->AddComponent<boxint>()->boxValue = chest;
    holder->AddComponent<BoxPuchase>()->pickArray = std::move(picks);
  }
  // A failed ASSERT in a helper returns from the helper only; the calling test goes on with its
  // next line.
  void Open() {
    ASSERT_TRUE(h.load_scene("BoxOpening"));
    h.step();
  }
  // These accessors look the object up by name on every call and dereference the result, so they
  // are for use after Open, once the scene is loaded.
  Tarrowin::UILootBoxSystemDemo& show() {
    return *h.find("Show")->GetComponent<Tarrowin::UILootBoxSystemDemo>();
  }
  engine::Animator& chest() { return *h.find("Chest")->GetComponent<engine::Animator>(); }
  Tarrowin::LootBoxDemo& demo() { return *h.find("Chest")->GetComponent<Tarrowin::LootBoxDemo>(); }
  engine::GameObject& grid() { return *h.find("AchievedCards"); }
  int Columns() { return grid().GetComponent<engine::GridLayout>()->constraint_count; }
  // Names come in child order, which lets a test check the order of the reveal as well as its
  // content.
  std::vector<std::string> Revealed() {
    std::vector<std::string> names;
    for (const auto& child : grid().children())
      names.push_back(child->name());
    return names;
  }
  // The ending: 1 s of drop, 0.5 s of opening.
  void ToTheEnd() {
    // The two phases take 1.5 s together, so a limit of 3 s leaves room and still ends a show that
    // hangs.
    ASSERT_TRUE(h.run_until([&] { return show().m_State == LootBoxState::Waiting; }, 3.0));
  }
};

TEST_F(BoxShowTest, TheChestDropsOpensAndDisappearsWhileTheCardsAppear) {
  Board(1, {2, 7, 0, 9});  // chest 1 holds four cards
  Open();
  EXPECT_EQ(show().m_State, LootBoxState::Opening);
  EXPECT_TRUE(chest().current_state().IsName("Drops"));
  EXPECT_EQ(h.text("CounterText"), "4");
  // The list already has the chest's size but holds zeros; the picks are copied in when the chest
  // opens.
  EXPECT_EQ(show().m_AchievedCards, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(h.is_active("TextYouGot"));
  EXPECT_FALSE(h.is_active("TextPressContinue"));
  // At 0.8 s the drop animation is over, but the 1 s drop phase is not, so the animator is idle
  // while the state is still Opening.
  h.advance(0.8);
  EXPECT_TRUE(chest().current_state().IsName("Idle"));  // landed
  EXPECT_EQ(show().m_State, LootBoxState::Opening);

  ASSERT_TRUE(h.run_until([&] { return show().m_State == LootBoxState::Ending; }, 1.0));
  EXPECT_TRUE(chest().current_state().IsName("Opens"));
  EXPECT_TRUE(demo().m_IsEmpty);
  EXPECT_EQ(h.text("CounterText"), "0");
  EXPECT_EQ(show().m_AchievedCards, (std::vector<int>{2, 7, 0, 9}));
  // The burst takes the rarity colour of the last card taken (card 3 of the list: uncommon).
  EXPECT_EQ(demo().m_RarityColor, show().GetRarityColor(int(chest_kit::Rarity::uncommon)));
  // In Ending the picks are known and the counter is at 0, yet the grid gets its cards only on the
  // way to Waiting.
  EXPECT_TRUE(Revealed().empty());

  ToTheEnd();
  EXPECT_TRUE(chest().current_state().IsName("Disappears"));
  EXPECT_EQ(Revealed(), (std::vector<std::string>{"Card2", "Card7", "Card0", "Card9"}));
  EXPECT_EQ(show().m_CardUIs.size(), 4u);
  EXPECT_TRUE(h.is_active("TextYouGot"));
  EXPECT_TRUE(h.is_active("TextPressContinue"));
  EXPECT_FALSE(h.is_active("CardCounter"));
  h.advance(0.6);
  EXPECT_NEAR(h.find("Chest")->transform().local_scale().x, 0.2f, 0.01f);
}

TEST_F(BoxShowTest, TheLastCardGrowsFirst) {
  Board(1, {1, 2, 3, 4});
  Open();
  ToTheEnd();
  auto scale = [&](int k) { return grid().child(k)->transform().local_scale().x; };
  // Card k starts after (4 - k) x 0.1 s.
  h.advance(0.12);
  // At 0.12 s only card 3, due at 0.1 s, has begun; card 2 is due at 0.2 s.
  EXPECT_GT(scale(3), 0.0f);
  EXPECT_EQ(scale(2), 0.0f);
  EXPECT_EQ(scale(0), 0.0f);
  // 0.12 + 0.26 = 0.38 s, which is past card 1's start at 0.3 s and short of card 0's at 0.4 s.
  // The 0.06 s further down reaches 0.44 s and starts card 0.
  h.advance(0.26);
  EXPECT_EQ(scale(0), 0.0f);
  EXPECT_GT(scale(1), 0.0f);
  h.advance(0.06);
  EXPECT_GT(scale(0), 0.0f);
  h.advance(1.0);
  for (int k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(scale(k), 1.0f) << k;
}

struct ColumnCase {
  int chest;
  int cards;
  int columns;
};

class ShowColumns : public BoxShowTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ShowColumns, FollowTheChestsCardCount) {
  // The picks are left empty to show that the count and the columns follow from the chest alone.
  Board(GetParam().chest, {});
  Open();
  EXPECT_EQ(show().m_Count, GetParam().cards);
  EXPECT_EQ(Columns(), GetParam().columns);
}

// Chest n holds n + 3 cards. Three and four cards fit one row; five go in rows of four, and six
// make two rows of three.
INSTANTIATE_TEST_SUITE_P(Table, ShowColumns,
                         ::testing::Values(ColumnCase{0, 3, 3}, ColumnCase{1, 4, 4},
                                           ColumnCase{2, 5, 4}, ColumnCase{3, 6, 3}));

struct RevealCase {
  const char* name;
  int chest;
  std::vector<int> picks;
  std::vector<std::string> shown;
};

class ShowReveals : public BoxShowTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(ShowReveals, NoMoreThanTheChestHoldsAndOnlyPiecesWithACard) {
  const RevealCase& c = GetParam();
  Board(c.chest, c.picks);
  Open();
  ToTheEnd();
  EXPECT_EQ(Revealed(), c.shown);
}

// Chest 0 holds three, so 5, 6 and 7 are shown and 8, 9 and 1 are dropped. Chest 3 holds six, but
// two picks give two cards with no padding. In the last row 12 and -1 have no card and are
// skipped, while 3 and 9 keep their order.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowReveals,
    ::testing::Values(
        RevealCase{"MorePicksThanCards", 0, {5, 6, 7, 8, 9, 1}, {"Card5", "Card6", "Card7"}},
        RevealCase{"FewerPicksThanCards", 3, {4, 8}, {"Card4", "Card8"}},
        RevealCase{"NoPicks", 1, {}, {}},
        RevealCase{"PiecesWithoutACard", 1, {12, 3, -1, 9}, {"Card3", "Card9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxShowTest, AnotherChestOnlyFromWaiting) {
  Board(0, {1, 2, 3});
  Open();
  show().Box(3);  // still opening: refused
  EXPECT_EQ(show().m_Count, 3);
  ToTheEnd();
  // Once Waiting, the same call restarts the show in the loaded scene: chest 3 brings 3 + 3 = 6
  // cards.
  show().Box(3);
  EXPECT_EQ(show().m_State, LootBoxState::Opening);
  EXPECT_EQ(show().m_Count, 6);
  EXPECT_EQ(Columns(), 3);
  // The grid is read one frame after the restart, by which time the three old cards must be gone.
  h.step();
  EXPECT_TRUE(Revealed().empty());  // the previous cards went
}

TEST_F(BoxShowTest, TheGlowPulsesUntilOpenedThenFadesOut) {
  Board(1, {1});
  Open();
  auto power = [&] { return demo().m_Material->GetFloat(Tarrowin::LootBoxDemo::kGlowingPower); };
  // The glow rises and falls, so one reading could catch it low. The highest of 50 frames proves
  // that it lit up, while each frame is held to the 0.4 ceiling.
  float highest = 0.0f;
  for (int frame = 0; frame < 50; ++frame) {
    h.step();
    highest = std::max(highest, power());
    EXPECT_LE(power(), 0.4f);
  }
  EXPECT_GT(highest, 0.05f);
  ASSERT_TRUE(h.run_until([&] { return demo().m_IsEmpty; }, 1.0));
  // The fade begins once the chest is empty and needs frames to run; 40 are enough to bring the
  // power to about -0.3 and the glow image to fully clear.
  h.step(40);
  EXPECT_NEAR(power(), -0.3f, 0.011f);
  auto* glow = h.find("ChestGlow")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(glow->alpha(), 0.0f);
}

TEST_F(BoxShowTest, WithoutTheBoardChestZeroOpensEmpty) {
  Open();
  ToTheEnd();
  // The count is 0 here, not the three cards of a chest 0 chosen on the board, and the show still
  // has to reach Waiting.
  EXPECT_EQ(show().m_Count, 0);
  EXPECT_TRUE(Revealed().empty());
  EXPECT_NE(h.log_text().find("No box choice found"), std::string::npos);
}

TEST_F(BoxShowTest, ContinueGoesBackToTheEntryScene) {
  Board(1, {1});
  Open();
  ToTheEnd();
  ASSERT_TRUE(h.click("TextPressContinue"));
  ASSERT_FALSE(h.scene_load_requests().empty());
  // The click only files a load request, which is read here before another frame runs. Either
  // spelling of the target is accepted.
  const std::string asked = h.scene_load_requests().back();
  EXPECT_TRUE(asked == "Menu" || asked == "#0") << asked;
}

TEST_F(BoxShowTest, RarityColours) {
  Open();
  const auto color = [&](chest_kit::Rarity r) { return show().GetRarityColor(int(r)); };
  // The channels are bytes over 255: 225 / 255 = 0.88235295 here, and 74, 160 and 241 give the
  // rare blue below.
  EXPECT_EQ(color(chest_kit::Rarity::legendary), (engine::Color{1.0f, 0.88235295f, 0.0f, 1.0f}));
  EXPECT_EQ(color(chest_kit::Rarity::rare), (engine::Color{0.2901961f, 0.627451f, 0.94509804f, 1}));
  // A value outside the enumeration falls back to the common colour.
  EXPECT_EQ(color(chest_kit::Rarity::common), color(chest_kit::Rarity(99)));
  EXPECT_EQ(show().starimage(10), color(chest_kit::Rarity::epic));
}

TEST(BoxShowFromTheBoard, ThePicksOfTheBoardOpenInChestOne) {
  engine::testing::Harness h({.developer_mode = true});
  ASSERT_TRUE(h.load_scene("BoxBoard"));
  h.step();
  ASSERT_TRUE(h.click("PanelClose"));
  ASSERT_TRUE(h.click("StartGame"));
  // Taken as a copy before the scene changes, so the later comparison does not depend on the board
  // still existing.
  const std::vector<int> picks = h.engine().FindObjectOfType<BoxPuchase>()->pickArray;
  ASSERT_EQ(picks.size(), 4u);
  ASSERT_TRUE(h.click("OpenChest"));
  h.step(2);  // the load at the end of one frame, the show's start at the next
  ASSERT_EQ(h.engine().active_scene_name(), "BoxOpening");
  auto& show = *h.find("Show")->GetComponent<Tarrowin::UILootBoxSystemDemo>();
  // Chest 1 holds four cards, as many as StartGame drew, so no pick is cut off.
  EXPECT_EQ(show.boxvalue, 1);
  ASSERT_TRUE(h.run_until([&] { return show.m_State == LootBoxState::Waiting; }, 3.0));
  EXPECT_EQ(show.m_AchievedCards, picks);
  EXPECT_EQ(h.find("AchievedCards")->child_count(), 4);
}

}  // namespace
}  // namespace velmora
