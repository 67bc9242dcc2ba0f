// The box prototype board: draws at their thresholds, a whole draw of four, the draw that can no
// longer draw, the store wipe kept for developers, and the board's scene and panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/board/BoxPuchase.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace velmora {
namespace {

// Puts a BoxPuchase component on a bare object, scripts the random integers it draws with, and
// reads the outcome from its public fields, the preference store and the captured log. The fixture
// sets up ten pieces, 0 to 4 in grade 1 and 5 to 9 in grade 2, and steps one frame before a test
// body runs. The scene tests at the end build their own harness in developer mode, without which
// BoxBoard does not load, and work through the buttons instead of calling methods.
class BoxBoardTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  BoxPuchase* board = nullptr;

  void SetUp() override {
    board = h.engine().CreateObject("Board")->AddComponent<BoxPuchase>();
    board->grade1Array = {0, 1, 2, 3, 4};
    board->grade2Array = {5, 6, 7, 8, 9};
    h.step();
  }
  void Script(std::initializer_list<int> values) { h.engine().random().ScriptInts(values); }
};

struct DrawCase {
  const char* name;
  int grade;
  int roll;
  bool draws;
};

class BoardDraws : public BoxBoardTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(BoardDraws, DrawOnlyAtOrAboveTheirThreshold) {
  const DrawCase& c = GetParam();
  Script({c.roll, 2});  // the roll, then the index of the piece
  if (c.grade == 1) {
    board->Startgrade1();
  } else {
    board->Startgrade2();
  }
  // Index 2 picks the third entry of the grade's pool: piece 2 from 0 to 4, piece 7 from 5 to 9.
  // The keys are then "Mag12" and "Mag27", grade first and piece second.
  const int piece = c.grade == 1 ? 2 : 7;
  const std::string key = "Mag" + std::to_string(c.grade) + std::to_string(piece);
  EXPECT_EQ(board->isPuzze, c.draws ? 1 : 0);
  EXPECT_EQ(board->pickArray, c.draws ? std::vector<int>{piece} : std::vector<int>{});
  EXPECT_EQ(h.prefs().GetInt(key, 0), c.draws ? 1 : 0) << key;
  // A drawn piece leaves its pool, 5 entries down to 4, so it cannot be drawn twice; a miss leaves
  // the pool whole.
  EXPECT_EQ((c.grade == 1 ? board->grade1Array : board->grade2Array).size(), c.draws ? 4u : 5u);
  if (c.grade == 2) {
    EXPECT_EQ(board->stringCheckcheck, c.draws ? 1 : 0);
  }
}

