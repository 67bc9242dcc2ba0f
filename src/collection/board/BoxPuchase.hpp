// The box prototype board, a developer's tool: draws puzzle pieces of two grades into the
// preference store ("Mag1" or "Mag2" followed by the piece number) and hands the picked pieces
// over to the box opening show. It sits on an object kept across scene loads, so the show finds
// it; its panels belong to the board's own scene.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class BoxPuchase : public engine::Behaviour {
 public:
  std::vector<int> grade1Array;  // pieces still to draw, per grade
  std::vector<int> grade2Array;
  std::vector<int> pickArray;  // the pieces drawn, in draw order
  int puzzle = 4;              // pieces to draw
  int isPuzze = 0;             // pieces drawn so far
  float grade1Probability = 80.0f;
  float grade2Probability = 50.0f;
  int stringCheckcheck = 0;  // the last grade-2 key read back
  int Point = 0;
  engine::Ref<engine::Label> PointText;
  int VegasCount = 0;
  engine::Ref<engine::Label> VegasCountText;
  int boxValue = 0;
  engine::Ref<engine::GameObject> BoardCanvas;
  engine::Ref<engine::GameObject> VegasPanel;
  engine::Ref<engine::GameObject> MacaoPanel;
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::GameObject> CanvasChest;

  void Start() override;
  // Space adds 1000 points.
  void Update() override;

  // Draws until `puzzle` pieces are drawn, or until no draw is possible any more.
  void StartGame(int puzzle);
  // One draw attempt of a grade-1 piece: a roll of 0 to 99 at or above 80 draws.
  void Startgrade1();
  // One draw attempt of a grade-2 piece: a roll at or above 50 draws.
  void Startgrade2();
  void CheckIGot();
  // Deletes the whole preference store; only in developer mode.
  void EaserAll();
  void BoxScene();
  void VegasOpen();
  void VegasClose();
  void MacaoOpen();
  void MacaoClose();
  void BoxPuchasePanelClose();
  void BoardCheck();

  // The engine's own text for an object, as the board's checked keys carry it.
  static std::string ObjectText(const engine::GameObject& object);

 private:
  bool CanDraw() const;
  // Returns the piece drawn, or -1.
  int Draw(std::vector<int>& pieces, float probability, const char* prefix);
  void SwapPanels(const engine::Ref<engine::GameObject>& side, bool open);
};

}  // namespace velmora
