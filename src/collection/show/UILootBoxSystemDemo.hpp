// The box opening show: the chest the board chose drops in, opens and reveals one card per
// piece the board picked (no more than the chest holds), which grow into a grid, the last first.
//
//   Starting -> Waiting at its start, then Opening while the chest drops (1 s), Ending once the
//   cards are taken (0.5 s), and Waiting with the revealed cards on screen; init or Box starts
//   another chest from Waiting.
#pragma once

#include <memory>
#include <vector>

#include "collection/chest_kit/AnimateAToBUi.hpp"
#include "collection/chest_kit/SOCardsDB.hpp"
#include "collection/show/CardCounter.hpp"
#include "collection/show/CardUI.hpp"
#include "collection/show/LootBoxDemo.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace velmora {
class BoxPuchase;
}

namespace Tarrowin {

enum class LootBoxState { Starting = 0, Opening = 1, Ending = 2, Waiting = 3 };

struct ProbabilityRange {
  int m_Min = 0;
  int m_Max = 0;
};

class UILootBoxSystemDemo : public engine::Behaviour {
 public:
  LootBoxState m_State = LootBoxState::Starting;
  int m_TotalRange = 0;  // with m_ProbabilityRange, unused by the show
  engine::Ref<LootBoxDemo> m_LootBox;
  engine::Ref<CardCounter> m_Counter;
  engine::Ref<engine::GameObject> m_TextYouGot;
  engine::Ref<engine::GameObject> m_TextPressContinue;
  engine::Ref<engine::GameObject> m_TextWelcome;
  int m_Count = 0;  // cards left in the chest
  engine::Ref<chest_kit::AnimateAToBUi> m_CardAnimator;
  engine::Ref<CardUI> m_CardUI;
  engine::Ref<engine::GameObject> m_CardUiGo;
  engine::Ref<engine::GameObject> m_AchievedCardsUI;  // the grid of revealed cards
  std::shared_ptr<const chest_kit::SOCardsDB> m_CardsDB;
  std::vector<ProbabilityRange> m_ProbabilityRange;
  std::vector<engine::Ref<CardUI>> m_CardUIs;
  std::vector<int> m_AchievedCards;           // the revealed piece numbers
  std::vector<engine::Prefab> m_AchievedObj;  // one card template per piece number
  int boxvalue = 0;
  engine::Ref<velmora::BoxPuchase> boxstart;

  // Before the first frame: the board's choice of chest, then the chest.
  void Start() override;
  void init(int value);
  void Box(int value);
  // Back to the entry scene.
  void SceneGame();
  engine::Color GetRarityColor(int r) const;
  engine::Color starimage(int r) const;
  void OnClick() {}
  void ShowIntro() {}

 private:
  void SpawnChest(int value);
  void SpawnCards();
  void ShowEnding();
  void StartAnother(int value);
};

}  // namespace Tarrowin
