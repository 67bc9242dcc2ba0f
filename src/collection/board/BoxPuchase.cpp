/*
 * Draws puzzle pieces without replacement from two grade lists and marks each drawn piece in the
 * preference store. StartGame alternates attempts of the two grades; both go through Draw, which
 * alone raises the drawn count and refuses once the limit is reached. The remaining methods read
 * marks back, switch panels and lead to the box opening show.
 */
#include "collection/board/BoxPuchase.hpp"

#include "collection/board/boxint.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"

namespace velmora {
namespace {

constexpr char kShowScene[] = "BoxOpening";

}  // namespace

void boxint::BoxScene() {
  engine().LoadScene(kShowBuildIndex);
  boxValue = 1;
}

// BoardCheck builds store keys from this text, so another format or a renamed object would look up
// different keys.
std::string BoxPuchase::ObjectText(const engine::GameObject& object) {
  return object.name() + " (" + engine::detail::ReadableTypeName(typeid(object)) + ")";
}

// Overwrites the limit, the drawn count and the points, but leaves the piece lists and pickArray
// as they are.
void BoxPuchase::Start() {
  puzzle = 4;
  isPuzze = 0;
  Point = 8000;
  engine::Log::Info("puzzle " + std::to_string(puzzle));
  engine::Log::Info("isPuzze " + std::to_string(isPuzze));
  engine().prefs().SetInt("Test", 100);
}

void BoxPuchase::Update() {
  if (!engine().input().GetKeyDown(engine::Key::kSpace))
    return;
  Point += 1000;
  // The points rise even without a label. From 8000, the first press shows 9000.
  if (PointText)
    PointText->set_text(std::to_string(Point));
}

// False for the same two reasons that make every further Draw fail: the limit is reached, or both
// lists are empty. One empty list is not enough, since the other grade can still draw.
bool BoxPuchase::CanDraw() const {
  return isPuzze < puzzle && !(grade1Array.empty() && grade2Array.empty());
}

void BoxPuchase::StartGame(int target) {
  engine::Log::Info("StartGame ");
  // A failed roll leaves isPuzze unchanged, so the number of passes depends on luck.
  while (isPuzze < target) {
    // Without pieces left, or past the board's own limit, no attempt can draw: stop.
    if (!CanDraw()) {
      engine::Log::Warning("StartGame stops at " + std::to_string(isPuzze) + " of " +
                           std::to_string(target) + " pieces: nothing more can be drawn");
      return;
    }
    Startgrade1();
    // Tested again because the grade-1 attempt may have drawn the last piece wanted: with a target
    // of 3 and 2 drawn, a success makes 3 and a grade-2 draw would overshoot.
    if (isPuzze < target)
      Startgrade2();
  }
}

void BoxPuchase::Startgrade1() {
  Draw(grade1Array, grade1Probability, "Mag1");
}

void BoxPuchase::Startgrade2() {
  const int piece = Draw(grade2Array, grade2Probability, "Mag2");
  // Nothing was drawn, so stringCheckcheck keeps its earlier value.
  if (piece < 0)
    return;
  stringCheckcheck = engine().prefs().GetInt("Mag2" + std::to_string(piece), 0);
  engine::Log::Info("stringCheckcheck " + std::to_string(stringCheckcheck));
}

// The probability is the threshold a roll must reach, so a higher value draws less often: 80 lets
// 20 of 100 rolls through, 50 lets 50 through. A failed attempt changes no list, count or key.
int BoxPuchase::Draw(std::vector<int>& pieces, float probability, const char* prefix) {
  if (isPuzze >= puzzle)
    return -1;
  const int roll = engine().random().Range(0, 100);
  engine::Log::Info(std::string(prefix) + " roll " + std::to_string(roll));
  // An empty list is tested after the roll, so even a hopeless attempt uses up one random number.
  if (static_cast<float>(roll) < probability || pieces.empty())
    return -1;
  const int index = engine().random().Range(0, static_cast<int>(pieces.size()));
  const int piece = pieces[static_cast<size_t>(index)];
  engine::Log::Info(std::string(prefix) + " piece " + std::to_string(piece));
  // Prefix and number are simply joined: piece 5 of grade 2 is stored as "Mag25".
  engine().prefs().SetInt(prefix + std::to_string(piece), 1);
  pickArray.push_back(piece);
  // Removing the piece keeps it from being drawn twice; its value was copied out before this.
  pieces.erase(pieces.begin() + index);
  ++isPuzze;
  engine::Log::Info("isPuzze " + std::to_string(isPuzze) + " index " + std::to_string(index));
  return piece;
}

void BoxPuchase::CheckIGot() {
  engine::PreferenceStore& prefs = engine().prefs();
  for (const char* key : {"Mag10", "Mag11", "Mag12", "Mag13", "Mag14", "Mag25", "Mag26", "Mag27 ",
                          "Mag28 ", "Mag29 "}) {
    engine::Log::Info(std::string(key) + " " + std::to_string(prefs.GetInt(key, 0)));
  }
}

void BoxPuchase::EaserAll() {
  if (!engine().application().developer_mode()) {
    engine::Log::Warning("Wiping the whole store is a developer tool; nothing was deleted");
    return;
  }
  engine().prefs().DeleteAll();
}

void BoxPuchase::BoxScene() {
  engine().LoadScene(boxint::kShowBuildIndex);
  boxValue = 1;
  if (engine().active_scene_name() == kShowScene)
    engine().Destroy(&game_object());
}

// The board and the side panel are always set to opposite states; whichever is absent is skipped.
void BoxPuchase::SwapPanels(const engine::Ref<engine::GameObject>& side, bool open) {
  if (BoardCanvas)
    BoardCanvas->SetActive(!open);
  if (side)
    side->SetActive(open);
}

void BoxPuchase::VegasOpen() {
  SwapPanels(VegasPanel, true);
}

void BoxPuchase::VegasClose() {
  SwapPanels(VegasPanel, false);
}

void BoxPuchase::MacaoOpen() {
  SwapPanels(MacaoPanel, true);
}

void BoxPuchase::MacaoClose() {
  SwapPanels(MacaoPanel, false);
}

void BoxPuchase::BoxPuchasePanelClose() {
  if (Panel)
    Panel->SetActive(false);
  if (CanvasChest)
    CanvasChest->SetActive(false);
}

void BoxPuchase::BoardCheck() {
  engine::PreferenceStore& prefs = engine().prefs();
  const std::string own = ObjectText(game_object());
  // Counted afresh at each call, so repeated checks do not add up.
  VegasCount = 0;
  for (const char* piece : {"Mag10", "Mag11", "Mag12", "Mag13", "Mag14"}) {
    if (prefs.GetInt(piece + own, 0) == 1)
      ++VegasCount;
  }
  prefs.GetInt("Mag15" + own, 0);  // read, and not counted
  if (VegasCountText)
    VegasCountText->set_text(std::to_string(VegasCount) + "/5");
}

}  // namespace velmora