// Each grade has a row one below its threshold and a row on it: grade 1 draws from 80 up, grade 2
// from 50 up.
INSTANTIATE_TEST_SUITE_P(Table, BoardDraws,
                         ::testing::Values(DrawCase{"Grade1At79", 1, 79, false},
                                           DrawCase{"Grade1At80", 1, 80, true},
                                           DrawCase{"Grade2At49", 2, 49, false},
                                           DrawCase{"Grade2At50", 2, 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxBoardTest, StartGameDrawsFourPiecesAndMarksThem) {
  EXPECT_EQ(board->Point, 8000);
  EXPECT_EQ(h.prefs().GetInt("Test", 0), 100);
  board->StartGame(4);
  ASSERT_EQ(board->pickArray.size(), 4u);
  EXPECT_EQ(board->isPuzze, 4);
  int marked = 0;
  for (int piece : board->pickArray) {
    // The piece number alone tells the grade, as the two pools do not overlap. A drawn key holds 1
    // and an absent one reads 0, so a sum of 4 needs all four marks.
    const std::string key = std::string(piece < 5 ? "Mag1" : "Mag2") + std::to_string(piece);
    marked += h.prefs().GetInt(key, 0);
  }
  EXPECT_EQ(marked, 4);
}

TEST_F(BoxBoardTest, StartGameStopsWhenNoPieceIsLeft) {
  // Two pieces in all, so the third of the four draws asked for has nothing to take.
  board->grade1Array = {3};
  board->grade2Array = {8};
  board->StartGame(4);  // would draw for ever
  EXPECT_EQ(board->pickArray.size(), 2u);
  EXPECT_NE(h.log_text().find("StartGame stops at 2 of 4"), std::string::npos);
}

TEST_F(BoxBoardTest, StartGameStopsAtTheBoardsOwnLimit) {
  board->StartGame(6);  // the draws refuse past `puzzle` (4)
  EXPECT_EQ(board->pickArray.size(), 4u);
}

TEST_F(BoxBoardTest, TheStoreWipeIsOnlyForDevelopers) {
  h.prefs().SetInt("money", 5000);
  board->EaserAll();
  EXPECT_EQ(h.prefs().GetInt("money", 0), 5000);
  // The mode changes on the same harness and board, so EaserAll has to look at it on each call and
  // not just at start-up.
  h.set_developer_mode(true);
  board->EaserAll();
  EXPECT_FALSE(h.prefs().HasKey("money"));
}

TEST_F(BoxBoardTest, BoardCheckCountsItsFivePieces) {
  const std::string own = BoxPuchase::ObjectText(board->game_object());
  EXPECT_EQ(own, "Board (engine::GameObject)");
  // The object's text is part of the key, as in "Mag10Board (engine::GameObject)". Pieces 0, 2 and
  // 4 count; Mag15 lies outside grade 1's 0 to 4, so four stored keys give 3.
  for (const char* piece : {"Mag10", "Mag12", "Mag14", "Mag15"})
    h.prefs().SetInt(piece + own, 1);
  board->BoardCheck();
  EXPECT_EQ(board->VegasCount, 3);
}

TEST_F(BoxBoardTest, CheckIGotLogsTheKeysAsTheyAreSpelled) {
  h.prefs().SetInt("Mag12", 1);
  h.prefs().SetInt("Mag27", 1);
  board->CheckIGot();
  EXPECT_NE(h.log_text().find("Mag12 1"), std::string::npos);
  // The last three keys carry a trailing blank, so they never see a drawn piece.
  EXPECT_NE(h.log_text().find("Mag27  0"), std::string::npos);
}

TEST(BoxBoardScene, IsKnownOnlyInDeveloperMode) {
  engine::testing::Harness plain;
  EXPECT_FALSE(plain.engine().HasScene("BoxBoard"));
  EXPECT_FALSE(plain.load_scene("BoxBoard"));
  engine::testing::Harness developer({.developer_mode = true});
  EXPECT_TRUE(developer.load_scene("BoxBoard"));
}

TEST(BoxBoardScene, ItsButtonsDrawSwapPanelsAndCountPoints) {
  engine::testing::Harness h({.developer_mode = true});
  ASSERT_TRUE(h.load_scene("BoxBoard"));
  h.step();
  ASSERT_TRUE(h.click("PanelClose"));
  EXPECT_FALSE(h.is_active("Panel"));
  EXPECT_FALSE(h.is_active("CanvasChest"));
  ASSERT_TRUE(h.click("Vegas"));
  EXPECT_FALSE(h.is_active("BoardCanvas"));
  EXPECT_TRUE(h.is_active("VegasPanel"));
  EXPECT_FALSE(h.click("BoardCheck"));  // hidden with the board
  ASSERT_TRUE(h.click("VegasClose"));
  EXPECT_TRUE(h.is_active("BoardCanvas"));
  ASSERT_TRUE(h.click("BoardCheck"));
  EXPECT_EQ(h.text("VegasCountText"), "0/5");
  ASSERT_TRUE(h.click("StartGame"));
  EXPECT_EQ(h.engine().FindObjectOfType<BoxPuchase>()->pickArray.size(), 4u);
  // The points start at 8000 and must read 9000 after the clicks above and this one key press.
  h.press_key(engine::Key::kSpace);
  h.step(2);
  EXPECT_EQ(h.text("PointText"), "9000");
}

}  // namespace
}  // namespace velmora
