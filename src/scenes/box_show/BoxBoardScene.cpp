/*
 * Builds the prototype board scene: first a data object that outlives scene loads, then a canvas
 * whose buttons call methods on that object's two components. References run both ways, as the
 * buttons are bound to the components and the board component receives the page, panels and labels
 * it works with. The side panels start hidden, while the offer starts open in front of the page.
 */
#include <string>

#include "collection/board/BoxPuchase.hpp"
#include "collection/board/boxint.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/box_show/BoxShowScenes.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora {
namespace {

using kit::GameObject;
using kit::On;
using kit::Vec2;

const kit::Color kOnGold{0.23f, 0.14f, 0.02f, 1.0f};
// Two of these fit side by side at x -250 and 250: the left one spans -470 to -30 and the right
// one 30 to 470, which leaves a gap of 60.
constexpr Vec2 kButtonSize{440, 110};

// The board's data lives on a root kept across loads; a board left from an earlier visit goes.
BoxPuchase* BuildBoardObject(engine::Engine& engine) {
  if (auto* earlier = engine.FindObjectOfType<BoxPuchase>())
    engine.Destroy(&earlier->game_object());
  GameObject* holder = engine.CreateObject("BoxBoard");
  engine.DontDestroyOnLoad(holder);
  // Both components must sit on this one object, because BuildBoxBoardScene finds the boxint
  // through the board's own object and uses it without a null test.
  holder->AddComponent<boxint>();
  auto* board = holder->AddComponent<BoxPuchase>();
  // One pass fills both grades: piece 0 adds 0 and 5, piece 4 adds 4 and 9. An odd kPieceCount
  // would leave its last piece in neither list.
  for (int piece = 0; piece < kPieceCount / 2; ++piece) {
    board->grade1Array.push_back(piece);
    board->grade2Array.push_back(piece + kPieceCount / 2);
  }
  return board;
}

// Returns the panel hidden, and the caller adds the rest as children. Positions are measured from
// the panel's centre: with a height of 1200 the top edge is at 600, so the title at 520 spans 470
// to 570.
GameObject* SidePanel(kit::SceneKit& kit, GameObject* canvas, const std::string& name,
                      const std::string& title) {
  GameObject* panel = kit.Picture(name, canvas, {0, 100}, {960, 1200}, "popup");
  kit.Text(name + "Title", panel, {0, 520}, {800, 100}, title, 72.0f, kit::kGold)->set_bold(true);
  panel->SetActive(false);
  return panel;
}

void BuildBoard(kit::SceneKit& kit, BoxPuchase& board, boxint& chooser, GameObject* canvas) {
  // The title, labels and main buttons are children of this one page, so switching it off hides
  // them together. The side panels and the offer hang on the canvas instead and are not affected.
  GameObject* page = kit.Ui("BoardCanvas", canvas, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight});
  board.BoardCanvas = page;
  kit.Text("BoardTitle", page, {0, 1060}, {900, 120}, "BOX PROTOTYPE", 84.0f, kit::kGold)
      ->set_bold(true);
  kit.Text("PointCaption", page, {0, 930}, {600, 60}, "POINTS", 40.0f);
  board.PointText = kit.Text("PointText", page, {0, 860}, {600, 90}, "8000", 72.0f, kit::kGold);
  // The bound 4 is the argument StartGame receives on a tap; the caption repeats the number as
  // text, so change the two together.
  kit.ArtButton("StartGame", page, {0, 660}, {700, 120}, "DRAW 4 PIECES",
                On(&board, &BoxPuchase::StartGame, 4), "btn_gold", kOnGold);
  kit.ArtButton("Grade1", page, {-250, 500}, kButtonSize, "GRADE 1 DRAW",
                On(&board, &BoxPuchase::Startgrade1), "btn_green");
  kit.ArtButton("Grade2", page, {250, 500}, kButtonSize, "GRADE 2 DRAW",
                On(&board, &BoxPuchase::Startgrade2), "btn_green");
  kit.ArtButton("CheckIGot", page, {-250, 340}, kButtonSize, "LOG PIECES",
                On(&board, &BoxPuchase::CheckIGot), "btn_blue");
  kit.ArtButton("BoardCheck", page, {250, 340}, kButtonSize, "BOARD CHECK",
                On(&board, &BoxPuchase::BoardCheck), "btn_blue");
  kit.ArtButton("Vegas", page, {-250, 180}, kButtonSize, "VEGAS BOARD",
                On(&board, &BoxPuchase::VegasOpen), "btn_gray");
  kit.ArtButton("Macao", page, {250, 180}, kButtonSize, "MACAO BOARD",
                On(&board, &BoxPuchase::MacaoOpen), "btn_gray");
  // This button calls the chooser component, while the others of this scene call the board.
  kit.ArtButton("OpenChest", page, {0, -80}, {700, 140}, "OPEN THE CHEST",
                On(&chooser, &boxint::BoxScene), "btn_gold", kOnGold);
  kit.ArtButton("EaserAll", page, {0, -1100}, kButtonSize, "WIPE STORE",
                On(&board, &BoxPuchase::EaserAll), "btn_red");

  GameObject* vegas = SidePanel(kit, canvas, "VegasPanel", "VEGAS BOARD");
  board.VegasCountText = kit.Text("VegasCountText", vegas, {0, 100}, {600, 160}, "0/5", 120.0f);
  kit.ArtButton("VegasClose", vegas, {0, -420}, kButtonSize, "CLOSE",
                On(&board, &BoxPuchase::VegasClose), "btn_red");
  board.VegasPanel = vegas;
  // Unlike the Vegas panel, this one has no count label, so the board gets no text reference for
  // it.
  GameObject* macao = SidePanel(kit, canvas, "MacaoPanel", "MACAO BOARD");
  kit.ArtButton("MacaoClose", macao, {0, -420}, kButtonSize, "CLOSE",
                On(&board, &BoxPuchase::MacaoClose), "btn_red");
  board.MacaoPanel = macao;

  // The offer in front of the board at first; closing it shows the board.
  board.CanvasChest = kit.Picture("CanvasChest", canvas, {0, 0},
                                  {kit::kCanvasWidth, kit::kCanvasHeight}, "show_backdrop");
  // The offer is a sibling of CanvasChest, not its child, so hiding one leaves the other on
  // screen. The board holds a reference to each for that reason.
  GameObject* offer = kit.Picture("Panel", canvas, {0, 0}, {900, 1100}, "popup");
  kit.Text("PanelTitle", offer, {0, 440}, {800, 100}, "BOX PURCHASE", 72.0f, kit::kGold)
      ->set_bold(true);
  kit.Picture("PanelChest", offer, {0, 60}, {560, 480}, "chest_gold_body");
  kit.Picture("PanelChestLid", offer, {0, 60}, {560, 480}, "chest_gold_lid0");
  kit.ArtButton("PanelClose", offer, {0, -380}, kButtonSize, "CLOSE",
                On(&board, &BoxPuchase::BoxPuchasePanelClose), "btn_red");
  board.Panel = offer;
}

}  // namespace

void BuildBoxBoardScene(engine::Engine& engine) {
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  kit::SceneKit kit(engine);
  BoxPuchase* board = BuildBoardObject(engine);
  GameObject* canvas = kit.Canvas("Canvas");
  kit.Picture("Backdrop", canvas, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, "show_backdrop");
  BuildBoard(kit, *board, *board->game_object().GetComponent<boxint>(), canvas);
}

}  // namespace velmora
